// Makes a drift holdable with on-off controls. A handbrake turn latches its direction; from then on the steering
// chooses the angle of the slide instead of the angle of the wheels.
#pragma once

#include "platform/physics/rigid_body.h"

namespace Tovra {

class DriftAssist {
 public:
  struct Controls {
    float steer, throttle, brake;
    bool handbrake;
  };

  // `slipAngle` is positive when the nose points to the right of the path.
  void Step(RigidBody& body, const Controls& controls, float slipAngle, bool grounded);
  bool IsEngaged() const { return direction != 0; }
  // The front wheels' angle while it is engaged.
  float SteerAngle(float slipAngle, float steer) const;

 private:
  float TargetAngle(const Controls& controls);

  float direction = 0;  // 1 to the right, -1 to the left
  float entrySpeed = 0;
  float idleTime = 0;
  float pathHeading = 0;
  float pathTurnRate = 0;  // rad/s
};

}  // namespace Tovra
