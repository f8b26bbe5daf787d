// A control that is on or off. Of the toggles that share a group, a tap leaves exactly one on.
#pragma once

#include "platform/ui/widget.h"

namespace Tovra {

class ToggleGroup : public Component {};

class Toggle : public WidgetOf<Toggle> {
 public:
  Event<bool> onValueChanged;
  Ref<ToggleGroup> group;
  // Restyles the toggle for its state; called whenever it is laid out.
  std::function<void(bool on)> look;

  Toggle() { takesPointer = true; }

  bool IsOn() const { return on; }
  void SetOn(bool value);
  void SetOnSilently(bool value) { on = value; }

  void OnPointerDown(const PointerEvent& /*event*/) override { pressed = true; }
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerCancel() override { pressed = false; }
  bool KeepsDrag(Vec2 /*movement*/) const override { return false; }
  Vec2 ContentSize(float width) override;
  void Draw(DrawList& list) override;

 private:
  bool on = false;
  bool pressed = false;
};

}  // namespace Tovra
