// Drives a traffic car along the road graph: steers for a point ahead, keeps the speed of the node it drives to,
// brakes for what its rays see in its lane, early enough to stop at its speed, and waits while a traffic light holds
// it.
#pragma once

#include "driving/traffic/waypoint_node.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

class NPCVehicleController : public Component {
 public:
  Ref<WaypointNode> currentTarget;
  float reachThreshold = 4;     // m, horizontally
  float sharpTurnAngle = 35;    // degrees
  float turnSpeed = 15;         // km/h
  float steerSensitivity = 35;  // m of sideways offset for full steering
  float lookAheadDistance = 8;  // m
  float detectionRange = 20;    // m, farther when the car needs more to stop; the side rays are 0.65 of it
  float stoppingDistance = 9;   // m left to what the car stops for, more the faster it closes in
  float sideRayAngle = 20;      // degrees
  Ref<CarController> carController;

  bool isBraking = false;
  bool isWaiting = false;
  bool isSharpTurn = false;
  float throttleInput = 0;
  float steerInput = 0;  // positive is right
  float brakeInput = 0;

  void SetWaiting(bool waiting) { isWaiting = waiting; }
  void ApplyToCarController();
  void DriveStep();
  void SelectNextNode();

  void OnCreate() override { carController = object->Get<CarController>(); }
  void OnStart() override;

 private:
  Routine DriveLoop();
  void Steer();
  void Pedals();
  // A ray from `offset` beside the car's middle.
  bool SeesObstacle(Vec3 offset, Vec3 direction, float range);
  // How near something moving at that speed along the car's heading may come before the car must brake for it.
  float StoppingReach(float obstacleSpeed) const;
  // Whether the point lies in the lane ahead, as the car will follow it through the next few nodes.
  bool InOwnLane(Vec3 point) const;

  bool heldByCrossing = false;  // what the car brakes for is traffic that crosses its way or comes towards it
  float heldFor = 0;            // s it has stood so
  float patience = 0;           // s it stands so before it goes on
  float goingOnFor = 0;         // s left in which it does not wait for crossing traffic
};

}  // namespace Tovra
