#include "platform/audio/mixer.h"
#include "platform/device/app.h"
#include "shell/graphics_driver.h"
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

TEST(SettingsPanel, ButtonsThatWorkOutOfSightSayWhatTheyDid) {
  Player player;
  player.OpenGarage();
  player.Tap("settings");
  const struct {
    const char *tab, *button, *says;
  } cases[] = {
      {"کارایی", "آزاد کردن حافظه", "حافظه آزاد شد"},
      {"کارایی", "پاک کردن دانلودها", "دانلودی برای پاک کردن نیست"},  // nothing was fetched
      {"حساب", "کپی شناسه", "شناسه کپی شد"},
      {"حساب", "بازیابی حساب", "بازیابی حساب در این نسخه نیست"},
      {"حساب", "ورود / خروج", "ورود به حساب در این نسخه نیست"},
      {"صدا", "ذخیره", "تنظیمات ذخیره شد"},
  };
  for (const auto& [tab, button, says] : cases) {
    player.Tap(tab);
    player.Tap(button);
    player.Frames(2);
    EXPECT_TRUE(player.Sees(says)) << button;
    player.Wait(4);  // until the toast has gone
  }
}

// The loudness of the next second of what the sound device plays: the car idling on its stand.
double Loudness() {
  const std::vector<int16_t> samples = Mixer::Get().Record(1);
  double sum = 0;
  for (const int16_t sample : samples) sum += double(sample) * sample;
  return std::sqrt(sum / double(samples.size()));
}

TEST(SettingsPanel, TheVolumeHeardIsTheSlidersOnce) {
  Player player({.sound = SoundOutput::Loopback});
  player.OpenGarage();
  player.Tap("settings");
  player.Tap("صدا");
  const auto heardAt = [&](float volume) {
    player.Slide("بلندی صدا", volume);
    player.Frames(2);
    return Loudness();
  };
  const double full = heardAt(1);
  ASSERT_GT(full, 100) << "the garage is silent";
  for (const float volume : {0.75F, 0.5F, 0.25F}) EXPECT_NEAR(heardAt(volume) / full, volume, 0.03) << volume;
}

}  // namespace
}  // namespace Tovra

namespace Tovra {
namespace {

// The share of pixels that differ clearly between two pictures of the same size.
float Changed(const Picture& a, const Picture& b) {
  int changed = 0;
  for (int y = 0; y < a->height; y += 2) {
    for (int x = 0; x < a->width; x += 2) {
      const Color p = a->At(x, y), q = b->At(x, y);
      changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.06F;
    }
  }
  return float(changed) / float((a->width / 2) * (a->height / 2));
}

TEST(SettingsPanel, ShadowsAndEffectsChangeThePicture) {
  Player player({.draws = true});
  KeepGraphicsDriverLoaded();
  player.Open("City");
  player.Frames(20);
  const Picture before = player.Screenshot();
  player.Frames(5);
  // The city moves a little by itself between two pictures.
  const float stillness = Changed(before, player.Screenshot());
  ASSERT_LT(stillness, 0.05F);
  player.Tap("settings");
  player.Tap("خاموش", "سایه");
  player.Tap("کم", "جلوه\u200cها");
  player.Tap("ذخیره و بستن");
  player.Frames(5);
  const Picture after = player.Screenshot();
  // The car's shadow and the vignette are gone; the interface is the same.
  EXPECT_GT(Changed(before, after), stillness + 0.02F);
  EXPECT_EQ(Quality().shadows, ShadowMode::None);
}

}  // namespace
}  // namespace Tovra
