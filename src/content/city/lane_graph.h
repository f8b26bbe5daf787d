// The traffic's road graph, derived from a map's roads so that the two cannot disagree: a chain of waypoints along
// every lane, curves through each junction, and a signal with its stop zone on each approach of a signalled one.
#pragma once

#include "driving/traffic/traffic_light_controller.h"

namespace Tovra {

struct RoadLine {
  std::vector<Vec3> points;  // the centre line; each end lies on a junction, or is a dead end
  int lanesEachWay = 1;
  bool highway = false;
};

struct RoadMap {
  std::vector<RoadLine> roads;
  std::vector<Vec3> signalled;  // junctions with traffic lights
  float laneWidth = 3.5F;
};

struct LaneGraph {
  std::vector<WaypointNode*> nodes;
  std::vector<TrafficLightController*> lights;
};

// Traffic keeps right. Signalled junctions run two phases: approaches from opposite sides share one.
LaneGraph BuildLaneGraph(const RoadMap& map, Object& parent);

}  // namespace Tovra
