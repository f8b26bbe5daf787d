// The ad service as a test wants it: requests wait until the test answers them, unless `fills` is set, and every
// show waits for the notices that the test sends.
#pragma once

#include <optional>
#include <vector>

#include "platform/ads/ad_service.h"

namespace Tovra {

class ScriptedAds final : public AdService {
 public:
  struct Asked {
    AdKind kind;
    std::string zoneId;
    AdRequestNotices notices;
    bool answered = false;
  };
  struct Shown {
    std::string adId;
    AdShowNotices notices;
  };

  bool fills = false;  // answers each request with a new ad in the next frame
  std::vector<Asked> requests;
  std::vector<Shown> shows;
  std::vector<std::string> destroyed;
  std::optional<bool> consent;

  int Waiting(AdKind kind) const;
  // Answers every waiting request of that kind.
  void Fill(AdKind kind);
  void FailRequests(AdKind kind, const std::string& error = "No fill");

  // Notices for the latest show.
  void Impression();
  void Click();
  void Reward();
  void Close(AdCompletion state);
  void FailShow(const std::string& message = "Show failed");

  void Request(AdKind kind, const std::string& zoneId, AdRequestNotices notices) override;
  void Show(const std::string& adId, AdShowNotices notices) override;
  void ShowNative(const std::string& adId, const NativeAdView& view, AdShowNotices notices) override;
  void DestroyNative(const std::string& adId) override { destroyed.push_back(adId); }
  void SetConsent(bool given) override { consent = given; }
  void Poll() override;

 private:
  Shown& Latest();
  int issued = 0;
};

}  // namespace Tovra
