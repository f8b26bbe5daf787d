/*
 * Holds the computer cars and the active player's car on every physics step while the race waits,
 * then frees them once.
 */
#include "driving/modes/race_start_hold.h"

namespace Tovra {

void RaceStartHold::OnPhysicsStep() {
  if (!race || released) return;
  const bool waiting = !race->raceStarted;
  for (const Ref<ComputerDriver>& car : race->aiCars) {
    if (car) car->held = waiting;
  }
  if (CarController* player = Vehicles::ActivePlayer()) {
    player->externalControl = waiting;
    if (waiting) {
      player->throttleInput = player->steerInput = 0;
      player->brakeInput = player->handbrakeInput = 1;
    } else {
      player->brakeInput = player->handbrakeInput = 0;
    }
  }
  // The first step that sees raceStarted still passes through the code above, which lets the cars
  // go; later steps leave their inputs alone.
  released = !waiting;
}

}  // namespace Tovra
