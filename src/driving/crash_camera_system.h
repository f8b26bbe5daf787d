// The short crash sequence of a driving scene: the camera shakes for a moment of slow motion while the picture
// loses its colour and blurs, and everything blends back afterwards.
#pragma once

#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace Tovra {

class CrashCameraSystem : public Singleton<CrashCameraSystem> {
 public:
  Ref<Camera> normalCamera;       // the scene's main camera when not set
  float crashDuration = 0.25F;    // s of real time
  float baseShakeAmount = 0.05F;  // m
  float maxShakeAmount = 0.15F;
  float impactToShakeMultiplier = 0.0025F;  // m per m/s of impact
  bool useSlowMotion = true;
  float slowMotionScale = 0.4F;
  bool isPlaying = false;
  Vec3 savedLocalPos = kZero;
  Quat savedLocalRot = kNoRotation;

  // The sequence depends on the impact (m/s) alone.
  void PlayCrashCamera(Vec3 crashPoint, float impact, Object* player);
  float ShakeFor(float impact) const;

  void OnCreate() override;

 private:
  Routine CrashSequence(float impact);
};

// On the player's car: plays the crash sequence when the car hits a traffic car hard enough.
class PlayerCrashReporter : public Component {
 public:
  float heavyImpactThreshold = 2;  // m/s
  float crashCooldown = 1.5F;      // s of game time
  float lastCrashTime = -999;
  int trafficLayer = -1;

  void OnStart() override;
  void OnCollision(const Collision& collision) override;
};

}  // namespace Tovra
