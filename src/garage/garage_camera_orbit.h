// The garage's camera: orbits the stand, turned by a one-finger drag and zoomed by a pinch, with smoothing.
#pragma once

#include "platform/scene/scene.h"

namespace Tovra {

class GarageCameraOrbit : public Component {
 public:
  Ref<Object> target;
  float distance = 5;  // m, at the start and after a reset
  Vec2 distanceLimits{3, 10};
  float xSpeed = 120;
  float ySpeed = 80;
  Vec2 yLimits{10, 70};     // pitch, degrees
  float smoothTime = 0.1F;  // s
  float x = 0;              // yaw, degrees
  float y = 20;             // pitch, degrees
  float currentDistance = 0;
  Vec3 currentVelocity = kZero;

  void ResetCamera();

  void OnStart() override;
  void OnAfterFrame() override;

 private:
  void ReadTouches();
};

}  // namespace Tovra
