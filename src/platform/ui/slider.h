// A value between two limits, shown as a bar that fills from the right. Without a handle it only shows progress.
#pragma once

#include "platform/ui/widget.h"

namespace Tovra {

class Slider : public WidgetOf<Slider> {
 public:
  Event<float> onValueChanged;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float handleSize = 0;
  float barHeight = 10;
  Color trackColor = kWhite.WithAlpha(0.14F);

  float Value() const { return Limit(value); }
  void SetValue(float newValue);
  void SetValueSilently(float newValue) { value = Limit(newValue); }
  Slider& Range(float low, float high, bool whole = false) {
    return Set(minValue, low).Set(maxValue, high).Set(wholeNumbers, whole);
  }
  // Where the handle stands at that value.
  Vec2 PointOf(float at) const;

  void OnPointerDown(const PointerEvent& /*event*/) override { pressed = true; }
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerCancel() override { pressed = false; }
  bool KeepsDrag(Vec2 movement) const override { return std::abs(movement.x) >= std::abs(movement.y); }
  bool StopsPointer() const override { return takesPointer; }
  void Draw(DrawList& list) override;

 private:
  float Limit(float raw) const;
  Rect Track() const;

  float value = 0;
  bool pressed = false;
};

// Skips a slider that is not set.
void SetValue(Slider* slider, float value);

}  // namespace Tovra
