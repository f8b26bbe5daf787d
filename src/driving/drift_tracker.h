// On the player's car: counts each drift that lasts long enough, shows it, sends it to the drift leaderboard and
// tells the achievement watcher.
#pragma once

#include "platform/physics/rigid_body.h"
#include "platform/scene/scene.h"
#include "platform/ui/label.h"

namespace Tovra {

class DriftTracker : public Component {
 public:
  Ref<RigidBody> rb;
  Ref<Component> leaderboardManager;  // the scene's score client, found at run time
  float driftMinForwardSpeed = 15;    // km/h
  float driftMinSidewaysSpeed = 6;    // km/h
  float driftConfirmTime = 0.25F;     // s
  int driftCount = 0;
  float driftTimer = 0;
  bool isDrifting = false;

  static constexpr float kMinDriftAngle = 12;  // degrees between the velocity and the nose

  int GetDriftCount() const { return driftCount; }
  void OnGameOver() {
    isDrifting = false;
    driftCount = 0;
    driftTimer = 0;
  }

  void OnStart() override { Start(FindLeaderboard()); }
  void OnFrame() override;

 private:
  Routine FindLeaderboard();
  void CountDrift();
};

// The running drift count and the short drift message of the driving screen.
class DriftUIManager : public Component {
 public:
  Ref<Label> driftMessageText;
  Ref<Label> weeklyDriftText;
  Ref<DriftTracker> driftTracker;

  void ShowDriftMessage() { Start(ShowMessageRoutine()); }
  Routine ShowMessageRoutine();

  void OnStart() override;

 private:
  Routine FindTrackerAndCount();
};

}  // namespace Tovra
