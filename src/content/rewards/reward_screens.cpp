/*
 * Builds the garage's reward dialogs and the tiles or menu button that open them. The pattern
 * repeats: a dialog is laid out, its widgets are assigned to a service component, and a press
 * opens it, either directly or through that component. Lambdas capture widgets and components by
 * reference, so these have to outlive the buttons' handlers. Some dialogs are ranked among the
 * garage's prompts and the rest are plain dialogs.
 */
#include "content/rewards/reward_screens.h"

#include "content/common/sounds.h"
#include "services/achievement_ui.h"
#include "services/daily_login_manager.h"
#include "services/daily_reward_ui.h"
#include "services/diamond_exchange_ui.h"
#include "services/gift_code_manager.h"
#include "services/loot_box_manager.h"
#include "services/social_follow_reward.h"
#include "shell/game_links.h"

namespace Tovra {
namespace {

using namespace Theme;

constexpr Color kWood = Color::Hex(0x7A4A22), kWoodDark = Color::Hex(0x5A3415);

// Moving to the end first puts the dialog in front of its siblings, whichever of them was opened
// before.
void Open(Object* dialog) {
  dialog->MoveToEnd();
  dialog->SetActive(true);
}

// The builder behind the row template. AchievementItemUI sits on the row itself and gets the
// labels, the bar and the check mark, so a copy of the row carries what it needs to be filled in.
Widget& AchievementRow(Widget& list) {
  Panel& row = Kit::Tile(list).AtLeast(0, 96);
  auto& item = row.object->Add<AchievementItemUI>();
  Panel& badge = Kit::Stack(row).Size(56, 56).Paint(kControl).Round(28);
  item.icon = Kit::Symbol(badge, "trophy", 32, kAccent);
  // Added after the icon in the same stack, so the check mark lies over its corner.
  item.doneOverlay = Kit::Symbol(badge, "check", 22, kGood).At(Anchor::kBottomLeft);
  Panel& texts = Kit::Column(row).Gap(2).FillWidth();
  item.titleText = Kit::Text(texts).Bold();
  item.descText = Kit::Note(texts);
  item.rewardText = Kit::Note(texts).Paint(kAccent);
  Panel& state = Kit::Column(row).Width(160).AlignItems(Align::Center);
  item.progressSlider = Kit::Bar(state, 8);
  item.progressText = Kit::Note(state).Centered();
  item.doneText = Kit::Note(state).Paint(kGood).Centered();
  return row;
}

void AddDailyReward(const GarageScreen& garage) {
  auto& manager = NewObject("DailyLoginManager").Add<DailyLoginManager>();
  const Kit::Sheet dialog = Kit::Dialog(garage.prompts, "جایزه روزانه", 600);
  garage.prompts.Rank(dialog.root, PromptRank::DailyReward);
  auto& ui = NewObject("DailyRewardUI").Add<DailyRewardUI>();
  // One entry for each day of the first week. The list has to be set before the cards below are
  // made, because their number and their amounts are read from it.
  ui.rewards = {{100, 10, 0}, {150, 15, 0}, {200, 20, 1}, {300, 30, 0}, {400, 40, 1}, {500, 50, 0}, {1000, 100, 3}};
  ui.panel = dialog.root.object;

  Panel& today = Kit::Column(dialog.body).AlignItems(Align::Center).Gap(12);
  ui.streakText = Kit::Title(today).Paint(kAccent).Centered();
  Panel& amounts = Kit::Row(today).Justify(Align::Center).Gap(kMargin);
  ui.coinText = Kit::Amount(amounts, "coin");
  ui.xpText = Kit::Amount(amounts, "star");
  ui.diamondText = Kit::Amount(amounts, "diamond");
  // The week ahead, while the first one lasts.
  Panel& week = Kit::Column(today).AlignItems(Align::Center);
  Panel& days = Kit::Grid(week, int(ui.rewards.size()));
  // The index starts at 0 and the caption at 1, so entry 0 reads as day 1. Coins are printed on
  // each card, diamonds when there are any; day 3, for example, shows 200 coins and 1 diamond.
  for (size_t day = 0; day < ui.rewards.size(); ++day) {
    Panel& card = Kit::Column(days).Paint(kRaised).Round(kRadius).Pad(4, 6).Gap(2).AlignItems(Align::Center);
    Kit::Note(card, Format("روز {0}", day + 1)).Centered();
    const RewardData& reward = ui.rewards[day];
    Kit::Text(card, Format("{0}", reward.coins)).Bold().Paint(kAccent).Centered();
    if (reward.diamonds > 0) Kit::Note(card, Format("💎 {0}", reward.diamonds)).Centered();
  }
  Kit::Note(week, "هر روز سر بزن: جایزه روز هفتم از همه بزرگ\u200cتر است.").Centered();
  // The column with the days and its note is handed over as one object, so both disappear
  // together.
  ui.allRewardsDoneObject = week.object;
  Button& claim = Kit::PrimaryButton(today, "دریافت جایزه", "gift").Width(280);
  ui.claimButton = claim;

  // Takes the place of today's half once the reward has been claimed, and therefore starts hidden.
  Panel& taken = Kit::Column(dialog.body).AlignItems(Align::Center).Gap(12).Hidden();
  Kit::Symbol(taken, "check", 48, kGood);
  Kit::Text(taken, "جایزه امروز را گرفتی. فردا دوباره سر بزن!").Centered();
  ui.panel2 = taken.object;
  // Hides today's half on the press itself; the other half is known to the DailyRewardUI as
  // panel2.
  claim.onClick.Bind([&today] { SetActive(&today, false); });

  garage.AddReward("calendar", "جایزه روزانه", "هر روز یک جایزه")
      .OnClick([&manager, &today, &taken, &dialog = dialog.root] {
        // The claim is looked up at each press and not when the garage is built, so a dialog
        // reopened after a claim shows the half that says so. Both halves are set each time, as
        // either may be left over from before.
        const bool claimed = manager.todayRewardClaimed;
        SetActive(&today, !claimed);
        SetActive(&taken, claimed);
        Open(dialog.object);
      });
}

// A chest of panels: its body, a lid that swings open and a glow behind it.
ChestAnimator& AddChest(Widget& parent, float width) {
  // The stage is larger than the chest to leave room for the lid and the glow: a width of 150
  // gives a stage of 240 by 195 around a chest 108 high.
  Panel& stage = Kit::Stack(parent).Size(width * 1.6F, width * 1.3F);
  auto& animator = stage.object->Add<ChestAnimator>();
  Panel& glow = Kit::Stack(stage).Size(width, width).Paint(kAccent.WithAlpha(0.28F)).Round(width / 2);
  // Starts invisible; the animator is given the glow and can raise its opacity.
  glow.opacity = 0;
  Panel& chest = Kit::Stack(stage).Size(width, width * 0.72F).At(Anchor::kBottom);
  // Box and lid together fill the chest's height, 0.42 + 0.30 = 0.72 of the width. At 150 that is
  // 63 + 45 = 108, so a change to one share has to be balanced in the others.
  Panel& box = Kit::Stack(chest).Size(width, width * 0.42F).Paint(kWood).Round(10).At(Anchor::kBottom);
  box.Border(kWoodDark, 4);
  Kit::Stack(box).Size(width, 8).Paint(kAccent).At(Anchor::kTop, {0, 18});
  Panel& lid = Kit::Stack(chest).Size(width, width * 0.3F).Paint(kWood).Round(18).At(Anchor::kTop);
  lid.Border(kWoodDark, 4);
  Kit::Stack(lid).Size(width, 8).Paint(kAccent).At(Anchor::kBottom, {0, 8});
  // The clasp comes last and belongs to the chest, not to the lid: it lies over both parts and
  // stays put when the lid moves.
  Kit::Stack(chest).Size(width * 0.16F, width * 0.18F).Paint(kAccent).Round(6).At(Anchor::kCenter, {0, 6});
  animator.chest = chest;
  animator.lid = lid;
  animator.glow = glow;
  return animator;
}

// Builds two dialogs for one manager: the panel with the ways to pay, and the opening with its
// animated chest and prize. The tile is passed in because it was made earlier, in its place among
// the rewards.
void AddLootBox(const GarageScreen& garage, Button& tile) {
  const Kit::Sheet dialog = Kit::Dialog(garage.dialogs, "صندوقچه شانس", 640);
  auto& box = NewObject("LootBoxManager").Add<LootBoxManager>();
  box.lootBoxPanel = dialog.root.object;
  Panel& wallet = Kit::Row(dialog.header).Gap(kMargin);
  box.playerCoinsText = Kit::Note(wallet).Paint(kText);
  box.playerDiamondsText = Kit::Note(wallet).Paint(kText);
  Panel& picture = Kit::Row(dialog.body).Justify(Align::Center);
  // Just a picture: this chest's animator is not given to the manager, which plays the one in the
  // opening dialog.
  AddChest(picture, 150);
  Kit::Note(dialog.body, "سکه، الماس یا یک آیتم ظاهری؛ شانست را امتحان کن!").Centered();
  Panel& buttons = Kit::Grid(dialog.body, 3);
  box.openWithCoinsButton = Kit::PrimaryButton(buttons, "", "coin");
  // The price is written on the button's own label, so the button has to exist before this line.
  box.coinPriceText = box.openWithCoinsButton->label;
  box.openWithDiamondsButton = Kit::PrimaryButton(buttons, "");
  box.diamondPriceText = box.openWithDiamondsButton->label;
  box.openFreeAdButton = Kit::TextButton(buttons, "دیدن تبلیغ");
  box.freeAdText = Kit::Note(dialog.body).Centered();
  // The garage's shared message for missing coins is reused; the one for diamonds is made here.
  box.notEnoughCoinsPanel = garage.notEnoughCoins.object;
  box.notEnoughDiamondsPanel =
      Kit::Message(garage.dialogs, "الماس کافی نداری", "الماس با بالا رفتن سطح و از جایزه\u200cها به دست می\u200cآید.")
          .root.object;
  box.noAdAvailablePanel = Kit::Message(garage.dialogs, "فردا برگرد", "صندوقچه رایگان امروز را باز کردی.").root.object;

  // Opened in front of everything, with the prize below the chest.
  const Kit::Sheet opening = Kit::Dialog(garage.dialogs, "صندوقچه شانس", 560);
  ChestAnimator& chest = AddChest(Kit::Row(opening.body).Justify(Align::Center), 170);
  // The animator gets the whole opening dialog as its stage, and the prize below as what it
  // covers, so the prize can stay hidden until the chest is open.
  chest.stage = opening.root.object;
  box.chestAnimator = chest;
  box.openAnimTrigger = chest.trigger;
  Panel& prize = Kit::Column(opening.body).AlignItems(Align::Center).Gap(kGap).Hidden();
  box.resultPanel = prize.object;
  chest.covered = prize.object;
  box.resultIcon = Kit::Symbol(prize, "gift", 56);
  box.rewards = LootBoxManager::DefaultRewards();
  // The default rewards get their icons here: coins and diamonds have their own, and other types
  // fall back to the star.
  for (LootReward& reward : box.rewards) {
    reward.icon = Icon(reward.type == LootRewardType::Coins      ? "coin"
                       : reward.type == LootRewardType::Diamonds ? "diamond"
                                                                 : "star");
  }
  box.resultLabel = Kit::Title(prize).Centered();
  box.resultAmountText = Kit::Text(prize).Paint(kAccent).Bold().Centered();
  Button& done = Kit::PrimaryButton(prize, "عالیه!").Width(200);
  // Closes the whole opening dialog and not merely the prize, which is a child of it.
  done.onClick.Bind([&opening = opening.root] { SetActive(&opening, false); });
  box.resultCloseButton = done;

  box.audioSource = box.object->Add<AudioSource>();
  box.openSound = Sounds::Chime("chest_open", {0, 4, 7, 12, 16}, 0.11F, 0.32F);

  // A small red dot on the tile, hidden until the manager shows it through adNotificationBadge.
  Panel& badge = Kit::Stack(tile).Size(14, 14).Paint(kBad).Round(7).At(Anchor::kTopLeft, {10, 10}).Hidden();
  box.adNotificationBadge = badge.object;
  // Opens through ShowPanel and not through Open, so the manager takes part in the opening; the
  // move to the end still has to be done here.
  tile.OnClick([&box, &root = dialog.root] {
    root.object->MoveToEnd();
    box.ShowPanel();
  });
}

// The two result tiles start hidden and lie in the same dialog as the input, so the player sees
// the outcome without leaving it.
void AddGiftCode(const GarageScreen& garage) {
  const Kit::Sheet dialog = Kit::Dialog(garage.dialogs, "کد هدیه", 560);
  auto& gifts = NewObject("GiftCodeManager").Add<GiftCodeManager>();
  Kit::Note(dialog.body, "کدهای هدیه را در صفحه\u200cهای بازی پیدا کن.");
  Panel& line = Kit::Row(dialog.body);
  gifts.codeInput = Kit::Field(line, "کد هدیه").Named("GiftCode");
  Kit::PrimaryButton(line, "ثبت").OnClick(gifts, &GiftCodeManager::CheckCode);
  Panel& success = Kit::Tile(dialog.body).Hidden();
  Kit::Symbol(success, "check", 28, kGood);
  gifts.coinsTextUI = Kit::Text(success).Bold().Paint(kAccent);
  gifts.diamondsTextUI = Kit::Text(success).Bold().Paint(kAccent);
  gifts.successPanel = success.object;
  Panel& failure = Kit::Tile(dialog.body).Hidden();
  gifts.failedText = Kit::Text(failure).Paint(kBad).FillWidth();
  gifts.failedPanel = failure.object;
  garage.AddReward("ticket", "کد هدیه", "کد بزن، جایزه بگیر").OnClick([&root = dialog.root] { Open(root.object); });
}

void AddExchange(const GarageScreen& garage) {
  const Kit::Sheet dialog = Kit::Dialog(garage.dialogs, "تبدیل الماس", 560);
  // The component sits on the dialog's root object and so shares its active state, unlike the
  // managers here that have objects of their own.
  auto& exchange = dialog.root.object->Add<DiamondExchangeUI>();
  Panel& have = Kit::Row(dialog.body);
  Kit::Text(have, "الماس\u200cهای تو").FillWidth();
  exchange.diamondText = Kit::Amount(have, "diamond");
  exchange.rateText = Kit::Note(dialog.body);
  Panel& line = Kit::Row(dialog.body);
  TextField& field = Kit::Field(line, "تعداد الماس");
  field.content = TextField::Content::Integer;
  // Nine digits allow at most 999,999,999, which still fits a 32-bit signed integer; a tenth could
  // overflow it.
  field.mostLetters = 9;
  exchange.diamondInput = field;
  exchange.convertButton = Kit::PrimaryButton(line, "تبدیل");
  exchange.convertAllButton = Kit::TextButton(dialog.body, "تبدیل همه", "diamond");
  exchange.messageText = Kit::Text(dialog.body).Centered();
  garage.AddReward("exchange", "تبدیل الماس", "الماس را سکه کن").OnClick([&root = dialog.root] { Open(root.object); });
}

void AddFollow(const GarageScreen& garage) {
  const Kit::Sheet dialog = Kit::Dialog(garage.prompts, "ما را دنبال کن", 600);
  garage.prompts.Rank(dialog.root, PromptRank::FollowReward);
  garage.prompts.AskTheSame(dialog.root, kAsksToFollow);
  // The prompt is switched on while the garage is being built; the tile at the end opens it again
  // later.
  dialog.root.object->SetActive(true);
  auto& follow = NewObject("SocialFollowReward").Add<SocialFollowReward>();
  follow.Panel = dialog.root.object;
  // The amount is taken from the component, while the caption of the tile below has 300 written
  // out. A change to rewardCoins has to be repeated there.
  Kit::Note(dialog.body,
            Format("برای هر صفحه\u200cای که باز کنی، یک بار {0:N0} سکه می\u200cگیری.", follow.rewardCoins));
  // Makes one row and returns its button, which the caller assigns to the matching field. The name
  // serves as caption and as the button's widget name.
  const auto page = [&](const std::string& name) -> Button& {
    Panel& row = Kit::Tile(dialog.body);
    Kit::Symbol(row, "share", 28, kAccent);
    Kit::Text(row, name).Bold().FillWidth();
    return Kit::PrimaryButton(row, "دنبال کن").Width(180).Named(name);
  };
  follow.Instagram = page("اینستاگرام");
  follow.Telegram = page("تلگرام");
  follow.Rubika = page("روبیکا");
  follow.Youtube = page("یوتیوب");
  // The labels are reached through the button fields, so these lines have to follow the four
  // assignments above.
  follow.Instagramtxt = follow.Instagram->label;
  follow.Telegramtxt = follow.Telegram->label;
  follow.Rubikatxt = follow.Rubika->label;
  follow.Youtubetxt = follow.Youtube->label;
  follow.InstagramUrl = GameLinks::kInstagram;
  follow.TelegramUrl = GameLinks::kTelegram;
  follow.RubikaUrl = GameLinks::kRubika;
  follow.YoutubeUrl = GameLinks::kYoutube;
  // Inside the prompt, so that it stands in front of it.
  follow.PanelError =
      Kit::Message(dialog.root, "اینترنت وصل نیست", "برای باز کردن صفحه\u200cها به اینترنت وصل شو.").root.object;
  garage.AddReward("share", "ما را دنبال کن", "هر صفحه ۳۰۰ سکه").OnClick([&root = dialog.root] { Open(root.object); });
}

}  // namespace

void AddAchievementList(const GarageScreen& garage) {
  Button& open = Kit::MenuButton(garage.leftRail, "trophy", "دستاوردها");
  const Kit::Sheet dialog = Kit::Dialog(garage.dialogs, "دستاوردها", 820, 600);
  auto& ui = NewObject("AchievementUI").Add<AchievementUI>();
  ui.panel = dialog.root.object;
  ui.closeButton = dialog.close;
  // The tab's index is cast straight to FilterMode, so the captions have to keep the order of that
  // enum's values.
  Kit::Tabs(dialog.body, {"همه", "تکمیل شده", "در جریان"},
            [&ui](int tab) { ui.SetFilter(AchievementUI::FilterMode(tab)); });
  ui.contentParent = Kit::List(dialog.body, "دستاوردی در این فهرست نیست.", "trophy").object;
  ui.achievementItemTemplate = Kit::WidgetTemplate("AchievementRow", AchievementRow);
  // The panel is brought to the front first; OpenPanel then leaves the showing to the component.
  open.OnClick([&ui] {
    ui.panel->MoveToEnd();
    ui.OpenPanel();
  });
}

void AddRewardScreens(const GarageScreen& garage) {
  AddDailyReward(garage);
  // The tile is made here to hold second place among the rewards, although its dialogs are built
  // last.
  Button& lootTile = garage.AddReward("chest", "صندوقچه شانس", "سکه، الماس یا آیتم");
  AddGiftCode(garage);
  AddExchange(garage);
  AddFollow(garage);
  AddLootBox(garage, lootTile);
}

}  // namespace Tovra
