/*
 * Takes one ad at a time through request, show and verdict, then requests the next. Request fills
 * adId, Show takes the id out and marks the reward as awaited, and the close starts a short wait
 * before FinishRewardedAd calls the earned or notEarned hook. A show that fails goes to
 * FailRewardedAd instead. Clearing waitingForReward during a show silences both verdict hooks.
 */
#include "services/rewarded_ad_placement.h"

#include "platform/scene/scene.h"

namespace Tovra {
namespace {

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace

void RewardedAdPlacement::Request() {
  // Does nothing while a request is on its way or an ad is held, so callers may ask repeatedly
  // without piling up requests.
  if (requesting || HasAd() || (refusesWhileShowing && showing)) return;
  requesting = true;
  ready = false;
  Call(hooks.refresh);
  Ads::Request(owner, AdKind::Rewarded, zoneId,
               {.onSuccess =
                    [this](const std::string& id) {
                      requesting = false;
                      adId = id;
                      // A success that brings an empty id counts as no ad.
                      ready = !id.empty();
                      Log::Info(lines.ready);
                      Call(hooks.requestDone);
                      Call(hooks.refresh);
                    },
                .onFailure =
                    [this](const std::string& error) {
                      requesting = false;
                      adId.clear();
                      ready = false;
                      Log::Warning(lines.requestFailed + error);
                      Call(hooks.requestDone);
                      Call(hooks.refresh);
                    }});
}

void RewardedAdPlacement::Show() {
  if (!HasAd() || (refusesWhileShowing && showing)) {
    Request();
    Call(hooks.notReady);
    return;
  }
  // Emptied before the show, so the same id is not shown twice and HasAd lets the next request
  // through.
  const std::string id = std::exchange(adId, "");
  ready = false;
  waitingForReward = true;
  earned = false;
  showing = true;
  Call(hooks.prepare);
  Ads::Show(owner, id,
            {.onImpression = [this] { Log::Info(lines.impression); },
             .onClick =
                 [this] {
                   Log::Info(lines.clicked);
                   if (waitingForReward) Call(hooks.clicked);
                 },
             .onClose =
                 [this](AdCompletion state) {
                   Log::Info(lines.closed + AdCompletionName(state));
                   owner.Start(FinishRewardedAdAfterCallbacks(state));
                 },
             .onFailure = [this](const std::string& message) { FailRewardedAd(message); },
             .onReward =
                 [this] {
                   // Accepts one reward per show and merely marks it; the earned hook runs after
                   // the close, so a repeated notice cannot pay twice.
                   if (!waitingForReward || earned) return;
                   earned = true;
                   Log::Info(lines.rewarded);
                 }});
}

Routine RewardedAdPlacement::FinishRewardedAdAfterCallbacks(AdCompletion completedByState) {
  // The reward notice may come after the close: one arriving 0.2 seconds later still sets `earned`
  // before the verdict.
  co_await RealSeconds(kSettleSeconds);
  // Either sign is enough, a reward notice or a close reported as completed.
  if (completedByState == AdCompletion::Completed) earned = true;
  FinishRewardedAd();
}

void RewardedAdPlacement::FinishRewardedAd() {
  if (std::exchange(waitingForReward, false)) {
    showing = false;
    // The flags are cleared before the hook runs, so another finish of the same show finds nothing
    // awaited and calls no hook.
    Call(std::exchange(earned, false) ? hooks.earned : hooks.notEarned);
  } else {
    showing = false;
  }
  Request();
}

void RewardedAdPlacement::FailRewardedAd(const std::string& message) {
  Log::Warning(lines.showFailed + message);
  // Cleared before the hook, so a close reported after the failure brings no second outcome.
  waitingForReward = earned = showing = false;
  Call(hooks.failed);
  Request();
}

}  // namespace Tovra
