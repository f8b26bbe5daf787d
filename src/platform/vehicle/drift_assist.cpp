/*
 * Holds a car in a slide by turning its body with torque rather than by relying on the tyres. Step
 * latches a direction on a handbrake turn, asks TargetAngle which slip angle the driver wants, and
 * steers the yaw rate towards it until the car straightens, slows or spins too far. The latched
 * direction is the engaged state, and SteerAngle reads it too, so it means something just while
 * IsEngaged holds.
 */
#include "platform/vehicle/drift_assist.h"

#include "platform/core/time.h"

namespace Tovra {
namespace {

// Starting takes more speed than staying in, so a drift begun near the limit is not dropped at
// once.
constexpr float kEntrySpeed = 28 / kKmhPerMps, kLeastSpeed = 16 / kKmhPerMps, kFastestHeldSpeed = 95 / kKmhPerMps;
constexpr float kFullAngle = 38, kNeutralAngle = 26, kStraightAngle = 5;
constexpr float kIdleLimit = 0.4F;  // seconds without steering before the car straightens
constexpr float kSteerThreshold = 0.3F;
constexpr float kMostYawAcceleration = 6;
constexpr float kPush = 3;  // m/s²

}  // namespace

float DriftAssist::TargetAngle(const Controls& controls) {
  const float into = controls.steer * direction;
  // Signed by the latched side, so steering left in a left drift counts as into it: -1 * -1 gives
  // 1 and a target of -38.
  idleTime = std::abs(into) < kSteerThreshold ? idleTime + Time::Delta() : 0;
  if (into <= -kSteerThreshold || idleTime > kIdleLimit || controls.brake > 0.5F) return 0;
  return direction * (into >= kSteerThreshold ? kFullAngle : kNeutralAngle);
}

void DriftAssist::Step(RigidBody& body, const Controls& controls, float slipAngle, bool grounded) {
  const float speed = Length(Horizontal(body.velocity)), heading = Heading(body.velocity), seconds = Time::Delta();
  // Tracked before the early return below, so that a drift starts from a current heading and not
  // from one left by the last drift.
  pathTurnRate =
      Lerp(pathTurnRate, Clamp(Radians(DeltaAngle(pathHeading, heading)) / seconds, -2, 2), Approach(15, seconds));
  pathHeading = heading;

  if (controls.handbrake && std::abs(controls.steer) >= kSteerThreshold && speed > kEntrySpeed &&
      std::abs(slipAngle) < 60) {
    // Handbraking again during a drift can swap its side but keeps the first entry speed, so
    // repeated pulls do not ratchet it.
    if (!IsEngaged()) entrySpeed = std::min(speed, kFastestHeldSpeed);
    direction = Sign(controls.steer);
  }
  if (!IsEngaged()) return;
  const float target = TargetAngle(controls);
  const float yawRate = Dot(body.angularVelocity, body.object->Up());
  const bool straightened = target == 0 && std::abs(slipAngle) < kStraightAngle;
  if (straightened || speed < kLeastSpeed || std::abs(slipAngle) > 85) direction = 0;
  // In the air the drift stays latched, but nothing turns or pushes the car.
  if (!IsEngaged() || !grounded) return;

  // The wanted yaw rate is the path's own turn rate plus a correction for the angle error. On a
  // straight path without yaw, 10 degrees short gives 8 * 3 * 0.175, about 4.2 rad/s².
  const float yaw = 8 * (pathTurnRate + 3 * Radians(target - slipAngle) - yawRate);
  body.AddTorque(body.object->Up() * Clamp(yaw, -kMostYawAcceleration, kMostYawAcceleration), ForceMode::Acceleration);
  // Pushes along the path, not the nose, to make up the speed that sliding costs, up to the entry
  // speed.
  if (speed < entrySpeed)
    body.AddForce(Normalized(Horizontal(body.velocity)) * kPush * controls.throttle, ForceMode::Acceleration);
}

float DriftAssist::SteerAngle(float slipAngle, float steer) const {
  // Countersteers so the wheels roughly follow the path: 30 degrees of slip in a right drift with
  // full right steering gives -30 + 3 + 5 = -22.
  return Clamp(-slipAngle + direction * 3 + steer * 5, -45, 45);
}

}  // namespace Tovra
