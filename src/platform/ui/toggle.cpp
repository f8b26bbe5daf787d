/*
 * Switches on a tap that ends inside the control and keeps the toggles of a group exclusive.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/draw_list.h"

namespace Tovra {

void Toggle::SetOn(bool value) {
  // The state changes before any event. The others are switched off by SetOn(false), which skips
  // this loop, so the recursion ends there.
  if (std::exchange(on, value) == value) return;
  if (on && group) {
    for (Toggle* other : FindAll<Toggle>(Search::All)) {
      if (other != this && other->group == group) other->SetOn(false);
    }
  }
  onValueChanged(value);
}

void Toggle::OnPointerUp(const PointerEvent& event) {
  // In a group, tapping the lit toggle leaves it on.
  if (std::exchange(pressed, false) && IsUsable() && rect.Contains(event.point)) SetOn(group || !on);
}

Vec2 Toggle::ContentSize(float /*width*/) {
  if (look) look(on);
  return {0, 0};
}

void Toggle::Draw(DrawList& list) {
  if (!interactable) list.opacity *= 0.45F;
  Widget::Draw(list);
  if (pressed) list.Box(rect, kWhite.WithAlpha(0.12F), radius);
}

}  // namespace Tovra
