/*
 * Steps a 64-bit state with the SplitMix64 generator and derives the other draws from Next, so the
 * order of calls decides the results.
 */
#include "platform/core/random.h"

#include "platform/core/per_game.h"

namespace Tovra {

uint64_t RandomSource::Next() {
  uint64_t mixed = state += 0x9E3779B97F4A7C15;
  mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9;
  mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EB;
  return mixed ^ mixed >> 31;
}

// A float holds 24 bits exactly, so the result cannot round up to 1.
float RandomSource::Value() { return float(Next() >> 40) / float(1 << 24); }

float RandomSource::Range(float low, float high) { return low + (high - low) * Value(); }

int RandomSource::RangeInt(int low, int high) {
  // The span is taken in 64 bits, since high - low can overflow an int.
  return high <= low ? low : int(low + int64_t(Next() % uint64_t(int64_t{high} - low)));
}

Vec3 RandomSource::InsideUnitSphere() {
  while (true) {
    const Vec3 point{Range(-1, 1), Range(-1, 1), Range(-1, 1)};
    // Points in the cube's corners are drawn again, which keeps the spread even.
    if (Dot(point, point) <= 1) return point;
  }
}

std::string RandomSource::Guid() {
  std::string guid = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
  for (char& digit : guid) {
    if (digit == 'x') digit = "0123456789abcdef"[RangeInt(0, 16)];
    if (digit == 'y') digit = "89ab"[RangeInt(0, 4)];
  }
  return guid;
}

RandomSource& Random() { return PerGame<RandomSource>(); }

}  // namespace Tovra
