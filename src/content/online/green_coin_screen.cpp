/*
 * Builds the green-coin wallet's dialogs and hands their widgets to a GreenCoinManager. The layout
 * here holds no wallet logic: the manager receives references to the labels, buttons and panel
 * objects and works them from then on. The main dialog is the parent of the others, which
 * therefore belong to it and lie over it.
 */
#include "content/online/online_screens.h"
#include "services/green_coin_manager.h"

namespace Tovra {
namespace {

using namespace Theme;

// The label goes into the caller's reference, normally a field of the wallet, and starts without
// text; the caption stays as written here.
Panel& Stat(Widget& row, const std::string& caption, Ref<Label>& value) {
  Panel& tile = Kit::Tile(row).Arrange(Flow::Column).FillWidth().Gap(2);
  Kit::Note(tile, caption);
  value = Kit::Text(tile).Bold();
  return tile;
}

// A dialog over the wallet's screen, with the text that the wallet writes into it.
Kit::Sheet Over(Widget& screen, std::string title, Ref<Object>& panel, Ref<Label>& text, Ref<Button>& close) {
  // The three reference parameters are filled from the new dialog, so one call wires a panel, its
  // text and its close button. The sheet is returned for callers that add more to its body.
  const Kit::Sheet dialog = Kit::Dialog(screen, std::move(title), 520);
  panel = dialog.root.object;
  text = Kit::Text(dialog.body).Centered();
  close = dialog.close;
  return dialog;
}

}  // namespace

void AddGreenCoinScreen(Widget& dialogs, Button& opener) {
  auto& wallet = NewObject("GreenCoinManager").Add<GreenCoinManager>();
  // The press goes to the wallet and not straight to the dialog, so ShowPanel decides what happens
  // on opening.
  opener.OnClick(wallet, &GreenCoinManager::ShowPanel);

  const Kit::Sheet main = Kit::Dialog(dialogs, "سکهٔ سبز", 760);
  wallet.mainPanel = main.root.object;
  wallet.closeButton = main.close;
  wallet.greenCoinsText = Kit::Title(main.body).TextSize(40);
  Kit::Note(main.body,
            "با دیدن تبلیغ، بازی کردن و تبدیل الماس سکهٔ سبز جمع کن؛ از ۱۰٬۰۰۰ به بعد می\u200cتوانی "
            "درخواست برداشت بدهی.");
  Panel& stats = Kit::Row(main.body);
  Stat(stats, "تبلیغ\u200cها", wallet.todayAdsText);
  Stat(stats, "سکهٔ امروز", wallet.todayCoinsText);
  Stat(stats, "سهم امروز", wallet.adsRemainingText);
  Panel& progress = Kit::Row(main.body);
  wallet.progressBar = Kit::Bar(progress, 12);
  wallet.progressText = Kit::Note(progress).SingleLine();
  Panel& actions = Kit::Row(main.body);
  wallet.watchAdButton = Kit::PrimaryButton(actions, "دیدن تبلیغ").FillWidth();
  wallet.diamondConvertButton = Kit::TextButton(actions, "").FillWidth();
  wallet.withdrawButton = Kit::TextButton(actions, "").FillWidth();

  // Parent of the dialogs below: built under the main one, not beside it, they are shown within
  // it.
  Widget& over = main.root;
  Over(over, "جایزه", wallet.successWatchPanel, wallet.successWatchText, wallet.successWatchClose);
  Over(over, "جایزه با کلیک", wallet.successClickPanel, wallet.successClickText, wallet.successClickClose);
  // This sheet is kept, unlike the two before it, because the retry button has to go into its
  // body.
  const Kit::Sheet noClick =
      Over(over, "جایزه\u200cای نگرفتی", wallet.noClickPanel, wallet.noClickText, wallet.noClickClose);
  wallet.noClickRetry = Kit::PrimaryButton(noClick.body, "دوباره امتحان کن");

  const Kit::Sheet diamonds = Kit::Dialog(over, "تبدیل الماس", 520);
  wallet.diamondPanel = diamonds.root.object;
  wallet.diamondInfoText = Kit::Text(diamonds.body).Centered();
  wallet.playerDiamondsText = Kit::Note(diamonds.body).Centered();
  Panel& diamondButtons = Kit::Row(diamonds.body);
  wallet.diamondConfirm = Kit::PrimaryButton(diamondButtons, "تبدیل کن").FillWidth();
  wallet.diamondCancel = Kit::TextButton(diamondButtons, "انصراف").FillWidth();

  const Kit::Sheet withdraw = Kit::Dialog(over, "برداشت", 520);
  wallet.withdrawPanel = withdraw.root.object;
  wallet.withdrawText = Kit::Text(withdraw.body).Centered();
  // The player is told that a request is merely recorded and no money is paid; this note has to
  // change together with what the confirm button leads to.
  Kit::Note(withdraw.body, "این نسخه درخواست را فقط ثبت می\u200cکند؛ پولی پرداخت نمی\u200cشود.").Centered();
  Panel& withdrawButtons = Kit::Row(withdraw.body);
  wallet.withdrawConfirm = Kit::PrimaryButton(withdrawButtons, "ثبت درخواست").FillWidth();
  wallet.withdrawCancel = Kit::TextButton(withdrawButtons, "انصراف").FillWidth();
  Over(over, "درخواست برداشت ثبت نشد", wallet.withdrawFailedPanel, wallet.withdrawFailedText,
       wallet.withdrawFailedClose);

  const Kit::Sheet offline = Kit::Dialog(over, "اینترنت در دسترس نیست", 520);
  wallet.noInternetPanel = offline.root.object;
  Kit::Symbol(offline.body, "offline", 48, kMuted);
  Kit::Text(offline.body,
            "به سرور بازی وصل نشدیم. سکه\u200cهایی که جمع می\u200cکنی نگه داشته می\u200cشوند و بعداً "
            "فرستاده می\u200cشوند.")
      .Centered();
  // This dialog has fixed text, so the wallet gets its object and close button but no label.
  wallet.noInternetCloseButton = offline.close;
}

}  // namespace Tovra
