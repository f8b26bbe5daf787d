// Drives a car around a waypoint circuit by writing its external inputs: it aims at the next point, slows for the
// bend that follows it and counts its laps. It sits beside a car controller.
#pragma once

#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/waypoints.h"

namespace Tovra {

class ComputerDriver : public Component {
 public:
  Ref<WaypointContainer> circuit;
  float topSpeed = 150;      // km/h on a straight
  float cornerSpeed = 55;    // km/h through a right angle
  float brakingRoom = 1.1F;  // s of driving ahead at which a slower bend is braked for
  bool held = false;         // stands braked, as on a starting grid

  // Laps completed, and the waypoint it drives to.
  int lap = 0;
  int currentWaypoint = 0;
  int WaypointsPassed() const { return passed; }

  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  // km/h at which the bend at that waypoint is taken.
  float BendSpeed(int index) const;

  Ref<CarController> car;
  int passed = 0;
};

}  // namespace Tovra
