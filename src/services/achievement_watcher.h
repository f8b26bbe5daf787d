// Turns what happens in the game into achievements: drifts and their runs, top speed, customization, cars
// bought, test drives, the driving test and first place on the drift leaderboard. Lives for the whole game.
#pragma once

#include "platform/physics/rigid_body.h"
#include "platform/scene/scene.h"

namespace Tovra {

class AchievementWatcher : public Singleton<AchievementWatcher> {
 public:
  static constexpr const char* kConsecutiveDriftKey = "Ach_ConsecutiveDrift";
  static constexpr const char* kCustomizeCountKey = "Ach_CustomizeCount";
  static constexpr const char* kPlayerNameKey = "player_name";
  static constexpr int kLastCarIndex = 29;

  float recheckInterval = 3;            // s of game time
  float leaderboardCheckInterval = 60;  // s of game time
  // How long after a drift's end the next drift still continues the run; 0 ends the run at the drift's end.
  float driftRunPause = 0;

  Ref<Component> driftTracker;
  Ref<RigidBody> carRigidbody;
  int consecutiveDriftCount = 0;
  bool wasDrifting = false;
  bool speed180Unlocked = false;
  int lastKnownCarCount = 0;
  int lastKnownCustomizeCount = 0;
  bool customizeFirstDone = false;
  std::string myPlayerId;  // the stored player name; empty until known

  void OnDriftPerformed();
  void OnDriftStopped();
  void OnCustomizeItemBought();
  void OnTestDriveStarted();
  void OnDrivingTestPassed();
  void OnCarChanged();

  // The 1-based place of the row whose name is exactly `playerId`, or -1.
  static int ParseMyRank(std::string_view json, const std::string& playerId);
  // Owned cars at the indices 1 to 29.
  static int CountUnlockedCars();
  void FindAllReferences();

  void OnCreate() override;
  void OnStart() override;

 private:
  void EndDriftRun();
  void OnSceneLoaded(const std::string& scene);
  Routine RecheckReferences();
  Routine WatchSpeed();
  Routine WatchCustomize();
  Routine WatchCarPurchase();
  Routine CheckLeaderboardRank();
  Routine FetchMyRank();
  Routine EndRunAfterPause();

  RoutineHandle pendingRunEnd;
};

}  // namespace Tovra
