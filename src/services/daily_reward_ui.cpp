/*
 * Shows the day's reward or the panel that says it was taken, and passes a claim to the login
 * manager, which holds the streak and the claimed mark and does the paying. The streak picks the
 * schedule entry both when the panel is filled and again at the claim, so the amounts shown and
 * paid agree.
 */
#include "services/daily_reward_ui.h"

#include "services/daily_login_manager.h"

namespace Tovra {

// Streaks count from 1 and indexes from 0: with seven entries, streak 7 gives index 6 and streak 8
// wraps to index 0. A streak below 1 counts as 1, which keeps the index from going negative.
RewardData DailyRewardUI::RewardFor(const std::vector<RewardData>& schedule, int streak) {
  if (schedule.empty()) return {};
  const int count = int(schedule.size());
  return schedule[size_t((std::max(streak, 1) - 1) % count)];
}

void DailyRewardUI::RefreshUI() {
  DailyLoginManager* manager = DailyLoginManager::Instance;
  if (!manager) return;
  const int streak = manager->streak;
  const int count = int(rewards.size());
  SetActive(allRewardsDoneObject, streak < count);
  if (manager->todayRewardClaimed) return SetActive(panel2, true);

  SetActive(panel, true);
  SetActive(panel2, false);
  if (rewards.empty()) {
    SetText(streakText, Format("روز {0}", streak));
    return Log::Error("DailyRewardUI: the reward schedule is empty.");
  }
  ShowReward(streak, RewardFor(rewards, streak));
  Rewire(claimButton, this, [this] { Claim(); });
}

void DailyRewardUI::ShowReward(int streak, const RewardData& reward) {
  SetText(streakText, Format("روز {0}", streak));
  SetText(coinText, Format("{0}", reward.coins));
  SetText(xpText, Format("{0}", reward.xp));
  SetText(diamondText, Format("{0}", reward.diamonds));
}

void DailyRewardUI::Claim() {
  DailyLoginManager* manager = DailyLoginManager::Instance;
  if (manager) {
    // The reward of the date on which it is taken, which after midnight is no longer the one first shown.
    manager->FollowCalendar();
    // Read after FollowCalendar, which may just have changed the streak.
    const RewardData today = RewardFor(rewards, manager->streak);
    ShowReward(manager->streak, today);
    manager->ClaimReward(today.coins, today.xp, today.diamonds);
  }
  SetActive(panel2, true);
  if (allRewardsDoneObject && manager && manager->streak >= int(rewards.size())) SetActive(allRewardsDoneObject, false);
}

}  // namespace Tovra
