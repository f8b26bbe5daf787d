/*
 * Maps a pointer's place along the track to a limited value and draws the bar to match. The scale
 * runs from right to left, so PointOf and OnDrag must stay inverses of each other.
 */
#include "platform/ui/slider.h"

#include "platform/ui/draw_list.h"

namespace Tovra {

float Slider::Limit(float raw) const { return Clamp(wholeNumbers ? std::nearbyint(raw) : raw, minValue, maxValue); }

void Slider::SetValue(float newValue) {
  // Compares after limiting, so a drag from 3 to 3.4 on whole numbers raises no event.
  if (value == Limit(newValue)) return;
  value = Limit(newValue);
  onValueChanged(value);
}

Rect Slider::Track() const {
  return {rect.x + handleSize / 2, rect.Center().y - barHeight / 2, rect.width - handleSize, barHeight};
}

Vec2 Slider::PointOf(float at) const {
  return {Track().Right() - Track().width * InverseLerp(minValue, maxValue, at), rect.Center().y};
}

void Slider::OnDrag(const PointerEvent& event) {
  // On a track from 100 to 300 with limits 0 and 1, a touch at 250 gives 0.25.
  if (pressed && IsUsable()) SetValue(Lerp(minValue, maxValue, InverseLerp(Track().Right(), Track().x, event.point.x)));
}

void Slider::OnPointerUp(const PointerEvent& event) {
  // Runs before `pressed` is cleared, so that a plain tap also sets the value.
  OnDrag(event);
  pressed = false;
}

void Slider::Draw(DrawList& list) {
  if (!interactable) list.opacity *= 0.45F;
  const Rect track = Track();
  const Vec2 handle = PointOf(Value());
  list.Box(track, trackColor, barHeight / 2);
  list.Box({handle.x, track.y, track.Right() - handle.x, track.height}, color, barHeight / 2);
  list.Box(Rect{handle.x, handle.y}.Grown(handleSize / 2), pressed ? color : kWhite, handleSize / 2);
}

void SetValue(Slider* slider, float value) {
  if (slider) slider->SetValue(value);
}

}  // namespace Tovra
