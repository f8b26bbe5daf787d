// One rewarded-ad placement: at most one preloaded ad of a zone, shown on demand, judged after it closes, and
// followed by a request for the next. Its user supplies the log lines and what happens at each outcome.
#pragma once

#include "platform/ads/ad_service.h"
#include "platform/scene/component.h"

namespace Tovra {

class RewardedAdPlacement {
 public:
  struct Lines {
    std::string ready, requestFailed, impression, clicked, rewarded, closed, showFailed;
  };
  struct Hooks {
    std::function<void()> refresh;      // after a request starts, succeeds or fails
    std::function<void()> prepare;      // just before the ad is shown
    std::function<void()> notReady;     // a show with no ad held
    std::function<void()> earned;       // watched to the end
    std::function<void()> notEarned;    // left early
    std::function<void()> failed;       // could not be shown
    std::function<void()> clicked;      // while the reward is awaited
    std::function<void()> requestDone;  // after the success or failure of a request
  };

  static constexpr float kSettleSeconds = 0.5F;  // real time after the close in which a late reward still counts

  std::string zoneId;
  Lines lines;
  Hooks hooks;
  bool refusesWhileShowing = false;  // no request while its own ad is on screen

  std::string adId;  // empty while none is held
  bool requesting = false;
  bool ready = false;
  bool waitingForReward = false;
  bool earned = false;
  bool showing = false;

  // The owner's routines settle each show, and its life bounds every notice.
  explicit RewardedAdPlacement(Component& owner) : owner(owner) {}

  void Request();
  bool HasAd() const { return !adId.empty(); }
  // Shows the held ad, or requests one and tells the user that none was ready.
  void Show();

 private:
  Routine FinishRewardedAdAfterCallbacks(AdCompletion completedByState);
  void FinishRewardedAd();
  void FailRewardedAd(const std::string& message);

  Component& owner;
};

}  // namespace Tovra
