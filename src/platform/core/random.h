// Random numbers that are the same from the same seed on every machine.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/math.h"

namespace Tovra {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 1) : state(seed) {}

  uint64_t Next();
  float Value();                       // 0 up to, not including, 1
  float Range(float low, float high);  // low up to high
  int RangeInt(int low, int high);     // low up to, not including, high
  bool Chance(float probability) { return Value() < probability; }
  Vec3 InsideUnitSphere();
  std::string Guid();  // 36 lower-case characters
  const auto& Pick(const auto& items) { return items[RangeInt(0, int(std::size(items)))]; }

 private:
  uint64_t state;
};

// The running game's source. Content that must look the same every time makes a source of its own.
RandomSource& Random();

}  // namespace Tovra
