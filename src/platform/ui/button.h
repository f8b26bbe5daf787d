// A control that is clicked or held, by a finger or by one of its keys.
#pragma once

#include "platform/input/input.h"
#include "platform/ui/label.h"

namespace Tovra {

class Button : public WidgetOf<Button> {
 public:
  Event<> onClick;
  std::vector<Key> keys;  // press it while it is shown, usable and not covered
  Ref<Label> label;

  Button() { takesPointer = true; }

  bool IsPressed() const { return presses > 0; }
  Button& OnClick(std::function<void()> action) {
    onClick.Bind(std::move(action));
    return *this;
  }
  template <class T, class Result>
  Button& OnClick(T& target, Result (T::*method)()) {
    onClick.Bind(&target, method);
    return *this;
  }
  Button& Keys(std::vector<Key> pressedBy) { return Set(keys, std::move(pressedBy)); }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerCancel() override { cancelled = true; }
  void OnDisable() override { presses = 0; }
  bool KeepsDrag(Vec2 /*movement*/) const override { return false; }
  void Draw(DrawList& list) override;

 private:
  int presses = 0;
  bool cancelled = false;
};

// Skips a control that is not set.
void SetInteractable(Widget* control, bool usable);

// Replaces the handlers added at run time with one. Skips a button that is not set.
void Rewire(Button* button, const Tracked* owner, std::function<void()> action);
template <class T, class Result>
void Rewire(Button* button, T* owner, Result (T::*method)()) {
  Rewire(button, owner, [owner, method] { (owner->*method)(); });
}

}  // namespace Tovra
