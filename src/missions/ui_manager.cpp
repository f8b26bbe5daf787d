/*
 * Rebuilds the mission rows from nothing on each refresh: the old ones are destroyed, then one is
 * made for each active mission and filled by MissionUI::Setup. The coin label is updated even when
 * there is no list to fill.
 */
#include "missions/ui_manager.h"

#include "missions/mission_manager.h"
#include "shell/coin_manager.h"

namespace Tovra {

namespace {
// A stored description is shown cut to what its row can hold.
constexpr size_t kMostShownLetters = 120;

std::string Shown(const std::string& description) {
  const std::u32string letters = DecodeUtf8(description);
  if (letters.size() <= kMostShownLetters) return description;
  // Cut by code points, not bytes, so that no multi-byte letter is split. 119 letters and the
  // ellipsis make up the 120.
  return EncodeUtf8(std::u32string_view(letters).substr(0, kMostShownLetters - 1)) + "…";
}
}  // namespace

void MissionUI::Setup(const Mission& mission) {
  SetText(descriptionText, Shown(mission.description));
  // A target of zero shows an empty bar instead of dividing by zero.
  SetValue(progressBar, mission.target != 0 ? float(mission.progress) / float(mission.target) : 0);
  SetText(rewardText, Format("{0}", mission.reward));
  SetActive(completeIcon, mission.isCompleted);
}

void UIManager::RefreshMissionUI() {
  if (missionParent) {
    missionParent->object->DestroyChildren();
    if (MissionManager::Instance && missionRowTemplate) {
      for (const Mission& mission : MissionManager::Instance->activeMissions) {
        Object& row = Instantiate(missionRowTemplate, missionParent->object);
        if (auto* ui = row.Get<MissionUI>()) ui->Setup(mission);
      }
    }
  }
  SetText(coinText,
          Format("{0}", CoinManager::Instance ? CoinManager::Instance->GetCoins() : CurrencyManager::Coins()));
}

void UIManager::ShowPopup(const std::string& message) { Log::Info(message); }

}  // namespace Tovra
