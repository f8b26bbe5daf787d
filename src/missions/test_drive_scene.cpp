/*
 * Plays one timed drive from the values stored in the preferences. OnStart checks the active flag,
 * fills the labels, spawns the car and then starts the countdown, which OnFrame runs down until it
 * calls OnTimeUp. Without the flag no car is spawned and the garage is loaded after a short wait.
 * When time is up the car stays where it is and the scene waits for the back button.
 */
#include "missions/test_drive_scene.h"

#include "garage/car_placement.h"
#include "missions/car_test_drive_manager.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scenes.h"
#include "platform/storage/prefs.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/chase_camera.h"

namespace Tovra {
namespace {
constexpr float kSpawnLift = 0.15F;  // m, so that the wheels settle onto the ground
}

void TestDriveScene::OnStart() {
  SetActive(timeUpPanel, false);
  Rewire(backToGarageButton, this, &TestDriveScene::OnBackClicked);
  // The back button is wired before this check, so it works during the wait too. timerRunning
  // stays false on this path, which keeps OnFrame idle.
  if (Prefs::GetInt(CarTestDriveManager::PREF_IS_ACTIVE) == 0) {
    Log::Warning("[TestDriveScene] تست فعال نیست! برگشت به گاراژ...");
    Start(AutoReturn(1.5F));
    return;
  }
  const int index = Prefs::GetInt(CarTestDriveManager::PREF_ACTIVE_INDEX);
  const std::string name = Prefs::GetString(CarTestDriveManager::PREF_ACTIVE_NAME);
  Log::Info(Format("[TestDriveScene] ✅ صحنه لود شد | ماشین: {0} (index:{1})", name, index));
  SetText(carNameText, "تست: " + name);
  if (testsRemainingText && CarTestDriveManager::Instance) {
    // Held at zero, so that a used count above the limit, say 4 of 3, does not show -1.
    const int left =
        std::max(0, CarTestDriveManager::Instance->maxTestsPerDay - CarTestDriveManager::GetTestsUsedToday());
    SetText(testsRemainingText, Format("تست باقی\u200cمانده امروز: {0}", left));
  }
  SpawnCar(index);
  remainingTime = testDurationSeconds;
  timerRunning = true;
}

Routine TestDriveScene::AutoReturn(float seconds) {
  co_await Seconds(seconds);
  Scenes::Load("Garage");
}

void TestDriveScene::SpawnCar(int index) {
  if (carTemplates.empty()) return Log::Warning("[TestDriveScene] carTemplates خالی است؛ ماشینی ساخته نمی\u200cشود.");
  if (index < 0 || index >= std::ssize(carTemplates) || !carTemplates[index]) {
    Log::Warning(Format("[TestDriveScene] ماشینی برای index={0} نیست؛ ماشین 0 ساخته می\u200cشود.", index));
    index = 0;
  }
  Object* car = nullptr;
  if (spawnPoint) {
    car = &PlaceCar(carTemplates[index], *spawnPoint, kSpawnLift);
  } else {
    // Without a spawn point the car stands at the world origin, and its body is set non-kinematic
    // here so that physics can move it.
    car = &Instantiate(carTemplates[index], kZero, kNoRotation);
    if (RigidBody* body = car->Get<RigidBody>()) body->isKinematic = false;
  }
  spawnedCar = car;
  Start(FixYPositionAfterSpawn(spawnedCar, false));
  if (CarController* controller = car->Get<CarController>()) {
    Vehicles::RegisterPlayer(*controller);
    if (ChaseCamera* camera = Find<ChaseCamera>()) camera->SetTarget(controller);
  }
  Log::Info(Format("[TestDriveScene] 🚗 ماشین index={0} spawn شد", index));
}

void TestDriveScene::OnFrame() {
  if (!timerRunning) return;
  remainingTime = std::max(0.F, remainingTime - Time::Delta());
  if (timerText) {
    // Whole seconds are cut, not rounded: 65.9 gives 65 and shows 01:05. The last second therefore
    // already reads 00:00 while the car can still be driven.
    const int whole = int(remainingTime);
    SetText(timerText, Format("زمان تست: {0:00}:{1:00}", whole / 60, whole % 60), remainingTime > 30 ? kWhite : kRed);
  }
  if (remainingTime <= 0) {
    // Cleared before the call, so that OnTimeUp runs once and not on every later frame.
    timerRunning = false;
    OnTimeUp();
  }
}

void TestDriveScene::OnTimeUp() {
  Log::Info("[TestDriveScene] ⏰ وقت تست تموم شد!");
  if (spawnedCar) {
    // Both velocities are zeroed as well, since switching the controller off would not by itself
    // take the body's motion away.
    if (RigidBody* body = spawnedCar->GetInChildren<RigidBody>(Search::All)) {
      body->velocity = kZero;
      body->angularVelocity = kZero;
    }
    if (CarController* controller = spawnedCar->GetInChildren<CarController>(Search::All)) {
      controller->SetEnabled(false);
      controller->speed = 0;  // the gauges read it, and a switched-off controller no longer updates it
    }
  }
  SetActive(timeUpPanel, true);
  SetText(timerText, "زمان تست: 00:00", kRed);
}

void TestDriveScene::OnBackClicked() {
  Log::Info("[TestDriveScene] 🔙 برگشت به گاراژ");
  if (CarTestDriveManager::Instance) return CarTestDriveManager::Instance->EndTest();
  Scenes::Load("Garage");
}

}  // namespace Tovra
