// The ad service that the game's placements call: request an ad for a zone, show it, and hear what happened.
// Every notice arrives on the main thread in a later frame, and is dropped once its owner is gone.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace Tovra {

enum class AdKind { Rewarded, Interstitial, Native };

// How a full-screen ad was left.
enum class AdCompletion { Completed, Skipped, Unknown };
const char* AdCompletionName(AdCompletion state);

struct AdRequestNotices {
  std::function<void(const std::string& adId)> onSuccess;
  std::function<void(const std::string& error)> onFailure;
};

struct AdShowNotices {
  std::function<void()> onImpression;
  std::function<void()> onClick;
  std::function<void(AdCompletion state)> onClose;
  std::function<void(const std::string& message)> onFailure;
  std::function<void()> onReward;  // rewarded ads only
};

// The parts of the game's own panel that a native ad is drawn into; the last four are optional.
struct NativeAdView {
  Ref<Image> banner;
  Ref<Label> title;
  Ref<Button> callToAction;
  Ref<Label> description;
  Ref<Image> icon;
  Ref<Label> advertiser;
  Ref<Image> adChoices;
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void Request(AdKind kind, const std::string& zoneId, AdRequestNotices notices) = 0;
  // Rewarded or interstitial, by the id that a request gave.
  virtual void Show(const std::string& adId, AdShowNotices notices) = 0;
  virtual void ShowNative(const std::string& adId, const NativeAdView& view, AdShowNotices notices) = 0;
  virtual void DestroyNative(const std::string& adId) = 0;
  virtual void SetConsent(bool consent) = 0;
  // Called by the engine once a frame.
  virtual void Poll() = 0;
};

// Labelled stand-ins drawn by the game itself; nothing is fetched and nobody is contacted.
std::shared_ptr<AdService> MakePlaceholderAds();

namespace Ads {
void Use(std::shared_ptr<AdService> service);
void Poll();
// The notices reach `owner` only while it lives.
void Request(const Tracked& owner, AdKind kind, const std::string& zoneId, AdRequestNotices notices);
void Show(const Tracked& owner, const std::string& adId, AdShowNotices notices);
void ShowNative(const Tracked& owner, const std::string& adId, const NativeAdView& view, AdShowNotices notices);
void DestroyNative(const std::string& adId);
void SetConsent(bool consent);
}  // namespace Ads

}  // namespace Tovra
