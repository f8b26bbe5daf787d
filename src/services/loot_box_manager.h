// The loot box: a chest opened for coins, for diamonds or once a day after the loot box's own rewarded ad.
// Each opening plays the chest, rolls one reward from a weighted table, pays it and shows it.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/ui/ui.h"
#include "services/chest_animator.h"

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
  static constexpr float kAdWaitSeconds = 10, kSettleSeconds = 0.5F;

  std::string rewardedZoneId = "6a4f1c83e29b07d5c1f38e60";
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

  // The ad service: a request for the zone is answered through OnAdLoaded or OnAdRequestFailed, and a show
  // through the On...Ad notices below. Unset, no ad ever comes.
  std::function<void(const std::string& zoneId)> requestAd;
  std::function<void(const std::string& adId)> showAd;

  // The placement's state.
  std::string rewardedAdId;
  bool requestingRewarded = false;
  bool adReady = false;
  bool waitingForLootBoxReward = false;
  bool rewardEarnedThisAd = false;
  bool isOpening = false;

  void ShowPanel();
  void HidePanel() { SetActive(lootBoxPanel, false); }
  void CloseResult() { SetActive(resultPanel, false); }
  void TryOpen(OpenMethod method);
  void RefreshUI();
  int GetAdsUsedToday() const;

  // The ad service's notices.
  void OnAdLoaded(const std::string& adId);
  void OnAdRequestFailed(const std::string& error);
  void OnAdImpression() const;
  void OnAdClicked() const;
  void OnAdRewarded();
  // `state` is "Completed", "Skipped" or "Unknown".
  void OnAdClosed(const std::string& state);
  void OnAdShowFailed(const std::string& message);

  static std::vector<LootReward> DefaultRewards();
  // The row that a roll of `r`, from 0 to the sum of the weights, lands on.
  static size_t RowAt(const std::vector<LootReward>& table, float r);

  void OnCreate() override { ClaimInstance(); }
  void OnStart() override;
  void OnDestroy() override;

 private:
  void SetupDefaultRewards() { rewards = DefaultRewards(); }
  // Requests the first ad.
  void SetupTapsell();
  void ResetAdCountIfNeeded() const;
  void RefreshNotificationBadge() const;
  bool IsAdReady() const { return adReady && !rewardedAdId.empty(); }
  void RequestAd();
  void ShowAd(const std::string& line);
  void EndShow();
  Routine WaitForAd();
  Routine Settle(std::string state);
  Routine OpenSequence();
  const LootReward& RollReward();
  void GiveReward(const LootReward& reward) const;
  void ShowResult(const LootReward& reward) const;

  RoutineHandle adWait;
};

}  // namespace Tovra
