// The look of the eight cars: bodies lofted from cross-sections, spoked wheels, lamps and a soft shadow beneath.
#pragma once

#include "content/cars/car_parts.h"

namespace Tovra {

// Adds the body under `root`, and with `wheels` a wheel under each wheel's visual. The paint is the material of
// the renderer on the child "Paint"; "Glass", "Trim" and "Lamps" have their own. Each wheel's visual holds "Wheel",
// the tyre, turned so that its outer face looks away from the car, and inside it "Rim".
CarSkin AddCarBody(Object& root, const CarModel& model, Color paint, bool wheels);

}  // namespace Tovra
