// Pixels in memory: a texture, an icon or a screenshot.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace Tovra {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // top row first, colours multiplied by alpha

  Color At(int x, int y) const;
};

using Picture = std::shared_ptr<const Pixels>;

// Half the width and height, rounded down but at least 1: each pixel is the mean of the two by two that it covers, and
// a side of one pixel stays one pixel. What the smaller levels of a texture are made of.
Pixels Halved(const Pixels& pixels);

// assets/icons/NAME.svg at `size` pixels square, cached. A missing icon is logged and gives null.
Picture Icon(const std::string& name, int size = 96);
[[nodiscard]] bool SavePng(const Pixels& pixels, const std::string& path);

}  // namespace Tovra
