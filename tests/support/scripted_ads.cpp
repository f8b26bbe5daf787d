/*
 * Files the notices that come with each request and show, and calls them when the test says so.
 * Fill and FailRequests go through the open requests, while the others speak for the latest show.
 */
#include "support/scripted_ads.h"

#include <gtest/gtest.h>

namespace Tovra {

int ScriptedAds::Waiting(AdKind kind) const {
  return int(
      std::ranges::count_if(requests, [kind](const Asked& asked) { return asked.kind == kind && !asked.answered; }));
}

void ScriptedAds::Fill(AdKind kind) {
  // Goes by index and rereads the size, because a notice may call Request and grow the vector,
  // which would invalidate iterators. A request of the same kind added that way is answered in
  // this same pass.
  for (size_t i = 0; i < requests.size(); ++i) {
    if (requests[i].kind != kind || requests[i].answered) continue;
    // Marked before the call, so a notice that leads back here does not answer it twice. The
    // notices are copied since growth would move the entry.
    requests[i].answered = true;
    const AdRequestNotices notices = requests[i].notices;
    notices.onSuccess("scripted-" + std::to_string(++issued));
  }
}

void ScriptedAds::FailRequests(AdKind kind, const std::string& error) {
  for (size_t i = 0; i < requests.size(); ++i) {
    if (requests[i].kind != kind || requests[i].answered) continue;
    requests[i].answered = true;
    const AdRequestNotices notices = requests[i].notices;
    notices.onFailure(error);
  }
}

ScriptedAds::Shown& ScriptedAds::Latest() {
  if (shows.empty()) ADD_FAILURE() << "No ad has been shown";
  // An empty entry keeps the returned reference valid after the failure is recorded.
  if (shows.empty()) shows.push_back({});
  return shows.back();
}

void ScriptedAds::Impression() {
  // Calls a copy, as the notice may show another ad and so reallocate `shows`.
  if (const auto notice = Latest().notices.onImpression) notice();
}
void ScriptedAds::Click() {
  if (const auto notice = Latest().notices.onClick) notice();
}
void ScriptedAds::Reward() {
  if (const auto notice = Latest().notices.onReward) notice();
}
void ScriptedAds::Close(AdCompletion state) {
  if (const auto notice = Latest().notices.onClose) notice(state);
}
void ScriptedAds::FailShow(const std::string& message) {
  if (const auto notice = Latest().notices.onFailure) notice(message);
}

void ScriptedAds::Request(AdKind kind, const std::string& zoneId, AdRequestNotices notices) {
  requests.push_back({kind, zoneId, std::move(notices)});
}

void ScriptedAds::Show(const std::string& adId, AdShowNotices notices) { shows.push_back({adId, std::move(notices)}); }

void ScriptedAds::ShowNative(const std::string& adId, const NativeAdView& /*view*/, AdShowNotices notices) {
  shows.push_back({adId, std::move(notices)});
}

void ScriptedAds::Poll() {
  if (!fills) return;
  for (const AdKind kind : {AdKind::Rewarded, AdKind::Interstitial, AdKind::Native}) Fill(kind);
}

}  // namespace Tovra
