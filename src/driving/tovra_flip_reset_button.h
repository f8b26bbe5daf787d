// The flip-reset button: sets an overturned car back on its wheels.
#pragma once

#include "platform/scene/scene.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

class TovraFlipResetButton : public Component {
 public:
  float findDelay = 2;       // s before the single search
  float liftAmount = 0.25F;  // m
  Ref<CarController> car;
  Ref<RigidBody> rb;

  void ResetFlip();
  // The active player vehicle, else the first shown car of the scene, else its first car.
  static CarController* FindActiveCar();

  void OnStart() override { StartLasting(FindCarDelayed()); }

 private:
  Routine FindCarDelayed();
  Routine LiftNextFrame();
};

}  // namespace Tovra
