/*
 * Runs the signal as an endless coroutine and passes each change on to the cars that the trigger
 * has gathered. SetState stores the state before anything else, because both the lamps and Holds()
 * read it. The trigger handlers keep waitingCars current between changes, so a car that drives in
 * on red is held at once.
 */
#include "driving/traffic/traffic_light_controller.h"

#include "platform/physics/collider.h"

namespace Tovra {

Routine TrafficLightController::TrafficLightCycle() {
  co_await Seconds(startOffset);
  for (;;) {
    SetState(LightState::Green);
    co_await Seconds(greenDuration);
    SetState(LightState::Yellow);
    co_await Seconds(yellowDuration);
    SetState(LightState::Red);
    co_await Seconds(redDuration);
  }
}

void TrafficLightController::SetState(LightState state) {
  currentState = state;
  UpdateVisuals();
  for (NPCVehicleController* car : waitingCars) {
    if (car) car->isWaiting = Holds();
  }
}

void TrafficLightController::UpdateVisuals() {
  if (!redLight) return;
  redLight->material = currentState == LightState::Red ? lightOnMat : lightOffMat;
  if (yellowLight) yellowLight->material = currentState == LightState::Yellow ? lightOnMat : lightOffMat;
  if (greenLight) greenLight->material = currentState == LightState::Green ? lightOnMat : lightOffMat;
}

void TrafficLightController::OnTriggerEnter(Collider& other) {
  auto* car = other.object->GetInParents<NPCVehicleController>();
  // Several colliders of one car can lead to the same controller; it is listed once.
  if (!car || std::ranges::any_of(waitingCars, [car](NPCVehicleController* entry) { return entry == car; })) return;
  waitingCars.emplace_back(car);
  car->isWaiting = Holds();
}

void TrafficLightController::OnTriggerExit(Collider& other) {
  auto* car = other.object->GetInParents<NPCVehicleController>();
  if (!car) return;
  std::erase_if(waitingCars, [car](const Ref<NPCVehicleController>& entry) { return entry.Get() == car; });
  // Released whatever the light shows, since no later change reaches a car off the list.
  car->isWaiting = false;
}

}  // namespace Tovra
