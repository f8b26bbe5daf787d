// Draws a picture by code: textures, signs and decals. Coordinates are pixels from the top left.
#pragma once

#include <string_view>

#include "platform/paint/picture.h"

namespace Tovra {

struct Surface;

class Painter {
 public:
  Painter(int width, int height, Color background = kClear);
  ~Painter();

  Painter& Box(Rect area, Color color, float radius = 0);
  Painter& Circle(Vec2 center, float radius, Color color);
  Painter& Polygon(const std::vector<Vec2>& points, Color color);
  Painter& Line(const std::vector<Vec2>& points, float width, Color color);
  // Angles run clockwise from three o'clock.
  Painter& Arc(Vec2 center, float radius, float fromDegrees, float toDegrees, float width, Color color);
  Painter& Gradient(Rect area, Color top, Color bottom);
  // Fades from `color` at the centre to nothing at `radius`.
  Painter& Glow(Vec2 center, float radius, Color color);
  // One bold line, centred in `area` and shrunk to fit it.
  Painter& Write(std::string_view text, Rect area, float size, Color color);
  Painter& Stamp(const Picture& picture, Rect area);

  Picture Finish() const;

 private:
  void Trace(const std::vector<Vec2>& points);
  Painter& Fill(Color color);
  Painter& Stroke(float width, Color color);

  std::unique_ptr<Surface> surface;
};

}  // namespace Tovra
