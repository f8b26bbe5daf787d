/*
 * Fills a panel with one row for each achievement that passes the current filter. Opening the
 * panel and choosing a filter both end in BuildList, which throws the old rows away, reads unlock
 * state, progress and counters from AchievementManager, and hands them to the row's Setup. The
 * rows are a snapshot: they hold the values of the moment they were built.
 */
#include "services/achievement_ui.h"

#include "shell/achievement_manager.h"

namespace Tovra {

// Rewards of zero or less are left out, so 50 coins, 20 XP and no diamonds give two parts. The
// trim removes the spaces left after the last part.
std::string AchievementItemUI::RewardLine(const AchievementData& data) {
  std::string line;
  if (data.coinReward > 0) line += Format("💰 {0} سکه ", data.coinReward);
  if (data.xpReward > 0) line += Format("⭐ {0} XP  ", data.xpReward);
  if (data.diamondReward > 0) line += Format("💎 {0} الماس", data.diamondReward);
  return Trim(line);
}

void AchievementItemUI::Setup(const AchievementData& data, bool isDone, float progress, int currentCount) {
  if (icon && data.icon) icon->picture = data.icon;
  SetText(titleText, data.title);
  SetText(descText, data.description);
  SetText(rewardText, RewardLine(data));
  // The bar and its text show just for an unfinished counter, such as "250 / 1000".
  const bool counts = data.type == AchievementType::Counter && !isDone;
  SetActive(progressSlider, counts);
  SetActive(progressText, counts);
  SetValue(progressSlider, progress);
  SetText(progressText, Format("{0} / {1}", currentCount, data.targetCount));
  SetActive(doneOverlay, isDone);
  SetText(doneText, isDone ? "✅ تکمیل شده" : "");
}

void AchievementUI::OnStart() {
  SetActive(panel, false);
  if (closeButton) closeButton->onClick.Add(this, &AchievementUI::ClosePanel);
  const std::pair<Button*, FilterMode> filters[] = {
      {showAllButton, FilterMode::All}, {showDoneButton, FilterMode::Done}, {showPendingButton, FilterMode::Pending}};
  for (const auto& [button, mode] : filters) {
    // The mode is captured by value because the loop variable is gone when the click comes.
    if (button) button->onClick.Add(this, [this, mode] { SetFilter(mode); });
  }
}

void AchievementUI::OpenPanel() {
  SetActive(panel, true);
  BuildList();
}

void AchievementUI::SetFilter(FilterMode mode) {
  currentFilter = mode;
  BuildList();
}

void AchievementUI::BuildList() {
  const AchievementManager* registry = AchievementManager::Instance;
  // Without a manager the rows already on screen stay as they are.
  if (!registry) return;
  if (contentParent) contentParent->DestroyChildren();
  // These refs point at the rows just destroyed, so both are emptied together.
  spawnedItems.clear();
  for (const AchievementData& data : registry->achievements) {
    const bool isDone = registry->IsUnlocked(data.id);
    if ((currentFilter == FilterMode::Pending && isDone) || (currentFilter == FilterMode::Done && !isDone)) continue;
    if (!achievementItemTemplate || !contentParent) continue;
    Object& row = Instantiate(achievementItemTemplate, contentParent);
    AchievementItemUI* item = row.Get<AchievementItemUI>();
    if (!item) continue;
    item->Setup(data, isDone, registry->GetProgress(data.id), registry->GetCounter(data.id));
    spawnedItems.emplace_back(item);
  }
}

}  // namespace Tovra
