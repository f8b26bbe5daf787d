// Four buttons that open the game's pages and pay coins the first time each is used.
#pragma once

#include "platform/ui/ui.h"

namespace Tovra {

class SocialFollowReward : public Component {
 public:
  static constexpr const char* kDone = "انجام شد";

  Ref<Object> Panel, PanelError;
  Ref<Button> Instagram, Telegram, Rubika, Youtube;
  Ref<Label> Instagramtxt, Telegramtxt, Rubikatxt, Youtubetxt;
  std::string InstagramUrl, TelegramUrl, RubikaUrl, YoutubeUrl;
  int rewardCoins = 300;
  std::string coinsPrefKey = "Coins";

  // Bound to the error panel's button.
  void CloseErrorPanel() { SetActive(PanelError, false); }
  void OnFollowClick(const std::string& url, const std::string& doneKey, Label* targetText);
  void RefreshTexts();
  void CheckAllCompleted();

  void OnStart() override;

 private:
  struct Page {
    Button* button;
    Label* label;
    const std::string* url;
    const char* doneKey;
  };
  std::vector<Page> Pages() const;
};

}  // namespace Tovra
