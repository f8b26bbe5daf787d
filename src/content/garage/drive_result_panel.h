// The prompt with the last drive's result, which the garage shows once on the player's return.
#pragma once

#include "content/garage/garage_screen.h"
#include "driving/garage_result_display.h"

namespace Tovra {

GarageResultDisplay& AddDriveResult(const GarageScreen& garage);

}  // namespace Tovra
