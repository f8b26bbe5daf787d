// A small card in the driver's screen that shows the car's present performance values and paid features, and the
// store that restores the car's driving aids.
#pragma once

#include "content/driving/driving_scene.h"

namespace Tovra {

void AddUpgradeReadout(const DrivingScreen& screen);

}  // namespace Tovra
