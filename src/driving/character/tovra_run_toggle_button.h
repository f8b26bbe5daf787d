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
    if (character && _image) _image->color = character->isRunning ? runningColor : normalColor;
  }

  // The icon of an icon button, else the button itself.
  void OnCreate() override {
    Widget* icon = object->GetInChildren<Image>(Search::All);
    _image = icon ? icon : object->Get<Widget>();
  }
  void OnEnable() override { Refresh(); }

 private:
  Ref<Widget> _image;
};

}  // namespace Tovra::Character
