// Stepping out of the car in a driving scene: the exit button, the walking character's screen and camera.
#pragma once

#include "content/driving/driving_scene.h"

namespace Tovra {

void AddOnFoot(const DrivingScene& scene);

}  // namespace Tovra
