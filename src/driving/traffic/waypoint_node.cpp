/*
 * Looks up the default speed, in km/h, and the drawing colour for a road type, without touching a
 * node's state.
 */
#include "driving/traffic/waypoint_node.h"

namespace Tovra {

float WaypointNode::GetDefaultSpeed(RoadType type) {
  switch (type) {
    case RoadType::Street: return 40;
    case RoadType::Intersection3: return 25;
    case RoadType::Intersection4: return 20;
    case RoadType::Highway: return 80;
    case RoadType::SpawnPoint: return 30;
  }
  // Reached only by a value outside the enum, which then gets a street's speed.
  return 40;
}

Color WaypointNode::GetColorForType(RoadType type) {
  switch (type) {
    case RoadType::Street: return {0.3F, 0.8F, 1.0F};
    case RoadType::Intersection3: return {1.0F, 0.85F, 0.0F};
    case RoadType::Intersection4: return {1.0F, 0.5F, 0.0F};
    case RoadType::Highway: return {0.4F, 1.0F, 0.4F};
    case RoadType::SpawnPoint: return {1.0F, 0.2F, 0.2F};
  }
  return {1, 1, 1};
}

}  // namespace Tovra
