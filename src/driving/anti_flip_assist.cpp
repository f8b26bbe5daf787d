/*
 * Adds righting torque, roll damping and downforce to a car after its wheels are stepped. While
 * enabled, it lends the controller two callbacks: one runs that step, the other turns the strength
 * it left behind into a lower centre of mass.
 */
#include "driving/anti_flip_assist.h"

#include "platform/core/time.h"

namespace Tovra {
namespace {

constexpr float kSpeedToFullStrength = 45;  // km/h above the least speed
constexpr float kHarmlessSlip = 0.18F;
constexpr float kFollowRate = 3.5F, kFadeRate = 4;

float ShareOf(float value, float full) { return full == 0 ? 0 : Clamp01(value / full); }

}  // namespace

void AntiFlipAssist::OnEnable() {
  car = object->Get<CarController>();
  if (!car) return;
  car->afterWheels = [this] { TovraGameplayAntiFlip(); };
  car->centerOfMassDrop = [this] { return GetTovraAntiFlipCOMOffset(); };
}

void AntiFlipAssist::OnDisable() {
  if (!car) return;
  car->afterWheels = nullptr;
  car->centerOfMassDrop = nullptr;
}

// With the default settings at full speed factor, a tilt of 14 degrees, no sideways speed and a
// slip of 0.5 give a need of 0.5 and a freedom of 0.225, so 0.5 * 0.78 * 0.775 = 0.30. From 52
// degrees a steady car gets 35% of that, and from 68 none.
float AntiFlipAssist::TargetAmount(float speedFactor, int grounded, float slip) const {
  const float tilt = Angle(object->Up(), kUp);
  const float lateral = std::abs(object->DirectionToLocal(car->Body()->velocity).x);
  const float need = std::max(ShareOf(tilt, antiFlipSafeRollAngle), 0.55F * ShareOf(lateral, antiFlipMaxLateralSpeed));
  const float freedom = antiFlipDriftFreedom * ShareOf(slip - kHarmlessSlip, antiFlipExtremeSlip - kHarmlessSlip);
  const float target = need * speedFactor * antiFlipAssist * (1 - freedom);
  if (tilt >= antiFlipCriticalRollAngle) return 0;
  if (tilt < antiFlipExtremeRollAngle) return target;
  const bool steady = grounded >= 2 && lateral < antiFlipMaxLateralSpeed && slip < antiFlipExtremeSlip;
  return steady ? 0.35F * target : 0;
}

void AntiFlipAssist::TovraGameplayAntiFlip() {
  RigidBody* body = car ? car->Body() : nullptr;
  if (!useTovraGameplayAntiFlip || !body) return;
  float& amount = tovraAntiFlipAssistAmount;
  const float speedFactor = Clamp01((car->speed - antiFlipMinSpeed) / kSpeedToFullStrength);
  int wheels = 0, grounded = 0;
  float slip = 0;
  for (const Wheel* wheel : car->Wheels()) {
    if (!wheel) continue;
    ++wheels;
    grounded += wheel->isGrounded;
    slip += std::abs(wheel->sidewaysSlip);
  }
  // Fades the strength out instead of cutting it, so the centre of mass does not jump.
  if (speedFactor == 0 || wheels == 0) {
    amount = MoveTowards(amount, 0, kFadeRate * Time::Delta());
    return;
  }
  amount = MoveTowards(amount, TargetAmount(speedFactor, grounded, slip / float(wheels)), kFollowRate * Time::Delta());
  if (amount <= 0.001F) return;
  const Vec3 up = object->Up(), forward = object->Forward();
  // The cross product is zero when upright and grows with the sine of the tilt.
  body->AddTorque(Cross(up, kUp) * antiFlipRightingTorque * amount, ForceMode::Acceleration);
  body->AddTorque(-forward * Dot(body->angularVelocity, forward) * antiFlipRollDamping * amount,
                  ForceMode::Acceleration);
  body->AddForce(-up * antiFlipDownforce * speedFactor * amount, ForceMode::Acceleration);
}

}  // namespace Tovra
