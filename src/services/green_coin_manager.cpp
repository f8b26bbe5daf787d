/*
 * Keeps the green coin wallet: coins come from rewarded ads, play time and exchanged diamonds, and
 * each of these goes through AddCoins. That method stores the balance and the day's total, queues
 * the amount for the server, starts a sync and redraws the labels. The prefs hold the balance and
 * the daily counters, so the panel and the separate balance displays read the same values. The
 * daily ad limit depends on ResetDayIfNeeded running before the counters are used.
 */
#include "services/green_coin_manager.h"

#include "platform/storage/played_days.h"
#include "platform/storage/prefs.h"
#include "services/game_server.h"
#include "shell/player_xp_manager.h"

namespace Tovra {
namespace {

constexpr Color kDoneColor{1, 0, 0, 1};
constexpr float kPanelProbeSeconds = 4;

void Hide(Object* panel) { SetActive(panel, false); }

void Bind(Button* button, const Tracked* owner, std::function<void()> action) {
  if (button) button->onClick.Add(owner, std::move(action));
}

}  // namespace

// Sets up the rewarded ad's log lines and hooks. The hooks carry one ad through its course:
// prepare clears the click flag and hides the panel, clicked sets the flag, and earned pays by it.
// An ad that is not finished or fails to show clears the flag and brings the panel back, so a
// click never counts towards a later ad.
GreenCoinManager::GreenCoinManager()
    : submitURL(GameServer::Url(GameServer::kSubmitGreenCoins)), fetchURL(GameServer::Url(GameServer::kGetGreenCoins)) {
  rewarded.zoneId = rewardedZoneId;
  rewarded.lines = {.ready = "[GreenCoin] ✅ Rewarded تپسل آماده شد",
                    .requestFailed = "[GreenCoin] ⚠️ خطای درخواست Rewarded تپسل: ",
                    .impression = "[GreenCoin] Rewarded impression",
                    .clicked = "[GreenCoin] Rewarded clicked",
                    .rewarded = "[GreenCoin] ✅ OnRewarded دریافت شد",
                    .closed = "[GreenCoin] Rewarded closed: ",
                    .showFailed = "[GreenCoin] Rewarded show failed: "};
  rewarded.hooks = {.refresh = [this] { RefreshUI(); },
                    .prepare =
                        [this] {
                          userClickedAd = false;
                          Hide(mainPanel);
                          RefreshUI();
                        },
                    .earned = [this] { PayForAd(); },
                    .notEarned =
                        [this] {
                          userClickedAd = false;
                          ShowPanel();
                          SetActive(noClickPanel, true);
                          SetText(noClickText, "تبلیغ را تا پایان ببین تا جایزه دریافت کنی.");
                        },
                    .failed =
                        [this] {
                          userClickedAd = false;
                          ShowPanel();
                        },
                    .clicked = [this] { userClickedAd = true; },
                    .requestDone = {}};
}

// Static and read from the prefs on each call, so GreenCoinDisplay can show the balance without
// holding a manager.
int GreenCoinManager::GetTotalCoins() { return Prefs::GetCount(PREF_TOTAL, 0, Prefs::kMostCount); }
int GreenCoinManager::GetTodayCount() { return Prefs::GetCount(PREF_TD_COUNT, 0, Prefs::kMostCount); }
int GreenCoinManager::GetTodayCoins() { return Prefs::GetCount(PREF_TD_COINS, 0, Prefs::kMostCount); }
// What was earned and not yet pushed is part of the balance shown; more than that is a damaged queue.
int GreenCoinManager::GetQueued() { return Prefs::GetCount(PREF_QUEUE, 0, GetTotalCoins()); }

void GreenCoinManager::OnStart() {
  // Taken again here because the zone id may have been set on the component after the constructor
  // copied it.
  rewarded.zoneId = rewardedZoneId;
  ResetDayIfNeeded();
  // Each frame leaves less than one period behind, so more than that is a damaged value; read as it stands, one too
  // large to lower by a period would pay in every frame.
  playtimeAccum = Prefs::GetAmount(PREF_PLAYTIME, 0, std::max(playtimeHours * 3600, 0.F));
  // The panels are hidden before the downloads start, so that a result arriving later can open one
  // without it being closed again here.
  for (Object* panel : {mainPanel.Get(), successWatchPanel.Get(), successClickPanel.Get(), noClickPanel.Get(),
                        diamondPanel.Get(), withdrawPanel.Get(), withdrawFailedPanel.Get(), noInternetPanel.Get()}) {
    Hide(panel);
  }
  BindButtons();
  rewarded.Request();
  RequestInterstitial();
  Start(TrySyncQueue());
  Start(FetchFromServer());
  Start(SettlePendingWithdrawal());
}

void GreenCoinManager::BindButtons() {
  Bind(watchAdButton, this, [this] { OnWatchAdClick(); });
  Bind(diamondConvertButton, this, [this] { OnDiamondConvertClick(); });
  Bind(withdrawButton, this, [this] { OnWithdrawClick(); });
  Bind(closeButton, this, [this] { HidePanel(); });
  Bind(successWatchClose, this, [this] { Hide(successWatchPanel); });
  Bind(successClickClose, this, [this] { Hide(successClickPanel); });
  // The retry takes the same path as the main watch button, so the daily limit and the ad's
  // readiness are checked again.
  Bind(noClickRetry, this, [this] {
    Hide(noClickPanel);
    OnWatchAdClick();
  });
  Bind(noClickClose, this, [this] { Hide(noClickPanel); });
  Bind(diamondConfirm, this, [this] { OnDiamondConfirm(); });
  Bind(diamondCancel, this, [this] { Hide(diamondPanel); });
  Bind(withdrawConfirm, this, [this] { OnWithdrawConfirm(); });
  Bind(withdrawCancel, this, [this] { Hide(withdrawPanel); });
  Bind(withdrawFailedClose, this, [this] { Hide(withdrawFailedPanel); });
  Bind(noInternetCloseButton, this, [this] { Hide(noInternetPanel); });
  SetActive(testWatchButton, false);
  SetActive(testClickButton, false);
}

// Starts the day's counters again when the stored date lies before today. The total balance is not
// touched, and the new date is saved together with the zeroed counters, so a restart does not
// clear them a second time that day.
void GreenCoinManager::ResetDayIfNeeded() {
  if (!PlayedDays::IsBeforeToday(Prefs::GetString(PREF_DATE))) return;
  Prefs::SetString(PREF_DATE, PlayedDays::Today());
  Prefs::SetInt(PREF_TD_COUNT, 0);
  Prefs::SetInt(PREF_TD_COINS, 0);
  Prefs::Save();
}

// Amounts of zero or less are ignored, and the source serves only the log. Sums saturate, so a
// very large balance stops at its limit instead of overflowing.
void GreenCoinManager::AddCoins(int amount, const std::string& source) {
  if (amount <= 0) return;
  const int total = SaturatingAdd(GetTotalCoins(), amount);
  Prefs::SetInt(PREF_TOTAL, total);
  Prefs::SetInt(PREF_TD_COINS, SaturatingAdd(GetTodayCoins(), amount));
  Prefs::Save();
  Log::Info(Format("[GreenCoin] +{0} ({1}) | کل: {2}", amount, source, total));
  // Queued only after the total is stored: GetQueued caps the queue at the total, so a queue
  // raised first could read as larger than the balance. The sync then starts with this amount
  // already in the queue.
  EnqueueOffline(amount);
  Start(TrySyncQueue());
  RefreshUI();
  UpdateGreenCoinDisplays();
}

void GreenCoinManager::OnFrame() {
  playtimeAccum += Time::Delta();
  const float hour = playtimeHours * 3600;
  // A period of zero or less turns the play-time reward off; without this test it would pay in
  // every frame.
  if (hour > 0 && playtimeAccum >= hour) {
    // Subtracting the period rather than setting zero keeps the excess: with a period of 3600
    // seconds, 3600.5 leaves 0.5 for the next one.
    playtimeAccum -= hour;
    AddCoins(playtimeCoins, "زمان بازی");
    Log::Info(Format("[GreenCoin] ⏱ 1 ساعت بازی = +{0} سکه سبز", playtimeCoins));
  }
  // Stored in each frame without a save of its own; any later Prefs::Save takes it along, and
  // OnQuit makes a last one.
  Prefs::SetFloat(PREF_PLAYTIME, playtimeAccum);
}

void GreenCoinManager::OnPause(bool paused) {
  // Going into the background may be the last chance to run for a while, so the queue is offered
  // to the server now.
  if (paused) Start(TrySyncQueue());
}

void GreenCoinManager::OnQuit() {
  Prefs::SetFloat(PREF_PLAYTIME, playtimeAccum);
  Prefs::Save();
}

// Redraws the whole panel from the stored counters and the experience manager, and decides which
// buttons can be pressed. It changes no balance, so it may be called at any time.
void GreenCoinManager::RefreshUI() {
  const int balance = GetTotalCoins(), today = GetTodayCount();
  const bool done = today >= maxAdsPerDay;
  SetText(greenCoinsText, Format("🟢 {0:N0}", balance));
  SetText(todayAdsText, Format("تبلیغ امروز: {0}", today));
  SetText(todayCoinsText, Format("امروز: +{0} 🟢", GetTodayCoins()));
  if (done) {
    SetText(adsRemainingText, "امروز تموم شد!", kDoneColor);
  } else {
    SetText(adsRemainingText, Format("باقی\u200cمانده: {0}", maxAdsPerDay - today), kWhite);
  }
  // The bar fills towards the withdrawal minimum and stops at full: with a minimum of 1000, a
  // balance of 250 gives 0.25 and 1500 gives 1. A minimum of zero or less shows a full bar, which
  // also avoids the division.
  SetValue(progressBar, withdrawMin > 0 ? std::clamp(float(balance) / float(withdrawMin), 0.F, 1.F) : 1.F);
  SetText(progressText, Format("{0:N0} / {1:N0} 🟢", balance, withdrawMin));

  SetInteractable(watchAdButton, !done && rewardedReady);
  if (watchAdButton) {
    // A used-up day takes precedence over a ready ad, in the label as in whether the button can be
    // pressed.
    SetText(watchAdButton->label, done ? "فردا برگرد!" : rewardedReady ? "📺 دیدن تبلیغ" : "دیدن تبلیغ");
  }
  const PlayerXPManager* experience = PlayerXPManager::Instance;
  SetInteractable(diamondConvertButton, experience && experience->diamonds >= diamondRate);
  if (diamondConvertButton) {
    SetText(diamondConvertButton->label, Format("💎 {0} الماس → {1} 🟢", diamondRate, diamondCoins));
  }
  SetInteractable(withdrawButton, balance >= withdrawMin);
  if (withdrawButton) {
    SetText(withdrawButton->label, balance < withdrawMin ? Format("تا {0:N0} 🟢", withdrawMin) : "💸 برداشت");
  }
}

void GreenCoinManager::UpdateGreenCoinDisplays() {
  SetText(greenCoinsText, Format("🟢 {0:N0}", GetTotalCoins()));
  // Updates the displays at once, rather than leaving them to their own half-second timer.
  for (GreenCoinDisplay* display : FindAll<GreenCoinDisplay>()) display->UpdateDisplay();
}

void GreenCoinManager::ShowPanel() {
  // The day is checked before the redraw, so a panel opened after midnight does not show
  // yesterday's counters.
  ResetDayIfNeeded();
  RefreshUI();
  SetActive(mainPanel, true);
  if (mainPanel) mainPanel->MoveToEnd();
  Start(ProbeServer());
}

void GreenCoinManager::HidePanel() { Hide(mainPanel); }

// Asks for the leaderboard only to learn whether the server answers; the body is not read. The
// timeout is short because the player is already looking at the panel, which opens without waiting
// for the result.
Routine GreenCoinManager::ProbeServer() {
  WebRequest probe = GameServer::Get(GameServer::Url(GameServer::kLeaderboard), kPanelProbeSeconds);
  co_await probe.Finished();
  if (probe->Succeeded()) {
    Hide(noInternetPanel);
    Log::Info("[GreenCoin] ✅ اینترنت وصله");
  } else {
    SetActive(noInternetPanel, true);
    Log::Info("[GreenCoin] ⚠️ اینترنت نیست — پنل NoInternet نشون داده شد");
  }
}

void GreenCoinManager::OnWatchAdClick() {
  ResetDayIfNeeded();
  if (GetTodayCount() < maxAdsPerDay) {
    // With an ad in hand it is shown at once. Otherwise one is requested and the player has to
    // press again, as nothing here shows it on arrival.
    if (rewardedReady && !rewardedAdId.empty()) return rewarded.Show();
    rewarded.Request();
  }
  RefreshUI();
}

// Pays for a finished ad, with the higher or lower of two set amounts chosen by whether it was
// clicked.
void GreenCoinManager::PayForAd() {
  const bool clicked = userClickedAd;
  const int amount = clicked ? coinsForClick : coinsForWatch;
  AddCoins(amount, clicked ? "تبلیغ تپسل + کلیک" : "تبلیغ تپسل");
  // Counted before the success panel opens, because opening it redraws the main panel, which then
  // shows the new count and the remaining ads.
  Prefs::SetInt(PREF_TD_COUNT, SaturatingAdd(GetTodayCount(), 1));
  Prefs::Save();
  OpenSuccessPanel(amount, clicked);
  Log::Info(Format("[GreenCoin] ✅ جایزه داده شد: +{0}", amount));
  userClickedAd = false;
}

void GreenCoinManager::OpenSuccessPanel(int amount, bool clicked) {
  // The main panel was hidden for the ad, so it is brought back and redrawn before the success
  // panel is switched on.
  ShowPanel();
  if (clicked) {
    SetText(successClickText, Format("+{0} 🟢\nعالیه! روی تبلیغ کلیک کردی 👆\nکل: {1:N0}",
                                     amount, GetTotalCoins()));
    SetActive(successClickPanel, true);
  } else {
    SetText(successWatchText,
            Format("+{0} 🟢\nتبلیغ کامل دیده شد\nکل: {1:N0}", amount, GetTotalCoins()));
    SetActive(successWatchPanel, true);
  }
}

// Pays and counts as a finished ad would, without showing one; the log marks the coins as a test.
void GreenCoinManager::SimulateAd(bool clicked) {
  const int amount = clicked ? coinsForClick : coinsForWatch;
  AddCoins(amount, clicked ? "تبلیغ+کلیک (تست)" : "تبلیغ (تست)");
  OpenSuccessPanel(amount, clicked);
  Prefs::SetInt(PREF_TD_COUNT, SaturatingAdd(GetTodayCount(), 1));
  Prefs::Save();
}

// Only shows the rate and the player's diamonds; nothing is spent until OnDiamondConfirm.
void GreenCoinManager::OnDiamondConvertClick() {
  if (!diamondPanel) return;
  SetText(diamondInfoText, Format("{0} الماس = {1} سکه سبز", diamondRate, diamondCoins));
  const PlayerXPManager* experience = PlayerXPManager::Instance;
  SetText(playerDiamondsText, Format("الماس شما: {0}", experience ? experience->diamonds : 0));
  SetActive(diamondPanel, true);
}

void GreenCoinManager::OnDiamondConfirm() {
  PlayerXPManager* experience = PlayerXPManager::Instance;
  if (!experience) return;
  // The diamonds must be spent before any coins are credited. When that fails the dialog stays
  // open and no coins are added.
  if (!experience->SpendDiamonds(diamondRate)) {
    Log::Info("[GreenCoin] الماس کافی نیست");
    return;
  }
  Hide(diamondPanel);
  AddCoins(diamondCoins, "تبدیل الماس");
  ShowPanel();
  // The success panel of a watched ad is used again here, with its text replaced.
  SetText(successWatchText,
          Format("+{0} 🟢\nالماس\u200cها به سکهٔ سبز تبدیل شد 💎\nکل: {1:N0}",
                 diamondCoins, GetTotalCoins()));
  SetActive(successWatchPanel, true);
  Log::Info(Format("[GreenCoin] 💎 {0} الماس → {1} سکه سبز", diamondRate, diamondCoins));
}

void GreenCoinManager::RequestInterstitial() {
  // At most one request runs at a time, and none while an ad is still held. Both callbacks clear
  // the flag, or no further request could ever start.
  if (requestingInterstitial || !interstitialAdId.empty()) return;
  requestingInterstitial = true;
  Ads::Request(*this, AdKind::Interstitial, interstitialZoneId,
               {.onSuccess =
                    [this](const std::string& id) {
                      requestingInterstitial = false;
                      interstitialAdId = id;
                      Log::Info("[GreenCoin] ✅ Interstitial تپسل آماده شد");
                    },
                .onFailure =
                    [this](const std::string& error) {
                      requestingInterstitial = false;
                      interstitialAdId.clear();
                      Log::Warning("[GreenCoin] ⚠️ خطای درخواست Interstitial تپسل: " + error);
                    }});
}

void GreenCoinManager::ShowInterstitial() {
  if (interstitialAdId.empty()) return RequestInterstitial();
  // The id is taken out before the ad is shown, so it is used only once. It also leaves the field
  // empty for the request made on closing or failure, which would otherwise return at its first
  // check.
  const std::string id = std::exchange(interstitialAdId, "");
  Ads::Show(*this, id,
            {.onImpression = [] { Log::Info("[GreenCoin] Interstitial impression"); },
             .onClick = [] { Log::Info("[GreenCoin] Interstitial clicked"); },
             .onClose =
                 [this](AdCompletion state) {
                   Log::Info(std::string("[GreenCoin] Interstitial closed: ") + AdCompletionName(state));
                   RequestInterstitial();
                 },
             .onFailure =
                 [this](const std::string& message) {
                   Log::Warning("[GreenCoin] Interstitial show failed: " + message);
                   RequestInterstitial();
                 },
             .onReward = {}});
}

void GreenCoinManager::SetupTapsell() {
  rewarded.Request();
  RequestInterstitial();
}

void GreenCoinDisplay::OnStart() {
  // Without a label set on the component, the one on its own object is used.
  if (!displayText) displayText = object->Get<Label>();
  Start(KeepUpdating());
}

// Updates first and waits afterwards, so the balance appears at once. The wait hands control back
// to the scene; without it the loop would never end. Regular polling also picks up balance changes
// that did not go through UpdateGreenCoinDisplays.
Routine GreenCoinDisplay::KeepUpdating() {
  while (true) {
    UpdateDisplay();
    co_await Seconds(0.5F);
  }
}

void GreenCoinDisplay::UpdateDisplay() {
  const int balance = GreenCoinManager::GetTotalCoins();
  SetText(displayText, Format("{0}{1:N0}", prefix, balance));
}

}  // namespace Tovra
