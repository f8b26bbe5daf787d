// The on-foot screen's touch panel, which can turn the camera in place of the camera's own touch reading.
#pragma once

#include "driving/character/tovra_character_camera.h"

namespace Tovra::Character {

class CameraTouchForwarder : public Component {
 public:
  Ref<TovraCharacterCamera> characterCamera;

  void OnPointerDown(const PointerEvent& event) override {
    if (Forwards()) characterCamera->OnPointerDown(event);
  }
  void OnDrag(const PointerEvent& event) override {
    if (Forwards()) characterCamera->OnDrag(event);
  }
  void OnPointerUp(const PointerEvent& event) override {
    if (Forwards()) characterCamera->OnPointerUp(event);
  }

 private:
  bool Forwards() const { return characterCamera && !characterCamera->useDirectTouchInput; }
};

}  // namespace Tovra::Character
