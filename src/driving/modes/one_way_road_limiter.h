// Keeps the car from driving back along the endless road more than a few metres behind the farthest point it reached.
#pragma once

#include "platform/scene/object.h"

namespace Tovra {

class OneWayRoadLimiter : public Component {
 public:
  Ref<Object> player;             // the first car found after a second when not set
  float backDistanceAllowed = 5;  // m
  bool stopBackwardVelocity = true;

  Vec3 originPos = kZero;
  Vec3 forwardDir = kForward;
  float maxForwardDist = 0;  // m along forwardDir

  void OnStart() override { Start(SetUp()); }
  void OnPhysicsStep() override;
  // The world has been moved by that offset.
  void Shift(Vec3 by) { originPos += by; }

 private:
  Routine SetUp();
  bool ready = false;
};

}  // namespace Tovra
