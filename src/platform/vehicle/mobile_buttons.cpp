/*
 * Turns the on-screen buttons into driving values of 0 or 1, and greys out nitro where the
 * player's car has none or there is no such car.
 */
#include "platform/vehicle/mobile_buttons.h"

#include "platform/vehicle/car_controller.h"

namespace Tovra {

DriverControls MobileButtons::Read() const {
  const auto held = [this](const Button* button) { return float(IsEnabled() && button && button->IsPressed()); };
  // Left and right held together cancel to 0, and a button that is not set reads as released.
  return {held(throttle), held(brake), held(right) - held(left), held(handbrake), held(nitro)};
}

void MobileButtons::OnFrame() {
  const CarController* car = Vehicles::ActivePlayer();
  SetInteractable(nitro, car && car->useNitro);
}

}  // namespace Tovra
