/*
 * Turns experience points into levels and levels into diamonds, and keeps the results in Prefs.
 * Points come in through GiveXP or GiveXPForPurchase, which pass them to the live instance; AddXP
 * adds them, CheckLevelUp spends them level by level, and SaveProgress stores the outcome and
 * redraws the labels. currentXP counts only the points left since the last level was reached, not
 * a lifetime sum. xpForNextLevel is worked out from currentLevel and is not stored, so code that
 * changes the level must recompute it.
 */
#include "shell/player_xp_manager.h"

#include "missions/ui_manager.h"
#include "shell/achievement_manager.h"
#include "shell/coin_manager.h"

namespace Tovra {
namespace {
// Settings that keep the requirement tiny must not hang the game; the rest is levelled with the next points.
constexpr int kMostLevelsAtOnce = 1000;
}  // namespace

void PlayerXPManager::OnCreate() {
  if (!ClaimInstance()) return;
  LoadProgress();
  UpdateUI();
}

int PlayerXPManager::GetXPFromPrice(int price) const {
  // The division drops the remainder: with the default settings a price of 250 counts as 2
  // hundreds and gives 5 + 5 * 2 = 15 points, and a price of 99 still gives 5. A positive price
  // yields at least 1 point whatever the settings.
  return price <= 0 ? 0 : std::max(1, SaturatingAdd(baseXpPerEvent, SaturatingMultiply(xpPer100Coins, price / 100)));
}

int PlayerXPManager::CalculateXPForLevel(int level) const {
  // Level 1 costs baseXP itself, 250 by default, and level 2 costs 1.3 * 250 = 325. The floor of 1
  // matters to CheckLevelUp, which would otherwise gain levels without spending points.
  return std::max(1, level < 2 ? baseXP : RoundToInt(std::pow(xpGrowthFactor, float(level - 1)) * float(baseXP)));
}

void PlayerXPManager::AddXP(int amount) {
  if (amount <= 0) return;
  currentXP = SaturatingAdd(currentXP, amount);
  Log::Info(Format("🟣 XP دریافت شد: +{0} | مجموع XP = {1}", amount, currentXP));
  PlayOnce(sfxSource, xpGainClip);
  CheckLevelUp();
  SaveProgress();
}

void PlayerXPManager::CheckLevelUp() {
  // One large award can cross several levels. With the default settings, 600 points at level 1
  // leave 350 after the first pass and 25 after the second, so the player ends at level 3 with 25
  // points. When the cap ends the loop, the unspent points stay in currentXP.
  for (int gained = 0; currentXP >= xpForNextLevel && gained < kMostLevelsAtOnce; ++gained) {
    const int oldLevel = std::exchange(currentLevel, SaturatingAdd(currentLevel, 1));
    // The old requirement has to be subtracted before the next line replaces it with that of the
    // new level.
    currentXP -= xpForNextLevel;
    xpForNextLevel = CalculateXPForLevel(currentLevel);
    diamonds = SaturatingAdd(diamonds, std::max(diamondsPerLevel, 0));
    AnnounceLevel(oldLevel);
  }
}

void PlayerXPManager::AnnounceLevel(int oldLevel) {
  Log::Info(Format("⭐ لول\u200cآپ! از {0} به {1} | +{2} الماس", oldLevel, currentLevel, diamondsPerLevel));
  // Comparing with >= lets a player who is already past the mark get the achievement at the next
  // level-up.
  if (currentLevel >= 10) Achievements::Unlock("level_10");
  if (currentLevel >= 20) Achievements::Unlock("level_20");
  PlayOnce(sfxSource, levelUpClip);
  if (levelUpPopup) levelUpPopup->ShowLevelUp(oldLevel, currentLevel);
  if (UIManager::Instance)
    UIManager::Instance->ShowPopup(Format("Level Up! لول {0} 🎉 +{1} الماس", currentLevel, diamondsPerLevel));
}

void PlayerXPManager::AddDiamonds(int amount) {
  if (amount <= 0) return;
  diamonds = SaturatingAdd(diamonds, amount);
  SaveProgress();
}

bool PlayerXPManager::SpendDiamonds(int amount) {
  // Refusing zero and negative amounts matters here, since subtracting a negative one would add
  // diamonds.
  if (amount <= 0 || amount > diamonds) return false;
  diamonds -= amount;
  SaveProgress();
  return true;
}

bool PlayerXPManager::ConvertDiamondsToCoins(int diamondAmount) {
  if (diamondAmount <= 0 || diamondAmount > diamonds) {
    Log::Warning(diamondAmount <= 0 ? "ConvertDiamondsToCoins: مقدار باید بزرگتر از 0 باشد."
                                    : "ConvertDiamondsToCoins: الماس کافی نیست.");
    return false;
  }
  const int coins = SaturatingMultiply(diamondAmount, coinsPerDiamond);
  diamonds -= diamondAmount;
  PayCoins(coins);
  Log::Info(Format("💎 تبدیل الماس: {0} → {1} سکه", diamondAmount, coins));
  SaveProgress();
  return true;
}

void PlayerXPManager::UpdateUI() {
  SetText(levelText, Format("{0}", currentLevel));
  SetText(xpText, Format("{0} / {1} XP", currentXP, xpForNextLevel));
  SetText(diamondText, Format("{0}", diamonds));
  if (xpSlider) xpSlider->Range(0, float(xpForNextLevel)).SetValue(float(currentXP));
}

void PlayerXPManager::LoadProgress() {
  currentLevel = Prefs::GetCount(kLevelKey, 1, Prefs::kMostCount, 1);
  currentXP = Prefs::GetCount(kXPKey, 0, Prefs::kMostCount);
  diamonds = Prefs::GetCount(kDiamondsKey, 0, Prefs::kMostCount);
  // Must follow the reading of the level, from which the requirement is derived.
  xpForNextLevel = CalculateXPForLevel(currentLevel);
}

void PlayerXPManager::SaveProgress() {
  Prefs::SetInt(kLevelKey, currentLevel);
  Prefs::SetInt(kXPKey, currentXP);
  Prefs::SetInt(kDiamondsKey, diamonds);
  Prefs::Save();
  // Redrawing here spares the methods that change a count and save it a call of their own.
  UpdateUI();
}

void GiveXP(int amount) {
  if (PlayerXPManager::Instance) PlayerXPManager::Instance->AddXP(amount);
}

void GiveXPForPurchase(int price) {
  // A price of zero or less becomes 0 points, which AddXP ignores.
  if (PlayerXPManager::Instance) GiveXP(PlayerXPManager::Instance->GetXPFromPrice(price));
}

}  // namespace Tovra
