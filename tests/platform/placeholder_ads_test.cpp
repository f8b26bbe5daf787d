#include "garage/sheet_framing.h"
#include "support/player.h"

namespace Tovra {
namespace {

// The game's own stand-in ads, played through the rewarded-video button.
TEST(PlaceholderAds, ARewardedAdCanBeSkippedOrWatchedToTheEndAndClicked) {
  Player player;
  Ads::Use(MakePlaceholderAds());
  player.OpenGarage();
  player.Wait(1);
  player.Tap("جایزه\u200cها");
  const int coins = Prefs::GetInt("Coins");

  player.Tap("ویدیوی جایزه\u200cدار");
  ASSERT_TRUE(player.Sees("تبلیغ جایزه\u200cدار نمونه"));
  player.Look("placeholder_rewarded");
  player.Tap("رد کردن");
  player.Wait(0.7F);
  EXPECT_TRUE(player.Sees("جایزه\u200cای نگرفتی"));
  EXPECT_EQ(Prefs::GetInt("Coins"), coins);
  player.Tap("باشه");

  player.Wait(1);
  player.Tap("ویدیوی جایزه\u200cدار");
  player.Tap("بازدید از تبلیغ\u200cدهنده");
  EXPECT_FALSE(player.CanTap("بستن"));
  player.Wait(5.2F);
  EXPECT_TRUE(player.Sees("تبلیغ تا پایان دیده شد"));
  player.Tap("بستن");
  player.Wait(0.7F);
  EXPECT_TRUE(player.Sees("۵۰ سکه گرفتی!"));
  EXPECT_EQ(Prefs::GetInt("Coins"), coins + 50);
  EXPECT_EQ(player.Logged("[Ads_Video] Rewarded clicked"), 1);
  EXPECT_TRUE(player.openedLinks.empty()) << "a placeholder ad goes nowhere";
}

// The native ad in the garage's corner is not a side sheet: the car stays in the middle beside it.
TEST(PlaceholderAds, TheGaragesNativeAdLeavesTheCarInTheMiddle) {
  Player player;
  Ads::Use(MakePlaceholderAds());
  player.OpenGarage();
  const Camera& camera = *Find<SheetFraming>()->camera;
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("بیشتر بدانید"); }, 200));
  player.Wait(1);
  player.Look("native_ad");
  EXPECT_FLOAT_EQ(camera.lensShift.x, 0);
  player.Tap("بازار");
  player.Wait(1);
  EXPECT_LT(camera.lensShift.x, -0.4F) << "a sheet still moves the car aside";
}

}  // namespace
}  // namespace Tovra
