/*
 * Runs two independent ad cycles and stores the player's consent. The interstitial manager keeps
 * one ad loaded, shows it when the spacing and a random draw allow, and loads another after it
 * closes or fails. The native controller waits a random time, requests an ad, lays out its
 * invisible panel and reveals it on the impression; closing, failure or a missing impression leads
 * through EndAd to the next wait. In both cycles a held ad id or a set flag blocks a new request,
 * so these must be cleared before the next one is due.
 */
#include "services/ad_placements.h"

#include "platform/core/per_game.h"
#include "platform/core/random.h"
#include "platform/storage/prefs.h"

namespace Tovra {
namespace {

// The garage makes its manager afresh on every visit, and the spacing between two interstitials is the run's.
struct InterstitialShows {
  double lastShowTime = -9999;  // so that the first call is never held back
};

}  // namespace

AdiveryInterstitialManager::AdiveryInterstitialManager() : lastShowTime(PerGame<InterstitialShows>().lastShowTime) {}

void AdiveryInterstitialManager::Request() {
  // One ad at a time: nothing is requested while a request runs, an ad is on screen or a loaded
  // one waits.
  if (requestingAd || showingAd || !interstitialAdId.empty()) return;
  requestingAd = true;
  // Before :: the name Ads means the ad service, although this class has a method called Ads; that
  // lookup ignores functions.
  Ads::Request(*this, AdKind::Interstitial, zoneId,
               {.onSuccess =
                    [this](const std::string& id) {
                      interstitialAdId = id;
                      requestingAd = false;
                      Log::Info("[Interstitial] ✅ تبلیغ تپسل آماده شد");
                    },
                .onFailure =
                    [this](const std::string& error) {
                      // No retry is started here. The next call of Ads that passes its checks
                      // finds no id and requests again.
                      requestingAd = false;
                      interstitialAdId.clear();
                      Log::Warning("[Interstitial] خطای درخواست تبلیغ تپسل: " + error);
                    }});
}

void AdiveryInterstitialManager::Ads() {
  if (showingAd) return;
  if (Time::RealNow() - lastShowTime < minimumIntervalSeconds) return;
  // With showChance at 0.35, a draw of 0.30 goes on and one of 0.80 ends the call.
  if (Random().Value() > showChance) return;
  // With nothing loaded, this call just starts a request; the ad can be shown by a later call.
  if (interstitialAdId.empty()) return Request();
  // Takes the id out of the member, so the same ad is not shown twice and the Request after
  // closing is not blocked by it.
  const std::string id = std::exchange(interstitialAdId, "");
  showingAd = true;
  Ads::Show(*this, id,
            {.onImpression =
                 [this] {
                   // The spacing starts at the impression, so a show that fails before it does not
                   // use up the interval. The per-game copy hands the time to the next manager.
                   lastShowTime = PerGame<InterstitialShows>().lastShowTime = Time::RealNow();
                   Log::Info("[Interstitial] impression");
                 },
             .onClick = [] { Log::Info("[Interstitial] clicked"); },
             .onClose =
                 [this](AdCompletion state) {
                   // Cleared before Request, which returns at once while an ad counts as showing.
                   showingAd = false;
                   Log::Info(std::string("[Interstitial] closed: ") + AdCompletionName(state));
                   Request();
                 },
             .onFailure =
                 [this](const std::string& message) {
                   showingAd = false;
                   Log::Warning("[Interstitial] show failed: " + message);
                   Request();
                 },
             .onReward = {}});
}

void AdiveryManager::OnStart() {
  Log::Info("[Tapsell] The ad service starts by itself and reads its app key from its own settings.");
  // A missing key means that no answer was stored, which is not the same as a refusal, so nothing
  // is passed on.
  if (applySavedUserConsent && Prefs::Has(consentKey)) Ads::SetConsent(Prefs::GetInt(consentKey) == 1);
}

void AdiveryManager::SaveAndApplyConsent(bool consent) {
  Prefs::SetInt(consentKey, consent ? 1 : 0);
  Prefs::Save();
  Ads::SetConsent(consent);
  Log::Info(std::string("[Tapsell] User consent: ") + (consent ? "True" : "False"));
}

void AdsController::OnCreate() {
  if (adPanel) HideAtOnce();
}

// Clears opacity and input as well as the active state, so that the panel is still invisible when
// PrepareAndShow activates it for layout.
void AdsController::HideAtOnce() {
  if (!adPanel) return;
  adPanel->opacity = 0;
  adPanel->interactable = false;
  adPanel->ignoresPointer = true;
  SetActive(adPanel->object, false);
}

void AdsController::OnStart() {
  if (closeButton) closeButton->onClick.Add(this, [this] { CloseAdPanel(); });
  if (cta && cta == closeButton) Log::Error("[NativeAd] CTA و Close Button نباید یک Button باشند.");
  Schedule();
}

void AdsController::Schedule() {
  if (!IsActive()) return;
  pendingLoad.Stop();
  // Negative delays become 0, and a maximum below the minimum is raised to it: 90 and 30 give
  // exactly 90 seconds, while 60 and 120 give a random time between them.
  const float low = std::max(minDelay, 0.F), high = std::max(maxDelay, low);
  const float delay = high > low ? Random().Range(low, high) : low;
  Log::Info(Format("[NativeAd] درخواست بعدی پس از {0:0.0} ثانیه", delay));
  pendingLoad = Start(LoadAfter(delay));
}

Routine AdsController::LoadAfter(float seconds) {
  co_await RealSeconds(seconds);
  Request();
}

void AdsController::Request() {
  if (requestingAd || isAdShowing || !nativeAdId.empty()) return;
  if (Trim(nativeZoneId).empty()) {
    Log::Error("[NativeAd] Native Zone ID خالی است.");
    // Keeps the cycle going, so a zone id that is set later is picked up by a following attempt.
    return Schedule();
  }
  requestingAd = true;
  Log::Info("[NativeAd] Request started | zone=" + nativeZoneId);
  Ads::Request(*this, AdKind::Native, nativeZoneId,
               {.onSuccess =
                    [this](const std::string& id) {
                      requestingAd = false;
                      nativeAdId = id;
                      // A success without an id leaves nothing to show, so it is treated like a
                      // failure and waits for the next turn.
                      if (id.empty()) {
                        Log::Error("[NativeAd] Request موفق بود اما adId خالی برگشت.");
                        return Schedule();
                      }
                      Log::Info("[NativeAd] Request success ✅");
                      Start(PrepareAndShow());
                    },
                .onFailure =
                    [this](const std::string& error) {
                      requestingAd = false;
                      nativeAdId.clear();
                      Log::Warning("[NativeAd] Request failed: " + error);
                      Schedule();
                    }});
}

Routine AdsController::PrepareAndShow() {
  // Names the first missing part. The description, icon, advertiser and adChoices are not checked
  // and may be unset in the view.
  const char* missing = !adPanel ? "adPanel" : !image ? "image" : !headline ? "headline" : !cta ? "cta" : nullptr;
  if (missing) {
    Log::Error(Format("[NativeAd] {0} تنظیم نشده است.", missing));
    DestroyHeldAd();
    HideAtOnce();
    Schedule();
    co_return;
  }
  adPanel->opacity = 0;
  adPanel->interactable = false;
  adPanel->ignoresPointer = true;
  // The panel is made active while fully transparent and without input, so that it can be laid out
  // before the ad is drawn into it and the player sees nothing yet.
  SetActive(adPanel->object, true);
  co_await NextFrame();
  Ui::LayOut();
  co_await EndOfFrame();

  const NativeAdView view{image, headline, cta, description, icon, advertiser, adChoices};
  isAdShowing = true;
  impressionReceived = false;
  impressionWait.Stop();
  // Started before ShowNative, so that an impression reported during that call already finds the
  // wait to stop.
  impressionWait = Start(AwaitImpression());
  Ads::ShowNative(*this, nativeAdId, view,
                  {.onImpression =
                       [this] {
                         impressionReceived = true;
                         impressionWait.Stop();
                         if (adPanel) {
                           adPanel->opacity = 1;
                           adPanel->interactable = true;
                           adPanel->ignoresPointer = false;
                         }
                         Log::Info("[NativeAd] Impression ✅ پنل نمایش داده شد");
                       },
                   .onClick = [] { Log::Info("[NativeAd] Clicked"); },
                   .onClose = {},
                   .onFailure =
                       [this](const std::string& message) {
                         Log::Warning("[NativeAd] Show failed: " + message);
                         EndAd();
                       },
                   .onReward = {}});
}

Routine AdsController::AwaitImpression() {
  co_await RealSeconds(std::max(impressionTimeout, 2.F));
  Log::Warning(
      "[NativeAd] Impression دریافت نشد؛ تبلیغ مخفی و برای نوبت بعد Destroy شد. Android Logcat را برای پیام Show "
      "failed بررسی کن.");
  EndAd();
}

// Common end for a closed, failed or unseen ad. The flag and the held id are both cleared, since
// Request refuses to load while either is set.
void AdsController::EndAd() {
  impressionWait.Stop();
  isAdShowing = impressionReceived = false;
  HideAtOnce();
  DestroyHeldAd();
  Schedule();
}

void AdsController::DestroyHeldAd() {
  // Makes repeated calls harmless: once the id is cleared there is nothing left to destroy.
  if (nativeAdId.empty()) return;
  Ads::DestroyNative(nativeAdId);
  nativeAdId.clear();
}

void AdsController::CloseAdPanel() {
  // Ignored while no ad is being shown, so a stray click does not restart the waiting time.
  if (isAdShowing) EndAd();
}

void AdsController::OnDisable() {
  pendingLoad.Stop();
  impressionWait.Stop();
}

void AdsController::OnDestroy() {
  // The button can outlive this component, and its handler captures this.
  if (closeButton) closeButton->onClick.Remove(this);
  DestroyHeldAd();
}

}  // namespace Tovra
