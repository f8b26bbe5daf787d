#include "garage/car_upgrade_system.h"

#include "garage/car_customizer.h"
#include "platform/storage/prefs.h"

namespace Tovra {
namespace {

struct Switch {
  const char* suffix;
  bool CarController::*field;
};

// What a placed car takes from the store. Nitro, the exhaust flame and the three limits are the car's own upgrades,
// which set them again a frame after every placement; values that earlier versions stored for them stay in the store
// but reach no car, since loading them later, as the aids sheet does when it opens, would undo those upgrades.
const Switch kSwitches[] = {{"TCS", &CarController::tractionControl},
                            {"ABS", &CarController::antiLockBrakes},
                            {"ESP", &CarController::stabilityControl},
                            {"SH", &CarController::steeringHelper},
                            {"CounterSteering", &CarController::counterSteering},
                            {"Turbo", &CarController::useTurbo},
                            {"RevLimiter", &CarController::useRevLimiter}};

}  // namespace

std::string CarUpgradeSystem::GetCarKey(const CarController* car) {
  if (!car) return "NULLCAR";
  const auto* looks = car->object->Get<CarCustomizer>();
  return "UPGRADE_" + (looks && !looks->CarName.empty() ? looks->CarName : car->object->name);
}

bool CarUpgradeSystem::GetBool(const CarController* car, const std::string& suffix, bool fallback) {
  return Prefs::GetInt(Key(car, suffix), fallback ? 1 : 0) == 1;
}

float CarUpgradeSystem::GetFloat(const CarController* car, const std::string& suffix, float fallback) {
  return Prefs::GetFloat(Key(car, suffix), fallback);
}

void CarUpgradeSystem::SaveBool(const CarController* car, const std::string& suffix, bool value) {
  Prefs::SetInt(Key(car, suffix), value ? 1 : 0);
}

void CarUpgradeSystem::SaveFloat(const CarController* car, const std::string& suffix, float value) {
  Prefs::SetFloat(Key(car, suffix), value);
}

void CarUpgradeSystem::RefreshCar(CarController* car) {
  if (car) car->Restart();
}

void CarUpgradeSystem::LoadAll(CarController* car) {
  if (!car) return;
  for (const Switch& entry : kSwitches) car->*entry.field = GetBool(car, entry.suffix, car->*entry.field);
  RefreshCar(car);
  Log::Info("🛠️ CarUpgradeSystem: LoadAll برای " + GetCarKey(car));
}

void CarUpgradeSystem::SetSwitch(CarController* car, const char* suffix, bool CarController::*field, bool on) {
  if (!car) return;
  car->*field = on;
  SaveBool(car, suffix, on);
  RefreshCar(car);
}

void CarUpgradeSystem::SetLimit(CarController* car, const char* suffix, float CarController::*field, float value) {
  if (!car || !std::isfinite(value)) return;
  value = std::max(value, kLeastLimit);
  car->*field = value;
  SaveFloat(car, suffix, value);
  RefreshCar(car);
}

}  // namespace Tovra
