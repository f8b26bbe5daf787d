/*
 * Places its object `ahead` of the active player vehicle along its level heading, and leaves it in
 * place when there is none.
 */
#include "driving/traffic/player_beacon.h"

#include "platform/vehicle/car_controller.h"

namespace Tovra {

void PlayerBeacon::Follow() {
  const CarController* car = Vehicles::ActivePlayer();
  if (!car) return;
  const Vec3 heading = Horizontal(car->object->Forward());
  const float length = Length(heading);
  // A car pointing almost straight up or down has no level heading, so the beacon sits on the car
  // itself.
  object->SetPosition(car->object->Position() + (length > 0.01F ? heading * (ahead / length) : kZero));
}

}  // namespace Tovra
