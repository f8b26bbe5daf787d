// The choice of day or night and of the weather, among the garage's drive options.
#pragma once

#include "content/garage/garage_screen.h"

namespace Tovra {

void AddWeatherChoice(const GarageScreen& garage);

}  // namespace Tovra
