// A point of the traffic's road graph, with the directed edges that a traffic car may take from it.
#pragma once

#include "platform/scene/scene.h"

namespace Tovra {

class WaypointNode : public Component {
 public:
  enum class RoadType { Street = 0, Intersection3 = 1, Intersection4 = 2, Highway = 3, SpawnPoint = 4 };

  RoadType roadType = RoadType::Street;
  std::vector<Ref<WaypointNode>> nextNodes;  // empty entries are skipped
  float speedLimit = 40;                     // km/h, while a car drives to this node
  bool hasTrafficLight = false;

  bool isSpawnNode() const { return roadType == RoadType::SpawnPoint; }
  bool isIntersection() const { return roadType == RoadType::Intersection3 || roadType == RoadType::Intersection4; }

  static float GetDefaultSpeed(RoadType type);
  // The colour in which the map's graph is drawn while it is laid out.
  static Color GetColorForType(RoadType type);

  // What a node laid out by a tool carries: its type's speed.
  void Validate() { speedLimit = GetDefaultSpeed(roadType); }
};

}  // namespace Tovra
