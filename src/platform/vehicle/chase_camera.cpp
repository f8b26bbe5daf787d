#include "platform/vehicle/chase_camera.h"

#include "platform/physics/physics.h"
#include "platform/scene/scene.h"

namespace Tovra {
namespace {

constexpr float kAtOnce = 1000;        // seconds in which every smoothing has settled
constexpr float kRadius = 0.45F;       // the least room kept round the camera
constexpr float kWidestRadius = 0.7F;  // and the most, which still fits between the car's middle and its flank
constexpr float kWidestScreen = 20.F / 9;
constexpr float kSearchInterval = 0.5F;
// What hides the car: fixed scenery of every layer, posts and foliage too, but neither cars nor triggers.
constexpr QueryFilter kSight{.layers = kAllLayers, .fixedOnly = true, .views = true};

// The room that the picture's near corners need, on the widest screen, with a little for a shake.
float RoomFor(const Camera* camera) {
  if (!camera) return kRadius;
  const float slope = std::tan(Radians(camera->fieldOfView / 2));
  const float corner = camera->nearClip * std::sqrt(1 + slope * slope * (1 + kWidestScreen * kWidestScreen));
  return std::clamp(corner + 0.08F, kRadius, kWidestRadius);
}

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
  if (!view) view = object->GetInChildren<Camera>();
  float radius = RoomFor(view);
  // A car along a wall has it nearer its middle than the widest room: the cast must not start inside it.
  if (radius > kRadius && !Physics::OverlapSphere(pivot, radius, kSight).empty()) radius = kRadius;
  // The boom shortens at once to what the scenery leaves it, and lets out again smoothly.
  const auto wall = Physics::SphereCast(pivot, radius, arm, Length(arm), kSight);
  const float room = wall ? wall->distance / Length(arm) : 1;
  clearance = std::min(room, Lerp(clearance, room, Approach(3, seconds)));
  // Pressed against a wall it rises to look over the car, as far as what is overhead lets it.
  const Vec3 reach = Horizontal(arm) * clearance + kUp * (arm.y + (1 - clearance) * 0.7F);
  const auto over =
      clearance < 1 ? Physics::SphereCast(pivot, radius, reach, Length(reach), kSight) : std::optional<RayHit>();
  if (over) clearance = std::min(clearance, over->distance / Length(reach));
  object->SetPosition(pivot + (over ? Normalized(reach) * over->distance : reach));
  object->LookAt(pivot - Normalized(Horizontal(arm)) * 2.F);
}

}  // namespace Tovra
