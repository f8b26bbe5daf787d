// A Cairo drawing surface and the way between it and pictures.
#pragma once

#include <cairo.h>

#include "platform/paint/picture.h"

namespace Tovra {

struct Surface {
  Surface(int width, int height);
  explicit Surface(const Pixels& pixels);
  Surface(const Surface&) = delete;
  ~Surface();

  Picture ToPicture() const;
  void SetColor(Color color) const { cairo_set_source_rgba(context, color.r, color.g, color.b, color.a); }

  cairo_surface_t* image;
  cairo_t* context;
};

}  // namespace Tovra
