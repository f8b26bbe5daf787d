#include "platform/core/log.h"
#include "support/player.h"

namespace Tovra {
namespace {

// The game is killed as the purchase's experience points are paid, which saves the store; started again, it has
// either the whole purchase, price and experience points with it, or none of it.
TEST(Purchases, AKillAsTheExperienceIsPaidLeavesAllOfThePurchaseOrNone) {
  struct Case {
    std::string sheet;
    std::function<void(Player&)> buy;
    std::string boughtKey;
  };
  const Case cases[] = {
      {"کمک\u200cراننده", [](Player& player) { player.Tap("TCS600"); }, "چکاوک_UpgradeUnlocked_0"},
      {"ارتقا",
       [](Player& player) {
         player.Slide("موتور", 3);
         player.Tap("خرید ارتقا");
       },
       "hatch_UP_Engine"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.sheet);
    Player player;
    player.OpenGarage();
    const int coins = Prefs::GetInt("Coins"), xp = Prefs::GetInt("Player_XP");
    player.Tap(test.sheet);
    Log::SetSink([](Log::Level, std::string_view line) {
      if (line.find("XP دریافت شد") == std::string_view::npos) return;
      Prefs::Save();
      Prefs::Seal();
    });
    test.buy(player);
    player.Restart();
    const bool bought = Prefs::Has(test.boughtKey);
    EXPECT_EQ(Prefs::GetInt("Coins") < coins, bought) << "the price";
    EXPECT_EQ(Prefs::GetInt("Player_XP") > xp, bought) << "its experience points";
  }
}

}  // namespace
}  // namespace Tovra
