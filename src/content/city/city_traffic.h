// The traffic of a city scene: the road graph, the signals, the spawner with its cars, and the marker that the
// spawner follows the player by.
#pragma once

#include "content/city/lane_graph.h"
#include "driving/traffic/traffic_manager.h"

namespace Tovra {

// The roads of the built-in layout of a city, used while its map describes none of its own.
RoadMap BuiltInRoads(std::string_view scene);

// The cars that the spawner places, each with a driver tuned for city corners.
std::vector<Template> TrafficCarTemplates();

// With `drawsRoads`, also lays the asphalt of a map whose roads no other builder draws.
TrafficManager& PlaceTraffic(const RoadMap& map, bool drawsRoads);

}  // namespace Tovra
