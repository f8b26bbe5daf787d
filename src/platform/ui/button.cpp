/*
 * Counts presses instead of keeping a flag, so a button held twice stays pressed until both holds
 * end.
 */
#include "platform/ui/button.h"

#include "platform/ui/draw_list.h"

namespace Tovra {

void Button::OnPointerDown(const PointerEvent& /*event*/) {
  ++presses;
  cancelled = false;
}

void Button::OnPointerUp(const PointerEvent& event) {
  const bool wasPressed = IsPressed();
  // OnDisable may have reset the count while a pointer was still down, so its release must not
  // take it below zero.
  presses = std::max(presses - 1, 0);
  if (wasPressed && !cancelled && IsUsable() && rect.Contains(event.point)) onClick();
}

void Button::Draw(DrawList& list) {
  // AddTree restores the opacity only after the children are drawn, so they are dimmed too.
  if (!interactable) list.opacity *= 0.45F;
  Widget::Draw(list);
  if (IsPressed()) list.Box(rect, kWhite.WithAlpha(0.25F), radius);
}

void SetInteractable(Widget* control, bool usable) {
  if (control) control->interactable = usable;
}

void Rewire(Button* button, const Tracked* owner, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveListeners();
  button->onClick.Add(owner, std::move(action));
}

}  // namespace Tovra
