// The older generation's store of driving aids and limits per car: nine switches and three limits of the car
// controller, changed one at a time by the upgrade screen. A placed car takes the seven aids that are this store's
// alone; the other five are the car's own upgrades.
#pragma once

#include "platform/scene/scene.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

class CarUpgradeSystem : public Singleton<CarUpgradeSystem> {
 public:
  static constexpr float kLeastLimit = 10;

  void LoadAll(CarController* car);
  void SetTCS(CarController* car, bool on) { SetSwitch(car, "TCS", &CarController::tractionControl, on); }
  void SetABS(CarController* car, bool on) { SetSwitch(car, "ABS", &CarController::antiLockBrakes, on); }
  void SetESP(CarController* car, bool on) { SetSwitch(car, "ESP", &CarController::stabilityControl, on); }
  void SetSteeringHelper(CarController* car, bool on) { SetSwitch(car, "SH", &CarController::steeringHelper, on); }
  void SetCounterSteering(CarController* car, bool on) {
    SetSwitch(car, "CounterSteering", &CarController::counterSteering, on);
  }
  void SetNOS(CarController* car, bool on) { SetSwitch(car, "NOS", &CarController::useNitro, on); }
  void SetTurbo(CarController* car, bool on) { SetSwitch(car, "Turbo", &CarController::useTurbo, on); }
  void SetExhaustFlame(CarController* car, bool on) {
    SetSwitch(car, "ExhaustFlame", &CarController::useExhaustFlame, on);
  }
  void SetRevLimiter(CarController* car, bool on) { SetSwitch(car, "RevLimiter", &CarController::useRevLimiter, on); }
  void SetMaxSpeed(CarController* car, float value) { SetLimit(car, "MaxSpeed", &CarController::maxSpeed, value); }
  void SetBrakeTorque(CarController* car, float value) {
    SetLimit(car, "BrakeTorque", &CarController::brakeTorque, value);
  }
  void SetEngineTorque(CarController* car, float value) {
    SetLimit(car, "MaxTorque", &CarController::maxEngineTorque, value);
  }
  static void RefreshCar(CarController* car);

  static std::string GetCarKey(const CarController* car);
  static std::string Key(const CarController* car, const std::string& suffix) { return GetCarKey(car) + "_" + suffix; }
  static bool GetBool(const CarController* car, const std::string& suffix, bool fallback);
  static float GetFloat(const CarController* car, const std::string& suffix, float fallback);
  static void SaveBool(const CarController* car, const std::string& suffix, bool value);
  static void SaveFloat(const CarController* car, const std::string& suffix, float value);

  void OnCreate() override { ClaimInstance(); }

 private:
  void SetSwitch(CarController* car, const char* suffix, bool CarController::*field, bool on);
  void SetLimit(CarController* car, const char* suffix, float CarController::*field, float value);
};

}  // namespace Tovra
