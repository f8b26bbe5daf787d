// The shapes that make up one frame of the interface, in drawing order.
#pragma once

#include "platform/paint/picture.h"

namespace Tovra {

class Widget;

struct UiShape {
  Rect area;  // units
  Color color;
  float radius = 0;
  float outline = 0;  // width; 0 for a filled shape
  Picture picture;
  bool pixelExact = false;  // the picture was drawn for this very size
  glm::mat3 transform{1};
  Rect clip;
};

class DrawList {
 public:
  // Lays out and records every shown canvas.
  static std::vector<UiShape> Record();

  void Box(Rect area, Color color, float radius = 0) { Add({area, color, radius}); }
  void Outline(Rect area, Color color, float radius, float width);
  void Image(Rect area, const Picture& picture, Color tint, float radius = 0);
  // Draws a picture pixel for pixel, with its top left at `corner`.
  void Glyphs(Vec2 corner, const Picture& picture, float alpha);

  // These two hold for whatever the widget being drawn, and its children, draw from here on.
  void Clip(Rect area) { clip = clip.Intersection(area); }
  float opacity = 1;

 private:
  void Add(UiShape shape);
  void AddTree(Widget& widget);

  std::vector<UiShape> shapes;
  glm::mat3 transform{1};
  Rect clip;
};

}  // namespace Tovra
