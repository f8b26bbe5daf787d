// The workshop with the car on its stand, the camera around it, and the bar that steps through the cars.
#pragma once

#include "content/garage/garage_screen.h"
#include "garage/car_selector.h"

namespace Tovra {

CarSelector& AddCarStand(const GarageScreen& garage);

}  // namespace Tovra
