// The traffic's road graph, derived from a map's roads so that the two cannot disagree: a chain of waypoints along
// every lane, curves through each junction, and a signal with its stop zone on each approach of a signalled one.
#pragma once

#include "content/city/city_map.h"
#include "driving/traffic/traffic_light_controller.h"

namespace Tovra {

struct LaneGraph {
  std::vector<WaypointNode*> nodes;
  std::vector<TrafficLightController*> lights;
};

// Traffic keeps right. Signalled crossings run two phases: approaches from opposite sides share one. No node is a
// spawn point, which would hold its lane to the spawn point's speed: the spawner places cars on any node.
LaneGraph BuildLaneGraph(const CityMap& map, Object& parent);

}  // namespace Tovra
