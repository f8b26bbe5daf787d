// The unseen part of a car: its body, collider, controller, wheels and sound.
#pragma once

#include "content/cars/car_models.h"

namespace Tovra {

// Each wheel gets an empty `visual`, inside a mount that rests at local height 0.
CarController& AddChassis(Object& root, const CarModel& model);

}  // namespace Tovra
