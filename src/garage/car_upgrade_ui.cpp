/*
 * One index ties together a control, the car field it edits, its buy button, its price and its
 * unlock flag. The car holds the state: the widgets are filled from its fields after
 * CarUpgradeSystem has loaded the stored aids into it. An edit travels from the widget's listener
 * through Store to CarUpgradeSystem, which changes the car and the preferences together. A
 * purchase goes through Buy, which pays, sets the car's unlock flag and frees the control. OnStart
 * and SetActiveCar attach the edit listeners, while Refresh only reloads and redraws.
 */
#include "garage/car_upgrade_ui.h"

#include "garage/car_customizer.h"
#include "garage/car_upgrade_system.h"
#include "platform/storage/prefs.h"
#include "shell/coin_manager.h"
#include "shell/player_xp_manager.h"

namespace Tovra {
namespace {

// Indexes 0 to 8 are toggles and 9 to 11 are text fields, so index 10 is the second entry in
// FieldOf.
constexpr int kFirstField = 9;

// Each row sets just one of flag and limit and leaves the other null. The range from least to most
// matters only for a limit.
struct Control {
  const char* name;
  bool CarController::*flag;
  float CarController::*limit;
  float least, most;
};

// The order must match the cases in Store and the arrays in ToggleOf and FieldOf. The index is
// also part of the stored unlock key, so moving a row would hand its purchase to another upgrade.
const Control kControls[CarUpgradeUI::kControlCount] = {
    {"TCS", &CarController::tractionControl, nullptr, 0, 0},
    {"ABS", &CarController::antiLockBrakes, nullptr, 0, 0},
    {"ESP", &CarController::stabilityControl, nullptr, 0, 0},
    {"Steer Helper", &CarController::steeringHelper, nullptr, 0, 0},
    {"Counter Steering", &CarController::counterSteering, nullptr, 0, 0},
    {"NOS", &CarController::useNitro, nullptr, 0, 0},
    {"Turbo", &CarController::useTurbo, nullptr, 0, 0},
    {"Flame", &CarController::useExhaustFlame, nullptr, 0, 0},
    {"RevLimiter", &CarController::useRevLimiter, nullptr, 0, 0},
    {"سرعت", nullptr, &CarController::maxSpeed, 20, 500},
    {"ترمز", nullptr, &CarController::brakeTorque, 50, 5000},
    {"قدرت موتور", nullptr, &CarController::maxEngineTorque, 50, 5000},
};

// Cases 0 to 8 use only the switch state and 9 to 11 only the value, so callers pass a filler for
// the other.
void Store(CarUpgradeSystem& store, int index, CarController* car, bool on, float value) {
  switch (index) {
    case 0: return store.SetTCS(car, on);
    case 1: return store.SetABS(car, on);
    case 2: return store.SetESP(car, on);
    case 3: return store.SetSteeringHelper(car, on);
    case 4: return store.SetCounterSteering(car, on);
    case 5: return store.SetNOS(car, on);
    case 6: return store.SetTurbo(car, on);
    case 7: return store.SetExhaustFlame(car, on);
    case 8: return store.SetRevLimiter(car, on);
    case 9: return store.SetMaxSpeed(car, value);
    case 10: return store.SetBrakeTorque(car, value);
    case 11: return store.SetEngineTorque(car, value);
    default: return;
  }
}

void ClearToggle(Toggle* toggle) {
  if (toggle) toggle->onValueChanged.RemoveListeners();
}

void ClearInput(TextField* field) {
  if (field) field->onEndEdit.RemoveListeners();
}

}  // namespace

std::string CarUpgradeUI::GetUpgradeName(int index) {
  return index >= 0 && index < kControlCount ? kControls[index].name : "آپگرید";
}

// Must stay the same for a given car, since the unlock flags are stored under it. Cars with the
// same CarName share their purchases.
std::string CarUpgradeUI::GetCarKey(const CarController* car) {
  if (!car) return "UPGRADE_NULLCAR";
  const auto* looks = car->object->Get<CarCustomizer>();
  return "UPGRADE_" + (looks && !looks->CarName.empty() ? looks->CarName : car->object->name);
}

Toggle* CarUpgradeUI::ToggleOf(int index) const {
  const Ref<Toggle> toggles[] = {TCS, ABS, ESP, SH, counterSteering, NOS, turbo, exhaustFlame, revLimiter};
  return index >= 0 && index < kFirstField ? toggles[index].Get() : nullptr;
}

TextField* CarUpgradeUI::FieldOf(int index) const {
  const Ref<TextField> fields[] = {maxSpeedInput, maxBrakeInput, maxTorqueInput};
  return index >= kFirstField && index < kControlCount ? fields[index - kFirstField].Get() : nullptr;
}

int CarUpgradeUI::PriceOf(int index) const {
  return index >= 0 && index < std::ssize(upgradePrices) ? upgradePrices[size_t(index)] : 0;
}

// A control with no buy button could never be bought, so it counts as unlocked. Otherwise the flag
// stored for the present car decides.
bool CarUpgradeUI::IsUpgradeUnlocked(int index) const {
  if (index < 0 || buyButtons.empty() || index >= std::ssize(buyButtons) || !buyButtons[size_t(index)]) return true;
  return Prefs::GetFlag(UnlockKey(index));
}

void CarUpgradeUI::FindCar() {
  if (activeCar) return;
  activeCar = Vehicles::ActivePlayer();
  if (!activeCar) activeCar = Find<CarController>();
}

void CarUpgradeUI::Refresh() {
  FindCar();
  if (!activeCar) return;
  // Loading comes before SetupUIFromCar, which copies the car's fields into the widgets and would
  // otherwise show values from before the load.
  if (CarUpgradeSystem::Instance) CarUpgradeSystem::Instance->LoadAll(activeCar);
  SetupUIFromCar();
  SetupBuyButtons();
}

void CarUpgradeUI::OnStart() {
  FindCar();
  if (!activeCar) return Log::Warning("CarUpgradeUI: هیچ ماشین فعالی برای آپگرید پیدا نشد.");
  SetUpFromLoad();
}

void CarUpgradeUI::SetActiveCar(CarController* car) {
  activeCar = car;
  if (!car) return Log::Warning("CarUpgradeUI.SetActiveCar: car = null");
  SetUpFromLoad();
}

// Listeners are attached last, so filling the widgets during the first setup stores nothing.
void CarUpgradeUI::SetUpFromLoad() {
  if (CarUpgradeSystem::Instance) CarUpgradeSystem::Instance->LoadAll(activeCar);
  SetupUIFromCar();
  SetupBuyButtons();
  SetupListeners();
}

void CarUpgradeUI::SetupUIFromCar() {
  if (!activeCar) return;
  const auto* looks = activeCar->object->Get<CarCustomizer>();
  SetText(nameText, looks && !looks->CarName.empty() ? looks->CarName : activeCar->object->name);
  for (int index = 0; index < kControlCount; ++index) {
    if (Toggle* toggle = ToggleOf(index)) {
      toggle->SetOn(activeCar->*kControls[index].flag);
      toggle->interactable = IsUpgradeUnlocked(index);
    }
    if (TextField* field = FieldOf(index)) {
      // Only the text is rounded: a limit of 240.6 shows as 241 while the car keeps 240.6.
      field->SetTextSilently(std::to_string(RoundToInt(activeCar->*kControls[index].limit)));
      field->interactable = IsUpgradeUnlocked(index);
    }
  }
}

void CarUpgradeUI::SetupBuyButtons() {
  if (buyButtons.empty()) return;
  // Serves only the log line in Buy. The flags go by UnlockKey, which follows activeCar.
  boughtCarKey = GetCarKey(activeCar);
  for (int index = 0; index < std::ssize(buyButtons); ++index) {
    Button* button = buyButtons[size_t(index)];
    if (!button) continue;
    Label* label = button->label ? button->label.Get() : button->object->GetInChildren<Label>(Search::All);
    SetText(label, Format("{0}{1:N0}", GetUpgradeName(index), PriceOf(index)));
    Rewire(button, this, [this, index] { Buy(index); });
    // Set both ways, because a button hidden for one car must return when the next car has not
    // bought that upgrade.
    button->object->SetActive(!Prefs::GetFlag(UnlockKey(index)));
  }
  SetupUIFromCar();
}

void CarUpgradeUI::SetupListeners() {
  if (!activeCar || !CarUpgradeSystem::Instance) return;
  for (int index = 0; index < kControlCount; ++index) {
    // SetActiveCar can run this again; without the clearing, one edit would be stored once for
    // every setup so far.
    ClearToggle(ToggleOf(index));
    ClearInput(FieldOf(index));
  }
  for (int index = 0; index < kControlCount; ++index) {
    if (Toggle* toggle = ToggleOf(index)) {
      toggle->onValueChanged.Add(this, [this, index](bool on) {
        // The car is looked up when the toggle changes, not when the listener is added, so the
        // edit reaches the car then on show.
        if (CarUpgradeSystem::Instance) Store(*CarUpgradeSystem::Instance, index, activeCar, on, 0);
      });
    }
    if (TextField* field = FieldOf(index)) {
      field->onEndEdit.Add(this, [this, index](const std::string&) { EndEdit(index); });
    }
  }
}

void CarUpgradeUI::EndEdit(int index) {
  TextField* field = FieldOf(index);
  if (!field || !activeCar || !CarUpgradeSystem::Instance) return;
  const Control& control = kControls[index];
  // Text that is no number, infinity and not-a-number among it, stands for the car's present value.
  const float typed = ParseFloat(field->Text()).value_or(activeCar->*control.limit);
  // In the speed field 700 becomes 500 and 5 becomes 20. The car's present value is clamped too
  // when it stands in for unreadable text. Every lower bound here is above kLeastLimit, so
  // SetLimit does not raise the value further.
  Store(*CarUpgradeSystem::Instance, index, activeCar, false, Clamp(typed, control.least, control.most));
  // Read back from the car, so the field shows what was really set and not what was typed.
  field->SetTextSilently(std::to_string(RoundToInt(activeCar->*control.limit)));
}

void CarUpgradeUI::Buy(int index) {
  // Declared ahead of the first write and kept to the end of the method, so it spans the payment
  // as well as the flag.
  const Prefs::SaveTogether purchase;  // the price, its experience and what it bought
  // An upgrade already owned is not charged a second time.
  if (Prefs::GetFlag(UnlockKey(index))) return;
  const int price = PriceOf(index);
  if (price > 0) {
    // Without a coin manager a priced upgrade is refused just as with too few coins. The return
    // comes before the flag is set, so a failed payment unlocks nothing. A price of 0 skips both
    // payment and experience.
    if (!CoinManager::Instance || !CoinManager::Instance->SpendCoins(price)) {
      return SetActive(notEnoughCoinsPanel, true);
    }
    GiveXPForPurchase(price);
  }
  Prefs::SetInt(UnlockKey(index), 1);
  Prefs::Save();
  if (index < std::ssize(buyButtons)) SetActive(buyButtons[size_t(index)], false);
  EnableUpgradeControls(index, true);
  Log::Info("✅ Upgrade " + GetUpgradeName(index) + " برای " + boughtCarKey + " خریداری شد.");
}

// At most one of the two lookups finds a widget for a given index; outside 0 to 11 neither does
// and nothing happens.
void CarUpgradeUI::EnableUpgradeControls(int index, bool on) {
  if (Toggle* toggle = ToggleOf(index)) toggle->interactable = on;
  if (TextField* field = FieldOf(index)) field->interactable = on;
}

}  // namespace Tovra
