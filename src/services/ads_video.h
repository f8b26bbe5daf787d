// The rewarded-video button: 50 coins for an ad watched to the end.
#pragma once

#include "services/ad_zones.h"
#include "services/rewarded_ad_placement.h"

namespace Tovra {

class Ads_Video : public Component {
 public:
  static constexpr int kReward = 50;

  std::string rewardedZoneId = AdZones::kSharedRewarded;
  Ref<Object> Faild;
  Ref<Object> Sucssesd;
  RewardedAdPlacement placement{*this};
  std::string& rewardedAdId = placement.adId;
  bool& requestingAd = placement.requesting;
  bool& waitingForReward = placement.waitingForReward;
  bool& rewardGranted = placement.earned;

  Ads_Video();

  void ShowRewardedAd_click();

  void OnStart() override;
};

// A developer aid that loads and shows rewarded ads with detailed log lines, to check the ad setup on a device.
class TapsellRewardedSmokeTest : public Component {
 public:
  static constexpr const char* OfficialTestRewardedZone = "5a3c7b1e9f2d4c6a8b0e1f3a";

  std::string zoneId = OfficialTestRewardedZone;
  float firstRequestDelay = 3;
  float retryDelay = 8;
  int maximumRetries = 5;
  bool requestAutomatically = true;

  std::string adId;
  bool isRequesting = false;
  bool isShowing = false;
  int retryCount = 0;

  bool IsReady() const { return !adId.empty() && !isShowing; }
  void RequestTestAd();
  void ShowTestAd();

  void OnStart() override;
  void OnDestroy() override { pendingRetry.Stop(); }

 private:
  void ScheduleRetry();
  Routine RequestLater(float seconds);
  Routine RetryLater();
  RoutineHandle pendingRetry;
};

}  // namespace Tovra
