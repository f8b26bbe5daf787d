// A value that changes smoothly over time, through keys with flat tangents.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace Tovra {

struct Curve {
  std::vector<Vec2> keys;  // time and value, in order of time

  static Curve EaseInOut() { return {{{0, 0}, {1, 1}}}; }

  float Evaluate(float time) const {
    if (keys.empty()) return 0;
    for (size_t i = 1; i < keys.size(); ++i) {
      if (time > keys[i].x) continue;
      return Lerp(keys[i - 1].y, keys[i].y, SmoothStep(InverseLerp(keys[i - 1].x, keys[i].x, time)));
    }
    return keys.back().y;
  }
};

}  // namespace Tovra
