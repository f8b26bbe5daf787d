// The player's level, experience points and diamonds. While one exists, it alone writes their keys.
#pragma once

#include "platform/ui/slider.h"
#include "shell/level_up_popup.h"

namespace Tovra {

class PlayerXPManager : public Singleton<PlayerXPManager> {
 public:
  static constexpr const char* kLevelKey = "Player_Level";
  static constexpr const char* kXPKey = "Player_XP";
  static constexpr const char* kDiamondsKey = "Player_Diamonds";

  int currentLevel = 1;
  int currentXP = 0;
  int xpForNextLevel = 100;
  int baseXP = 250;
  float xpGrowthFactor = 1.3F;
  int baseXpPerEvent = 5;
  int xpPer100Coins = 5;
  int diamonds = 0;
  int diamondsPerLevel = 1;
  int coinsPerDiamond = 100;
  Ref<Label> levelText, xpText, diamondText;
  Ref<Slider> xpSlider;
  Ref<AudioSource> sfxSource;
  AudioClip xpGainClip, levelUpClip;
  Ref<LevelUpPopup> levelUpPopup;

  int GetXPFromPrice(int price) const;
  // The points needed to leave that level; at least 1.
  int CalculateXPForLevel(int level) const;
  void AddXP(int amount);
  void AddDiamonds(int amount);
  bool SpendDiamonds(int amount);
  bool ConvertDiamondsToCoins(int diamondAmount);
  void UpdateUI();

  void OnCreate() override;

 private:
  void LoadProgress();
  void SaveProgress();
  void CheckLevelUp();
  void AnnounceLevel(int oldLevel);
};

// Both do nothing in a scene without an experience manager.
void GiveXP(int amount);
void GiveXPForPurchase(int price);

}  // namespace Tovra
