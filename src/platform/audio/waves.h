// Ingredients for synthesised sounds; `t` is seconds.
#pragma once

#include "platform/core/random.h"

namespace Tovra {

inline float Sine(float hertz, float t) { return std::sin(2 * kPi * std::fmod(hertz * t, 1.F)); }

// A quick rise and then a decay at `rate` a second; 0 before the note begins.
inline float Pluck(float t, float rate) { return t < 0 ? 0 : std::min(t * 400, 1.F) * std::exp(-rate * t); }

// Hiss at a brightness of 1, rumble near 0.
class Noise {
 public:
  explicit Noise(float brightness) : brightness(brightness) {}
  float operator()() { return level += (random.Range(-1, 1) - level) * brightness; }

 private:
  RandomSource random;
  float brightness;
  float level = 0;
};

}  // namespace Tovra
