/*
 * Flattens the widget trees into one list of shapes, each parent before its children so that they
 * cover it. Opacity, transform and clip are running state: AddTree narrows them for a widget and
 * its subtree and then puts them back, and Add stamps them on each shape.
 */
#include "platform/ui/draw_list.h"

#include "platform/ui/widget.h"

namespace Tovra {
namespace {

// The last column keeps the centre in place: with centre (10, 0), scale 2 and no turn it is (-10,
// 0), so x = 10 goes to 20 - 10 = 10.
glm::mat3 TurnAbout(Vec2 center, float degrees, float scale) {
  const Vec2 x = Vec2(std::cos(Radians(degrees)), std::sin(Radians(degrees))) * scale;
  const Vec2 y{-x.y, x.x};
  return {Vec3(x, 0), Vec3(y, 0), Vec3(center - x * center.x - y * center.y, 1)};
}

}  // namespace

std::vector<UiShape> DrawList::Record() {
  DrawList list;
  for (Canvas* canvas : Ui::LayOut()) {
    list.clip = canvas->rect;
    list.AddTree(*canvas);
  }
  return std::move(list.shapes);
}

void DrawList::AddTree(Widget& widget) {
  if (widget.opacity <= 0) return;
  const auto outer = std::tuple(opacity, transform, clip);
  opacity *= widget.opacity;
  if (widget.scale != 1 || widget.rotation != 0)
    transform *= TurnAbout(widget.rect.Center(), widget.rotation, widget.scale);
  // A disabled widget draws nothing itself, but its children are still visited.
  if (widget.IsEnabled()) widget.Draw(*this);
  if (widget.clipsChildren) Clip(widget.rect);
  for (Widget* child : widget.ShownChildren()) {
    // A child wholly outside the clip is skipped with its whole subtree.
    if (!widget.clipsChildren || !clip.Intersection(child->rect).IsEmpty()) AddTree(*child);
  }
  std::tie(opacity, transform, clip) = outer;
}

void DrawList::Add(UiShape shape) {
  if (shape.color.a <= 0 || shape.area.IsEmpty() || clip.IsEmpty()) return;
  shape.color.a *= opacity;
  shape.transform = transform;
  shape.clip = clip;
  shapes.push_back(std::move(shape));
}

void DrawList::Outline(Rect area, Color color, float radius, float width) {
  if (width > 0) Add({area, color, radius, width});
}

void DrawList::Image(Rect area, const Picture& picture, Color tint, float radius) {
  if (picture) Add({area, tint, radius, 0, picture});
}

void DrawList::Glyphs(Vec2 corner, const Picture& picture, float alpha) {
  // Rounds the corner to whole device pixels: at scale 2, 10.3 becomes 20.6, then 21, then 10.5
  // units.
  const Vec2 snapped = glm::round(corner * Ui::Scale()) / Ui::Scale();
  const Vec2 size = Vec2(picture->width, picture->height) / Ui::Scale();
  Add({{snapped.x, snapped.y, size.x, size.y}, kWhite.WithAlpha(alpha), 0, 0, picture, true});
}

}  // namespace Tovra
