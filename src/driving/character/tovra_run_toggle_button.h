// The run button, yellow while the character runs.
#pragma once

#include "driving/character/tovra_character_controller.h"
#include "platform/ui/image.h"

namespace Tovra::Character {

class TovraRunToggleButton : public Component {
 public:
  Ref<TovraCharacterController> character;
  Color normalColor = kWhite;
  Color runningColor = kYellow;

  void Toggle() {
    if (!character) return;
    character->isRunning = !character->isRunning;
    Refresh();
  }
  void Refresh() {
    if (character && image) image->color = character->isRunning ? runningColor : normalColor;
  }

  // The icon of an icon button, else the button itself.
  void OnCreate() override {
    Widget* icon = object->GetInChildren<Image>(Search::All);
    image = icon ? icon : object->Get<Widget>();
  }
  void OnEnable() override { Refresh(); }

 private:
  Ref<Widget> image;
};

}  // namespace Tovra::Character
