/*
 * Connects three light buttons to the active car. The buttons stay unusable until BindLater has
 * added their handlers; from then on a click changes only the car's state, and the per-frame
 * refresh reads that state back to choose the colours. Lights changed elsewhere therefore show on
 * the buttons too.
 */
#include "driving/tovra_car_lights_ui.h"

#include "platform/ui/image.h"

namespace Tovra {
namespace {

// A button's target graphic is its icon, or the button itself when it has none.
void Colour(Button* button, Color color) {
  if (!button) return;
  if (auto* icon = button->object->GetInChildren<Image>(Search::All)) {
    icon->color = color;
  } else {
    button->color = color;
  }
}

}  // namespace

void TovraCarLightsUI::OnStart() {
  for (Button* button : Buttons()) SetInteractable(button, false);
  StartLasting(BindLater());
}

Routine TovraCarLightsUI::BindLater() {
  co_await Seconds(2);
  if (hazardButton) hazardButton->onClick.Add(this, [this] { OnHazardClicked(); });
  if (lowBeamButton) lowBeamButton->onClick.Add(this, [this] { OnLowBeamClicked(); });
  if (highBeamButton) highBeamButton->onClick.Add(this, [this] { OnHighBeamClicked(); });
  // Looks for the car before the buttons open, so that a first click already has one to act on if
  // it exists.
  TryFindCar();
  for (Button* button : Buttons()) SetInteractable(button, true);
}

void TovraCarLightsUI::TryFindCar() {
  CarController* candidate = Vehicles::ActivePlayer() ? Vehicles::ActivePlayer() : Find<CarController>();
  // The refs are written only when the car changes. If a car was known and none is found now, both
  // become null, and the buttons keep their last colours.
  if (candidate != _lastCar.Get()) _car = _lastCar = candidate;
}

void TovraCarLightsUI::RefreshButtonVisuals() {
  if (!_car) return;
  // Only Indicators::All lights this button; any other indicator state shows as off.
  Colour(hazardButton, _car->indicators == Indicators::All ? colorOn : colorOff);
  Colour(lowBeamButton, _car->lowBeams ? colorOn : colorOff);
  Colour(highBeamButton, _car->highBeams ? colorOn : colorOff);
}

void TovraCarLightsUI::OnHazardClicked() {
  if (_car) _car->indicators = _car->indicators == Indicators::All ? Indicators::Off : Indicators::All;
}

void TovraCarLightsUI::OnLowBeamClicked() {
  if (_car) _car->lowBeams = !_car->lowBeams;
}

void TovraCarLightsUI::OnHighBeamClicked() {
  if (_car) _car->highBeams = !_car->highBeams;
}

}  // namespace Tovra
