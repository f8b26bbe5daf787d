// Rides on the player's car and turns its motion into mission progress: metres, speeds reached and drifts begun.
#pragma once

#include "platform/physics/rigid_body.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

class CarMissionTracker : public Component {
 public:
  void ResetTracker();

  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  static constexpr float kLeastMove = 0.05F;  // m; creeping below this adds up across steps

  void TrackDistance();
  void TrackSpeed();
  void TrackDrift();

  Ref<CarController> car;
  Ref<RigidBody> rb;
  Vec3 lastPosition{0};
  float distanceTraveled = 0;  // m not yet reported
  bool wasDrifting = false;
  bool trackingActive = false;
};

}  // namespace Tovra
