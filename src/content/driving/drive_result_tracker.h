// The object that measures each drive and outlives the scenes; the garage and every driving scene make one.
#pragma once

#include "driving/tovra_driving_result_tracker.h"

namespace Tovra {

void AddDriveResultTracker();

}  // namespace Tovra
