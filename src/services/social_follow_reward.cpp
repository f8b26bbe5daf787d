/*
 * Pays coins once for each social page opened from its button and hides the panel when all are
 * done. A stored flag per page decides payment, label text and completion, so progress outlasts a
 * restart.
 */
#include "services/social_follow_reward.h"

#include "platform/device/app.h"
#include "platform/net/web_request.h"
#include "platform/storage/prefs.h"

namespace Tovra {

// Carries the address of each link, not its text, so a link changed after OnStart is the one a
// click opens.
std::vector<SocialFollowReward::Page> SocialFollowReward::Pages() const {
  return {{Instagram, Instagramtxt, &InstagramUrl, "FollowDone_Instagram"},
          {Telegram, Telegramtxt, &TelegramUrl, "FollowDone_Telegram"},
          {Rubika, Rubikatxt, &RubikaUrl, "FollowDone_Rubika"},
          {Youtube, Youtubetxt, &YoutubeUrl, "FollowDone_Youtube"}};
}

void SocialFollowReward::OnStart() {
  for (const Page& page : Pages()) {
    if (!page.button) continue;
    // Copies the page into the handler, since the list it comes from is gone once the loop ends.
    page.button->onClick.Add(
        this, [this, page, label = Ref<Label>(page.label)] { OnFollowClick(*page.url, page.doneKey, label); });
  }
  RefreshTexts();
  CheckAllCompleted();
}

void SocialFollowReward::OnFollowClick(const std::string& url, const std::string& doneKey, Label* targetText) {
  // Offline, the click ends here: no link, no coins and no flag.
  if (!Network::IsReachable()) return SetActive(PanelError, true);
  if (!url.empty()) App::OpenLink(url);
  // A later click opens the link again but finds the flag set and pays nothing.
  if (!Prefs::GetFlag(doneKey)) {
    // One save for both, so that a restart can neither pay twice nor lose the reward.
    Prefs::AddInt(coinsPrefKey, rewardCoins);
    Prefs::SetFlag(doneKey, true);
    Prefs::Save();
    Log::Info(Format("[SocialFollow] ✅ {0}: +{1} سکه", doneKey, rewardCoins));
  }
  SetText(targetText, kDone);
  CheckAllCompleted();
}

void SocialFollowReward::RefreshTexts() {
  for (const Page& page : Pages()) {
    if (Prefs::GetFlag(page.doneKey)) SetText(page.label, kDone);
  }
}

void SocialFollowReward::CheckAllCompleted() {
  const std::vector<Page> pages = Pages();
  if (std::ranges::all_of(pages, [](const Page& page) { return Prefs::GetFlag(page.doneKey); }))
    SetActive(Panel, false);
}

}  // namespace Tovra
