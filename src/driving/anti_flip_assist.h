// Keeps a car from rolling over too easily, from inside its controller's physics step.
#pragma once

#include "platform/vehicle/car_controller.h"

namespace Tovra {

class AntiFlipAssist : public Component {
 public:
  bool useTovraGameplayAntiFlip = true;
  float antiFlipAssist = 0.78F;
  float antiFlipDriftFreedom = 0.45F;
  float antiFlipMinSpeed = 12;  // km/h
  float antiFlipSafeRollAngle = 28;
  float antiFlipExtremeRollAngle = 52;
  float antiFlipCriticalRollAngle = 68;
  float antiFlipMaxLateralSpeed = 9;  // m/s
  float antiFlipExtremeSlip = 0.82F;
  float antiFlipRightingTorque = 32;  // rad/s²
  float antiFlipRollDamping = 10;
  float antiFlipDownforce = 18;  // m/s²
  float antiFlipComLowering = 0.22F;
  float tovraAntiFlipAssistAmount = 0;

  void TovraGameplayAntiFlip();
  float GetTovraAntiFlipCOMOffset() const {
    return useTovraGameplayAntiFlip ? antiFlipComLowering * tovraAntiFlipAssistAmount : 0;
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  // `slip` is the mean sideways slip of the wheels, of which `grounded` touch the road.
  float TargetAmount(float speedFactor, int grounded, float slip) const;

  Ref<CarController> car;
};

}  // namespace Tovra
