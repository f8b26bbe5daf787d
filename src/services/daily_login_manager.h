// The login streak: consecutive days on which the game was opened, and whether today's reward was taken.
#pragma once

#include "platform/scene/scene.h"

namespace Tovra {

class DailyLoginManager : public Singleton<DailyLoginManager> {
 public:
  static constexpr const char* kLastLoginKey = "DL_LastLogin";
  static constexpr const char* kStreakKey = "DL_Streak";
  static constexpr const char* kClaimedKey = "DL_Claimed";

  int streak = 0;
  bool todayRewardClaimed = false;

  // Pays once a local date, the date of the claim; diamonds go to the stored wallet when the scene has no experience
  // manager.
  void ClaimReward(int coin, int xp, int diamond);
  // Moves the streak on when the local date is no longer that of the last login, as a new opening would: a panel
  // opened before midnight and claimed after it pays the new day's reward, and files it under that day.
  void FollowCalendar();

  void OnCreate() override;

 private:
  void CheckLoginStatus();
  void Store() const;
};

}  // namespace Tovra
