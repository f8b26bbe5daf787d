// The interstitial that scenes ask for now and then, the native ad drawn into the game's own panel, and the player's
// ad consent.
#pragma once

#include "platform/ads/ad_service.h"
#include "platform/ui/ui.h"
#include "services/ad_zones.h"

namespace Tovra {

class AdiveryInterstitialManager : public Component {
 public:
  std::string zoneId = AdZones::kInterstitial;
  float showChance = 0.35F;
  float minimumIntervalSeconds = 120;
  std::string interstitialAdId;
  bool requestingAd = false;
  bool showingAd = false;
  double lastShowTime;  // real seconds; a new manager goes on from the run's last impression

  AdiveryInterstitialManager();

  // Asks for an ad now; most calls show nothing.
  void Ads();
  bool IsReady() const { return !interstitialAdId.empty() && !showingAd; }
  void ForceRequest() { Request(); }

  void OnStart() override { Request(); }

 private:
  void Request();
};

class AdiveryManager : public Component {
 public:
  bool applySavedUserConsent = false;
  std::string consentKey = "Tapsell_UserConsent";

  void AcceptUserConsent() { SaveAndApplyConsent(true); }
  void RejectUserConsent() { SaveAndApplyConsent(false); }
  void SaveAndApplyConsent(bool consent);

  void OnStart() override;
};

class AdsController : public Component {
 public:
  std::string nativeZoneId = AdZones::kNative;
  Ref<Widget> adPanel;
  Ref<Image> image;
  Ref<Label> headline;
  Ref<Button> cta;
  Ref<Label> description;
  Ref<Image> icon;
  Ref<Label> advertiser;
  Ref<Image> adChoices;
  Ref<Button> closeButton;
  float minDelay = 60, maxDelay = 120;  // real seconds before each request
  float impressionTimeout = 10;         // real seconds; never under 2

  std::string nativeAdId;
  bool requestingAd = false;
  bool isAdShowing = false;
  bool impressionReceived = false;

  void CloseAdPanel();

  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HideAtOnce();
  void Schedule();
  void Request();
  Routine LoadAfter(float seconds);
  Routine PrepareAndShow();
  Routine AwaitImpression();
  void EndAd();
  void DestroyHeldAd();

  RoutineHandle pendingLoad, impressionWait;
};

}  // namespace Tovra
