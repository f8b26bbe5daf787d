// The green-coin wallet and its panel: earned from rewarded ads, play time and diamonds, kept in step with the game
// server through a stored queue, and paid out on a withdrawal request.
#pragma once

#include "platform/ui/ui.h"
#include "services/ad_zones.h"
#include "services/rewarded_ad_placement.h"

namespace Tovra {

class GreenCoinManager : public Singleton<GreenCoinManager> {
 public:
  static constexpr const char* PREF_TOTAL = "GC_Total";
  static constexpr const char* PREF_TD_COUNT = "GC_TodayCount";
  static constexpr const char* PREF_TD_COINS = "GC_TodayCoins";
  static constexpr const char* PREF_DATE = "GC_Date";
  static constexpr const char* PREF_PLAYTIME = "GC_PlaytimeAccum";
  static constexpr const char* PREF_QUEUE = "GC_OfflineQueue";
  static constexpr const char* PREF_PENDING_WITHDRAW = "GC_PendingWithdraw";
  // The push on its way: its id and coins, kept until the server accepts it, so that a push whose reply was lost is
  // sent again as the same push.
  static constexpr const char* PREF_PUSH_ID = "GC_PushId";
  static constexpr const char* PREF_PUSH_COINS = "GC_PushCoins";
  // A withdrawal whose reply was lost: its id and amount, sent again at the next contact to find out how it went.
  static constexpr const char* PREF_WITHDRAW_ID = "GC_WithdrawId";
  static constexpr const char* PREF_WITHDRAW_AMOUNT = "GC_WithdrawAmount";

  struct ServerCoinsResponse {
    bool success = false;
    int coins = 0;
  };

  std::string submitURL, fetchURL;
  std::string rewardedZoneId = AdZones::kSharedRewarded;
  std::string interstitialZoneId = AdZones::kInterstitial;
  int coinsForWatch = 5;
  int coinsForClick = 8;
  int maxAdsPerDay = 20;
  int withdrawMin = 10000;
  int diamondRate = 10;
  int diamondCoins = 8;
  int playtimeCoins = 20;
  float playtimeHours = 1;

  Ref<Object> mainPanel;
  Ref<Label> greenCoinsText, todayAdsText, todayCoinsText, adsRemainingText, progressText;
  Ref<Slider> progressBar;
  Ref<Button> watchAdButton, diamondConvertButton, withdrawButton, closeButton;
  Ref<Object> successWatchPanel;
  Ref<Label> successWatchText;
  Ref<Button> successWatchClose;
  Ref<Object> successClickPanel;
  Ref<Label> successClickText;
  Ref<Button> successClickClose;
  Ref<Object> noClickPanel;
  Ref<Label> noClickText;
  Ref<Button> noClickRetry, noClickClose;
  Ref<Object> diamondPanel;
  Ref<Label> diamondInfoText, playerDiamondsText;
  Ref<Button> diamondConfirm, diamondCancel;
  Ref<Object> withdrawPanel;
  Ref<Label> withdrawText;
  Ref<Button> withdrawConfirm, withdrawCancel;
  // Says that a withdrawal did not go through, and why.
  Ref<Object> withdrawFailedPanel;
  Ref<Label> withdrawFailedText;
  Ref<Button> withdrawFailedClose;
  Ref<Object> noInternetPanel;
  Ref<Button> noInternetCloseButton;
  Ref<Button> testWatchButton, testClickButton;

  RewardedAdPlacement rewarded{*this};
  std::string& rewardedAdId = rewarded.adId;
  bool& rewardedReady = rewarded.ready;
  bool& requestingRewarded = rewarded.requesting;
  bool& waitingForGreenCoinReward = rewarded.waitingForReward;
  bool& rewardGrantedThisAd = rewarded.earned;
  bool userClickedAd = false;
  std::string interstitialAdId;
  bool requestingInterstitial = false;
  bool isSyncing = false;
  float playtimeAccum = 0;  // seconds

  GreenCoinManager();

  static int GetTotalCoins();
  static int GetTodayCount();
  static int GetTodayCoins();
  static int GetQueued();
  void AddCoins(int amount, const std::string& source);

  void ShowPanel();
  void HidePanel();
  void RefreshUI();
  void UpdateGreenCoinDisplays();

  void OnWatchAdClick();
  void OnDiamondConvertClick();
  void OnDiamondConfirm();
  void ShowInterstitial();
  void SetupTapsell();
  void SimulateAd(bool clicked);

  void EnqueueOffline(int amount);
  Routine TrySyncQueue();
  Routine FetchFromServer();
  void OnWithdrawClick();
  void OnWithdrawConfirm();
  Routine SendWithdrawToServer(int amount);
  // The amount of a withdrawal whose outcome is not known yet, or 0.
  static int PendingWithdrawal();

  void OnCreate() override { ClaimInstance(); }
  void OnStart() override;
  void OnFrame() override;
  void OnPause(bool paused) override;
  void OnQuit() override;

 private:
  void ResetDayIfNeeded();
  void BindButtons();
  void RequestInterstitial();
  void PayForAd();
  void OpenSuccessPanel(int amount, bool clicked);
  Routine ProbeServer();
  Routine PushQueue();
  Routine CatchUpWithServer();
  Routine ReadServerCoins(std::optional<int>* coins);
  void ShowServerBalance(int total);
  void ShowWithdrawFailed(const std::string& reason);
  Routine SettlePendingWithdrawal();
  Routine Withdraw(int amount, bool sayWhenUnknown);
  bool isWithdrawing = false;
};

// Shows the green-coin balance on a label of its own, wherever it is placed.
class GreenCoinDisplay : public Component {
 public:
  Ref<Label> displayText;
  std::string prefix = "🟢 ";

  void UpdateDisplay();
  void OnStart() override;

 private:
  Routine KeepUpdating();
};

}  // namespace Tovra
