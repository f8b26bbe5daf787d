/*
 * Writes damaged or oddly typed values into the preferences, opens the garage so that the game
 * loads them, and checks what it then counts, shows or allows. Each case pairs a step before the
 * garage opens with a check after it. A separate test feeds the mission list a huge description to
 * see that the screen copes.
 */
#include "missions/mission_manager.h"
#include "services/green_coin_manager.h"
#include "shell/coin_manager.h"
#include "shell/player_xp_manager.h"
#include "support/player.h"
#include "support/screen_reader.h"

namespace Tovra {
namespace {

// Compares the whole text of a label, because a search for "0" would also be satisfied by "5,000".
// Labels with a cover of 0.8 or more do not count.
bool SeesExactly(const std::string& text) {
  return std::ranges::any_of(ReadScreen(),
                             [&](const SeenLabel& seen) { return seen.cover < 0.8F && seen.label->text == text; });
}

// Counts that no play could have stored, read in the garage as the game reads them.
TEST(StoredCounts, ADamagedCountReadsAsNoneAndAWholeNumberInATextAsThatNumber) {
  struct Case {
    std::string story;
    std::function<void()> store;
    std::function<void(Player&)> check;
  };
  // One text serves both checks: "5,000" without its comma is the 5000 that the manager must hold,
  // and as it stands it is what the top bar must show.
  const auto coinsShown = [](const std::string& shown) {
    return [shown](Player&) {
      EXPECT_EQ(CoinManager::Instance->GetCoins(), ParseInt(ReplaceAll(shown, ",", "")).value());
      EXPECT_TRUE(SeesExactly(shown)) << "the top bar";
    };
  };
  const Case cases[] = {
      {"coins below nothing", [] { Prefs::SetInt("Coins", -500); }, coinsShown("0")},
      {"the least coins", [] { Prefs::SetInt("Coins", std::numeric_limits<int>::min()); }, coinsShown("0")},
      {"coins as a text", [] { Prefs::SetString("Coins", "5000"); }, coinsShown("5,000")},
      {"diamonds below nothing", [] { Prefs::SetInt("Player_Diamonds", -500); },
       [](Player&) { EXPECT_EQ(PlayerXPManager::Instance->diamonds, 0); }},
      {"experience far below nothing", [] { Prefs::SetInt("Player_XP", -1'000'000'000); },
       [](Player&) {
         // Adds exactly the points for one level. They suffice only if the stored minus one
         // billion was read as zero.
         PlayerXPManager::Instance->AddXP(PlayerXPManager::Instance->xpForNextLevel);
         EXPECT_EQ(Prefs::GetInt("Player_Level"), 2) << "the points level up";
       }},
      {"a queue of green coins below nothing", [] { Prefs::SetInt(GreenCoinManager::PREF_QUEUE, -50); },
       [](Player&) {
         // Nothing was earned in this case, so the limit on the queue is zero and none of the 50
         // may be added.
         GreenCoinManager::Instance->EnqueueOffline(50);
         EXPECT_EQ(GreenCoinManager::GetQueued(), 0) << "nothing more is queued than was earned";
       }},
      {"a queue of more green coins than were earned",
       [] {
         // Only 15 were earned, yet the oversized queue reads as 0 and is not cut down to 15.
         Prefs::SetInt(GreenCoinManager::PREF_TOTAL, 15);
         Prefs::SetInt(GreenCoinManager::PREF_QUEUE, std::numeric_limits<int>::max());
       },
       [](Player&) { EXPECT_EQ(GreenCoinManager::GetQueued(), 0); }},
      {"today's ads below nothing",
       [] {
         Prefs::SetString(GreenCoinManager::PREF_DATE, "2026-03-10");
         Prefs::SetInt(GreenCoinManager::PREF_TD_COUNT, -1000);
       },
       [](Player&) { EXPECT_EQ(GreenCoinManager::GetTodayCount(), 0); }},
      {"a daily reward's mark that is neither 0 nor 1",
       [] {
         // Any mark other than 0 must count as claimed, so a 2 may not hand out the reward again.
         Prefs::SetString("DL_LastLogin", "2026-03-10");
         Prefs::SetInt("DL_Streak", 3);
         Prefs::SetInt("DL_Claimed", 2);
       },
       [](Player& player) {
         // Read after the garage has opened, so that the comparison covers only what the taps
         // below do.
         const int coins = Prefs::GetInt("Coins");
         player.Tap("جایزه\u200cها");
         player.Tap("جایزه روزانه");
         EXPECT_FALSE(player.CanTap("دریافت جایزه"));
         EXPECT_EQ(Prefs::GetInt("Coins"), coins);
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.story);
    Player player;
    // Must come before OpenGarage, where the managers read their counts.
    test.store();
    player.OpenGarage();
    test.check(player);
  }
}

TEST(StoredCounts, AStoredMissionsDescriptionIsShownCutToItsRow) {
  Player player;
  // Builds the stored list by hand with a description of 1 << 20, or 1,048,576, characters.
  Prefs::SetString("Tovra_Missions",
                   R"({"missions":[{"id":"drive_1km","description":")" + std::string(1 << 20, 'x') +
                       R"(","type":0,"target":1000,"progress":0,"reward":300,"isCompleted":false}]})");
  player.OpenGarage();
  player.Tap("مأموریت\u200cها");
  player.Look("missions_long_description");
  player.Tap("close");
  EXPECT_FALSE(player.Sees("xxxxxxxxxx"));
}

}  // namespace
}  // namespace Tovra
