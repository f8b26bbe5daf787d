#include "garage/car_upgrade_system.h"

#include "garage/car_customizer.h"
#include "platform/storage/prefs.h"

namespace Tovra {
namespace {

struct Switch {
  const char* suffix;
  bool CarController::*field;
};
struct Limit {
  const char* suffix;
  float CarController::*field;
};

const Switch kSwitches[] = {{"TCS", &CarController::tractionControl},
                            {"ABS", &CarController::antiLockBrakes},
                            {"ESP", &CarController::stabilityControl},
                            {"SH", &CarController::steeringHelper},
                            {"CounterSteering", &CarController::counterSteering},
                            {"NOS", &CarController::useNitro},
                            {"Turbo", &CarController::useTurbo},
                            {"ExhaustFlame", &CarController::useExhaustFlame},
                            {"RevLimiter", &CarController::useRevLimiter}};
const Limit kLimits[] = {{"MaxSpeed", &CarController::maxSpeed},
                         {"BrakeTorque", &CarController::brakeTorque},
                         {"MaxTorque", &CarController::maxEngineTorque}};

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
  for (const Limit& entry : kLimits) car->*entry.field = GetFloat(car, entry.suffix, car->*entry.field);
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
