// The on-foot joystick: a knob dragged within a round base. The arrows and WASD push it too, while no finger does.
#pragma once

#include "platform/ui/widget.h"

namespace Tovra::Character {

class TovraTouchJoystick : public Component {
 public:
  Ref<Widget> background;   // the base
  Ref<Widget> handle;       // the knob, centred in the base
  float handleRange = 100;  // units of the base

  // x to the right, y forward; never longer than 1.
  Vec2 InputVector() const { return input; }

  void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void PlaceHandle(Vec2 local);

  Vec2 input{0};
  bool pressed = false;
  bool keyed = false;
};

}  // namespace Tovra::Character
