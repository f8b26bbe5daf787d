// Follows a car from behind. The camera itself is a child of this object, so that effects can shake it locally.
#pragma once

#include "platform/render/camera.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

class ChaseCamera : public Component {
 public:
  float distance = 5.6F;
  float height = 2.3F;
  float lookHeight = 1.25F;

  CarController* Target() const { return target; }
  // Snaps to it.
  void SetTarget(CarController* car);

  void OnEnable() override;
  void OnAfterFrame() override;

 private:
  Routine CheckForPlayerCarContinuously();
  void Follow(float seconds);

  Ref<CarController> target;
  Ref<Camera> view;  // the camera under the rig, whose picture must stay clear of the scenery
  float yaw = 0;
  float groundLevel = 0;
  float stretch = 0;    // extra metres at speed
  float clearance = 1;  // the share of its distance that walls leave it
};

}  // namespace Tovra
