// The car controller's engine, gearbox and boosters.
#include "platform/core/time.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {
namespace {

constexpr float kTorqueAtIdle = 0.5F, kTorqueAtRedline = 0.8F;  // of the peak
constexpr float kEfficiency = 0.88F;
constexpr float kShiftTime = 0.22F, kLeastTimeInGear = 0.8F;
constexpr float kClutchRevs = 0.38F;  // of the rev range, while pulling away
constexpr float kReverseSpeed = 38;   // km/h
constexpr float kTurboGain = 0.22F, kNitroGain = 0.9F;
constexpr float kNitroSeconds = 5, kNitroRefillSeconds = 14;

}  // namespace

// Rises steeply to the peak, then falls away gently toward the redline.
void CarController::RebuildTorqueCurve() {
  const float peak = Clamp(torquePeak, 0.2F, 0.9F);
  for (size_t i = 0; i < torqueCurve.size(); ++i) {
    const float revs = float(i) / float(torqueCurve.size() - 1);
    const float shape = revs <= peak ? Lerp(kTorqueAtIdle, 1, std::sin(kPi / 2 * revs / peak))
                                     : Lerp(1, kTorqueAtRedline, std::pow((revs - peak) / (1 - peak), 2.F));
    torqueCurve[i] = shape * Clamp(maxEngineTorque, 0, 5000);
  }
}

float CarController::EngineTorque(float rpm) const {
  // Stops short of 10 so that the entry after it still lies within the eleven. At 3500 of 7000 rpm
  // it reads entry 5; revs past the redline stay at the curve's end.
  const float at = Clamp(rpm / maxEngineRPM * 10, 0, 9.999F);
  return Lerp(torqueCurve[size_t(at)], torqueCurve[size_t(at) + 1], at - std::floor(at));
}

// The road speed at full revs. The ratios spread from the first gear to just past the top speed.
float CarController::GearSpeed(int gear) const {
  if (gear == kReverse) return kReverseSpeed;
  const float top = Clamp(maxSpeed, 10, 500) * 1.03F, first = std::min(firstGearSpeed, top / 2);
  const float t = float(gear - 1) / float(gearCount - 1);
  // The mean of a geometric and an even spread, so the steps between gears are neither all alike
  // in ratio nor in km/h. With the default values, third of five has t = 0.5, which gives about 96
  // and 118, so 107 km/h.
  return Lerp(first * std::pow(top / first, t), Lerp(first, top, t), 0.5F);
}

float CarController::TorqueAtWheels(int gear, float rpm) const {
  // Road speed becomes wheel revolutions per minute, and full engine revs divided by these are the
  // gear's whole reduction. At 50 km/h on a 0.35 m wheel that is about 379 rpm, so a ratio of 18.5
  // from 7000.
  const float wheelRPM = GearSpeed(gear) / kKmhPerMps / rearLeft->radius * 30 / kPi;
  return EngineTorque(rpm) * maxEngineRPM / wheelRPM * kEfficiency;
}

void CarController::ShiftGears() {
  sinceShift += Time::Delta();
  // Counts neutral and reverse as first, so the car returns to a forward gear as soon as neither
  // condition below holds, without waiting for kLeastTimeInGear.
  int gear = std::max(currentGear, 1);
  if (handbrakeInput > 0.5F && speed < 2) {
    gear = kNeutral;
  } else if (reverseInput) {
    gear = kReverse;
  } else if (sinceShift > kLeastTimeInGear && isGrounded) {
    // The thresholds for shifting up and down lie apart, or the box would hunt between two gears.
    // At full throttle with the limiter, a first gear of 50 km/h is left at 48.5, and second drops
    // back only below 39.
    const float shiftUpAt = Lerp(0.55F, useRevLimiter ? 0.97F : 1.03F, throttleInput);
    if (gear < gearCount && throttleInput > 0 && speed > GearSpeed(gear) * shiftUpAt) {
      ++gear;
    } else if (gear > 1 && speed < GearSpeed(gear - 1) * Lerp(0.42F, 0.78F, throttleInput)) {
      --gear;
    }
  }
  // Restarts the timer only on a real change. From second gear up it starts at 0, which makes
  // RunEngine cut the drive for kShiftTime; the other gears start past that cut and pull at once.
  if (std::exchange(currentGear, gear) != gear) sinceShift = gear > 1 ? 0 : kShiftTime;
}

