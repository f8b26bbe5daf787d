// Puts cars together from the table of models.
#pragma once

#include "content/cars/car_models.h"
#include "platform/scene/scene.h"

namespace Tovra {

// The player's cars, in car-index order.
std::vector<Template> PlayerCarTemplates();

// A car for another driver, under external control, with none of the player's components and a paint of its own.
CarController& BuildComputerCar(Object& root, const CarModel& model, Color paint);

}  // namespace Tovra
