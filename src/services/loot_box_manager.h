// The loot box: a chest opened for coins, for diamonds or once a day after the loot box's own rewarded ad.
// Each opening plays the chest, rolls one reward from a weighted table, pays it and shows it.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/ui/ui.h"
#include "services/ad_zones.h"
#include "services/chest_animator.h"
#include "services/rewarded_ad_placement.h"

namespace Tovra {

enum class LootRewardType { Coins = 0, Diamonds = 1, XP = 2, CosmeticItem = 3 };

struct LootReward {
  std::string label;
  LootRewardType type = LootRewardType::Coins;
  int amount = 0;  // coins, diamonds, points, or the cosmetic item's number
  Picture icon;
  float chance = 0;  // a weight
};

class LootBoxManager : public Singleton<LootBoxManager> {
 public:
  enum class OpenMethod { Coins = 0, Diamonds = 1, FreeAd = 2 };

  static constexpr const char* kAdDateKey = "LootBox_AdDate";
  static constexpr const char* kAdTodayKey = "LootBox_AdToday";
  // Openings paid for whose prize has not been paid yet.
  static constexpr const char* kUnopenedKey = "LootBox_Unopened";
  static constexpr float kAdWaitSeconds = 10;

  std::string rewardedZoneId = AdZones::kLootBoxRewarded;
  std::vector<LootReward> rewards;
  int coinPrice = 700;
  int diamondPrice = 5;
  int freeOpensPerDay = 1;
  Ref<Object> lootBoxPanel;
  Ref<Button> openWithCoinsButton, openWithDiamondsButton, openFreeAdButton;
  Ref<Label> coinPriceText, diamondPriceText, freeAdText, playerCoinsText, playerDiamondsText;
  Ref<Object> resultPanel;
  Ref<Image> resultIcon;
  Ref<Label> resultLabel, resultAmountText;
  Ref<Button> resultCloseButton;
  Ref<ChestAnimator> chestAnimator;
  std::string openAnimTrigger = "Open";
  float animWaitSeconds = 1.5F;
  Ref<Object> notEnoughCoinsPanel, notEnoughDiamondsPanel, noAdAvailablePanel;
  Ref<Object> adNotificationBadge;
  Ref<AudioSource> audioSource;
  AudioClip openSound;

  LootBoxManager();

  // The free opening's own placement, and its state under the names the rest of the box reads.
  RewardedAdPlacement rewarded{*this};
  std::string& rewardedAdId = rewarded.adId;
  bool& requestingRewarded = rewarded.requesting;
  bool& adReady = rewarded.ready;
  bool& waitingForLootBoxReward = rewarded.waitingForReward;
  bool& rewardEarnedThisAd = rewarded.earned;
  bool isOpening = false;

  void ShowPanel();
  void HidePanel() { SetActive(lootBoxPanel, false); }
  void CloseResult() { SetActive(resultPanel, false); }
  void TryOpen(OpenMethod method);
  void RefreshUI();
  int GetAdsUsedToday() const;
  static int GetUnopened();

  static std::vector<LootReward> DefaultRewards();
  // The row that a roll of `r`, from 0 to the sum of the weights, lands on.
  static size_t RowAt(const std::vector<LootReward>& table, float r);

  void OnCreate() override { ClaimInstance(); }
  void OnStart() override;
  void OnDestroy() override;

 private:
  void SetupDefaultRewards() { rewards = DefaultRewards(); }
  static void OweOpening();
  // Requests the first ad.
  void SetupTapsell();
  void ResetAdCountIfNeeded() const;
  void RefreshNotificationBadge() const;
  bool IsAdReady() const { return adReady && !rewardedAdId.empty(); }
  void RequestAd();
  void ShowAd(const std::string& line);
  Routine WaitForAd();
  Routine OpenSequence();
  const LootReward& RollReward();
  void GiveReward(const LootReward& reward) const;
  void ShowResult(const LootReward& reward) const;

  RoutineHandle adWait;
};

}  // namespace Tovra
