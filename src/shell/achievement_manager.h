// The scene's list of achievements: which are done, their rewards, and a notice for each.
#pragma once

#include <deque>

#include "platform/ui/label.h"
#include "shell/achievement_data.h"

namespace Tovra {

class AchievementManager : public Singleton<AchievementManager> {
 public:
  static constexpr const char* kConsecutiveDriftKey = "Ach_ConsecutiveDrift";
  static constexpr const char* kCustomizeCountKey = "Ach_CustomizeCount";

  std::vector<AchievementData> achievements;
  Ref<Object> notificationPanel;
  Ref<Label> notificationTitle, notificationDesc;
  float notificationDuration = 3;

  // Both ignore an id that is not listed or is already done.
  void UnlockAchievement(const std::string& id);
  void IncrementCounter(const std::string& id, int amount);
  bool IsUnlocked(const std::string& id) const;
  int GetCounter(const std::string& id) const;
  float GetProgress(const std::string& id) const;
  const AchievementData* GetAchievement(const std::string& id) const;

  // The game's events, for a scene that has no achievement watcher.
  void OnDriftPerformed();
  void OnDriftStopped();
  void OnSpeedUpdated(float speedKmh);
  void OnCarPurchased();
  void OnCustomizeItemApplied();
  void OnCarChanged();
  void OnTestDriveStarted() { UnlockAchievement("test_drive"); }
  void OnDrivingTestPassed() { UnlockAchievement("driving_license"); }
  void OnLeaderboardFirstPlace() { UnlockAchievement("leaderboard_first"); }

  void OnCreate() override { ClaimInstance(); }
  void OnStart() override;

 private:
  void Complete(const AchievementData& data);
  Routine ShowNotices();

  std::deque<AchievementData> notificationQueue;
  bool isShowingNotification = false;
  int consecutiveDriftCount = 0;
  bool consecutiveDone = false;
  int totalCustomizeCount = 0;
};

// The same on the scene's registry; nothing happens in a scene without one.
namespace Achievements {
void Unlock(const std::string& id);
void Increment(const std::string& id, int amount = 1);
}  // namespace Achievements

}  // namespace Tovra
