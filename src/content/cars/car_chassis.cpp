#include "content/cars/car_chassis.h"

#include "driving/anti_flip_assist.h"
#include "platform/physics/physics.h"
#include "platform/render/lighting.h"
#include "platform/vehicle/car_lights.h"
#include "platform/vehicle/car_sound.h"

namespace Tovra {
namespace {

constexpr float kClearance = 0.3F;  // under the collider, so that a kerb or a lowered car does not catch it
constexpr float kBrakingInG = 0.8F;

Wheel& AddWheel(Object& root, const CarModel& model, const char* name, float side, float end) {
  Object& hub = root.AddChild(name, {side * (model.size.x / 2 - 0.12F), model.wheelRadius, end * model.wheelbase / 2});
  Wheel& wheel = hub.Add<Wheel>();
  wheel.radius = model.wheelRadius;
  wheel.visual = hub.AddChild("Mount").AddChild("Visual");
  return wheel;
}

// The beam on the road ahead; the lamps' own glow is the body's, which sets their materials.
void AddHeadlights(Object& root, const CarModel& model) {
  Object& beam = root.AddChild("Headlights", {0, 0.7F, model.size.z / 2 + 0.2F}, Euler(7, 0, 0));
  Light& light = beam.Add<Light>();
  light.kind = Light::Kind::Spot;
  light.color = Color::Hex(0xFFF1D6);
  light.intensity = 0;
  light.spotAngle = 75;
  root.Add<CarLights>().beam = light;
}

}  // namespace

CarController& AddChassis(Object& root, const CarModel& model) {
  const Vec3 size = model.size, squared = size * size;
  auto& body = root.Add<RigidBody>();
  body.mass = model.mass;
  body.inertia = Vec3(squared.y + squared.z, squared.x + squared.z, 1.5F * (squared.x + squared.y)) * model.mass / 12.F;
  body.angularDamping = 0.2F;
  AddBoxCollider(root, kUp * (size.y + kClearance) / 2.F, size - kUp * kClearance);

  auto& car = root.Add<CarController>();
  car.driveType = model.driveType;
  car.maxEngineTorque = model.torque;
  car.maxSpeed = model.topSpeed;
  car.gearCount = model.topSpeed > 200 ? 6 : 5;
  car.firstGearSpeed = 22 + model.topSpeed * 0.16F;
  car.brakeTorque = std::round(kBrakingInG * Physics::kGravity * model.mass * model.wheelRadius / 50) * 50;
  car.frontLeft = AddWheel(root, model, "FL", -1, 1);
  car.frontRight = AddWheel(root, model, "FR", 1, 1);
  car.rearLeft = AddWheel(root, model, "RL", -1, -1);
  car.rearRight = AddWheel(root, model, "RR", 1, -1);
  AddHeadlights(root, model);
  root.Add<AntiFlipAssist>();
  root.Add<CarSound>().enginePitch = model.enginePitch;
  return car;
}

}  // namespace Tovra
