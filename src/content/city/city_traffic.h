// The traffic of a city scene: the road graph, the signals, the spawner with its cars, and the marker that the
// spawner follows the player by.
#pragma once

#include "content/city/lane_graph.h"
#include "driving/traffic/traffic_manager.h"

namespace Tovra {

// The cars that the spawner places, each with a driver tuned for city corners.
std::vector<Template> TrafficCarTemplates();

TrafficManager& PlaceTraffic(const CityMap& map);

}  // namespace Tovra
