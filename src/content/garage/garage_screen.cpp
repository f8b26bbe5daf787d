/*
 * Builds the garage's canvas once and returns a GarageScreen, a set of references into it that the
 * features then fill. The frame is a top bar over a middle part, with the rails, the bottom row
 * and the side sheets inside the middle and the dialogs over the whole canvas. The two tile menus
 * start with empty grids; MenuTile later makes the tiles of both, through AddReward and
 * AddDestination. The add methods can be const because they change the widgets referred to, not
 * the struct.
 */
#include "content/garage/garage_screen.h"

#include "platform/ui/toast.h"

namespace Tovra {
namespace {

using namespace Theme;

constexpr float kTopBarHeight = 72;

// The icon's name also names the tile's object. The label is set by hand because the caption sits
// in a nested column; this way callers can still reach it through the button.
Button& MenuTile(Widget& grid, const std::string& icon, const std::string& caption, const std::string& note) {
  Button& tile = grid.Child<Button>(icon).Paint(kControl).Round(kRadius).AtLeast(0, 104).Pad(kMargin, kGap);
  tile.Arrange(Flow::Row).AlignItems(Align::Center).Gap(kMargin);
  Kit::Symbol(tile, icon, 48, kAccent);
  Panel& texts = Kit::Column(tile).Gap(0).FillWidth();
  tile.label = Kit::Text(texts, caption).Bold();
  Kit::Note(texts, note);
  return tile;
}

// Returns the label for the player's name.
Label& AddLevel(Widget& profile, PlayerXPManager& experience) {
  Panel& column = Kit::Column(profile).Gap(2).Width(232);
  Panel& line = Kit::Row(column);
  Label& name = Kit::Text(line, "راننده").Bold().SingleLine().FillWidth();
  Kit::Note(line, "سطح");
  experience.levelText = Kit::Text(line).Bold().Paint(kAccent);
  Panel& progress = Kit::Row(column);
  experience.xpSlider = Kit::Bar(progress, 8);
  experience.xpText = Kit::Note(progress).TextSize(13);
  return name;
}

}  // namespace

// Buttons join the rail in the order of the calls, so the caller's order is what the player sees
// from the top.
Kit::Sheet GarageScreen::AddSideSheet(const std::string& icon, const std::string& caption) const {
  return Kit::SideSheet(sheets, caption).OpenedBy(Kit::MenuButton(rightRail, icon, caption));
}

Kit::Sheet GarageScreen::AddMenu(const std::string& icon, const std::string& caption, float width, float height) const {
  return Kit::Dialog(dialogs, caption, width, height).OpenedBy(Kit::MenuButton(leftRail, icon, caption));
}

Button& GarageScreen::AddReward(const std::string& icon, const std::string& caption, const std::string& note) const {
  return MenuTile(rewards, icon, caption, note);
}

Button& GarageScreen::AddDestination(const std::string& icon, const std::string& caption,
                                     const std::string& note) const {
  return MenuTile(destinations, icon, caption, note);
}

GarageScreen BuildGarageScreen() {
  const PlayerServices services = AddPlayerServices();
  Canvas& canvas = Kit::Screen(NewObject("GarageScreen"));
  Panel& frame = Kit::Column(canvas).Fill().Pad(kMargin).Gap(kMargin);

  Panel& top = Kit::Row(frame).Height(kTopBarHeight).Gap(kMargin);
  Button& profile = top.Child<Button>("Profile").Paint(kPanel).Border(kEdge, 1).Round(kPanelRadius).FillHeight();
  profile.Arrange(Flow::Row).AlignItems(Align::Center).Gap(12).padding = {16, 0, 8, 0};
  Image& avatar = Kit::Symbol(profile, "person", 56).Round(28);
  Label& playerName = AddLevel(profile, services.experience);
  Panel& wallets = Kit::Row(top).FillWidth();
  services.AddWalletLabels(wallets);
  Panel& tools = Kit::Row(top);

  Panel& middle = Kit::Stack(frame).FillHeight();
  Panel& rightRail = Kit::Column(middle).At(Anchor::kTopRight);
  Panel& leftRail = Kit::Column(middle).At(Anchor::kTopLeft);
  Panel& bottom = Kit::Row(middle).AlignItems(Align::End).FillWidth().At(Anchor::kBottom);
  // The sheets fill only the middle, so the top bar stays in view; the dialogs belong to the
  // canvas and can cover the bar too.
  Panel& sheets = Kit::Stack(middle).Fill().Named("Sheets");
  Panel& dialogs = Kit::Stack(canvas).Fill();
  Panel& notEnoughCoins =
      Kit::Message(canvas, "سکه کافی نداری", "با دریفت، مأموریت\u200cها و جایزه\u200cها سکه جمع کن و دوباره سر بزن.")
          .root;

  Button& drive = Kit::PrimaryButton(bottom, "رانندگی", "wheel").Size(232, 88).Round(kPanelRadius);
  drive.label->TextSize(kTitleSize);
  const Kit::Sheet driveMenu = Kit::Dialog(dialogs, "کجا برویم؟", 960).OpenedBy(drive);
  // What a destination has to say while the menu is open comes as a toast, which must not cover the menu's last row.
  driveMenu.root.padding.bottom = Toast::kReach;
  // This is the first button on the left rail, since it is made before a feature adds one;
  // BuildGarageScene moves it further down afterwards.
  const Kit::Sheet rewardsMenu =
      Kit::Dialog(dialogs, "جایزه\u200cها", 960).OpenedBy(Kit::MenuButton(leftRail, "gift", "جایزه\u200cها"));
  // Members in braces are initialised in the order written, so the grid of destinations enters the
  // drive menu before the column of options and stands above it.
  return {.services = services,
          .canvas = canvas,
          .profile = profile,
          .avatar = avatar,
          .playerName = playerName,
          .wallets = wallets,
          .tools = tools,
          .rightRail = rightRail,
          .leftRail = leftRail,
          .bottom = bottom,
          .sheets = sheets,
          .dialogs = dialogs,
          .prompts = canvas.Child<PromptStack>("Prompts").Fill(),
          .rewards = Kit::Grid(rewardsMenu.body, 3),
          .destinations = Kit::Grid(driveMenu.body, 3),
          .driveOptions = Kit::Column(driveMenu.body),
          .notEnoughCoins = notEnoughCoins};
}

}  // namespace Tovra
