/*
 * Plays a session whose cached city map and scripted download are both cut short, and checks that
 * start-up stops at a retry button and opens the city once a readable copy arrives.
 */
#include "content/city/city_map.h"
#include "support/player.h"

namespace Tovra {
namespace {

TEST(CityScenes, AMapThatStaysDamagedWaitsAtStartUpForACopyThatReads) {
  Player player;
  player.OpenGarage();
  ASSERT_TRUE(Files::Write(player.folder / "city_bundle", R"({"roads": [)"));
  player.network->Reply("city_bundle", R"({"roads": [)");
  player.Tap("رانندگی");
  player.Tap("مرکز شهر");
  // Start-up fetches the map once more, and refuses a copy as bad as the first.
  player.WaitForScene("Startup");
  ASSERT_TRUE(player.WaitUntil([&] { return player.CanTap("خطا! برای تلاش مجدد کلیک کنید"); }, 60));
  EXPECT_TRUE(player.Sees("خطا در دانلود دیتا"));
  EXPECT_FALSE(Files::Exists(player.folder / "city_bundle"));
  // Four requests at most: the refused copy must not set off endless downloads.
  EXPECT_LE(player.network->Sent("city_bundle").size(), 4U);
  player.Wait(5);
  EXPECT_EQ(Scenes::ActiveName(), "Startup");

  // Without the scripted reply, the same tap can fetch a readable map.
  player.network->ClearScripts();
  player.Tap("خطا! برای تلاش مجدد کلیک کنید");
  player.WaitForScene("City");
  EXPECT_TRUE(ReadCityMap(Files::Read(player.folder / "city_bundle").value_or("")));
}

}  // namespace
}  // namespace Tovra
