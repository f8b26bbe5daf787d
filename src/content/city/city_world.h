// Builds a city's world from its map: streets, blocks, landmarks, trees and lamps, the walls at its edge, and the
// switch between its day and night look.
#pragma once

#include "content/city/city_lights.h"
#include "content/city/city_map.h"

namespace Tovra {

CityLights& BuildCityWorld(const CityMap& map, const SharedLook& look);

}  // namespace Tovra
