/*
 * Builds a hidden card of labels for the component that sits on it, and a menu button that shows
 * or hides it.
 */
#include "content/garage/upgrade_readout.h"

#include "garage/car_upgrade_system.h"
#include "garage/tovra_car_upgrade_garage_ui.h"

namespace Tovra {

void AddUpgradeReadout(const DrivingScreen& screen) {
  // Restores the driving aids and limits of the car that the spawner places.
  NewObject("CarUpgradeSystem").Add<CarUpgradeSystem>();
  Panel& card = Kit::Card(screen.underMenu).Width(280).Gap(2).Named("UpgradeReadout").Hidden();
  Kit::Text(card, "مشخصات ماشین").Bold();
  auto& readout = card.object->Add<TovraCarUpgradeRuntimeUI>();
  for (Ref<Label>* line : {&readout.engineText, &readout.maxSpeedText, &readout.brakeText, &readout.handlingText,
                           &readout.nitroText, &readout.backfireText}) {
    *line = Kit::Note(card);
  }
  // The car is looked up at a press, as there may be none yet while the scene is built. Once found
  // it is kept; without one the card still opens.
  Kit::IconButton(screen.menu, "upgrade").Named("UpgradeReadoutButton").OnClick([&card, &readout] {
    if (!readout.upgradeData) {
      if (CarController* car = Vehicles::ActivePlayer()) readout.upgradeData = car->object->Get<TovraCarUpgradeData>();
    }
    card.object->SetActive(!card.object->IsActive());
  });
}

}  // namespace Tovra
