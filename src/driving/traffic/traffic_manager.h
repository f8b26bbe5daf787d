// Keeps the city's traffic alive around the player: places cars on spawn nodes out of sight, within the distance
// at which they are kept, and removes those that fall far behind or reach the end of their road.
#pragma once

#include "driving/traffic/waypoint_node.h"

namespace Tovra {

class TrafficManager : public Singleton<TrafficManager> {
 public:
  static constexpr float kSpawnClearance = 4;  // m around a spawn node that must hold no car
  static constexpr float kSpawnHeight = 0.5F;  // m above its node at which a car is placed
  static constexpr float kSightReach = 120;    // m within which a car must not appear in the camera's view

  std::vector<Template> npcCarTemplates;
  int maxCarsInScene = 15;
  float spawnInterval = 3;            // s
  float minSpawnDistFromPlayer = 70;  // m
  float despawnDistance = 160;        // m

  std::vector<Ref<Object>> activeCars;  // in spawn order
  std::vector<Ref<WaypointNode>> allSpawnNodes;
  Ref<Object> playerTransform;
  float spawnTimer = 0;

  void OnCarReachedEnd(Object& car);
  void RefreshSpawnNodes();
  WaypointNode* GetValidSpawnNode();
  void TrySpawnCar();
  void DespawnFarCars();
  void CleanNullEntries();
  // A car placed where another one stands would be thrown off the road.
  static bool IsOccupied(const WaypointNode& node);
  // Whether the main camera sees the place, near enough that a car appearing there would be noticed.
  static bool InSight(const WaypointNode& node);

  void OnCreate() override { ClaimInstance(); }
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace Tovra
