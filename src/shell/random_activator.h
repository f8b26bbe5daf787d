// The follow and rate prompts, each shown once after a number of starts of its scene.
#pragma once

#include "platform/scene/scene.h"

namespace Tovra {

class RandomActivator : public Component {
 public:
  static constexpr const char* kLaunchCountKey = "RA_LaunchCount";
  static constexpr const char* kRateShownKey = "RA_RatePanelShown";
  static constexpr const char* kSocialShownKey = "RA_SocialPanelShown";

  Ref<Object> ratePanel, socialPanel;
  int showRateAfterClosedLaunches = 3;
  int showSocialAfterClosedLaunches = 2;
  std::string rateUrl, socialUrl;

  void OpenRatePage();
  void OpenSocialPage();
  void CloseRatePanel() { SetActive(ratePanel, false); }
  void CloseSocialPanel() { SetActive(socialPanel, false); }
  void ResetPanelShowData();
  void ShowRatePanel();
  void ShowSocialPanel();
  void HidePanels();

  void OnStart() override;
};

}  // namespace Tovra
