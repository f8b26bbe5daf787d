// The older generation's driving-aids screen: nine switches and three limits of the car on show, each of which the
// player first unlocks for that car with a one-time coin purchase.
#pragma once

#include "platform/scene/scene.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

class CarUpgradeUI : public Singleton<CarUpgradeUI> {
 public:
  static constexpr int kControlCount = 12;

  Ref<Label> nameText;
  Ref<Toggle> TCS, ABS, ESP, SH, counterSteering, NOS, turbo, exhaustFlame, revLimiter;
  Ref<TextField> maxSpeedInput, maxBrakeInput, maxTorqueInput;
  std::vector<Ref<Button>> buyButtons;
  std::vector<int> upgradePrices;  // a missing entry is free
  Ref<Object> notEnoughCoinsPanel;

  static std::string GetUpgradeName(int index);
  static std::string GetCarKey(const CarController* car);
  std::string UnlockKey(int index) const { return GetCarKey(activeCar) + "_UpgradeUnlocked_" + std::to_string(index); }
  bool IsUpgradeUnlocked(int index) const;
  void SetActiveCar(CarController* car);
  void EnableUpgradeControls(int index, bool on);
  CarController* ActiveCar() const { return activeCar; }

  void OnCreate() override { ClaimInstance(); }
  void OnEnable() override { Refresh(); }
  void OnStart() override;

 private:
  void FindCar();
  void Refresh();
  void SetUpFromLoad();
  void SetupUIFromCar();
  void SetupBuyButtons();
  void SetupListeners();
  void Buy(int index);
  void EndEdit(int index);
  Toggle* ToggleOf(int index) const;
  TextField* FieldOf(int index) const;
  int PriceOf(int index) const;

  Ref<CarController> activeCar;
  std::string boughtCarKey;
};

}  // namespace Tovra
