// A read-only card with the player's car: name, top speed, torque, drive type, a 0–100 estimate and the clutch.
// It reads the car's live values once a second, so upgrades and previews show at once.
#pragma once

#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

class CarStatsUIWithName : public Component {
 public:
  Ref<Label> carNameLabel, carNameValue;
  Ref<Slider> carNameSlider;
  Ref<Label> speedLabel, speedValue;
  Ref<Slider> speedSlider;
  Ref<Label> powerLabel, powerValue;
  Ref<Slider> powerSlider;
  Ref<Label> drivetrainLabel, drivetrainValue;
  Ref<Slider> drivetrainSlider;
  Ref<Label> accelLabel, accelValue;
  Ref<Slider> accelSlider;
  Ref<Label> clutchLabel, clutchValue;
  Ref<Slider> clutchSlider;

  // Seconds from 0 to 100 km/h, as the card estimates them.
  static float AccelerationTime(float torque, float mass);
  static std::string DriveTypeName(int driveType);

  void OnEnable() override { Start(RefreshLoop()); }

 private:
  Routine RefreshLoop();
  void FindCar();
  void Refresh(const CarController& shown);

  Ref<CarController> car;
};

}  // namespace Tovra
