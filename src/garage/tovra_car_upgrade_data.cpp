/*
 * Turns stored upgrade levels into driving values and writes them to the car. The stock values
 * have to be captured once, before any upgrade is applied, because every level is computed between
 * them and a best value. Levels and paid features live in Prefs under keys built from the car's
 * id. A feature has two flags there, one for owned and one for switched on.
 */
#include "garage/tovra_car_upgrade_data.h"

#include "platform/scene/scene.h"
#include "platform/storage/prefs.h"

namespace Tovra {
namespace {

constexpr float kUpgradedTopSpeed = 300, kUpgradedTractionGain = 0.5F;

// The inner max keeps the upper bound at 0 or more, since std::clamp is undefined when its bounds
// are reversed.
int ClampLevel(const TovraStatUpgrade& stat, int level) { return std::clamp(level, 0, std::max(stat.maxLevel, 0)); }

// Fills in only the descriptive fields left empty or not positive, but always overwrites the two
// values with the car's own.
void Capture(TovraStatUpgrade& stat, const TovraStatUpgrade& defaults, float stock, float best) {
  if (stat.id.empty()) stat.id = defaults.id;
  if (stat.displayName.empty()) stat.displayName = defaults.displayName;
  if (stat.maxLevel <= 0) stat.maxLevel = defaults.maxLevel;
  if (stat.basePricePerLevel <= 0) stat.basePricePerLevel = defaults.basePricePerLevel;
  stat.baseValue = stock;
  stat.maxValue = best;
}

}  // namespace

void TovraCarUpgradeData::OnStart() {
  InitBaseValuesIfNeeded();
  if (applyOnStart) ApplySavedUpgradesToCar();
}

void TovraCarUpgradeData::EnsureCar() {
  car = object->GetInParents<CarController>();
  if (!car) car = Vehicles::FindPlayerCar();
  if (!car) Log::Warning("TovraCarUpgradeData: کنترلر ماشین پیدا نشد؛ ماشین را دستی تنظیم کن.");
}

void TovraCarUpgradeData::InitBaseValuesIfNeeded() {
  // A second capture would take upgraded values for stock: torque 400 gives a best of 800, and
  // reading it again at 800 would give 1600.
  if (initialized) return;
  EnsureCar();
  if (!car) return;
  Capture(enginePower, kDefaultStats[0], car->maxEngineTorque, 2 * car->maxEngineTorque);
  // A car already faster than the constant keeps its own top speed as best, so its speed levels
  // change nothing.
  Capture(maxSpeed, kDefaultStats[1], car->maxSpeed, std::max(car->maxSpeed, kUpgradedTopSpeed));
  Capture(brakePower, kDefaultStats[2], car->brakeTorque, 2 * car->brakeTorque);
  Capture(handling, kDefaultStats[3], car->tractionHelp, car->tractionHelp + kUpgradedTractionGain);
  if (nitroPrice <= 0) nitroPrice = kNitroPrice;
  if (backfirePrice <= 0) backfirePrice = kBackfirePrice;
  if (sportDrivingExperiencePrice <= 0) sportDrivingExperiencePrice = kSportPrice;
  initialized = true;
}

void TovraCarUpgradeData::ApplySavedUpgradesToCar() {
  EnsureCar();
  if (!car || !initialized) return;
  const auto saved = [this](TovraStatUpgrade& stat) { return EvaluateStat(stat, GetSavedLevel(stat)); };
  car->maxEngineTorque = saved(enginePower);
  car->maxSpeed = saved(maxSpeed);
  car->brakeTorque = saved(brakePower);
  car->tractionHelp = saved(handling);
  car->useNitro = IsNitroEnabled();
  car->useExhaustFlame = IsBackfireEnabled();
  car->RebuildTorqueCurve();
}

int TovraCarUpgradeData::GetSavedLevel(TovraStatUpgrade& stat) const {
  return stat.cachedSavedLevel = Prefs::GetInt(StatKey(stat.id));
}

void TovraCarUpgradeData::SaveLevel(TovraStatUpgrade& stat, int level) const {
  stat.cachedSavedLevel = ClampLevel(stat, level);
  Prefs::SetInt(StatKey(stat.id), stat.cachedSavedLevel);
}

float TovraCarUpgradeData::EvaluateStat(const TovraStatUpgrade& stat, int level) {
  // Avoids dividing by zero. Otherwise base 400, best 800 and level 2 of 5 give 560.
  if (stat.maxLevel <= 0) return stat.baseValue;
  return Lerp(stat.baseValue, stat.maxValue, float(ClampLevel(stat, level)) / float(stat.maxLevel));
}

// Levels 1 to 3 at 300 each cost 600. Going down costs 0 and refunds nothing.
int TovraCarUpgradeData::GetPriceForLevelDiff(const TovraStatUpgrade& stat, int fromLevel, int toLevel) {
  return SaturatingMultiply(std::max(stat.basePricePerLevel, 0),
                            std::max(ClampLevel(stat, toLevel) - ClampLevel(stat, fromLevel), 0));
}

bool TovraCarUpgradeData::IsOwned(const std::string& key) { return Prefs::GetFlag(key); }
// An owned feature with no stored switch counts as on.
bool TovraCarUpgradeData::IsOn(const std::string& key) { return IsOwned(key) && Prefs::GetFlag(SwitchKey(key), true); }

void TovraCarUpgradeData::SetOwned(const std::string& key, bool owned) {
  Prefs::SetFlag(key, owned);
  // Granting ownership keeps a switch setting that already exists; removing it always switches the
  // feature off.
  if (!owned || !Prefs::Has(SwitchKey(key))) Prefs::SetFlag(SwitchKey(key), owned);
}

void TovraCarUpgradeData::SetOn(const std::string& key, bool on) { Prefs::SetFlag(SwitchKey(key), on && IsOwned(key)); }

}  // namespace Tovra
