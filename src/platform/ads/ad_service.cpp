/*
 * Passes ad calls on to the one AdService kept for the game, wrapping the caller's handlers so
 * that they fall silent once their owner has gone. A placeholder service stands in until Use
 * supplies another. Show also lays a modal object over the game and takes it away when the ad
 * closes or fails.
 */
#include "platform/ads/ad_service.h"

#include "platform/core/per_game.h"
#include "platform/ui/modal.h"

namespace Tovra {
namespace {

struct AdClient {
  std::shared_ptr<AdService> service;
};

AdService& Service() {
  AdClient& client = PerGame<AdClient>();
  // Made on first need, so calls work before Use. Passing null to Use brings a placeholder back on
  // the next call.
  if (!client.service) client.service = MakePlaceholderAds();
  return *client.service;
}

// The same handler, silent once the owner has gone.
template <class... Args>
std::function<void(Args...)> While(Lifetime owner, std::function<void(Args...)> handler) {
  // An empty handler stays empty instead of being wrapped, because calling an empty std::function
  // throws.
  if (!handler) return {};
  return [owner, handler = std::move(handler)](Args... args) {
    if (owner.IsAlive()) handler(args...);
  };
}

AdShowNotices Guarded(const Tracked& owner, AdShowNotices notices) {
  const Lifetime life = owner.Life();
  return {.onImpression = While(life, std::move(notices.onImpression)),
          .onClick = While(life, std::move(notices.onClick)),
          .onClose = While(life, std::move(notices.onClose)),
          .onFailure = While(life, std::move(notices.onFailure)),
          .onReward = While(life, std::move(notices.onReward))};
}

}  // namespace

const char* AdCompletionName(AdCompletion state) {
  switch (state) {
    case AdCompletion::Completed: return "Completed";
    case AdCompletion::Skipped: return "Skipped";
    case AdCompletion::Unknown: break;
  }
  return "Unknown";
}

void Ads::Use(std::shared_ptr<AdService> service) { PerGame<AdClient>().service = std::move(service); }

void Ads::Poll() { Service().Poll(); }

void Ads::Request(const Tracked& owner, AdKind kind, const std::string& zoneId, AdRequestNotices notices) {
  const Lifetime life = owner.Life();
  Service().Request(
      kind, zoneId,
      {.onSuccess = While(life, std::move(notices.onSuccess)), .onFailure = While(life, std::move(notices.onFailure))});
}

void Ads::Show(const Tracked& owner, const std::string& adId, AdShowNotices notices) {
  // A full-screen ad covers the game as a dialog does, so that notices wait until it has gone.
  const Ref<Object> cover = &NewObject("FullScreenAd");
  cover->Add<Modal>();
  AdShowNotices guarded = Guarded(owner, std::move(notices));
  // Shared by the close and failure handlers. The test skips a cover that has already gone.
  const auto uncover = [cover] {
    if (cover) Destroy(cover.Get());
  };
  // The uncovering sits outside the guarded handlers, so the cover is removed even if the owner
  // died while the ad was showing. Inside them it would stay and go on blocking as a dialog.
  Service().Show(adId, {.onImpression = std::move(guarded.onImpression),
                        .onClick = std::move(guarded.onClick),
                        .onClose =
                            [uncover, onClose = std::move(guarded.onClose)](AdCompletion state) {
                              // The cover goes before the handler runs, so that whatever the
                              // handler opens does not find it still in place.
                              uncover();
                              if (onClose) onClose(state);
                            },
                        .onFailure =
                            [uncover, onFailure = std::move(guarded.onFailure)](const std::string& message) {
                              uncover();
                              if (onFailure) onFailure(message);
                            },
                        .onReward = std::move(guarded.onReward)});
}

void Ads::ShowNative(const Tracked& owner, const std::string& adId, const NativeAdView& view, AdShowNotices notices) {
  // No cover here: a native ad is drawn into the given view, and the game around it stays usable.
  Service().ShowNative(adId, view, Guarded(owner, std::move(notices)));
}

void Ads::DestroyNative(const std::string& adId) { Service().DestroyNative(adId); }

void Ads::SetConsent(bool consent) { Service().SetConsent(consent); }

}  // namespace Tovra
