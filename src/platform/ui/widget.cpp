/*
 * Finds the widget under a point and converts between screen pixels and interface units. LayOut
 * gives the shown canvases their rectangles, and WidgetAt then searches those rectangles from the
 * topmost canvas down, so a layout has to come first.
 */
#include "platform/ui/widget.h"

#include "platform/device/app.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/private/layout.h"

namespace Tovra {
namespace {

constexpr Vec2 kDesignSize{1280, 720};

std::vector<Canvas*> ShownCanvases() {
  std::vector<Canvas*> canvases = FindAll<Canvas>();
  // Canvases of equal order keep the order in which they were found.
  std::ranges::stable_sort(canvases, {}, &Canvas::order);
  return canvases;
}

// Later children lie on top, so they are tried first. A child may be hit outside its parent unless
// the parent clips, and a widget that does not stop the pointer lets the search go on behind it.
Widget* Pick(Widget& widget, Vec2 point) {
  const bool inside = widget.rect.Contains(point);
  if (widget.ignoresPointer || (widget.clipsChildren && !inside)) return nullptr;
  const std::vector<Widget*> children = widget.ShownChildren();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (Widget* hit = Pick(**child, point)) return hit;
  }
  return inside && widget.StopsPointer() ? &widget : nullptr;
}

}  // namespace

Widget* Widget::ParentWidget() const { return object->Parent() ? object->Parent()->Get<Widget>() : nullptr; }

std::vector<Widget*> Widget::ShownChildren() const {
  std::vector<Widget*> widgets;
  for (const Object* child : object->Children()) {
    if (Widget* widget = child->IsShown() ? child->Get<Widget>() : nullptr) widgets.push_back(widget);
  }
  return widgets;
}

bool Widget::IsUsable() const {
  const Widget* parent = ParentWidget();
  return interactable && (!parent || parent->IsUsable());
}

void Widget::Draw(DrawList& list) {
  list.Box(rect, color, radius);
  list.Outline(rect, borderColor, radius, borderWidth);
}

float Ui::Scale() {
  // The smaller ratio makes the whole design fit: 2400 x 1080 pixels gives 1.5, and so 1600 x 720
  // units.
  const Vec2 ratio = App::ScreenSize() / kDesignSize;
  return std::min(ratio.x, ratio.y);
}

Vec2 Ui::ScreenUnits() { return App::ScreenSize() / Scale(); }
// Pixels count up from the bottom and units down from the top, hence the flip.
Vec2 Ui::ToUnits(Vec2 pixels) { return Vec2(pixels.x, App::ScreenSize().y - pixels.y) / Scale(); }
Vec2 Ui::ToPixels(Vec2 units) { return {units.x * Scale(), App::ScreenSize().y - units.y * Scale()}; }

std::vector<Canvas*> Ui::LayOut() {
  std::vector<Canvas*> canvases = ShownCanvases();
  for (Canvas* canvas : canvases) Layout::Run(*canvas, ScreenUnits());
  return canvases;
}

Widget* Ui::WidgetAt(Vec2 point) {
  const std::vector<Canvas*> canvases = ShownCanvases();
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    if (Widget* hit = Pick(**canvas, point)) return hit;
  }
  return nullptr;
}

}  // namespace Tovra
