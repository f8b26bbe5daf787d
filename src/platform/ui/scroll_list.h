// A column that scrolls by drag or wheel when its rows do not fit.
#pragma once

#include "platform/ui/widget.h"

namespace Tovra {

class ScrollList : public WidgetOf<ScrollList> {
 public:
  ScrollList();

  bool CanScroll() const { return farthest > 0; }
  void ScrollBy(float units) { position = Clamp(position + units, 0, farthest); }
  void ScrollToTop() { position = speed = 0; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& /*event*/) override { dragging = false; }
  void OnFrame() override;
  void OnDisable() override { dragging = false; }
  Vec2 ScrollOffset(Vec2 needed, Vec2 available) override;
  void Draw(DrawList& list) override;

 private:
  float position = 0;
  float farthest = 0;
  float draggedThisFrame = 0;
  float speed = 0;  // units a second, kept after a flick
  bool dragging = false;
};

}  // namespace Tovra
