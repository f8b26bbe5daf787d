/*
 * Plays through the rewards as one visit to the garage: the daily reward, the chest and a gift
 * code, then the chest's free opening by ad and its refusal when diamonds are short. Stored coins
 * and counters are checked beside what is on screen.
 */
#include "platform/storage/prefs.h"
#include "services/ad_zones.h"
#include "support/player.h"

namespace Tovra {
namespace {

TEST(RewardsJourney, DailyRewardThenChestThenGiftCode) {
  Player player;
  player.Open("Garage");
  player.ClosePromptsUntil("دریافت جایزه");
  player.Look("daily_prompt");
  player.Tap("دریافت جایزه");
  EXPECT_TRUE(player.Sees("جایزه امروز را گرفتی"));
  player.ClosePrompts();

  player.Tap("جایزه\u200cها");
  player.Look("rewards_menu");
  player.Tap("صندوقچه شانس");
  player.Look("loot_box");
  const int coins = Prefs::GetInt("Coins");
  player.Tap("700 سکه");
  player.Wait(0.8F);
  player.Look("chest_opening");
  player.Wait(1);
  player.Look("chest_prize");
  // Heard once over the whole opening, although 1.8 seconds passed in two waits.
  EXPECT_EQ(player.Heard("chest_open"), 1);
  EXPECT_FALSE(player.Sees("اولین صندوقچه شانس")) << "the achievement's notice waits for the dialogs to close";
  player.Tap("عالیه!");

  player.Tap("کد هدیه");
  player.Type("GiftCode", "  tovra2026 ");
  player.Tap("ثبت");
  player.Look("gift_code");
  EXPECT_TRUE(player.Sees("+5 الماس"));
  // The chest costs 700 and the code gives 1000, so a player with 2000 coins must end with at
  // least 2300. The check is a lower bound, so a prize paid in coins does not break it.
  EXPECT_GE(Prefs::GetInt("Coins"), coins - 700 + 1000);
  player.Press(Key::Escape);
  player.Press(Key::Escape);
  player.Frames();
  EXPECT_TRUE(player.Sees("اولین صندوقچه شانس"));
  player.Look("achievement_notice");

  player.Tap("دستاوردها");
  player.Look("achievements");
  EXPECT_TRUE(player.Sees("گنج\u200cیاب"));
}

TEST(RewardsJourney, TheChestOpensFreeOnceADayAfterItsOwnAd) {
  Player player;
  // Set before the garage opens, so that ad requests made from then on find an ad.
  player.ads->fills = true;
  player.OpenGarage();
  player.Tap("جایزه\u200cها");
  player.Tap("صندوقچه شانس");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("📺 تبلیغ رایگان"); }, 2));
  player.Tap("📺 تبلیغ رایگان");
  ASSERT_EQ(player.ads->shows.size(), 1U);
  const auto asked = std::ranges::find_if(player.ads->requests, [](const ScriptedAds::Asked& request) {
    return request.zoneId == AdZones::kLootBoxRewarded;
  });
  EXPECT_NE(asked, player.ads->requests.end());
  player.ads->Reward();
  // The ad closes as skipped although its reward was already given; the reward is what must open
  // the chest.
  player.ads->Close(AdCompletion::Skipped);
  player.Wait(2.5F);
  player.Look("chest_free_prize");
  EXPECT_EQ(Prefs::GetInt("LootBox_AdToday"), 1);
  player.Tap("عالیه!");
  player.Tap("صندوقچه شانس");
  EXPECT_TRUE(player.Sees("فردا برگرد!"));
  EXPECT_FALSE(player.CanTap("فردا برگرد!"));
}

TEST(RewardsJourney, TheChestsRefusalIsSeenInFrontOfIt) {
  Player player;
  player.OpenGarage();
  player.Tap("جایزه\u200cها");
  player.Tap("صندوقچه شانس");
  player.Tap("5 💎");
  player.Frames(2);
  EXPECT_TRUE(player.Sees("الماس کافی نداری"));
  player.Tap("باشه");
  EXPECT_TRUE(player.CanTap("5 💎")) << "the chest waits behind it";
}

}  // namespace
}  // namespace Tovra
