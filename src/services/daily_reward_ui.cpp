#include "services/daily_reward_ui.h"

#include "services/daily_login_manager.h"

namespace Tovra {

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
  SetText(streakText, Format("روز {0}", streak));
  if (rewards.empty()) return Log::Error("DailyRewardUI: the reward schedule is empty.");
  const RewardData today = RewardFor(rewards, streak);
  SetText(coinText, Format("{0}", today.coins));
  SetText(xpText, Format("{0}", today.xp));
  SetText(diamondText, Format("{0}", today.diamonds));
  Rewire(claimButton, this, [this, today, streak, count] {
    if (DailyLoginManager::Instance) DailyLoginManager::Instance->ClaimReward(today.coins, today.xp, today.diamonds);
    SetActive(panel2, true);
    if (allRewardsDoneObject && streak >= count) SetActive(allRewardsDoneObject, false);
  });
}

}  // namespace Tovra
