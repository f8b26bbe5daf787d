/*
 * Scales the picture about the centre of the widget, while the border follows the widget's own
 * rectangle.
 */
#include "platform/ui/image.h"

#include "platform/ui/draw_list.h"

namespace Tovra {

void Image::Draw(DrawList& list) {
  if (!picture) return;
  const Vec2 natural(picture->width, picture->height);
  const Vec2 ratio = rect.Size() / natural;
  // A 100 by 50 picture in a 200 by 200 widget has ratios 2 and 4: Inside gives 200 by 100, Cover
  // 400 by 200.
  const float zoom = fit == Fit::Inside ? std::min(ratio.x, ratio.y) : std::max(ratio.x, ratio.y);
  const Vec2 extent = fit == Fit::Stretch ? rect.Size() : natural * zoom;
  const Vec2 corner = rect.Center() - extent / 2.F;
  list.Image({corner.x, corner.y, extent.x, extent.y}, picture, color, radius);
  list.Outline(rect, borderColor, radius, borderWidth);
}

}  // namespace Tovra
