// The paid sport mode of the player's car: a kick at every gear change, weight transfer, a launch assist, nitro,
// exhaust backfire, a camera that follows speed and slides, and a slow-motion moment after a long, wide drift.
// It finds the car about a second after the scene starts and acts only when the car's sport feature is owned and
// switched on. It reaches the car controller's values by their names.
#pragma once

#include <limits>

#include "driving/slow_motion.h"
#include "platform/audio/audio_source.h"
#include "platform/core/named_value.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

class TovraCarUpgradeData;

class TovraDrivingExperience : public Component {
 public:
  bool autoFindCarAfterStart = true;
  float findDelay = 1;  // s
  Ref<Object> targetCar;
  std::string spawnerTypeName = "GameCarSpawner";
  bool requireSportDrivingExperiencePurchase = true;
  bool fallbackToCarNameIfNoUpgradeData = true;
  bool logPurchaseState = true;

  bool enableGearShiftEffects = true;
  std::vector<AudioClip> gearShiftClips;
  float gearKickForce = 1.6F;    // m/s backwards
  float gearPitchTorque = 3.5F;  // rad/s nose up
  float gearRpmDrop = 280;

  bool enableWeightTransfer = true;
  float brakeDiveTorque = 4.2F;
  float accelerationSquatTorque = 2.1F;
  float sideRollTorque = 2.2F;
  float centerOfMassForwardOnBrake = 0.045F;      // m
  float centerOfMassBackwardOnThrottle = 0.025F;  // m
  float centerOfMassSmooth = 7;                   // 1/s

  bool enableFastLaunchAssist = true;
  float launchAssistAcceleration = 11;
  bool reduceDampingOnThrottle = true;
  float normalLinearDamping = 0.08F;
  float dampingSmooth = 8;  // 1/s

  bool enableNitro = true;
  Key nitroKeyboardKey = Key::LeftShift;
  float nitroExtraForce = 38;  // m/s²
  float nitroFovAdd = 14;      // degrees
  float nitroCameraShake = 0.08F;
  AudioClip nitroWindClip;
  Ref<Component> optionalMotionBlurBehaviour;

  bool enableTurboBackfire = true;
  std::vector<AudioClip> turboFlutterClips;
  std::vector<AudioClip> backfireClips;
  std::vector<Ref<ParticleSystem>> exhaustFlames;
  float cutoffRpm01 = 0.96F;
  float throttleReleaseBackfireMinRPM01 = 0.55F;
  float backfireCooldown = 0.18F;  // s

  // Camera feel and the drift moment.
  bool enableCameraFeel = true;
  Ref<Camera> targetCamera;
  Ref<Object> cameraRootToShake;
  float speedShake = 0.035F;
  float driftShake = 0.06F;
  float driftTilt = 4.5F;  // degrees
  float collisionShake = 0.35F;
  float cameraReturnSpeed = 8;  // 1/s
  bool enableDriftMoment = true;
  float awesomeDriftMinSpeed = 45;  // km/h
  float awesomeDriftMinAngle = 24;  // degrees
  float awesomeDriftHoldTime = 1.15F;
  float driftMomentDuration = 3;  // s of real time
  float driftMomentTimeScale = 0.38F;
  float driftMomentCooldown = 12;  // s of real time
  float driftMomentFovAdd = 10;

  void NitroButtonDown() { nitroHeld = true; }
  void NitroButtonUp() { nitroHeld = false; }
  void BindCar(Object& car);
  void AddCameraImpulse(float amount) { collisionShakeAmount = std::max(collisionShakeAmount, amount); }

  float GetSpeed() const;
  float GetSlipAngle() const;
  bool IsBound() const { return lastGear != kUnbound; }
  bool InDriftMoment() const { return inDriftMoment; }
  bool NitroHeld() const { return nitroHeld; }
  bool SportExperienceUnlocked() const { return sportExperienceUnlocked; }

  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnDisable() override;
  void OnCollision(const Collision& collision) override;

 private:
  static constexpr int kUnbound = std::numeric_limits<int>::min();

  Routine FindAndBindDelayed();
  Object* FindSpawnedCar() const;
  static CarController* FindCarControllerComponent(const Object& car);
  void RefreshPurchasedFeatureStates(Object& car);
  void ApplyPurchasedFeatureStates();
  void CacheCarControllerFields();
  void SetupAudio();
  void SetupCamera();
  void PlayRandom(const std::vector<AudioClip>& clips, float volume);
  int ReadInt(const NamedValue& value, int fallback) const;
  float ReadFloat(const NamedValue& value, float fallback) const;
  void WriteFloat(const NamedValue& value, float to) const;
  bool Live() const { return targetCar && rb; }

  void SetNitro(bool on);
  void TryBackfire(bool force);
  Routine GearShiftKick();
  void LaunchAssist();
  void WeightTransfer();
  void BuildDriftMoment();
  void CameraFeel();
  Routine DriftMoment();

  Ref<RigidBody> rb;
  Ref<CarController> carController;
  Ref<Camera> cam;
  Ref<AudioSource> oneShotSource, nitroSource;
  Ref<Object> camShakeTarget;
  Vec3 camLocalStartPos = kZero;
  Quat camLocalStartRot = kNoRotation;
  float baseFov = 0;
  int lastGear = kUnbound;
  float lastThrottle = 0;
  float lastBackfireTime = -999;
  float driftHold = 0;
  double lastDriftMomentTime = -999;
  bool nitroHeld = false;
  bool inDriftMoment = false;
  bool sportExperienceUnlocked = true, nitroPurchasedAndEnabled = true, backfirePurchasedAndEnabled = true;
  Ref<TovraCarUpgradeData> upgradeData;
  Vec3 originalCOM = kZero, currentCOM = kZero;
  float originalLinearDamping = 0;
  float collisionShakeAmount = 0;
  float launchTimer = 0;
  NamedValue fCurrentGear, fEngineRPM, fEngineRPMRaw, fMaxEngineRPM, fThrottleInput, fBrakeInput, fBoostInput, fSpeed;
  bool pSpeed = false;  // the controller has no speed field but a speed property
};

}  // namespace Tovra
