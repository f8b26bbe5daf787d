/*
 * Draws shapes, gradients, text and other pictures through cairo onto one surface that the painter
 * owns. Most shapes build a path in the cairo context and then have Fill or Stroke paint it, which
 * also clears the path for the next shape. Calls return the painter so that they can be chained,
 * and each paints over what came before. Finish turns the surface into a Picture.
 */
#include "platform/paint/painter.h"

#include "platform/paint/private/surface.h"
#include "platform/paint/text_block.h"

namespace Tovra {
namespace {

void AddStop(cairo_pattern_t* pattern, double at, Color color) {
  cairo_pattern_add_color_stop_rgba(pattern, at, color.r, color.g, color.b, color.a);
}

// Takes over the caller's pattern: the context holds its own reference, so the caller's is
// released here and must not be used afterwards.
void FillWith(cairo_t* context, cairo_pattern_t* pattern) {
  cairo_set_source(context, pattern);
  cairo_fill(context);
  cairo_pattern_destroy(pattern);
}

}  // namespace

Painter::Painter(int width, int height, Color background) : surface(std::make_unique<Surface>(width, height)) {
  // Set once for all later strokes. Round caps reach half the line width beyond the end points.
  cairo_set_line_cap(surface->context, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(surface->context, CAIRO_LINE_JOIN_ROUND);
  Box({0, 0, float(width), float(height)}, background);
}

// Defined here because the header only declares Surface, and unique_ptr needs the full type to
// delete it.
Painter::~Painter() = default;

void Painter::Trace(const std::vector<Vec2>& points) {
  // Without a current point cairo_line_to acts as a move, so the first point starts the path.
  for (const Vec2 point : points) cairo_line_to(surface->context, point.x, point.y);
}

Painter& Painter::Fill(Color color) {
  surface->SetColor(color);
  // Filling closes an open path by itself, so a polygon need not repeat its first point; stroking
  // does not.
  cairo_fill(surface->context);
  return *this;
}

Painter& Painter::Stroke(float width, Color color) {
  surface->SetColor(color);
  cairo_set_line_width(surface->context, width);
  cairo_stroke(surface->context);
  return *this;
}

Painter& Painter::Box(Rect area, Color color, float radius) {
  // The corners of the shrunken area are the centres of the arcs. Quarter i turns from i * 90 to
  // (i + 1) * 90 degrees, clockwise as y points down, starting at the bottom right. cairo joins
  // the arcs with straight lines, which become the sides, and a radius of 0 leaves plain corners.
  const Rect inner = area.Grown(-radius);
  const Vec2 corners[] = {
      {inner.Right(), inner.Bottom()}, {inner.x, inner.Bottom()}, {inner.x, inner.y}, {inner.Right(), inner.y}};
  for (int i = 0; i < 4; ++i)
    cairo_arc(surface->context, corners[i].x, corners[i].y, radius, i * M_PI_2, (i + 1) * M_PI_2);
  return Fill(color);
}

Painter& Painter::Circle(Vec2 center, float radius, Color color) {
  cairo_arc(surface->context, center.x, center.y, radius, 0, 2 * M_PI);
  return Fill(color);
}

Painter& Painter::Polygon(const std::vector<Vec2>& points, Color color) {
  Trace(points);
  return Fill(color);
}

Painter& Painter::Line(const std::vector<Vec2>& points, float width, Color color) {
  Trace(points);
  return Stroke(width, color);
}

Painter& Painter::Arc(Vec2 center, float radius, float fromDegrees, float toDegrees, float width, Color color) {
  // When the end angle is smaller, cairo adds full turns to it: from 270 to 90 runs clockwise from
  // twelve o'clock through three to six.
  cairo_arc(surface->context, center.x, center.y, radius, Radians(fromDegrees), Radians(toDegrees));
  return Stroke(width, color);
}

Painter& Painter::Gradient(Rect area, Color top, Color bottom) {
  cairo_pattern_t* pattern = cairo_pattern_create_linear(0, area.y, 0, area.Bottom());
  AddStop(pattern, 0, top);
  AddStop(pattern, 1, bottom);
  cairo_rectangle(surface->context, area.x, area.y, area.width, area.height);
  FillWith(surface->context, pattern);
  return *this;
}

Painter& Painter::Glow(Vec2 center, float radius, Color color) {
  cairo_pattern_t* pattern = cairo_pattern_create_radial(center.x, center.y, 0, center.x, center.y, radius);
  // cairo blends linearly between stops, so nine of them are needed to approximate the smooth
  // curve.
  for (int i = 0; i <= 8; ++i) AddStop(pattern, i / 8.0, color.WithAlpha(color.a * SmoothStep(1 - float(i) / 8)));
  cairo_arc(surface->context, center.x, center.y, radius, 0, 2 * M_PI);
  FillWith(surface->context, pattern);
  return *this;
}

Painter& Painter::Write(std::string_view text, Rect area, float size, Color color) {
  const Picture line = TextBlock(text, {.size = size, .bold = true}).Draw(color);
  const Vec2 natural(line->width, line->height);
  // The 1 keeps small text from being enlarged. A line of 200 by 50 in an area of 100 by 50 gets
  // the factor 0.5 and is stamped at 100 by 25.
  const Vec2 fitted = natural * std::min({1.F, area.width / natural.x, area.height / natural.y});
  return Stamp(line, {area.Center().x - fitted.x / 2, area.Center().y - fitted.y / 2, fitted.x, fitted.y});
}

Painter& Painter::Stamp(const Picture& picture, Rect area) {
  // An empty area would also mean a scale of zero, which puts the cairo context into a lasting
  // error state.
  if (!picture || area.IsEmpty()) return *this;
  const Surface source(*picture);
  // The saved state keeps the shift, the scale and the source from reaching later drawing.
  // Shifting before scaling leaves the offset in surface pixels: a picture 64 wide in an area 128
  // wide is scaled by 2 from area.x.
  cairo_save(surface->context);
  cairo_translate(surface->context, area.x, area.y);
  cairo_scale(surface->context, area.width / float(picture->width), area.height / float(picture->height));
  cairo_set_source_surface(surface->context, source.image, 0, 0);
  cairo_paint(surface->context);
  cairo_restore(surface->context);
  return *this;
}

Picture Painter::Finish() const { return surface->ToPicture(); }

}  // namespace Tovra
