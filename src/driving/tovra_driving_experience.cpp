/*
 * Adds sport effects on top of a car's own controller: gear kicks, backfire, nitro, launch help,
 * weight transfer, camera feel and slow-motion drift moments. BindCar comes first: it works out
 * which features are enabled, stops there if the required sport purchase is missing, and otherwise
 * stores the body's and camera's resting values. The frame and physics callbacks then read the
 * controller's values by name, with a fallback for any that is missing. Shifts, crashes and drift
 * moments raise a shared shake amount that CameraFeel wears down. OnDisable puts the resting
 * values back.
 */
#include "driving/tovra_driving_experience.h"

#include "garage/game_car_spawner.h"
#include "garage/tovra_car_upgrade_data.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/storage/prefs.h"

namespace Tovra {
namespace {

constexpr std::string_view kControllerTypeName = "CarController";

// The player's pedals as one axis, for a car whose controller publishes no inputs.
float VerticalAxis() {
  return float(Input::IsHeld(Key::Up) || Input::IsHeld(Key::W)) -
         float(Input::IsHeld(Key::Down) || Input::IsHeld(Key::S));
}

}  // namespace

// ---- Binding

void TovraDrivingExperience::OnStart() {
  if (autoFindCarAfterStart) {
    Start(FindAndBindDelayed());
  } else if (targetCar) {
    BindCar(*targetCar);
  }
}

Routine TovraDrivingExperience::FindAndBindDelayed() {
  // The search runs once, after this wait; if it finds nothing, no car is bound.
  co_await Seconds(findDelay);
  if (Object* car = FindSpawnedCar()) {
    BindCar(*car);
  } else {
    Log::Warning("VQK: ماشین اسپاون\u200cشده پیدا نشد. targetCar را دستی بده یا findDelay را بیشتر کن.");
  }
}

// A car published by a spawner wins over any controller in the scene. The first controller found
// is the fallback, and null means there is neither.
Object* TovraDrivingExperience::FindSpawnedCar() const {
  for (Component* behaviour : FindByTypeName(spawnerTypeName)) {
    // The spawner publishes its car as "currentCar".
    if (auto* spawner = dynamic_cast<GameCarSpawner*>(behaviour); spawner && spawner->currentCar)
      return spawner->currentCar;
  }
  const std::vector<Component*> controllers = FindByTypeName(kControllerTypeName);
  return controllers.empty() ? nullptr : controllers.front()->object;
}

void TovraDrivingExperience::BindCar(Object& car) {
  targetCar = car;
  // The purchase flags must be fresh before the test below and before ApplyPurchasedFeatureStates,
  // which turns them into the enable switches.
  RefreshPurchasedFeatureStates(car);
  if (requireSportDrivingExperiencePurchase && !sportExperienceUnlocked) {
    ApplyPurchasedFeatureStates();
    if (logPurchaseState) {
      Log::Info("VQK: حالت اسپرت تقویت\u200cشده برای " + car.name +
                " خریداری یا روشن نشده؛ افکت\u200cهای رانندگی فعال نمی\u200cشوند.");
    }
    SetEnabled(false);
    return;
  }
  ApplyPurchasedFeatureStates();
  rb = car.Get<RigidBody>();
  carController = FindCarControllerComponent(car);
  if (rb) {
    // Kept for OnDisable, and as the fixed base from which WeightTransfer shifts the centre of
    // mass.
    originalCOM = currentCOM = rb->CenterOfMass();
    originalLinearDamping = rb->linearDamping;
    // LaunchAssist returns to this damping, so it is never below the body's own: 0.05 configured
    // and 0.1 on the body gives 0.1.
    normalLinearDamping = std::max(originalLinearDamping, normalLinearDamping);
  }
  CacheCarControllerFields();
  SetupAudio();
  SetupCamera();
  // Needs the handles cached above. Starting from the present gear keeps the first frame from
  // counting as a shift.
  lastGear = ReadInt(fCurrentGear, 0);
  Log::Info("VQK: Driving experience فعال شد برای " + car.name);
}

// Takes the first controller on the object itself; children are not searched.
CarController* TovraDrivingExperience::FindCarControllerComponent(const Object& car) {
  for (const auto& component : car.Components()) {
    if (auto* controller = dynamic_cast<CarController*>(component.get())) return controller;
  }
  return nullptr;
}

void TovraDrivingExperience::RefreshPurchasedFeatureStates(Object& car) {
  if (!requireSportDrivingExperiencePurchase) {
    sportExperienceUnlocked = nitroPurchasedAndEnabled = backfirePurchasedAndEnabled = true;
    return;
  }
  // The nearest data wins: the car's own, then a child's, then a parent's.
  upgradeData = car.Get<TovraCarUpgradeData>();
  if (!upgradeData) upgradeData = car.GetInChildren<TovraCarUpgradeData>(Search::All);
  if (!upgradeData) upgradeData = car.GetInParents<TovraCarUpgradeData>();
  if (upgradeData) {
    upgradeData->EnsureCar();
    upgradeData->InitBaseValuesIfNeeded();
    sportExperienceUnlocked = upgradeData->IsSportDrivingExperienceEnabled();
    nitroPurchasedAndEnabled = upgradeData->IsNitroEnabled();
    backfirePurchasedAndEnabled = upgradeData->IsBackfireEnabled();
    if (logPurchaseState) {
      Log::Info(Format("VQK: carId={0} | SportActive={1} | NitroActive={2} | BackfireActive={3}", upgradeData->carId,
                       sportExperienceUnlocked, nitroPurchasedAndEnabled, backfirePurchasedAndEnabled));
    }
  } else if (fallbackToCarNameIfNoUpgradeData) {
    // The keys begin with the object's name, so renaming the car object changes which entries are
    // read. Only a stored 1 counts as enabled.
    sportExperienceUnlocked = Prefs::GetInt(car.name + "_UP_VQK_SPORT_ENABLED") == 1;
    nitroPurchasedAndEnabled = Prefs::GetInt(car.name + "_UP_NITRO_ENABLED") == 1;
    backfirePurchasedAndEnabled = Prefs::GetInt(car.name + "_UP_BACKFIRE_ENABLED") == 1;
    if (logPurchaseState) Log::Warning("VQK: TovraCarUpgradeData پیدا نشد؛ وضعیت\u200cها با نام ماشین بررسی شدند.");
  } else {
    sportExperienceUnlocked = nitroPurchasedAndEnabled = backfirePurchasedAndEnabled = false;
    if (logPurchaseState) Log::Warning("VQK: روی ماشین TovraCarUpgradeData پیدا نشد؛ حالت اسپرت فعال نشد.");
  }
}

void TovraDrivingExperience::ApplyPurchasedFeatureStates() {
  const bool sport = sportExperienceUnlocked;
  enableGearShiftEffects = enableWeightTransfer = enableFastLaunchAssist = enableCameraFeel = enableDriftMoment = sport;
  // Nitro and backfire depend on the sport feature too: nitro that is enabled without sport stays
  // off.
  enableNitro = sport && nitroPurchasedAndEnabled;
  enableTurboBackfire = sport && backfirePurchasedAndEnabled;
}

void TovraDrivingExperience::CacheCarControllerFields() {
  CarController* controller = carController;
  const auto find = [controller](std::string_view name) {
    // Without a controller each handle stays empty, and the read functions return their fallbacks.
    return controller ? controller->FindValue(name) : NamedValue{};
  };
  fCurrentGear = find("currentGear");
  fEngineRPM = find("engineRPM");
  fEngineRPMRaw = find("engineRPMRaw");
  fMaxEngineRPM = find("maxEngineRPM");
  fThrottleInput = find("throttleInput");
  fBrakeInput = find("brakeInput");
  fBoostInput = find("boostInput");
  fSpeed = find("speed");
  pSpeed = false;  // the controller publishes its speed as a field
}

int TovraDrivingExperience::ReadInt(const NamedValue& value, int fallback) const {
  const int* field = carController ? value.As<int>() : nullptr;
  return field ? *field : fallback;
}

// Accepts a float or an int field, so an int 3 reads as 3.0; any other type gives the fallback.
float TovraDrivingExperience::ReadFloat(const NamedValue& value, float fallback) const {
  if (!carController) return fallback;
  if (const float* field = value.As<float>()) return *field;
  if (const int* field = value.As<int>()) return float(*field);
  return fallback;
}

// Writes only to a float field; with another type, or no controller, it does nothing.
void TovraDrivingExperience::WriteFloat(const NamedValue& value, float to) const {
  if (float* field = carController ? value.As<float>() : nullptr) *field = to;
}

float TovraDrivingExperience::GetSpeed() const {
  // The fallback of -1 marks a missing field, so a true 0 from a standing car is still used. A
  // negative field also leads to the body's velocity, where 10 m/s counts as 36 km/h.
  const float field = ReadFloat(fSpeed, -1);
  if (field >= 0) return field;
  return rb ? Length(rb->velocity) * kKmhPerMps : 0;
}

float TovraDrivingExperience::GetSlipAngle() const {
  // The squared speed is compared, so 4 means 2 m/s; below that the direction of travel says
  // little and the angle is 0.
  if (!rb || Dot(rb->velocity, rb->velocity) < 4) return 0;
  const Vec3 local = rb->object->DirectionToLocal(rb->velocity);
  // The absolute z treats reversing like driving forwards: x 3 with z 10 or -10 gives about 16.7
  // degrees.
  return std::abs(Degrees(std::atan2(local.x, std::abs(local.z))));
}

void TovraDrivingExperience::SetupAudio() {
  // A source that is already assigned is used as it stands; the volumes here apply only to one
  // created now.
  if (!oneShotSource) {
    auto& oneShot = object->Add<AudioSource>();
    oneShot.volume = 0.9F;
    oneShotSource = oneShot;
  }
  if (!nitroSource) {
    auto& wind = object->Add<AudioSource>();
    wind.loop = true;
    wind.volume = 0.75F;
    wind.clip = nitroWindClip;
    nitroSource = wind;
  }
}

void TovraDrivingExperience::PlayRandom(const std::vector<AudioClip>& clips, float volume) {
  if (!oneShotSource || clips.empty()) return;
  const AudioClip& clip = Random().Pick(clips);
  // The list may hold empty clips, and picking one plays nothing.
  if (clip) oneShotSource->PlayOnce(clip, volume);
}

// ---- Each frame and physics step

void TovraDrivingExperience::OnFrame() {
  if (!Live()) return;
  if (enableGearShiftEffects) {
    // An unreadable gear falls back to lastGear and so never looks like a shift.
    const int gear = ReadInt(fCurrentGear, lastGear);
    if (lastGear != kUnbound && gear != lastGear) Start(GearShiftKick());
    lastGear = gear;
  }
  if (enableNitro) SetNitro(Input::IsHeld(nitroKeyboardKey) || ReadFloat(fBoostInput, 0) > 0.1F || nitroHeld);
  if (enableTurboBackfire) {
    const float throttle = Clamp01(ReadFloat(fThrottleInput, 0));
    // The floor of 1000 prevents a division by zero or by a tiny maximum. Revs of 5600 out of 7000
    // give 0.8.
    const float rpm = ReadFloat(fEngineRPM, 0) / std::max(1000.F, ReadFloat(fMaxEngineRPM, 7000));
    if (throttle > 0.65F && rpm >= cutoffRpm01) TryBackfire(false);
    // Catches a pedal released between two frames: 0.9 then 0.1 fires, while 0.9, 0.4, 0.1 does
    // not, because the frame before held only 0.4.
    if (throttle < 0.12F && lastThrottle > 0.55F && rpm > throttleReleaseBackfireMinRPM01) {
      TryBackfire(false);
      PlayRandom(turboFlutterClips, 0.65F);
    }
    // Stored after the tests, which need the previous frame's value.
    lastThrottle = throttle;
  }
  BuildDriftMoment();
  CameraFeel();
}

void TovraDrivingExperience::OnPhysicsStep() {
  if (!Live()) return;
  if (enableFastLaunchAssist) LaunchAssist();
  if (enableWeightTransfer) WeightTransfer();
  if (enableNitro && nitroHeld) rb->AddForce(rb->object->Forward() * nitroExtraForce, ForceMode::Acceleration);
}

void TovraDrivingExperience::SetNitro(bool on) {
  // Done before the clip test, so the blur works without a nitro sound.
  if (optionalMotionBlurBehaviour) optionalMotionBlurBehaviour->SetEnabled(on);
  if (!nitroSource || !nitroWindClip) return;
  // This runs every frame, so the playing test keeps the loop from being started over each time.
  if (on && !nitroSource->IsPlaying()) nitroSource->Play();
  if (!on && nitroSource->IsPlaying()) nitroSource->Stop();
}

void TovraDrivingExperience::TryBackfire(bool force) {
  const float now = float(Time::Now());
  if (!force && now - lastBackfireTime < backfireCooldown) return;
  // A forced backfire skips the cooldown but restarts it, so unforced ones have to wait after a
  // gear shift.
  lastBackfireTime = now;
  PlayRandom(backfireClips, 1);
  for (ParticleSystem* flame : exhaustFlames) {
    if (flame) flame->Play();
  }
}

Routine TovraDrivingExperience::GearShiftKick() {
  PlayRandom(gearShiftClips, 0.95F);
  TryBackfire(true);
  if (rb) {
    const Object& body = *rb->object;
    rb->AddForce(-body.Forward() * gearKickForce, ForceMode::VelocityChange);
    // Nose up is a negative turn about the car's right axis.
    rb->AddTorque(-body.Right() * gearPitchTorque, ForceMode::VelocityChange);
  }
  // With a gearRpmDrop of 900, 6000 falls to 5100 and 500 stops at 0. The raw value gets the same
  // figure, so the two agree.
  const float rpm = std::max(0.F, ReadFloat(fEngineRPM, 0) - gearRpmDrop);
  WriteFloat(fEngineRPM, rpm);
  WriteFloat(fEngineRPMRaw, rpm);
  // The larger value stays, so a shift never weakens the shake of a crash; the other sources do
  // the same.
  collisionShakeAmount = std::max(collisionShakeAmount, 0.12F);
  co_return;
}

void TovraDrivingExperience::LaunchAssist() {
  // The keys stand in only when the controller has no float throttle.
  const float throttle = fThrottleInput.As<float>() ? ReadFloat(fThrottleInput, 0) : VerticalAxis();
  const float speed = GetSpeed();
  float dampingTarget = normalLinearDamping;
  if (throttle > 0.1F) {
    if (throttle > 0.65F && speed < 12) {
      launchTimer += Time::PhysicsStep();
      // The boost climbs from 1 while a hard start lasts. If launchAssistAcceleration is 2, it is
      // 1.08 after one second and 1.16 from two seconds on.
      WriteFloat(fBoostInput, 1 + launchAssistAcceleration * 0.08F * Clamp01(launchTimer / launchAssistAcceleration));
    } else {
      launchTimer = 0;
      WriteFloat(fBoostInput, 1);
    }
    if (reduceDampingOnThrottle) dampingTarget = 0.01F;
  } else {
    launchTimer = 0;
  }
  // Closes a share of the gap each step: a step of 0.02 and a dampingSmooth of 5 cover a tenth of
  // it. The clamp stops it from overshooting the target.
  rb->linearDamping += (dampingTarget - rb->linearDamping) * Clamp01(Time::PhysicsStep() * dampingSmooth);
}

void TovraDrivingExperience::WeightTransfer() {
  const float axis = VerticalAxis();
  // Without published inputs the key axis is split in two: -1 becomes throttle 0 and brake 1.
  const float throttle = Clamp01(ReadFloat(fThrottleInput, std::max(axis, 0.F)));
  const float brake = Clamp01(ReadFloat(fBrakeInput, std::max(-axis, 0.F)));
  const Object& body = *rb->object;
  // Braking dips the nose: a positive turn about the right axis.
  rb->AddTorque(body.Right() * (brake * brakeDiveTorque - throttle * accelerationSquatTorque), ForceMode::Acceleration);
  const float yawRate = Dot(rb->angularVelocity, body.Up());
  // The yaw rate is limited to 1 either way, so a fast spin rolls the body no harder than
  // sideRollTorque.
  rb->AddTorque(body.Forward() * (sideRollTorque * -Clamp(yawRate, -1, 1)), ForceMode::Acceleration);
  const float blend = Clamp01(Time::PhysicsStep() * centerOfMassSmooth);
  // Measured from originalCOM, not from the present centre, so the shift cannot pile up over steps
  // and fades once the pedals are released.
  const Vec3 target{originalCOM.x, originalCOM.y,
                    originalCOM.z + brake * centerOfMassForwardOnBrake - throttle * centerOfMassBackwardOnThrottle};
  currentCOM = currentCOM + (target - currentCOM) * blend;
  rb->SetCenterOfMass(currentCOM);
}

// ---- Camera feel and the drift moment

void TovraDrivingExperience::SetupCamera() {
  cam = targetCamera ? targetCamera.Get() : Camera::Main();
  if (!cam) return;
  baseFov = cam->fieldOfView;
  camShakeTarget = cameraRootToShake ? cameraRootToShake.Get() : cam->object;
  // The resting pose is the base for shake and tilt in CameraFeel, and OnDisable returns to it.
  camLocalStartPos = camShakeTarget->LocalPosition();
  camLocalStartRot = camShakeTarget->LocalRotation();
}

void TovraDrivingExperience::BuildDriftMoment() {
  if (!enableDriftMoment || inDriftMoment) return;
  const float dt = Time::Delta();
  if (GetSpeed() >= awesomeDriftMinSpeed && GetSlipAngle() >= awesomeDriftMinAngle) {
    driftHold += dt;
  } else {
    // Leaving the drift drains the hold time at 1.5 times the rate it fills, so a short break does
    // not lose it all: 1 s of drift and 0.4 s out leaves 0.4 s.
    driftHold = std::max(0.F, driftHold - 1.5F * dt);
  }
  // The cooldown runs in real time, counted from the start of the last moment, so slow motion does
  // not lengthen it.
  if (driftHold >= awesomeDriftHoldTime && Time::RealNow() - lastDriftMomentTime > driftMomentCooldown) {
    driftHold = 0;
    Start(DriftMoment());
  }
}

void TovraDrivingExperience::CameraFeel() {
  if (!enableCameraFeel || !cam || !camShakeTarget) return;
  // Real time keeps the camera easing at its usual pace while a drift moment slows the game.
  const float dt = Time::RealDelta();
  const float speed = GetSpeed();
  const float slip = GetSlipAngle();
  // Speed alone widens the view by up to 3: nothing up to 70, 1.5 at 130, and the full 3 from 190.
  const float fovTarget = baseFov + (nitroHeld ? nitroFovAdd : 0) + (inDriftMoment ? driftMomentFovAdd : 0) +
                          3 * Clamp01((speed - 70) / 120);
  cam->fieldOfView += (fovTarget - cam->fieldOfView) * Clamp01(5 * dt);

  // Slip counts from 8 degrees and is full at 24; 16 gives 0.5. Both the shake and the tilt use
  // it.
  const float s = Clamp01((slip - 8) / 16);
  const float shake = collisionShakeAmount + Clamp01((speed - 60) / 120) * speedShake + s * driftShake +
                      (nitroHeld ? nitroCameraShake : 0);
  collisionShakeAmount += (0 - collisionShakeAmount) * Clamp01(5 * dt);
  const Vec3 p = Random().InsideUnitSphere();
  // The random offset starts from the resting position, so repeated shakes do not carry the camera
  // away.
  const Vec3 toward = camLocalStartPos + Vec3{shake * p.x, shake * p.y, 0};
  camShakeTarget->SetLocalPosition(Lerp(camShakeTarget->LocalPosition(), toward, Clamp01(cameraReturnSpeed * dt)));

  const Vec3 sideways = rb->object->DirectionToLocal(rb->velocity);
  // The sign follows the sideways direction of travel, so the camera tilts to opposite sides for
  // left and right slides.
  const float tilt = driftTilt * s * (sideways.x >= 0 ? -1.F : 1.F);
  const Quat rolled = camLocalStartRot * AngleAxis(tilt, kForward);
  camShakeTarget->SetLocalRotation(
      Slerp(camShakeTarget->LocalRotation(), rolled, std::min(cameraReturnSpeed * dt, 1.F)));
}

Routine TovraDrivingExperience::DriftMoment() {
  inDriftMoment = true;
  lastDriftMomentTime = Time::RealNow();
  // The step shrinks with the time scale, so physics runs as often per real second: at scale 0.5,
  // a step of 0.02 becomes 0.01.
  SlowMotion slowMotion(driftMomentTimeScale, Time::PhysicsStep() * driftMomentTimeScale);
  collisionShakeAmount = std::max(collisionShakeAmount, 0.22F);
  // Waits in real seconds, because a game-time wait would last longer the slower the game runs.
  co_await RealSeconds(driftMomentDuration);
  slowMotion.End();
  inDriftMoment = false;
}

void TovraDrivingExperience::OnCollision(const Collision& collision) {
  if (!enableCameraFeel) return;
  const float speed = Length(collision.relativeVelocity);
  // Impacts up to 5 are ignored; 14 gives half of collisionShake, and 28 or more gives all of it.
  if (speed > 5) collisionShakeAmount = std::max(collisionShakeAmount, std::min(speed / 28, 1.F) * collisionShake);
}

void TovraDrivingExperience::OnDisable() {
  if (optionalMotionBlurBehaviour) optionalMotionBlurBehaviour->SetEnabled(false);
  if (nitroSource && nitroSource->IsPlaying()) nitroSource->Stop();
  // Each part is tested on its own, since the component can be disabled before BindCar has stored
  // a body or a camera.
  if (rb) {
    rb->SetCenterOfMass(originalCOM);
    rb->linearDamping = originalLinearDamping;
  }
  // Until SetupCamera has found a camera, cam is unset and there is no field of view to restore.
  if (cam && baseFov > 1) cam->fieldOfView = baseFov;
  if (camShakeTarget) {
    camShakeTarget->SetLocalPosition(camLocalStartPos);
    camShakeTarget->SetLocalRotation(camLocalStartRot);
  }
  // A drift moment that is cut short does not reach its own reset, and a flag left set would block
  // BuildDriftMoment.
  inDriftMoment = false;
}

}  // namespace Tovra
