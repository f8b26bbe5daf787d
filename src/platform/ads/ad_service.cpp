#include "platform/ads/ad_service.h"

#include "platform/core/per_game.h"

namespace Tovra {
namespace {

struct AdClient {
  std::shared_ptr<AdService> service;
};

AdService& Service() {
  AdClient& client = PerGame<AdClient>();
  if (!client.service) client.service = MakePlaceholderAds();
  return *client.service;
}

// The same handler, silent once the owner has gone.
template <class... Args>
std::function<void(Args...)> While(Lifetime owner, std::function<void(Args...)> handler) {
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
  Service().Show(adId, Guarded(owner, std::move(notices)));
}

void Ads::ShowNative(const Tracked& owner, const std::string& adId, const NativeAdView& view, AdShowNotices notices) {
  Service().ShowNative(adId, view, Guarded(owner, std::move(notices)));
}

void Ads::DestroyNative(const std::string& adId) { Service().DestroyNative(adId); }

void Ads::SetConsent(bool consent) { Service().SetConsent(consent); }

}  // namespace Tovra
