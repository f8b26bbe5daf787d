// Keeps the city's traffic alive around the player: places cars on spawn nodes out of sight, within the distance
// at which they are kept, and removes those that fall far behind or reach the end of their road.
#pragma once

#include "driving/traffic/waypoint_node.h"

namespace Tovra {

class TrafficManager : public Singleton<TrafficManager> {
 public:
  static constexpr float kSpawnClearance = 4;  // m around a spawn node that must hold no car
  static constexpr float kSpawnHeight = 0.5F;  // m above its node at which a car is placed
  // m from the camera within which no car is placed, out of sight or not: the player would hear it appear, or meet it
  // at once.
  static constexpr float kCameraClearance = 40;

  std::vector<Template> npcCarTemplates;
  int maxCarsInScene = 15;
  float spawnInterval = 3;            // s
  float minSpawnDistFromPlayer = 70;  // m
  float despawnDistance = 160;        // m

  std::vector<Ref<Object>> activeCars;  // in spawn order
  std::vector<Ref<WaypointNode>> allSpawnNodes;
  Ref<Object> playerTransform;
  float spawnTimer = 0;
  Vec3 cameraVelocity = kZero;  // m/s, smoothed over a few frames

  void OnCarReachedEnd(Object& car);
  void RefreshSpawnNodes();
  WaypointNode* GetValidSpawnNode();
  void TrySpawnCar();
  void DespawnFarCars();
  void CleanNullEntries();
  // A car placed where another one stands would be thrown off the road.
  static bool IsOccupied(const WaypointNode& node);
  // Whether the main camera would see some of a car placed on the node, at whatever distance: the scenery hides it
  // only when it stands between the camera and every corner of the car.
  static bool InSight(const WaypointNode& node);
  // Whether a car placed on the node would drive into the camera's view within a few seconds, the camera going on
  // as it moves now, without its road first coming near the camera's way, where it would meet the player.
  bool ComesIntoSight(const WaypointNode& node) const;
  static bool NearCamera(const WaypointNode& node);
  // A car on the node faces its first next node, or the node's own way when there is none.
  static Quat SpawnRotation(const WaypointNode& node);

  void OnCreate() override { ClaimInstance(); }
  void OnStart() override;
  void OnFrame() override;

 private:
  void FollowCamera();

  Ref<Object> followedCamera;
  int lookAheadTurn = 0;  // spawns tried, of which every other one looks ahead
  Vec3 lastCameraPosition = kZero;
};

}  // namespace Tovra
