/*
 * Turns game events into unlocked achievements, pays their rewards and queues their notices. The
 * event methods go through UnlockAchievement or IncrementCounter, which turn away finished ids and
 * end in Complete; that stores the done flag, pays, and starts ShowNotices unless it is already
 * running. Done flags and counters are stored under the achievement's id, while the drift run and
 * the customization count have keys of their own, which OnStart reads back.
 */
#include "shell/achievement_manager.h"

#include "platform/ui/modal.h"
#include "shell/coin_manager.h"
#include "shell/player_xp_manager.h"

namespace Tovra {
namespace {

constexpr float kGapBetweenNotices = 0.3F;
constexpr int kRunLength = 10;  // drifts in a row, or items on one car

std::string DoneKey(const std::string& id) { return "Ach_Done_" + id; }
std::string CountKey(const std::string& id) { return "Ach_Count_" + id; }

}  // namespace

void AchievementManager::OnStart() {
  SetActive(notificationPanel, isShowingNotification);
  if (achievements.empty()) achievements = DefaultAchievements();
  consecutiveDriftCount = Prefs::GetInt(kConsecutiveDriftKey);
  totalCustomizeCount = Prefs::GetInt(kCustomizeCountKey);
}

const AchievementData* AchievementManager::GetAchievement(const std::string& id) const {
  const auto found = std::ranges::find(achievements, id, &AchievementData::id);
  return found == achievements.end() ? nullptr : &*found;
}

bool AchievementManager::IsUnlocked(const std::string& id) const { return Prefs::GetFlag(DoneKey(id)); }
int AchievementManager::GetCounter(const std::string& id) const { return Prefs::GetInt(CountKey(id)); }

float AchievementManager::GetProgress(const std::string& id) const {
  const AchievementData* data = GetAchievement(id);
  if (!data || data->type != AchievementType::Counter) return 0;
  // The divisor is at least 1, so a target of 0 cannot divide by zero. A count of 250 out of 1000
  // gives 0.25, and a count past the target stays at 1.
  return Clamp01(float(GetCounter(id)) / float(std::max(data->targetCount, 1)));
}

void AchievementManager::UnlockAchievement(const std::string& id) {
  const AchievementData* data = GetAchievement(id);
  if (!data || IsUnlocked(id)) return;
  Complete(*data);
  Log::Info("🏅 Achievement آنلاک شد: " + data->title);
}

void AchievementManager::IncrementCounter(const std::string& id, int amount) {
  const AchievementData* data = GetAchievement(id);
  if (!data || data->type != AchievementType::Counter || IsUnlocked(id)) return;
  // Stored before the target is checked, so that a count still short of it is kept too.
  const int count = Prefs::AddInt(CountKey(id), amount);
  Prefs::Save();
  if (count < data->targetCount) return;
  Complete(*data);
  Log::Info("🏅 Achievement کامل شد: " + data->title);
}

void AchievementManager::Complete(const AchievementData& data) {
  // The flag goes in before the rewards, because IsUnlocked reads it to refuse a second payment.
  Prefs::SetFlag(DoneKey(data.id), true);
  Prefs::Save();
  if (data.coinReward > 0 && CoinManager::Instance) CoinManager::Instance->AddCoins(data.coinReward);
  GiveXP(data.xpReward);
  if (PlayerXPManager::Instance) PlayerXPManager::Instance->AddDiamonds(data.diamondReward);
  // Queued as a copy, so a waiting notice does not depend on the achievements list staying as it
  // is.
  notificationQueue.push_back(data);
  if (!isShowingNotification) Start(ShowNotices());
}

Routine AchievementManager::ShowNotices() {
  // While this is true, Complete only appends to the queue, and the loop below picks the new entry
  // up after the current notice.
  isShowingNotification = true;
  while (!notificationQueue.empty()) {
    SetText(notificationTitle, "🏅 " + notificationQueue.front().title);
    SetText(notificationDesc, notificationQueue.front().description);
    notificationQueue.pop_front();
    // A notice never covers a dialog: it waits behind one, and its time runs only while it is seen.
    co_await ShowWhileNoModal(notificationPanel, notificationDuration);
    SetActive(notificationPanel, false);
    co_await Seconds(kGapBetweenNotices);
  }
  isShowingNotification = false;
}

void AchievementManager::OnDriftPerformed() {
  UnlockAchievement("first_drift");
  IncrementCounter("drift_1000", 1);
  consecutiveDriftCount = SaturatingAdd(consecutiveDriftCount, 1);
  Prefs::SetInt(kConsecutiveDriftKey, consecutiveDriftCount);
  // The exchange tries the unlock once per run: the tenth drift in a row tries it, the eleventh
  // does not, and OnDriftStopped arms it again. The marker is not stored, so after a restart in a
  // long run it is tried once more, which the done flag absorbs.
  if (consecutiveDriftCount >= kRunLength && !std::exchange(consecutiveDone, true))
    UnlockAchievement("drift_10_consecutive");
}

void AchievementManager::OnDriftStopped() {
  consecutiveDriftCount = 0;
  consecutiveDone = false;
  Prefs::SetInt(kConsecutiveDriftKey, 0);
}

void AchievementManager::OnSpeedUpdated(float speedKmh) {
  // May be reached on many updates in a row; after the first, the done flag turns the rest away.
  if (speedKmh >= 180) UnlockAchievement("speed_180");
}

void AchievementManager::OnCarPurchased() {
  UnlockAchievement("first_car_buy");
  IncrementCounter("buy_5_cars", 1);
}

void AchievementManager::OnCustomizeItemApplied() {
  UnlockAchievement("customize_car");
  totalCustomizeCount = SaturatingAdd(totalCustomizeCount, 1);
  Prefs::SetInt(kCustomizeCountKey, totalCustomizeCount);
  if (totalCustomizeCount >= kRunLength) UnlockAchievement("customize_10_items");
}

// The count belongs to one car. The stored value is cleared as well, or the next OnStart would
// bring the old car's count back.
void AchievementManager::OnCarChanged() {
  totalCustomizeCount = 0;
  Prefs::SetInt(kCustomizeCountKey, 0);
}

void Achievements::Unlock(const std::string& id) {
  if (AchievementManager::Instance) AchievementManager::Instance->UnlockAchievement(id);
}

void Achievements::Increment(const std::string& id, int amount) {
  if (AchievementManager::Instance) AchievementManager::Instance->IncrementCounter(id, amount);
}

}  // namespace Tovra
