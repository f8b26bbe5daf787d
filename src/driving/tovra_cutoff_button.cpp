/*
 * Toggles the car's gas cut at a fixed interval while the button is held, with the exhaust flames
 * kept on. Setup is retried each frame until both a car and a button are found, and a press before
 * that is ignored.
 */
#include "driving/tovra_cutoff_button.h"

namespace Tovra {

void TovraCutoffButton::OnStart() {
  if (!cutoffButton) cutoffButton = object->Get<Button>();
}

void TovraCutoffButton::TrySetup() {
  if (!car) car = Vehicles::ActivePlayer() ? Vehicles::ActivePlayer() : Find<CarController>();
  if (!car) return;
  // Collected only while the list is empty, so a retry after a missing button adds no duplicates.
  if (exhausts.empty()) {
    for (Exhaust* exhaust : car->object->GetAllInChildren<Exhaust>(Search::All)) exhausts.emplace_back(exhaust);
  }
  if (!cutoffButton) cutoffButton = object->Get<Button>();
  if (!cutoffButton) return;
  SetInteractable(cutoffButton, HasBackfire());
  setupDone = true;
}

void TovraCutoffButton::OnFrame() {
  if (!setupDone) TrySetup();
  if (!isHolding || !car) return;
  cutoffTimer += Time::Delta();
  if (cutoffTimer >= cutoffInterval) {
    cutoffTimer = 0;
    DoCutoff();
  }
}

void TovraCutoffButton::DoCutoff() {
  car->cutGas = !car->cutGas;
  // Revs below 70 % of the maximum jump to 85 %: with a maximum of 7000, 4000 becomes 5950 while
  // 5000 stays.
  if (car->engineRPM < 0.7F * car->maxEngineRPM) car->engineRPM = 0.85F * car->maxEngineRPM;
}

void TovraCutoffButton::OnPointerDown(const PointerEvent& /*eventData*/) {
  if (!setupDone || !HasBackfire()) return;
  isHolding = true;
  cutoffTimer = 0;
  SetFlames(true);
}

void TovraCutoffButton::OnPointerUp(const PointerEvent& /*eventData*/) {
  isHolding = false;
  SetFlames(false);
  // After an odd number of toggles the gas is still cut, so the release clears it.
  if (car) car->cutGas = false;
}

void TovraCutoffButton::SetFlames(bool on) {
  for (Exhaust* exhaust : exhausts) {
    if (exhaust) exhaust->continuousFlame = on;
  }
}

}  // namespace Tovra
