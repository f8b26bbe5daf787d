/*
 * Counts the starts of its scene in Prefs and opens at most one prompt per start, the social one
 * first. Showing a panel also stores its shown flag, so the prompt does not come back by itself
 * until ResetPanelShowData deletes the keys.
 */
#include "shell/random_activator.h"

#include "platform/device/app.h"
#include "platform/storage/prefs.h"

namespace Tovra {

void RandomActivator::OnStart() {
  HidePanels();
  const int count = Prefs::AddInt(kLaunchCountKey, 1);
  Prefs::Save();
  // The running start is counted too, hence the + 1: by default the social panel comes at the
  // third start. Returning here holds the rate panel back to a later start, the fourth by default.
  if (Prefs::GetInt(kSocialShownKey) != 1 && count >= std::max(showSocialAfterClosedLaunches + 1, 1)) {
    return ShowSocialPanel();
  }
  if (Prefs::GetInt(kRateShownKey) != 1 && count >= std::max(showRateAfterClosedLaunches + 1, 1)) ShowRatePanel();
}

void RandomActivator::HidePanels() {
  SetActive(ratePanel, false);
  SetActive(socialPanel, false);
}

void RandomActivator::ShowRatePanel() {
  HidePanels();
  SetActive(ratePanel, true);
  Prefs::SetInt(kRateShownKey, 1);
  Prefs::Save();
}

void RandomActivator::ShowSocialPanel() {
  HidePanels();
  SetActive(socialPanel, true);
  Prefs::SetInt(kSocialShownKey, 1);
  Prefs::Save();
}

void RandomActivator::OpenRatePage() {
  if (!rateUrl.empty()) App::OpenLink(rateUrl);
}

void RandomActivator::OpenSocialPage() {
  if (!socialUrl.empty()) App::OpenLink(socialUrl);
}

void RandomActivator::ResetPanelShowData() {
  for (const char* key : {kLaunchCountKey, kRateShownKey, kSocialShownKey}) Prefs::Delete(key);
  Prefs::Save();
}

}  // namespace Tovra
