#include "driving/traffic/player_beacon.h"

#include "platform/vehicle/car_controller.h"

namespace Tovra {

void PlayerBeacon::Follow() {
  if (const CarController* car = Vehicles::ActivePlayer()) object->SetPosition(car->object->Position());
}

}  // namespace Tovra
