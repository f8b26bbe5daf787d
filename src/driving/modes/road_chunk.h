// One piece of the endless road: where the next piece attaches, where items may stand, and the trigger at its end
// that tells the road manager that the car has driven off it.
#pragma once

#include "platform/physics/collider.h"
#include "platform/scene/scene.h"

namespace Tovra {

class InfiniteRoadManager;

class RoadChunk : public Component {
 public:
  Ref<Object> endPoint;
  std::vector<Ref<Object>> itemSpawnPoints;  // empty entries are skipped

  void SpawnItems(InfiniteRoadManager& manager);
};

class RoadEndTrigger : public Component {
 public:
  Ref<InfiniteRoadManager> roadManager;
  bool triggered = false;

  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;
};

// Whether that collider belongs to a car.
bool IsCarCollider(const Collider& collider);

}  // namespace Tovra
