/*
 * Holds a Cairo image surface with the context that draws on it, and copies pixels in from a
 * picture or out to a new one, swapping red and blue on the way.
 */
#include "platform/paint/private/surface.h"

namespace Tovra {
namespace {

// Cairo keeps blue first.
void CopySwappingRedAndBlue(const uint8_t* from, uint8_t* to, size_t bytes) {
  // The swap undoes itself, so one loop serves both directions.
  for (size_t i = 0; i < bytes; i += 4) {
    to[i] = from[i + 2];
    to[i + 1] = from[i + 1];
    to[i + 2] = from[i];
    to[i + 3] = from[i + 3];
  }
}

}  // namespace

Surface::Surface(int width, int height)
    : image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::clamp(width, 1, 8192), std::clamp(height, 1, 8192))),
      context(cairo_create(image)) {}

Surface::Surface(const Pixels& pixels) : Surface(pixels.width, pixels.height) {
  CopySwappingRedAndBlue(pixels.rgba.data(), cairo_image_surface_get_data(image), pixels.rgba.size());
  // The bytes were written without Cairo's knowledge, so it must drop what it cached of them.
  cairo_surface_mark_dirty(image);
}

Surface::~Surface() {
  cairo_destroy(context);
  cairo_surface_destroy(image);
}

Picture Surface::ToPicture() const {
  // Drawing still pending must reach the bytes before they are read.
  cairo_surface_flush(image);
  auto pixels = std::make_shared<Pixels>();
  pixels->width = cairo_image_surface_get_width(image);
  pixels->height = cairo_image_surface_get_height(image);
  pixels->rgba.resize(size_t(pixels->width) * pixels->height * 4);
  CopySwappingRedAndBlue(cairo_image_surface_get_data(image), pixels->rgba.data(), pixels->rgba.size());
  return pixels;
}

}  // namespace Tovra
