#include "platform/device/app.h"
#include "shell/tovra_settings_manager.h"
#include "support/player.h"

namespace Tovra {
namespace {

using Manager = TovraSettingsManager;

TEST(SettingsPanel, ChangesReachTheRendererOnlyWhenSaved) {
  Player player;
  player.OpenGarage();
  player.Tap("settings");
  player.Look("settings_picture");
  player.Tap("کم", "کیفیت گرافیک");
  player.Look("settings_low_preset");
  // The preset fills the record being edited, and nothing is stored or applied yet.
  EXPECT_EQ(Manager::Instance->PendingSettings().frameRate, 45);
  EXPECT_FALSE(Prefs::Has(Manager::Key("graphicsQuality")));
  EXPECT_FLOAT_EQ(Quality().Pipeline().renderScale, 0.95F);
  player.Tap("ذخیره و بستن");
  EXPECT_EQ(Prefs::GetInt(Manager::Key("graphicsQuality")), int(TovraGraphicsQuality::Low));
  EXPECT_EQ(Quality().levels[size_t(Quality().currentLevel)].name, "Low");
  EXPECT_FLOAT_EQ(Quality().Pipeline().renderScale, 0.75F);
  EXPECT_EQ(App::State().targetFrameRate, 45);
  EXPECT_FALSE(player.Sees("کیفیت گرافیک"));
}

TEST(SettingsPanel, OtherTabsShowTheirControls) {
  Player player;
  player.OpenGarage();
  player.Tap("settings");
  for (const char* tab : {"کارایی", "صدا", "حساب", "ارتباط با ما"}) {
    player.Tap(tab);
    player.Look(std::string("settings_tab_") + tab);
  }
  player.Tap("تلگرام");
  player.Tap("ایمیل پشتیبانی");
  ASSERT_EQ(player.openedLinks.size(), 2U);
  EXPECT_THAT(player.openedLinks[1], testing::StartsWith("mailto:"));
}

}  // namespace
}  // namespace Tovra
