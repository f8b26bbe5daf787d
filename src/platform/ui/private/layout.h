// Sizes and places a tree of widgets: first all widths, then the heights that follow from them.
#pragma once

#include "platform/ui/widget.h"

namespace Tovra {

class Layout {
 public:
  static void Run(Widget& root, Vec2 size);

 private:
  using Widgets = std::vector<Widget*>;

  // `axis` is 0 for widths and 1 for heights.
  static void Measure(Widget& widget, int axis);
  static void Arrange(Widget& widget, int axis);
  static void ArrangeAlong(const Widget& widget, const Widgets& children, int axis, float start, float room);
  static void ArrangeAcross(const Widget& widget, const Widgets& children, int axis, float start, float room);
  static void ArrangeGrid(const Widget& widget, const Widgets& children, int axis, float start, float room);
  static std::vector<float> GridRowHeights(const Widget& widget, const Widgets& children);
};

}  // namespace Tovra
