/*
 * Holds two separate users of rewarded ads. Ads_Video leaves loading and showing to its
 * RewardedAdPlacement and supplies the hooks that pay the coins and switch the two result objects.
 * TapsellRewardedSmokeTest talks to the ad service directly, logs each step, retries failed
 * requests up to a limit and pays nothing. Its flags and held id keep it to one ad at a time, from
 * request through show to the next request.
 */
#include "services/ads_video.h"

#include "platform/net/web_request.h"
#include "platform/storage/prefs.h"
#include "shell/coin_manager.h"

namespace Tovra {

Ads_Video::Ads_Video() {
  placement.lines = {.ready = "[Ads_Video] ✅ تبلیغ جایزه\u200cای تپسل آماده شد",
                     .requestFailed = "[Ads_Video] خطای درخواست تبلیغ تپسل: ",
                     .impression = "[Ads_Video] Rewarded impression",
                     .clicked = "[Ads_Video] Rewarded clicked",
                     .rewarded = "[Ads_Video] OnRewarded دریافت شد",
                     .closed = "[Ads_Video] Rewarded closed: ",
                     .showFailed = "[Ads_Video] Rewarded show failed: "};
  // One handler serves three outcomes: no ad ready, an ad that ended without the reward, and a
  // failed show.
  const auto failed = [this] { SetActive(Faild, true); };
  placement.hooks = {.prepare =
                         [this] {
                           // Clears the result of the previous attempt, so that the two messages
                           // are not on screen together.
                           SetActive(Faild, false);
                           SetActive(Sucssesd, false);
                         },
                     .notReady = failed,
                     .earned =
                         [this] {
                           // Pays through the scene's CoinManager when there is one and straight
                           // through CurrencyManager otherwise, so the reward does not depend on
                           // that object.
                           if (CoinManager::Instance) {
                             CoinManager::Instance->AddCoins(kReward);
                           } else {
                             CurrencyManager::AddCoins(kReward);
                           }
                           // Saved right after paying, before the success message appears.
                           Prefs::Save();
                           SetActive(Sucssesd, true);
                           // The amount is written out in this text and does not follow kReward.
                           Log::Info("[Ads_Video] ✅ 50 سکه داده شد");
                         },
                     .notEarned = failed,
                     .failed = failed};
}

void Ads_Video::OnStart() {
  // The zone is copied here, before the first request. A later change of rewardedZoneId does not
  // reach the placement.
  placement.zoneId = rewardedZoneId;
  SetActive(Faild, false);
  SetActive(Sucssesd, false);
  placement.Request();
}

void Ads_Video::ShowRewardedAd_click() { placement.Show(); }

void TapsellRewardedSmokeTest::OnStart() {
  Log::Info(Format("[TapsellSmokeTest] Started | package=com.kelmorstudio.tovra | internet={0} | zone={1}",
                   Network::IsReachable() ? "Reachable" : "NotReachable", zoneId));
  if (requestAutomatically) Start(RequestLater(firstRequestDelay));
}

Routine TapsellRewardedSmokeTest::RequestLater(float seconds) {
  co_await RealSeconds(seconds);
  RequestTestAd();
}

void TapsellRewardedSmokeTest::RequestTestAd() {
  // Also turns away a retry or a manual call that comes while an ad is loading, showing or already
  // held.
  if (isRequesting || isShowing || !adId.empty()) {
    Log::Info(Format("[TapsellSmokeTest] Request ignored | requesting={0} | showing={1} | ready={2}", isRequesting,
                     isShowing, IsReady()));
    return;
  }
  if (Trim(zoneId).empty()) {
    Log::Error("[TapsellSmokeTest] Zone ID is empty.");
    return;
  }
  isRequesting = true;
  Log::Info("[TapsellSmokeTest] RequestRewardedAd started...");
  Ads::Request(*this, AdKind::Rewarded, zoneId,
               {.onSuccess =
                    [this](const std::string& id) {
                      isRequesting = false;
                      adId = id;
                      // A success restores the full number of retries for later failures.
                      retryCount = 0;
                      if (!id.empty()) {
                        Log::Info("[TapsellSmokeTest] REQUEST SUCCESS ✅ adId=" + id);
                      } else {
                        Log::Error("[TapsellSmokeTest] Request succeeded but adId is empty.");
                        ScheduleRetry();
                      }
                    },
                .onFailure =
                    [this](const std::string& error) {
                      isRequesting = false;
                      adId.clear();
                      Log::Error("[TapsellSmokeTest] REQUEST FAILED ❌ " + error);
                      ScheduleRetry();
                    }});
}

void TapsellRewardedSmokeTest::ScheduleRetry() {
  // With maximumRetries at 5, a first request that fails is followed by up to five more, six in
  // all. The count then stays at 5, so a manual request that fails gets no retry, until a success
  // sets it back to 0.
  if (retryCount >= maximumRetries) {
    Log::Error(
        "[TapsellSmokeTest] Retry limit reached. Check App Key, package name, Tapsell Legacy adapter, device internet "
        "and Android Logcat.");
    return;
  }
  ++retryCount;
  // Drops a retry that is still waiting, so that there is at most one timer, the one OnDestroy
  // stops.
  pendingRetry.Stop();
  pendingRetry = Start(RetryLater());
}

Routine TapsellRewardedSmokeTest::RetryLater() {
  Log::Info(Format("[TapsellSmokeTest] Retry {0}/{1} in {2:0.#} seconds...", retryCount, maximumRetries, retryDelay));
  co_await RealSeconds(retryDelay);
  RequestTestAd();
}

void TapsellRewardedSmokeTest::ShowTestAd() {
  if (isShowing) return Log::Warning("[TapsellSmokeTest] An ad is already showing.");
  if (adId.empty()) {
    Log::Warning("[TapsellSmokeTest] No ad is ready. Requesting again...");
    // The press that finds no ad just loads one; showing it takes another press.
    return RequestTestAd();
  }
  // Empties adId before the show, since RequestTestAd ignores the call while an id is held.
  const std::string id = std::exchange(adId, "");
  isShowing = true;
  Log::Info("[TapsellSmokeTest] ShowRewardedAd started...");
  Ads::Show(*this, id,
            {.onImpression = [] { Log::Info("[TapsellSmokeTest] IMPRESSION ✅"); },
             .onClick = [] { Log::Info("[TapsellSmokeTest] CLICK"); },
             .onClose =
                 [this](AdCompletion state) {
                   // Reset first, because RequestTestAd does nothing while isShowing is true.
                   isShowing = false;
                   Log::Info(std::string("[TapsellSmokeTest] CLOSED | state=") + AdCompletionName(state));
                   RequestTestAd();
                 },
             .onFailure =
                 [this](const std::string& message) {
                   isShowing = false;
                   Log::Error("[TapsellSmokeTest] SHOW FAILED ❌ " + message);
                   RequestTestAd();
                 },
             .onReward = [] { Log::Info("[TapsellSmokeTest] REWARDED ✅"); }});
}

}  // namespace Tovra
