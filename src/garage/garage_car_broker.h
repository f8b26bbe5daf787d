// Hands the car on the stand to the garage's panels, also to those that are opened later.
#pragma once

#include "garage/car_selector.h"

namespace Tovra {

class GarageCarBroker : public Component {
 public:
  static inline Ref<CarController> CurrentCar;
  static inline Event<CarController&> OnCarReady;

  // For a panel's OnEnable: subscribes it and hands it the present car. It removes itself from OnCarReady.
  template <class Panel>
  static void Follow(Panel* panel, void (Panel::*take)(CarController&)) {
    OnCarReady.Add(panel, take);
    if (CurrentCar) (panel->*take)(*CurrentCar);
  }

  void OnEnable() override { CarSelector::OnGarageCarSpawned.Add(this, &GarageCarBroker::HandleSpawned); }
  void OnDisable() override { CarSelector::OnGarageCarSpawned.Remove(this); }

 private:
  void HandleSpawned(CarController& car) {
    CurrentCar = car;
    OnCarReady(car);
  }
};

}  // namespace Tovra
