/*
 * Turns a finger's drag or the keys into one input vector, with PlaceHandle moving the knob and
 * the input together. A held finger takes precedence, since OnFrame skips the keys while it is
 * down.
 */
#include "driving/character/tovra_touch_joystick.h"

#include "platform/input/input.h"

namespace Tovra::Character {

void TovraTouchJoystick::PlaceHandle(Vec2 local) {
  if (handle) handle->offset = local;
  // The interface's y runs down the screen, the joystick's forward up.
  input = handleRange > 0 ? Vec2(local.x, -local.y) / handleRange : Vec2(0);
}

void TovraTouchJoystick::OnDrag(const PointerEvent& event) {
  if (!background || background->rect.IsEmpty()) return;
  pressed = true;
  Vec2 local = event.point - background->rect.Center();
  const float length = Length(local);
  if (length > handleRange && length > 0) local *= handleRange / length;
  PlaceHandle(local);
}

void TovraTouchJoystick::OnPointerUp(const PointerEvent& /*event*/) {
  pressed = false;
  PlaceHandle({0, 0});
}

void TovraTouchJoystick::OnFrame() {
  if (pressed) return;
  Vec2 keys = Input::Axes();
  if (keys == Vec2(0)) {
    // Recentres once, on the first frame without keys.
    if (keyed) PlaceHandle({0, 0});
    keyed = false;
    return;
  }
  if (Length(keys) > 1) keys /= Length(keys);
  keyed = true;
  // PlaceHandle flips y again, so forward stays forward.
  PlaceHandle(Vec2(keys.x, -keys.y) * handleRange);
}

void TovraTouchJoystick::OnDisable() {
  pressed = keyed = false;
  PlaceHandle({0, 0});
}

}  // namespace Tovra::Character
