/*
 * Finds the car once a second until there is one, then lets each press flip a light state directly
 * on it.
 */
#include "driving/keyboard_button_simulator.h"

namespace Tovra {

Routine KeyboardButtonSimulator::FindCar() {
  // A car set beforehand skips the search; until one is found, the presses do nothing.
  while (!carController) {
    carController = Find<CarController>();
    co_await Seconds(1);
  }
}

void KeyboardButtonSimulator::PressZ() {
  if (!carController) return;
  carController->indicators = carController->indicators == Indicators::Off ? Indicators::All : Indicators::Off;
}

void KeyboardButtonSimulator::PressL() {
  if (carController) carController->lowBeams = !carController->lowBeams;
}

void KeyboardButtonSimulator::PressK() {
  if (carController) carController->highBeams = !carController->highBeams;
}

}  // namespace Tovra
