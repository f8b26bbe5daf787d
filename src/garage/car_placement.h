// The steps that the garage stand and the driving scenes' spawner share.
#pragma once

#include "platform/scene/scene.h"

namespace Tovra {

// Creates the car above the spawn point, names it and restores its older-generation looks.
Object& PlaceCar(const Template& source, const Object& spawnPoint, float height);
// Lifts the car a little after a second, so that it cannot stay sunk in the ground.
Routine FixYPositionAfterSpawn(Ref<Object> car, bool logs);

}  // namespace Tovra
