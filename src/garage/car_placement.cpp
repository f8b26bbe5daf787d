/*
 * Puts a fresh copy of a car into the scene with its stored looks, and offers a routine that
 * raises it once it has had time to settle.
 */
#include "garage/car_placement.h"

#include "garage/car_customizer.h"
#include "garage/car_identity.h"
#include "platform/physics/rigid_body.h"

namespace Tovra {
namespace {
constexpr float kSettlingTime = 1, kSettlingLift = 0.08F;
}

Object& PlaceCar(const Template& source, const Object& spawnPoint, float height) {
  Object& car = Instantiate(source, spawnPoint.Position() + kUp * height, spawnPoint.Rotation());
  car.name = Cars::CleanName(source.name);
  if (RigidBody* body = car.Get<RigidBody>()) body->isKinematic = false;
  if (CarCustomizer* looks = car.Get<CarCustomizer>()) {
    // Set before the load, since the car's stored values are kept under this name.
    looks->CarName = car.name;
    looks->LoadCarData();
  }
  return car;
}

Routine FixYPositionAfterSpawn(Ref<Object> car, bool logs) {
  co_await Seconds(kSettlingTime);
  // The car can be replaced during the wait, which leaves the reference empty.
  if (!car) co_return;
  car->SetPosition(car->Position() + kUp * kSettlingLift);
  if (logs) Log::Info("✔ Suspension fixed by Y offset");
}

}  // namespace Tovra
