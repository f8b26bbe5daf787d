// The garage's tuning: performance upgrades, looks, stance and driving aids, each a side sheet on the right rail
// that leaves the car in view.
#pragma once

#include "content/garage/garage_screen.h"

namespace Tovra {

void AddTuningSheets(const GarageScreen& garage);

}  // namespace Tovra
