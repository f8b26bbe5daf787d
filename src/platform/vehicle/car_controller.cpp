/*
 * Drives a car from its inputs, one physics step at a time. Each step first measures speed, slip
 * and ground contact, then reads the player's controls if this is the active player's car, and
 * then sets steering, torque and grip on the wheels before adding forces to the body. Speeds are
 * in km/h and are turned into metres a second where a formula needs them. The drift state is
 * shared by steering, grip and aids, so it is stepped before them.
 */
#include "platform/vehicle/car_controller.h"

#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "platform/vehicle/mobile_buttons.h"

namespace Tovra {
namespace {

constexpr float kSteerRate = 4, kSteerReturnRate = 7;  // full inputs a second
constexpr float kReverseBelow = 2;                     // km/h
constexpr float kFrontBrakeShare = 0.62F;
constexpr float kHandbrakeGrip = 0.45F, kDriftGrip = 0.6F, kGripRecovery = 1.5F;
constexpr float kAntiRollRate = 10;  // N/m for each kilogram of car
constexpr float kLeastReportedImpact = 5;

struct PlayerSeat {
  Ref<CarController> car;
};

float FrontDriveShare(DriveType type) {
  // Indexed by the enum's value, so the entries must follow the order of DriveType.
  constexpr float kShares[] = {1, 0, 0.5F, 0.25F};
  return kShares[int(type)];
}

}  // namespace

NamedValue CarController::FindValue(std::string_view name) {
  return {name,
          {{"currentGear", &currentGear},
           {"engineRPM", &engineRPM},
           {"engineRPMRaw", &engineRPMRaw},
           {"maxEngineRPM", &maxEngineRPM},
           {"throttleInput", &throttleInput},
           {"brakeInput", &brakeInput},
           {"boostInput", &boostInput},
           {"handbrakeInput", &handbrakeInput},
           {"speed", &speed}}};
}

void CarController::OnPhysicsStep() {
  if (!body) return;
  body->SetCenterOfMass(centerOfMass - kUp * (centerOfMassDrop ? centerOfMassDrop() : 0));
  const Vec3 local = object->DirectionToLocal(body->velocity);
  speed = Length(local) * kKmhPerMps;
  forwardSpeed = local.z * kKmhPerMps;
  // At a crawl the direction of travel says little, so slip counts as 0.
  slipAngle = speed > 5 ? -Heading(local) : 0;
  isGrounded = std::ranges::any_of(Wheels(), &Wheel::isGrounded);
  // A drift starts above 14 degrees and lasts until 8, so that it does not flicker around one
  // limit. From 90 degrees on the car is travelling backwards.
  isDrifting = isGrounded && speed > 20 && std::abs(slipAngle) > (isDrifting ? 8.F : 14.F) && std::abs(slipAngle) < 90;

  if (!externalControl && Vehicles::ActivePlayer() == this) ReadPlayerControls();
  drift.Step(*body, {steerInput, throttleInput, brakeInput, handbrakeInput > 0.5F}, slipAngle, isGrounded);
  Steer();
  ShiftGears();
  DriveWheels(RunEngine());
  ApplyAntiRoll();
  if (afterWheels) afterWheels();
  RunBoosters();
  ApplyDrag();
  ApplyAids();
}

void CarController::ReadPlayerControls() {
  const MobileButtons* buttons = Find<MobileButtons>();
  if (!buttons) return;
  const DriverControls controls = buttons->Read();
  // The brake pedal backs the car up once it has stopped.
  if (controls.brake > 0 && controls.throttle == 0 && forwardSpeed < kReverseBelow) reverseInput = true;
  // Throttle ends reverse only when the car is nearly still. At -20 km/h it works as the brake
  // first, because the two pedals stay swapped below.
  if (controls.throttle > 0 && forwardSpeed > -kReverseBelow) reverseInput = false;
  throttleInput = reverseInput ? controls.brake : controls.throttle;
  brakeInput = reverseInput ? controls.throttle : controls.brake;
  // Letting go or steering to the other side uses the faster rate: full lock takes a quarter of a
  // second to undo at 4, but a seventh at 7.
  const float rate = controls.steer * steerInput <= 0 ? kSteerReturnRate : kSteerRate;
  steerInput = MoveTowards(steerInput, controls.steer, rate * Time::Delta());
  handbrakeInput = controls.handbrake;
  boostInput = controls.boost;
}

float CarController::SteerRange() const {
  // Just enough to use all the grip.
  const float metresPerSecond = std::max(speed / kKmhPerMps, 1.F);
  // The tangent of the steering angle whose turn needs 85% of the grip, from wheelbase times
  // sideways acceleration over speed squared. With a 2.5 m wheelbase, grip 1 and gravity 9.81, 72
  // km/h gives 0.052, or 3 degrees, plus 0.8. The floor of 1 m/s avoids dividing by zero.
  const float bend =
      Wheelbase() * frontLeft->grip * Grip() * Physics::kGravity * 0.85F / (metresPerSecond * metresPerSecond);
  return std::min(steerLock, Degrees(std::atan(bend)) + 0.8F);
}

void CarController::Steer() {
  float angle = Clamp(steerInput, -1, 1) * SteerRange();
  if (drift.IsEngaged()) {
    angle = drift.SteerAngle(slipAngle, steerInput);
  } else if (counterSteering && forwardSpeed > 25) {
    // Slip beyond 4 degrees is countered by 0.7 degrees for each degree: a slip of 14 takes off 7.
    angle -= Sign(slipAngle) * Clamp(std::abs(slipAngle) - 4, 0, 30) * 0.7F;
  }
  frontLeft->steerAngle = frontRight->steerAngle = MoveTowards(frontLeft->steerAngle, angle, 300 * Time::Delta());
}

void CarController::DriveWheels(float wheelTorque) {
  const bool handbrake = handbrakeInput > 0.5F;
  const float wantedGrip = handbrake && speed > 10 ? kHandbrakeGrip : drift.IsEngaged() ? kDriftGrip : 1;
  // Grip drops at once but returns gradually: from 0.45 to 1 takes about 0.37 seconds.
  rearGrip = std::min(wantedGrip, rearGrip + kGripRecovery * Time::Delta());
  // Torque that would slow the car by 1 g if one wheel took it all.
  const float weightTorque = body->mass * Physics::kGravity * rearLeft->radius;
  const bool parked = throttleInput <= 0 && speed < 1.5F;
  for (Wheel* wheel : Wheels()) {
    const bool front = wheel == frontLeft || wheel == frontRight;
    // Half of the axle's share for each wheel: a front share of 0.25 gives 0.125 to each front
    // wheel and 0.375 to each rear one.
    wheel->driveTorque = wheelTorque * (front ? FrontDriveShare(driveType) : 1 - FrontDriveShare(driveType)) / 2;
    wheel->brakeTorque = Clamp01(brakeInput) * brakeTorque * (front ? kFrontBrakeShare : 1 - kFrontBrakeShare) / 2;
    // A light brake keeps a car without throttle from creeping.
    if (parked) wheel->brakeTorque += weightTorque * 0.03F;
    if (handbrake && !front) wheel->brakeTorque += weightTorque * (drift.IsEngaged() ? 0.03F : 0.3F);
    wheel->gripScale = Grip() * (front ? 1 : 1.1F * rearGrip);
    wheel->limitsSpin = tractionControl;
    // The handbrake has to be able to lock the rear wheels, even with anti-lock brakes on.
    wheel->limitsLock = antiLockBrakes && (front || !handbrake);
  }
}

void CarController::ApplyAntiRoll() {
  for (const auto& [left, right] : {std::pair(frontLeft, frontRight), std::pair(rearLeft, rearRight)}) {
    if (!left->isGrounded || !right->isGrounded) continue;
    // Pushes up on the more compressed side and down on the other by the same amount, so it
    // resists roll without lifting the car. A difference of 0.05 m on 1200 kg gives 600 N.
    const Vec3 force = object->Up() * (left->compression - right->compression) * kAntiRollRate * body->mass;
    body->AddForceAt(force, left->object->Position());
    body->AddForceAt(-force, right->object->Position());
  }
}

void CarController::ApplyAids() {
  if (!isGrounded || drift.IsEngaged() || forwardSpeed < 15 || handbrakeInput > 0.5F) return;
  const float metresPerSecond = forwardSpeed / kKmhPerMps;
  // The fastest turn that 90% of the grip can hold at this speed; the steered rate is limited to
  // it.
  const float mostYawRate = frontLeft->grip * Grip() * Physics::kGravity * 0.9F / metresPerSecond;
  const float steered = metresPerSecond * std::tan(Radians(Clamp(steerInput, -1, 1) * SteerRange())) / Wheelbase();
  const float yawRate = Dot(body->angularVelocity, object->Up());
  const float missing = Clamp(steered, -mostYawRate, mostYawRate) - yawRate;
  // A correction against the present turn means the car turns too far. With 0.3 wanted and 0.5
  // measured, -0.2 is missing and stability control applies -1.2; with 0.1 measured, the steering
  // helper applies 0.5.
  const bool oversteers = missing * yawRate < 0;
  float correction = (oversteers ? stabilityControl : steeringHelper) ? missing * (oversteers ? 6.F : 2.5F) : 0;
  if (stabilityControl)
    correction -= Sign(slipAngle) * Clamp(std::abs(slipAngle) - 8, 0, 20) * 0.2F * InverseLerp(25, 45, speed);
  body->AddTorque(object->Up() * Clamp(correction, -5, 5), ForceMode::Acceleration);
}

void CarController::OnDisable() {
  engineLoad = 0;
  nitroActive = isDrifting = false;
  // Left alone it rolls on, and slowly comes to rest.
  for (Wheel* wheel : Wheels()) {
    // The car may be disabled while its wheels or body are unset.
    if (!wheel || !body) continue;
    wheel->driveTorque = wheel->steerAngle = 0;
    wheel->gripScale = 1;
    // Over the wheel's radius this is half a newton per kilogram, so each wheel slows the car by
    // about 0.5 m/s².
    wheel->brakeTorque = body->mass * wheel->radius * 0.5F;
  }
}

void CarController::OnCollision(const Collision& collision) {
  if (Vehicles::ActivePlayer() == this && Length(collision.relativeVelocity) >= kLeastReportedImpact)
    OnPlayerCollision(*this, collision);
}

CarController* Vehicles::ActivePlayer() {
  CarController* car = PerGame<PlayerSeat>().car;
  // A hidden car keeps its seat but does not count as active until it is shown again.
  return car && car->object->IsShown() ? car : nullptr;
}

void Vehicles::RegisterPlayer(CarController& car) {
  PerGame<PlayerSeat>().car = car;
  // Otherwise OnPhysicsStep would go on ignoring the player's controls.
  car.externalControl = false;
}

// Without an active player car, falls back to whichever car Find returns, registered or not.
CarController* Vehicles::FindPlayerCar() { return ActivePlayer() ? ActivePlayer() : Find<CarController>(); }

}  // namespace Tovra
