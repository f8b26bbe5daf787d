/*
 * Plays one timed crash sequence at a time and decides which collisions start it. The reporter
 * filters hits by layer, cooldown and strength, then hands the impact to the camera system. The
 * sequence saves the camera's local pose, shakes around it while the effects and slow motion run,
 * then undoes them and restores the pose.
 */
#include "driving/crash_camera_system.h"

#include "driving/crash_ultra_post_fx.h"
#include "driving/slow_motion.h"
#include "driving/slowmotion_post_fx.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/scene/layers.h"

namespace Tovra {

void CrashCameraSystem::OnCreate() {
  if (!ClaimInstance()) return;
  if (!normalCamera) normalCamera = Camera::Main();
}

float CrashCameraSystem::ShakeFor(float impact) const {
  // With the defaults, an impact of 20 m/s gives 0.05 + 20 * 0.0025 = 0.1 m, and from 40 m/s on it
  // stays at 0.15 m.
  return Clamp(baseShakeAmount + impact * impactToShakeMultiplier, baseShakeAmount, maxShakeAmount);
}

void CrashCameraSystem::PlayCrashCamera(Vec3 /*crashPoint*/, float impact, Object* /*player*/) {
  // A second start would save a shaken pose as the one to restore.
  if (!normalCamera || isPlaying) return;
  Start(CrashSequence(impact));
}

Routine CrashCameraSystem::CrashSequence(float impact) {
  isPlaying = true;
  Object& camera = *normalCamera->object;
  savedLocalPos = camera.LocalPosition();
  savedLocalRot = camera.LocalRotation();
  if (SlowmotionPostFX::Instance) SlowmotionPostFX::Instance->ApplySlowColorEffect();
  if (CrashUltraPostFX::Instance) CrashUltraPostFX::Instance->ApplyCrashFX();
  std::optional<SlowMotion> slowMotion;
  if (useSlowMotion) slowMotion.emplace(slowMotionScale, 0.02F * slowMotionScale);
  const float shake = ShakeFor(impact);
  float elapsed = 0;
  while (elapsed < crashDuration) {
    // Real time, so slow motion does not stretch the sequence.
    elapsed += Time::RealDelta();
    const Vec3 p = Random().InsideUnitSphere();
    if (normalCamera) {
      // Offsets start from the saved position and so never add up. Halfway through, the shake is
      // down to half.
      camera.SetLocalPosition(savedLocalPos + Vec3{p.x, p.y, 0} * (shake * (1 - elapsed / crashDuration)));
      camera.SetLocalRotation(savedLocalRot);
    }
    co_await NextFrame();
  }
  if (CrashUltraPostFX::Instance) CrashUltraPostFX::Instance->RevertCrashFX();
  if (SlowmotionPostFX::Instance) SlowmotionPostFX::Instance->RevertColorEffect();
  if (slowMotion) slowMotion->End();
  if (normalCamera) {
    camera.SetLocalPosition(savedLocalPos);
    camera.SetLocalRotation(savedLocalRot);
  }
  isPlaying = false;
}

void PlayerCrashReporter::OnStart() {
  trafficLayer = Layers::Find("TerafficCars");
  if (trafficLayer < 0) {
    Log::Error("PlayerCrashReporter: لایه 'TerafficCars' پیدا نشد. اسم Layer رو دقیق چک کن.");
  } else {
    Log::Info(Format("PlayerCrashReporter: Traffic layer = {0}", trafficLayer));
  }
}

void PlayerCrashReporter::OnCollision(const Collision& collision) {
  // If the layer was not found, every collision is ignored.
  if (trafficLayer < 0 || !collision.other || collision.other->layer != trafficLayer) return;
  if (Time::Now() - lastCrashTime < crashCooldown) return;
  const float impact = Length(collision.relativeVelocity);
  Log::Info(Format("[CrashReporter] Hit {0} | Layer={1} | Impact={2}", collision.other->name,
                   Layers::NameOf(collision.other->layer), impact));
  if (impact < heavyImpactThreshold) return;
  // Only heavy hits reach this line, so a light scrape does not start the cooldown and hide a hard
  // crash right after it.
  lastCrashTime = float(Time::Now());
  if (CrashCameraSystem::Instance) {
    CrashCameraSystem::Instance->PlayCrashCamera(collision.point, impact, object);
  }
}

}  // namespace Tovra
