// The garage's stand: shows one car at a time, holds it still, and sells it.
#pragma once

#include "platform/ui/button.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

// Selection, placement and sale all work on currentIndex, which is an index into carTemplates,
// into carPrices and into the stored ownership alike. The two lists must therefore keep the same
// order.
class CarSelector : public Component {
 public:
  // Raised at the end of PutOnStand, when the car is already locked, registered as the player's
  // and upgraded. It is shared by all selectors.
  static inline Event<CarController&> OnGarageCarSpawned;

  float spawnYOffset = 0.15F;
  std::vector<Template> carTemplates;
  Ref<Object> spawnPoint;
  int currentIndex = 0;
  Ref<Button> nextButton, prevButton, buyButton;
  Ref<Label> buyButtonText;
  Ref<Object> errorPanel;
  std::vector<int> carPrices;
  bool lockHandbrakeOnSpawn = true;
  // Has an effect only while lockHandbrakeOnSpawn is set.
  bool freezeRigidbodyInGarage = false;

  void ChangeCar(int direction);
  void BuyCurrentCar();
  void SelectLastOwnedOrDefault();
  void SelectCarFromMarket(int index);
  void UpdateBuyButton();

  void OnCreate() override;
  void OnStart() override;

 private:
  void Place(int index);
  Routine SpawnCarDelayed(int index);
  void PutOnStand(CarController& car);
  void ApplyGarageLock(CarController& car) const;
  int CarCount() const { return int(carTemplates.size()); }
  // The cast turns a negative index into a huge number, so one comparison covers both ends of the
  // list.
  bool HasPrice() const { return size_t(currentIndex) < carPrices.size(); }

  Ref<Object> currentCar;
  RoutineHandle placement;
};

}  // namespace Tovra
