// Props that stand beside the roads of the race and the endless road.
#pragma once

#include "platform/core/random.h"
#include "platform/scene/object.h"

namespace Tovra {

void AddTree(Vec3 at, RandomSource& random);
void AddTyreStack(Vec3 at);
// A sandstone boulder or a dry bush, as a child of `parent`.
void AddDesertProp(Object& parent, Vec3 localAt, RandomSource& random);

}  // namespace Tovra
