/*
 * Works on pixel pictures in memory: it reads single colours, halves a picture, renders SVG icons
 * and writes PNG files. Icons and PNG files both go through a cairo Surface, and rendered icons
 * are kept for the life of the program.
 */
#include "platform/paint/picture.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <map>

#include "platform/core/log.h"
#include "platform/paint/private/surface.h"
#include "platform/storage/files.h"

namespace Tovra {

// The caller keeps x and y inside the picture. The colour returned is still multiplied by its
// alpha.
Color Pixels::At(int x, int y) const {
  const uint8_t* pixel = &rgba[(size_t(y) * width + x) * 4];
  return {float(pixel[0]) / 255, float(pixel[1]) / 255, float(pixel[2]) / 255, float(pixel[3]) / 255};
}

Pixels Halved(const Pixels& pixels) {
  Pixels half{std::max(pixels.width / 2, 1), std::max(pixels.height / 2, 1), {}};
  half.rgba.resize(size_t(half.width) * size_t(half.height) * 4);
  // Clamping matters for a side of one pixel: a 1 by 4 picture becomes 1 by 2 and reads column 0
  // twice. With a width of 5 the result is 2 wide and the last column is not used.
  const auto at = [&](int x, int y) {
    return &pixels.rgba[(size_t(std::min(y, pixels.height - 1)) * size_t(pixels.width) +
                         size_t(std::min(x, pixels.width - 1))) *
                        4];
  };
  uint8_t* out = half.rgba.data();
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      const uint8_t *a = at(2 * x, 2 * y), *b = at(2 * x + 1, 2 * y), *c = at(2 * x, 2 * y + 1),
                    *d = at(2 * x + 1, 2 * y + 1);
      // Adding 2 rounds to the nearest value: 0, 0, 1 and 1 give 1.
      for (int i = 0; i < 4; ++i) *out++ = uint8_t((a[i] + b[i] + c[i] + d[i] + 2) / 4);
    }
  }
  return half;
}

Picture Icon(const std::string& name, int size) {
  static std::map<std::pair<std::string, int>, Picture> cache;
  // A failed icon leaves a null entry, so the next call tries again and logs again.
  Picture& icon = cache[{name, size}];
  if (icon) return icon;
  const std::string source = Files::Read(Files::AssetPath("icons/" + name + ".svg")).value_or("");
  RsvgHandle* drawing =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(source.data()), source.size(), nullptr);
  if (!drawing) {
    Log::Error("The icon '" + name + "' cannot be read.");
    return nullptr;
  }
  const Surface surface(size, size);
  const RsvgRectangle area{0, 0, double(size), double(size)};
  rsvg_handle_render_document(drawing, surface.context, &area, nullptr);
  g_object_unref(drawing);
  return icon = surface.ToPicture();
}

bool SavePng(const Pixels& pixels, const std::string& path) {
  std::string encoded;
  // cairo hands over the PNG in pieces, which are collected in order.
  const auto append = [](void* target, const unsigned char* data, unsigned size) {
    static_cast<std::string*>(target)->append(reinterpret_cast<const char*>(data), size);
    return CAIRO_STATUS_SUCCESS;
  };
  // The file is written only after the whole encoding succeeded, so a failure there leaves an
  // existing file untouched.
  return cairo_surface_write_to_png_stream(Surface(pixels).image, append, &encoded) == CAIRO_STATUS_SUCCESS &&
         Files::Write(path, encoded);
}

}  // namespace Tovra
