// Measures a drive in the city (distance, drift, crashes) and pays for it when the garage comes back.
// One lives for the whole game; a later copy removes itself.
#pragma once

#include "driving/drive_record.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

// The public values are settings, with distances in metres but drift speeds in km/h; the private
// ones belong to the current run and are reset by StartRun.
class TovraDrivingResultTracker : public Component {
 public:
  // The first tracker created; OnDestroy clears it only if it still points to the one being
  // destroyed.
  static inline Ref<TovraDrivingResultTracker> instance;

  std::string garageSceneName = "Garage";
  std::string citySceneName = "City";
  std::string city2SceneName = "City2";
  bool showDebugLogs = true;
  // A shorter run still counts if it had any drift or a crash.
  float minDrivenDistanceToShowResult = 10;  // m
  float driftMinForwardSpeed = 10;           // km/h
  float driftMinSidewaysSpeed = 3.5F;        // km/h
  float driftMinAngle = 8;                   // degrees
  float driftConfirmTime = 0.15F;            // s
  int xpPer10MeterDrift = 1;
  int coinPer10MeterDrift = 2;
  int cleanDrivingBonusXP = 15;
  // The bonus is paid up to and including this number of crashes.
  int maxCleanCrashCount = 2;

  void OnActiveSceneChanged(const std::string& oldScene, const std::string& newScene);
  void OnPlayerCollision(CarController& car, const Collision& collision);
  void StopCurrentDrift();
  void ApplyRewardsToPlayer(int xp, int coins);
  bool IsCityScene(const std::string& name) const { return name == citySceneName || name == city2SceneName; }
  bool IsGarageScene(const std::string& name) const { return name == garageSceneName; }

  bool IsTracking() const { return isTracking; }

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void StartRun();
  void StopTracking();
  void FindCar();
  void MeasureDistance();
  void MeasureDrift();
  void SettleRun();
  void Say(std::string_view line) const;

  Ref<CarController> playerCar;
  Ref<RigidBody> carRb;
  bool isTracking = false;
  // Guards against paying twice; StopTracking leaves it set.
  bool resultSavedForThisRun = false;
  float findCarTimer = 0;
  float totalDrivenDistance = 0;
  float totalDriftDistance = 0;
  // Seconds of the confirmed drift now under way, back to zero when it ends.
  float currentDriftDuration = 0;
  float bestDriftDuration = 0;
  // Seconds the drift conditions have held without a break, counted before isDrifting turns on.
  float driftConfirmTimer = 0;
  bool isDrifting = false;
  int crashCount = 0;
  Vec3 lastCarPosition = kZero;
  // While false, MeasureDistance only notes the position and adds nothing.
  bool hasLastPosition = false;
};

}  // namespace Tovra
