/*
 * Looks for a car once, after a delay, and on request lifts its body and turns it upright on the
 * next frame; until car and body are found, a request does nothing.
 */
#include "driving/tovra_flip_reset_button.h"

namespace Tovra {

CarController* TovraFlipResetButton::FindActiveCar() {
  if (CarController* player = Vehicles::ActivePlayer()) return player;
  const std::vector<CarController*> cars = FindAll<CarController>(Search::All);
  for (CarController* candidate : cars) {
    if (candidate->object->IsShown()) return candidate;
  }
  return cars.empty() ? nullptr : cars.front();
}

Routine TovraFlipResetButton::FindCarDelayed() {
  co_await Seconds(findDelay);
  car = FindActiveCar();
  if (car) rb = car->Body();
}

void TovraFlipResetButton::ResetFlip() {
  if (car && rb) Start(LiftNextFrame());
}

Routine TovraFlipResetButton::LiftNextFrame() {
  co_await NextFrame();
  // Checked again because the body may have gone during the frame of waiting.
  if (!rb) co_return;
  // Upright and facing the world's forward axis; the car keeps its speed and spin.
  rb->object->SetPose(rb->object->Position() + kUp * liftAmount, kNoRotation);
}

}  // namespace Tovra
