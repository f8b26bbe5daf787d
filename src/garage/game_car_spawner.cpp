/*
 * Replaces currentCar with a fresh copy of a template, then registers it as the player's vehicle,
 * loads its stored aids and points the chase camera at it. The first spawn and any later call to
 * SpawnSelectedCar take the same path.
 */
#include "garage/game_car_spawner.h"

#include "garage/car_identity.h"
#include "garage/car_placement.h"
#include "garage/car_upgrade_system.h"
#include "platform/vehicle/chase_camera.h"

namespace Tovra {

Routine GameCarSpawner::SpawnCarDelayed() {
  co_await EndOfFrame();
  if (carTemplates.empty()) co_return Log::Error("GameCarSpawner: no car template is set.");
  SpawnSelectedCar(Cars::SelectedIfOwned());
}

void GameCarSpawner::SpawnSelectedCar(int index) {
  if (!spawnPoint) return Log::Error("❌ GameCarSpawner: spawnPoint تعریف نشده است!");
  // With three templates, index 5 falls back to 0 and logs the warning.
  selectedCarIndex = index >= 0 && index < std::ssize(carTemplates) ? index : 0;
  if (selectedCarIndex != index)
    Log::Warning("⚠️ اندیس نامعتبر برای ماشین انتخاب\u200cشده.");
  // An empty list also yields index 0, so this must come before the lookup. Returning ahead of
  // Destroy keeps the old car.
  if (carTemplates.empty()) return;
  Destroy(currentCar);
  currentCar = PlaceCar(carTemplates[selectedCarIndex], *spawnPoint, spawnYOffset);
  Start(FixYPositionAfterSpawn(currentCar, true));

  // A car without a controller is still placed and shown, but gets no registration, aids or
  // camera.
  if (CarController* car = currentCar->Get<CarController>()) {
    Vehicles::RegisterPlayer(*car);
    Log::Info("Active car: " + currentCar->name);
    if (CarUpgradeSystem::Instance) {
      CarUpgradeSystem::Instance->LoadAll(car);
      Log::Info("🛠️ CarUpgradeSystem: لود آپگریدها برای " + currentCar->name);
    }
    if (ChaseCamera* camera = Find<ChaseCamera>()) {
      camera->SetTarget(car);
      Log::Info("🎥 دوربین به " + currentCar->name + " متصل شد");
    }
  } else {
    Log::Warning("GameCarSpawner: the car has no car controller.");
  }
  currentCar->SetActive(true);
  // On the road the car is lifted twice as far as on the stand.
  Start(FixYPositionAfterSpawn(currentCar, true));
}

}  // namespace Tovra
