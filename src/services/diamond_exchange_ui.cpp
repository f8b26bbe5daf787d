/*
 * Turns a typed number of diamonds, or the whole balance, into coins through the experience
 * manager, which holds both the balance and the rate. A refused conversion ends in a red message,
 * a successful one in a refresh followed by the success text. The balance label is also compared
 * in each frame, so changes made elsewhere show while the panel is open.
 */
#include "services/diamond_exchange_ui.h"

#include "shell/coin_manager.h"
#include "shell/player_xp_manager.h"

namespace Tovra {

void DiamondExchangeUI::OnEnable() {
  RefreshUI();
  Rewire(convertButton, this, &DiamondExchangeUI::ConvertSome);
  Rewire(convertAllButton, this, &DiamondExchangeUI::ConvertAll);
}

void DiamondExchangeUI::OnFrame() {
  if (!PlayerXPManager::Instance || !diamondText) return;
  const std::string shown = Format("{0}", PlayerXPManager::Instance->diamonds);
  // Set only when the text differs, so an unchanged balance leaves the label alone.
  if (diamondText->text != shown) diamondText->text = shown;
}

void DiamondExchangeUI::RefreshUI() {
  PlayerXPManager* manager = PlayerXPManager::Instance;
  if (!manager) return;
  SetText(diamondText, Format("{0}", manager->diamonds));
  SetText(rateText, Format("هر 1 الماس = {0} سکه", manager->coinsPerDiamond));
  if (diamondInput) diamondInput->SetText("");
  SetText(messageText, "");
}

void DiamondExchangeUI::ConvertSome() {
  PlayerXPManager* manager = PlayerXPManager::Instance;
  if (!manager) return;
  const std::optional<int64_t> typed = diamondInput ? ParseInt(diamondInput->Text()) : std::nullopt;
  // The upper bound keeps the cast to int below exact: 3000000000 fits the parsed int64_t but not
  // an int. Unparsed text, zero and negative numbers get the same message.
  if (!typed || *typed <= 0 || *typed > INT32_MAX) return ShowMessage("لطفاً تعداد الماس معتبر وارد کن.", kError);
  if (!manager->ConvertDiamondsToCoins(int(*typed))) return ShowMessage("الماس کافی نیست.", kError);
  Converted("تبدیل با موفقیت انجام شد.");
}

void DiamondExchangeUI::ConvertAll() {
  PlayerXPManager* manager = PlayerXPManager::Instance;
  if (!manager) return;
  const int all = manager->diamonds;
  if (all <= 0) return ShowMessage("هیچ الماسی برای تبدیل نداری.", kError);
  if (!manager->ConvertDiamondsToCoins(all)) return ShowMessage("تبدیل با مشکل مواجه شد.", kError);
  Converted("همه الماس\u200cها با موفقیت تبدیل شدند.");
}

void DiamondExchangeUI::Converted(const std::string& text) {
  // RefreshUI empties the message label, so the success text must come after it.
  RefreshUI();
  ShowMessage(text, kSuccess);
  if (CoinManager::Instance) CoinManager::Instance->UpdateUI();
}

void DiamondExchangeUI::ShowMessage(const std::string& text, Color color) { SetText(messageText, text, color); }

}  // namespace Tovra
