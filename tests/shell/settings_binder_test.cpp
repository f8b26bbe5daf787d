/*
 * Checks the settings panel against the settings manager behind it: how values are shown, how
 * edits reach the pending settings and the sound, and what is dropped on leaving. Most binder
 * tests use the garage's real panel, opened by OpenPanel; the button group and the tabs are staged
 * alone. Values in Prefs have to be written before the panel opens.
 */
#include "platform/device/app.h"
#include "shell/tovra_settings_ui_binder.h"
#include "shell/tovra_simple_tabs.h"
#include "support/player.h"

namespace Tovra {
namespace {

using Manager = TovraSettingsManager;

struct Panel_ {
  Ref<TovraSettingsUIBinder> binder;
  Ref<Label> resolution, volume, lastSync;
  Ref<Slider> volumeSlider;
};

// The real settings panel of the garage, reached through its labels.
Panel_ OpenPanel(Player& player) {
  player.OpenGarage();
  player.Tap("settings");
  Panel_ panel;
  panel.binder = Find<TovraSettingsUIBinder>();
  // The binder holds its texts through a target component, so the label is fetched from the object
  // that carries that target.
  panel.resolution = panel.binder->internalResolutionText.target.Get()->object->Get<Label>();
  panel.volume = panel.binder->volumeText.target.Get()->object->Get<Label>();
  panel.lastSync = panel.binder->lastSyncText.target.Get()->object->Get<Label>();
  panel.volumeSlider = panel.binder->volumeSlider;
  return panel;
}

TEST(SettingsBinder, PercentagesRoundHalvesToEven) {
  // 84.5 goes to the even 84, where rounding halves up would give 85, and 85.5 goes to 86.
  const std::vector<std::pair<float, std::string>> cases = {{0.845F, "84%"}, {0.855F, "86%"}, {0.6F, "60%"}};
  for (const auto& [resolution, shown] : cases) {
    Player player;
    Prefs::SetInt(Manager::Key("graphicsQuality"), int(TovraGraphicsQuality::VeryHigh));
    Prefs::SetFloat(Manager::Key("internalResolution"), resolution);
    const Panel_ panel = OpenPanel(player);
    EXPECT_EQ(panel.resolution->text, shown);
    // The slider works in whole percent: it stands at 84, not at 0.845.
    EXPECT_FLOAT_EQ(panel.binder->internalResolutionSlider->Value(), float(std::stoi(shown)));
  }
}

TEST(SettingsBinder, EachMoveOfTheVolumeSliderIsOneEditAndARedrawSendsNone) {
  Player player;
  const Panel_ panel = OpenPanel(player);
  player.Tap("صدا");
  player.Slide("بلندی صدا", 0.3F);
  // The edit is held in the pending settings and heard at once, before anything is saved.
  EXPECT_NEAR(Manager::Instance->pending->masterVolume, 0.3F, 0.02F);
  EXPECT_NEAR(Audio::ListenerVolume(), 0.3F, 0.02F);
  EXPECT_EQ(panel.volume->text, std::to_string(RoundToInt(Manager::Instance->pending->masterVolume * 100.F)) + "%");
  // A change raised while the panel is being redrawn is not taken for the player's.
  panel.binder->refreshing = true;
  panel.volumeSlider->SetValue(0.9F);
  panel.binder->refreshing = false;
  EXPECT_NEAR(Manager::Instance->pending->masterVolume, 0.3F, 0.02F);
  player.Tap("بی\u200cصدا");
  EXPECT_FLOAT_EQ(Audio::ListenerVolume(), 0);
  // Leaving without saving brings the stored sound back.
  player.Press(Key::Escape);
  EXPECT_FLOAT_EQ(Audio::ListenerVolume(), 0.75F);
  // The key was never written, so the 0.75 restored above is the default volume.
  EXPECT_FALSE(Prefs::Has(Manager::Key("masterVolume")));
}

TEST(SettingsBinder, TheSyncButtonStampsTheTime) {
  Player player;
  const Panel_ panel = OpenPanel(player);
  player.Tap("حساب");
  EXPECT_EQ(panel.lastSync->text, "هنوز همگام\u200cسازی نشده");
  // Sets the player's clock, so the stamp is predictable; month and minute are padded to two
  // digits.
  player.now = DateTime::Of(2026, 3, 11, 18, 7);
  player.Tap("همگام\u200cسازی", "کپی شناسه");
  EXPECT_EQ(panel.lastSync->text, "2026/03/11 18:07");
  player.Tap("کپی شناسه");
  EXPECT_EQ(App::Clipboard(), Manager::Instance->GetUserId());
}

TEST(SettingsBinder, GroupsMarkTheirValueAndSkipOptionsWithoutButtons) {
  Player player;
  Ref<Button> low, high;
  TovraButtonGroup group;
  int reported = -1;
  player.Stage([&] {
    Canvas& canvas = NewObject("Canvas").Add<Canvas>();
    low = canvas.Child<Button>("Low");
    high = canvas.Child<Button>("High");
  });
  // The middle option has a value but no button, so registering and selecting must both pass over
  // it.
  group.options = {{.button = low, .value = 1}, {.value = 2}, {.button = high, .value = 3}};
  group.Register(&*low, [&](int value) { reported = value; });
  high->onClick();
  EXPECT_EQ(reported, 3);
  group.SetSelected(3);
  EXPECT_EQ(high->color, group.selectedBackgroundColor);
  EXPECT_FLOAT_EQ(high->scale, 1.04F);
  EXPECT_EQ(low->color, group.normalBackgroundColor);
  // Selecting the value without a button still takes the mark, both colour and scale, off the
  // previous one.
  group.SetSelected(2);
  EXPECT_EQ(high->color, group.normalBackgroundColor);
  EXPECT_FLOAT_EQ(high->scale, 1);
}

TEST(SettingsTabs, PagesAreClampedToThoseThereAre) {
  Player player;
  std::vector<Ref<Object>> pages;
  Ref<TovraSimpleTabs> tabs;
  player.Stage([&] {
    Object& root = NewObject("Tabs");
    for (const char* name : {"A", "B", "C"}) pages.emplace_back(&root.AddChild(name));
    tabs = root.Add<TovraSimpleTabs>();
    tabs->pages = pages;
  });
  // With three pages the valid indexes are 0 to 2, so 5 ends at 2 and -1 at 0. Each time exactly
  // one page is active.
  for (const auto& [asked, shown] : std::vector<std::pair<int, int>>{{5, 2}, {-1, 0}, {1, 1}}) {
    tabs->ShowPage(asked);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pages[size_t(i)]->IsActive(), i == shown) << asked;
  }
}

}  // namespace
}  // namespace Tovra
