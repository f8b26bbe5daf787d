#include "services/daily_login_manager.h"

#include "platform/storage/played_days.h"
#include "platform/storage/prefs.h"
#include "shell/achievement_manager.h"
#include "shell/coin_manager.h"
#include "shell/player_xp_manager.h"

namespace Tovra {

void DailyLoginManager::OnCreate() {
  if (!ClaimInstance()) return;
  streak = Prefs::GetCount(kStreakKey, 0, Prefs::kMostCount);
  // A mark that is neither 0 nor 1 is damaged: it pays nothing again.
  todayRewardClaimed = Prefs::GetInt(kClaimedKey, 1) != 0;
  CheckLoginStatus();
}

void DailyLoginManager::CheckLoginStatus() {
  const DateTime now = PlayedDays::Now();
  const std::optional<DateTime> last = DateTime::ParseDate(Prefs::GetString(kLastLoginKey));
  if (!last) {
    streak = 1;
    todayRewardClaimed = false;
  } else if (const int64_t days = now.DayNumber() - last->DayNumber(); days > 0) {
    // A gap starts the streak again.
    streak = days == 1 ? SaturatingAdd(streak, 1) : 1;
    todayRewardClaimed = false;
  } else if (days < 0) {
    // A login day later than today, from before the game kept its latest day, is still today.
    return Store();
  }
  Prefs::SetString(kLastLoginKey, now.ToText());
  Store();
}

void DailyLoginManager::FollowCalendar() {
  if (PlayedDays::IsBeforeToday(Prefs::GetString(kLastLoginKey))) CheckLoginStatus();
}

void DailyLoginManager::ClaimReward(int coin, int xp, int diamond) {
  FollowCalendar();
  if (todayRewardClaimed) return;
  // Marked first: the experience manager saves the store as it pays, and that save must not carry the reward
  // without the mark, or a restart would pay it again.
  todayRewardClaimed = true;
  Prefs::SetInt(kClaimedKey, 1);
  if (CoinManager::Instance) CoinManager::Instance->AddCoins(coin);
  if (PlayerXPManager::Instance) PlayerXPManager::Instance->AddXP(xp);
  if (PlayerXPManager::Instance) {
    PlayerXPManager::Instance->AddDiamonds(diamond);
  } else {
    const int held = Prefs::GetCount(PlayerXPManager::kDiamondsKey, 0, Prefs::kMostCount);
    Prefs::SetInt(PlayerXPManager::kDiamondsKey, SaturatingAdd(held, std::max(diamond, 0)));
  }
  Store();
  Log::Info(Format("[DailyLogin] 🎁 روز {0}: +{1} سکه، +{2} XP، +{3} الماس", streak, coin, xp, diamond));
  Achievements::Increment("daily_login_7", 1);
}

void DailyLoginManager::Store() const {
  Prefs::SetInt(kStreakKey, streak);
  Prefs::SetInt(kClaimedKey, todayRewardClaimed ? 1 : 0);
  Prefs::Save();
}

}  // namespace Tovra
