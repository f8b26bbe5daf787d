// The sun, the sky and the post-processing that every 3D scene starts from.
#pragma once

#include "platform/render/lighting.h"
#include "platform/render/post_volume.h"

namespace Tovra {

struct Daylight {
  Light& sun;
  Atmosphere& atmosphere;
  ReflectionProbe& probe;
  PostVolume& volume;
};

Daylight AddDaylight();

}  // namespace Tovra
