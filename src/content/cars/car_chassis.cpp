#include "content/cars/car_chassis.h"

#include "driving/anti_flip_assist.h"
#include "platform/physics/physics.h"
#include "platform/render/lighting.h"
#include "platform/vehicle/car_sound.h"

namespace Tovra {
namespace {

constexpr float kClearance = 0.3F;  // under the collider, so that a kerb or a lowered car does not catch it

// What sets the cars apart besides mass, drive, torque and top speed.
struct Handling {
  std::string_view id;
  float redline;     // rpm
  float torquePeak;  // of the rev range
  float brakingInG;  // at full brake, before any upgrade
  float grip;
  float centerHeight;  // metres above the ground
};

// clang-format off
constexpr Handling kHandling[] = {
  // id        rpm   peak   brake  grip   centre
  {"hatch",   6500, 0.62F, 0.85F, 1.26F, 0.52F},
  {"saloon",  6000, 0.55F, 0.80F, 1.24F, 0.55F},
  {"pickup",  5400, 0.42F, 0.75F, 1.20F, 0.68F},
  {"classic", 6000, 0.50F, 0.70F, 1.18F, 0.50F},
  {"coupe",   8200, 0.72F, 0.95F, 1.32F, 0.44F},
  {"muscle",  6200, 0.45F, 0.85F, 1.28F, 0.48F},
  {"sport",   7600, 0.66F, 1.00F, 1.40F, 0.45F},
  {"luxury",  6800, 0.55F, 1.00F, 1.34F, 0.52F},
};
// clang-format on

const Handling& HandlingOf(const CarModel& model) {
  for (const Handling& handling : kHandling) {
    if (handling.id == model.id) return handling;
  }
  return kHandling[0];
}

Wheel& AddWheel(Object& root, const CarModel& model, const char* name, float side, float end) {
  Object& hub = root.AddChild(name, {side * (model.size.x / 2 - 0.12F), model.wheelRadius, end * model.wheelbase / 2});
  Wheel& wheel = hub.Add<Wheel>();
  wheel.radius = model.wheelRadius;
  wheel.grip = HandlingOf(model).grip;
  wheel.visual = hub.AddChild("Mount").AddChild("Visual");
  return wheel;
}

}  // namespace

CarController& AddChassis(Object& root, const CarModel& model) {
  const Vec3 size = model.size, squared = size * size;
  auto& body = root.Add<RigidBody>();
  body.mass = model.mass;
  body.inertia = Vec3(squared.y + squared.z, squared.x + squared.z, 1.5F * (squared.x + squared.y)) * model.mass / 12.F;
  body.angularDamping = 0.2F;
  AddBoxCollider(root, kUp * (size.y + kClearance) / 2.F, size - kUp * kClearance);

  const Handling& handling = HandlingOf(model);
  auto& car = root.Add<CarController>();
  car.centerOfMass = kUp * handling.centerHeight;
  car.driveType = model.driveType;
  car.maxEngineTorque = model.torque;
  car.torquePeak = handling.torquePeak;
  car.maxEngineRPM = handling.redline;
  car.maxSpeed = model.topSpeed;
  car.gearCount = model.topSpeed > 200 ? 6 : 5;
  car.firstGearSpeed = 22 + model.topSpeed * 0.16F;
  car.brakeTorque = std::round(handling.brakingInG * Physics::kGravity * model.mass * model.wheelRadius / 50) * 50;
  car.frontLeft = AddWheel(root, model, "FL", -1, 1);
  car.frontRight = AddWheel(root, model, "FR", 1, 1);
  car.rearLeft = AddWheel(root, model, "RL", -1, -1);
  car.rearRight = AddWheel(root, model, "RR", 1, -1);
  root.Add<AntiFlipAssist>();
  root.Add<CarSound>().enginePitch = model.enginePitch;
  return car;
}

}  // namespace Tovra
