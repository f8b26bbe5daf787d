// The sun, the sky and the post-processing that every 3D scene starts from, and how they look through the day.
#pragma once

#include <optional>

#include "platform/render/lighting.h"
#include "platform/render/post_volume.h"

namespace Tovra {

struct Daylight {
  Light& sun;
  Atmosphere& atmosphere;
  ReflectionProbe& probe;
  PostVolume& volume;
};

// An early afternoon.
Daylight AddDaylight();

// The scene's daylight, if it has one.
std::optional<Daylight> FindDaylight();

// Moves the sun, or the moon, and colours the sky, the mountains and the haze for that hour (0 to 24).
void ApplyTimeOfDay(const Daylight& daylight, float hour);
// How dark it is at that hour: 0 in daylight, 1 at full night; what a city's lights follow.
float NightAmount(float hour);

}  // namespace Tovra
