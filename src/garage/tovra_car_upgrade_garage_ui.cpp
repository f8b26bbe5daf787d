/*
 * Lets the player try performance changes on the car before paying for them together. TryInit
 * finds the car's upgrade data, copies the stored state into saved and pending members, and only
 * then connects the controls. Each control changes a pending member, and the texts and total price
 * are worked out again from the difference between pending and saved. Buying writes the pending
 * state to Prefs and reloads it as saved, while going back copies saved over pending. A second,
 * smaller component applies the stored upgrades at start and then shows the car's live values.
 */
#include "garage/tovra_car_upgrade_garage_ui.h"

#include "garage/garage_car_broker.h"
#include "platform/storage/prefs.h"
#include "shell/coin_manager.h"
#include "shell/event_manager.h"
#include "shell/player_xp_manager.h"

namespace Tovra {
namespace {

// The overloads accept null, so a panel may leave out any of its controls.
void ClearListeners(Slider* slider) {
  if (slider) slider->onValueChanged.RemoveListeners();
}
void ClearListeners(Toggle* toggle) {
  if (toggle) toggle->onValueChanged.RemoveListeners();
}
void ClearListeners(Button* button) {
  if (button) button->onClick.RemoveListeners();
}

}  // namespace

// Builds a table of references, so writing row.pending or row.saved changes the panel's own
// member. It needs upgradeData to be set, and a table must not outlive a change of car, because
// stat points into that car's data.
std::vector<TovraCarUpgradeGarageUI::Row> TovraCarUpgradeGarageUI::Rows() {
  TovraCarUpgradeData& data = *upgradeData;
  return {{data.enginePower, engineSlider, engineLevelText, engineValueText, savedEngineLevel, pendingEngineLevel,
           "قدرت موتور: {0}"},
          {data.maxSpeed, maxSpeedSlider, maxSpeedLevelText, maxSpeedValueText, savedMaxSpeedLevel,
           pendingMaxSpeedLevel, "حداکثر سرعت: {0} Km/h"},
          {data.brakePower, brakeSlider, brakeLevelText, brakeValueText, savedBrakeLevel, pendingBrakeLevel,
           "قدرت ترمز: {0}"},
          {data.handling, handlingSlider, handlingLevelText, handlingValueText, savedHandlingLevel,
           pendingHandlingLevel, "هندلینگ: {0:0.00}"}};
}

// Works like Rows for the paid features, except that price is a copy. The same need for a non-null
// upgradeData applies.
std::vector<TovraCarUpgradeGarageUI::Feature> TovraCarUpgradeGarageUI::Features() {
  static constexpr FeatureTexts nitro{"نیترو: فعال", "نیترو: غیرفعال", "+ نیترو (قیمت: {0})", "نیترو: خرید نشده"};
  static constexpr FeatureTexts backfire{"بک\u200cفایر: فعال", "بک\u200cفایر: غیرفعال", "+ بک\u200cفایر (قیمت: {0})",
                                         "بک\u200cفایر: خرید نشده"};
  static constexpr FeatureTexts sport{"حالت اسپرت تقویت\u200cشده: فعال", "حالت اسپرت تقویت\u200cشده: غیرفعال",
                                      "+ حالت اسپرت تقویت\u200cشده (قیمت: {0})",
                                      "حالت اسپرت تقویت\u200cشده: خرید نشده"};
  TovraCarUpgradeData& data = *upgradeData;
  return {{nitroToggle, nitroPriceText, savedNitro, savedNitroEnabled, pendingNitro, data.nitroPrice, nitro},
          {backfireToggle, backfirePriceText, savedBackfire, savedBackfireEnabled, pendingBackfire, data.backfirePrice,
           backfire},
          {sportDrivingExperienceToggle, sportDrivingExperiencePriceText, savedSportDrivingExperience,
           savedSportDrivingExperienceEnabled, pendingSportDrivingExperience, data.sportDrivingExperiencePrice, sport}};
}

void TovraCarUpgradeGarageUI::OnEnable() { GarageCarBroker::Follow(this, &TovraCarUpgradeGarageUI::HandleCarSpawned); }
void TovraCarUpgradeGarageUI::OnDisable() { GarageCarBroker::OnCarReady.Remove(this); }

// Keeps trying until initialization succeeds, which covers a car that appears after the panel.
void TovraCarUpgradeGarageUI::OnFrame() {
  if (!initialized) TryInit();
}

// Replaces the data even with null when the new car has none; TryInit then searches elsewhere.
// Clearing initialized makes a hidden panel load the new car once its frames run.
void TovraCarUpgradeGarageUI::HandleCarSpawned(CarController& newCar) {
  upgradeData = newCar.object->Get<TovraCarUpgradeData>();
  initialized = false;
  if (object->IsShown()) TryInit();
}

// Looks for data in a fixed order: the one already set, a parent, the active player's car, then
// any in the scene. Every early return leaves initialized false, so OnFrame tries again.
void TovraCarUpgradeGarageUI::TryInit() {
  if (initialized) return;
  if (!upgradeData) upgradeData = object->GetInParents<TovraCarUpgradeData>();
  if (!upgradeData) {
    if (CarController* player = Vehicles::ActivePlayer()) upgradeData = player->object->Get<TovraCarUpgradeData>();
  }
  if (!upgradeData) upgradeData = Find<TovraCarUpgradeData>();
  if (!upgradeData) return Log::Warning("TovraCarUpgradeGarageUI: هیچ TovraCarUpgradeData پیدا نشد.");
  upgradeData->EnsureCar();
  // The stock and best values must exist before ApplyPendingToCar, which computes the car's
  // figures from them.
  upgradeData->InitBaseValuesIfNeeded();
  if (!upgradeData->car) return Log::Warning("TovraCarUpgradeGarageUI: داده\u200cی آپگرید ماشین را پیدا نکرد.");
  // Removing comes first so that a second initialization, for a new car, does not leave each
  // control with two handlers.
  RemoveListeners();
  LoadSaved();
  SetUpControls();
  ApplyPendingToCar();
  RefreshAllTexts();
  AddListeners();
  initialized = true;
}

void TovraCarUpgradeGarageUI::LoadSaved() {
  TovraCarUpgradeData& data = *upgradeData;
  // Levels are taken as stored, without clamping; EvaluateStat and the price calculation clamp
  // them when used.
  for (Row& row : Rows()) row.pending = row.saved = data.GetSavedLevel(row.stat);
  savedNitro = data.IsNitroOwned();
  savedBackfire = data.IsBackfireOwned();
  savedSportDrivingExperience = data.IsSportDrivingExperienceOwned();
  // Pending starts from the switched-on state, not from ownership, so an owned feature that is off
  // shows an unticked toggle.
  pendingNitro = savedNitroEnabled = data.IsNitroEnabled();
  pendingBackfire = savedBackfireEnabled = data.IsBackfireEnabled();
  pendingSportDrivingExperience = savedSportDrivingExperienceEnabled = data.IsSportDrivingExperienceEnabled();
}

void TovraCarUpgradeGarageUI::SetUpControls() {
  for (Row& row : Rows()) {
    if (!row.slider) continue;
    // The range depends on this car's maxLevel, so it is set before the value.
    row.slider->Range(0, float(row.stat.maxLevel), true);
    row.slider->SetValueSilently(float(row.pending));
  }
  for (Feature& feature : Features()) {
    if (feature.toggle) feature.toggle->SetOnSilently(feature.pending);
  }
}

void TovraCarUpgradeGarageUI::RemoveListeners() {
  for (Slider* slider : {engineSlider.Get(), maxSpeedSlider.Get(), brakeSlider.Get(), handlingSlider.Get()})
    ClearListeners(slider);
  for (Toggle* toggle : {nitroToggle.Get(), backfireToggle.Get(), sportDrivingExperienceToggle.Get()})
    ClearListeners(toggle);
  ClearListeners(buyButton);
  ClearListeners(backButton);
}

void TovraCarUpgradeGarageUI::AddListeners() {
  // Makes one handler per slider. The inner lambda refers to the panel's pending member itself,
  // not to a copy, so it stays valid as long as the panel does.
  const auto onLevel = [this](int& pending) {
    return [this, &pending](float value) {
      pending = RoundToInt(value);
      ApplyPendingToCar();
      RefreshStatTexts();
      RefreshPriceLine();
      Click();
    };
  };
  // The flag previews says whether the choice alters the car. It is false for the sport feature,
  // which ApplyPendingToCar does not use.
  const auto onFeature = [this](bool& pending, bool previews) {
    return [this, &pending, previews](bool on) {
      pending = on;
      if (previews) ApplyPendingToCar();
      RefreshStatTexts();
      RefreshPriceLine();
      Click();
    };
  };
  if (engineSlider) engineSlider->onValueChanged.Add(this, onLevel(pendingEngineLevel));
  if (maxSpeedSlider) maxSpeedSlider->onValueChanged.Add(this, onLevel(pendingMaxSpeedLevel));
  if (brakeSlider) brakeSlider->onValueChanged.Add(this, onLevel(pendingBrakeLevel));
  if (handlingSlider) handlingSlider->onValueChanged.Add(this, onLevel(pendingHandlingLevel));
  if (nitroToggle) nitroToggle->onValueChanged.Add(this, onFeature(pendingNitro, true));
  if (backfireToggle) backfireToggle->onValueChanged.Add(this, onFeature(pendingBackfire, true));
  if (sportDrivingExperienceToggle)
    sportDrivingExperienceToggle->onValueChanged.Add(this, onFeature(pendingSportDrivingExperience, false));
  if (buyButton) buyButton->onClick.Add(this, &TovraCarUpgradeGarageUI::BuyAllChanges);
  if (backButton) backButton->onClick.Add(this, &TovraCarUpgradeGarageUI::OnBackPressed);
}

// Writes the pending choices to the live car only and stores nothing. The torque curve is rebuilt
// last, after the new torque is in place.
void TovraCarUpgradeGarageUI::ApplyPendingToCar() {
  if (!upgradeData) return;
  upgradeData->EnsureCar();
  CarController* car = upgradeData->car;
  if (!car) return;
  const TovraCarUpgradeData& data = *upgradeData;
  car->maxEngineTorque = TovraCarUpgradeData::EvaluateStat(data.enginePower, pendingEngineLevel);
  car->maxSpeed = TovraCarUpgradeData::EvaluateStat(data.maxSpeed, pendingMaxSpeedLevel);
  car->brakeTorque = TovraCarUpgradeData::EvaluateStat(data.brakePower, pendingBrakeLevel);
  car->tractionHelp = TovraCarUpgradeData::EvaluateStat(data.handling, pendingHandlingLevel);
  car->useNitro = pendingNitro;
  car->useExhaustFlame = pendingBackfire;
  car->RebuildTorqueCurve();
}

void TovraCarUpgradeGarageUI::RefreshStatTexts() {
  if (!upgradeData) return;
  for (Row& row : Rows()) {
    const float value = TovraCarUpgradeData::EvaluateStat(row.stat, row.pending);
    SetText(row.levelText, Format("LVL {0}/{1}", row.pending, row.stat.maxLevel));
    // Handling keeps two decimals because its whole gain is 0.5. With 5 levels a step is 0.1,
    // which rounding to an integer would mostly hide.
    if (row.valueText == handlingValueText) {
      SetText(row.valueText, Format(row.valueFormat, value));
    } else {
      SetText(row.valueText, Format(row.valueFormat, RoundToInt(value)));
    }
  }
  for (Feature& feature : Features()) {
    if (feature.owned) {
      SetText(feature.text, feature.pending ? feature.texts.on : feature.texts.off);
    } else {
      // For a feature not yet owned, ticking the toggle shows the offer with its price, and
      // unticking shows that it is not bought.
      SetText(feature.text, feature.pending ? Format(feature.texts.offer, feature.price) : feature.texts.notBought);
    }
  }
}

int TovraCarUpgradeGarageUI::TotalPrice() const {
  // Rows and Features are not const because they hand out writable references; this method only
  // reads through them.
  auto* self = const_cast<TovraCarUpgradeGarageUI*>(this);
  if (!upgradeData) return 0;
  // Sums in 64 bits so that several large prices cannot overflow before Saturate. Engine from
  // level 1 to 3 at 400 each plus an unowned nitro at 800 gives 1600; lowering another stat adds
  // 0.
  int64_t total = 0;
  for (const Row& row : self->Rows())
    total += TovraCarUpgradeData::GetPriceForLevelDiff(row.stat, row.saved, row.pending);
  for (const Feature& feature : self->Features()) {
    if (!feature.owned && feature.pending) total += std::max(feature.price, 0);
  }
  return Saturate(total);
}

// Features are compared with their switched-on state, so turning an owned one off counts as a
// change although it costs nothing.
bool TovraCarUpgradeGarageUI::HasPendingChanges() const {
  return pendingEngineLevel != savedEngineLevel || pendingMaxSpeedLevel != savedMaxSpeedLevel ||
         pendingBrakeLevel != savedBrakeLevel || pendingHandlingLevel != savedHandlingLevel ||
         pendingNitro != savedNitroEnabled || pendingBackfire != savedBackfireEnabled ||
         pendingSportDrivingExperience != savedSportDrivingExperienceEnabled;
}

void TovraCarUpgradeGarageUI::RefreshPriceLine() {
  const int total = TotalPrice();
  SetText(totalPriceText, total <= 0 ? "قیمت کل: 0" : Format("قیمت کل: {0}", total));
  // The button follows the changes, not the price, so free changes such as a lower level or a
  // switch can also be stored.
  SetInteractable(buyButton, HasPendingChanges());
}

void TovraCarUpgradeGarageUI::RefreshAllTexts() {
  RefreshStatTexts();
  RefreshPriceLine();
  SetText(coinsText, Format("سکه\u200cها: {0}", CurrencyManager::Coins()));
}

// Takes the payment before writing any level or feature, so a refusal leaves the stored state
// untouched and the pending choices still on the panel.
void TovraCarUpgradeGarageUI::BuyAllChanges() {
  const Prefs::SaveTogether purchase;  // the price, its experience and what it bought
  if (!upgradeData) return;
  const int total = TotalPrice();
  if (!HasPendingChanges()) return;
  if (total >= 1 && CurrencyManager::Coins() < total) {
    SetActive(notEnoughCoinsPanel, true);
    return PlayOnce(audioSource, buyFailClip);
  }
  if (CoinManager::Instance) {
    if (!CoinManager::Instance->SpendCoins(total)) return PlayOnce(audioSource, buyFailClip);
  } else {
    // Without a manager the balance is reduced directly; the check above already ensured it covers
    // the total.
    Prefs::SetInt(CurrencyManager::kKey, Saturate(int64_t{CurrencyManager::Coins()} - total));
  }
  TovraCarUpgradeData& data = *upgradeData;
  for (Row& row : Rows()) data.SaveLevel(row.stat, row.pending);
  // Ownership is written before the switches below, because switching on is stored as off for a
  // feature that is not owned.
  if (pendingNitro && !savedNitro) data.SetNitroOwned(true);
  if (pendingBackfire && !savedBackfire) data.SetBackfireOwned(true);
  if (pendingSportDrivingExperience && !savedSportDrivingExperience) data.SetSportDrivingExperienceOwned(true);
  data.SetNitroEnabled(pendingNitro);
  data.SetBackfireEnabled(pendingBackfire);
  data.SetSportDrivingExperienceEnabled(pendingSportDrivingExperience);
  Prefs::Save();
  // Makes saved equal to pending again, so the refresh below shows a total of 0 and disables the
  // buy button.
  LoadSaved();
  PlayOnce(audioSource, buySuccessClip);
  RefreshAllTexts();
  EventManager::ReportProgress(MissionType::BuyPart, 1);
  GiveXPForPurchase(total);
}

// Drops unpaid changes by copying saved over pending, then brings the controls, the car and the
// texts back in line.
void TovraCarUpgradeGarageUI::OnBackPressed() {
  if (!upgradeData) return;
  for (Row& row : Rows()) row.pending = row.saved;
  pendingNitro = savedNitroEnabled;
  pendingBackfire = savedBackfireEnabled;
  pendingSportDrivingExperience = savedSportDrivingExperienceEnabled;
  // Handlers are detached while the controls are reset and attached again once everything agrees.
  RemoveListeners();
  SetUpControls();
  ApplyPendingToCar();
  RefreshAllTexts();
  AddListeners();
  Click();
}

// Applies the stored upgrades before taking the car. Without data or a car the component logs an
// error and disables itself.
void TovraCarUpgradeRuntimeUI::OnStart() {
  if (!upgradeData) {
    Log::Error("TovraCarUpgradeRuntimeUI: upgradeData نداریم");
    return SetEnabled(false);
  }
  upgradeData->EnsureCar();
  upgradeData->ApplySavedUpgradesToCar();
  car = upgradeData->car;
  if (!car) {
    Log::Error("TovraCarUpgradeRuntimeUI: ماشین پیدا نشد");
    return SetEnabled(false);
  }
  Refresh();
}

// Reads the car and not the stored levels, so choices being previewed in the garage on the same
// car appear here too.
void TovraCarUpgradeRuntimeUI::Refresh() {
  if (!car) return;
  SetText(engineText, Format("قدرت موتور: {0}", RoundToInt(car->maxEngineTorque)));
  SetText(maxSpeedText, Format("حداکثر سرعت: {0} Km/h", RoundToInt(car->maxSpeed)));
  SetText(brakeText, Format("قدرت ترمز: {0}", RoundToInt(car->brakeTorque)));
  SetText(handlingText, Format("هندلینگ: {0:0.00}", car->tractionHelp));
  SetText(nitroText, std::string("نیترو: ") + (car->useNitro ? "فعال" : "غیرفعال"));
  SetText(backfireText, std::string("بک\u200cفایر: ") + (car->useExhaustFlame ? "فعال" : "غیرفعال"));
}

}  // namespace Tovra
