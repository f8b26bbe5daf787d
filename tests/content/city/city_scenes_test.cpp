#include "platform/ui/toast.h"
#include "support/player.h"

namespace Tovra {
namespace {

TEST(CityScenes, AMapThatStaysDamagedSendsThePlayerBackToTheGarage) {
  Player player;
  player.network->Reply("city_bundle", R"({"roads": [)");
  player.OpenGarage();
  player.Tap("رانندگی");
  player.Tap("مرکز شهر");
  // Start-up fetches the map once more; a copy as bad as the first ends the trip.
  ASSERT_TRUE(player.WaitUntil([] { return !Toast::Shown().empty(); }, 60));
  EXPECT_EQ(Toast::Shown(), "داده\u200cهای این شهر خراب رسید؛ کمی بعد دوباره امتحان کن.");
  player.WaitForScene("Garage");
  EXPECT_LE(player.network->Sent("city_bundle").size(), 4U);
  player.Wait(5);
  EXPECT_EQ(Scenes::ActiveName(), "Garage");
  player.ClosePrompts();
  EXPECT_TRUE(player.CanTap("رانندگی"));
}

}  // namespace
}  // namespace Tovra
