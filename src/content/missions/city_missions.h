// What a city offers besides the daily list: delivery orders and the timed run between the map's zones, each
// with its panel and the guidance arrow, and the traffic challenges.
#pragma once

#include "content/city/city_map.h"
#include "content/driving/driving_scene.h"

namespace Tovra {

// The map's zones "delivery_pickup", "delivery_dropoff", "time_start" and "time_finish" become the four zones.
void AddCityMissions(const CityMap& map, const DrivingScreen& screen);

}  // namespace Tovra
