#include "platform/vehicle/chase_camera.h"

#include "platform/physics/physics.h"
#include "platform/scene/scene.h"

namespace Tovra {
namespace {

constexpr float kAtOnce = 1000;  // seconds in which every smoothing has settled
constexpr float kRadius = 0.45F;
constexpr float kSearchInterval = 0.5F;

}  // namespace

void ChaseCamera::SetTarget(CarController* car) {
  target = car;
  if (target) Follow(kAtOnce);
}

void ChaseCamera::OnEnable() {
  SetTarget(target);
  Start(CheckForPlayerCarContinuously());
}

Routine ChaseCamera::CheckForPlayerCarContinuously() {
  while (true) {
    if (CarController* car = target ? nullptr : Vehicles::FindPlayerCar()) {
      SetTarget(car);
      Log::Info("✅ The chase camera found and set the active car: " + car->object->name);
    }
    co_await Seconds(kSearchInterval);
  }
}

void ChaseCamera::OnAfterFrame() {
  if (target) Follow(Time::Delta());
}

void ChaseCamera::Follow(float seconds) {
  const Object& car = *target->object;
  // Leaning toward the path shows a drifting car from the side.
  const float slide = std::abs(target->slipAngle) < 90 ? target->slipAngle * InverseLerp(10, 35, target->speed) : 0;
  yaw += DeltaAngle(yaw, Heading(car.Forward()) - 0.55F * slide) * Approach(5.5F, seconds);
  groundLevel = Lerp(groundLevel, car.Position().y, Approach(8, seconds));
  stretch = Lerp(stretch, 1.1F * InverseLerp(20, 200, target->speed), Approach(2, seconds));

  const Vec3 pivot = Horizontal(car.Position()) + kUp * (groundLevel + lookHeight);
  const Vec3 arm = AngleAxis(yaw, kUp) * Vec3(0, height - lookHeight, -distance - stretch);
  const auto wall = Physics::SphereCast(pivot, kRadius, arm, Length(arm), {.fixedOnly = true});
  const float room = wall ? wall->distance / Length(arm) : 1;
  clearance = std::min(room, Lerp(clearance, room, Approach(3, seconds)));
  // Pressed against a wall it rises to look over the car.
  object->SetPosition(pivot + Horizontal(arm) * clearance + kUp * (arm.y + (1 - clearance) * 0.7F));
  object->LookAt(pivot - Normalized(Horizontal(arm)) * 2.F);
}

}  // namespace Tovra