float CarController::RunEngine() {
  const float seconds = Time::Delta();
  // Touching the redline renews a short cut, during which the load is zero and the revs fall back.
  // The clamp below lets the raw revs reach exactly this limit.
  limiterCut = useRevLimiter && engineRPMRaw >= maxEngineRPM ? 0.08F : limiterCut - seconds;
  engineLoad = cutGas || limiterCut > 0 || sinceShift < kShiftTime ? 0 : Clamp01(throttleInput);

  const float highest = maxEngineRPM * (useRevLimiter ? 1 : 1.08F);
  if (currentGear == kNeutral || !isGrounded) {
    // Nothing ties the engine to the road here, so it revs up with the load and falls back without
    // it.
    engineRPMRaw += (engineLoad > 0 ? 9000 * engineLoad : -6000) * seconds;
  } else {
    const float wheelspin =
        std::max({rearLeft->forwardSlip, frontLeft->forwardSlip, drift.IsEngaged() ? engineLoad * 0.6F : 0});
    const float geared = speed / GearSpeed(currentGear) + 0.25F * wheelspin;
    // The clutch term holds the revs up while the car barely moves: at full load from rest the aim
    // is 0.38 of 7000, or 2660 rpm, rather than idle.
    engineRPMRaw =
        MoveTowards(engineRPMRaw, maxEngineRPM * std::max(geared, kClutchRevs * engineLoad), 14000 * seconds);
  }
  engineRPMRaw = Clamp(engineRPMRaw, idleRPM, highest);
  engineRPM = Lerp(engineRPM, engineRPMRaw, Approach(22, seconds));
  if (currentGear == kNeutral) return 0;

  const float fastest = currentGear == kReverse ? kReverseSpeed : std::min(GearSpeed(currentGear) * 1.08F, maxSpeed);
  // Fades the drive out over the last 2 km/h instead of cutting it: with a limit of 180, half the
  // torque is left at 179.
  const float governor = InverseLerp(fastest, fastest - 2, speed);
  const float boost = 1 + kTurboGain * turboBoost + (nitroActive ? kNitroGain : 0);
  return TorqueAtWheels(currentGear, engineRPMRaw) * engineLoad * governor * boost * Sign(float(currentGear));
}

void CarController::RunBoosters() {
  const float seconds = Time::Delta();
  const float pressure = useTurbo ? engineLoad * InverseLerp(0.3F, 0.65F, engineRPM / maxEngineRPM) : 0;
  turboBoost = MoveTowards(turboBoost, pressure, (pressure > turboBoost ? 1.4F : 3.F) * seconds);
  const bool wanted = useNitro && boostInput > 0.1F && throttleInput > 0.1F && currentGear > 0;
  // Starting takes more than 15% in the bottle, but once running it may empty it. Without this gap
  // a held button would make it stutter on each refilled drop; from empty it waits about 2.1
  // seconds.
  nitroActive = wanted && nitroLevel > (nitroActive ? 0 : 0.15F);
  nitroLevel = Clamp01(nitroLevel + (nitroActive ? -seconds / kNitroSeconds : seconds / kNitroRefillSeconds));
}

// Air resistance is sized to the car, so that every top speed can be reached and the last of it comes slowly.
void CarController::ApplyDrag() {
  const float share = speed / GearSpeed(gearCount);
  const float topGearPull = TorqueAtWheels(gearCount, maxEngineRPM) / rearLeft->radius / body->mass;
  const float engineBraking = isGrounded && throttleInput <= 0 ? 0.9F * InverseLerp(0, 3, speed) : 0;
  // Drag grows with the square of speed and takes 55% of top gear's unboosted pull at that gear's
  // full speed, up to 8 m/s². Engine braking fades out below 3 km/h, so that it does not jerk a
  // car that is coming to rest.
  const float deceleration = std::min(0.55F * topGearPull * share * share, 8.F) + engineBraking;
  body->AddForce(-Normalized(body->velocity) * deceleration, ForceMode::Acceleration);
}

}  // namespace Tovra
