#include "driving/traffic/player_beacon.h"

#include "platform/vehicle/car_controller.h"

namespace Tovra {

void PlayerBeacon::Follow() {
  const CarController* car = Vehicles::ActivePlayer();
  if (!car) return;
  const RigidBody* body = car->Body();
  object->SetPosition(car->object->Position() + (body ? Horizontal(body->velocity) * lead : kZero));
}

}  // namespace Tovra
