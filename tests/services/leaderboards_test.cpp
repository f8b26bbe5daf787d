/*
 * Checks the drift and green coin boards by filling the server through its own endpoints and
 * reading the rows back from the scene. Seed creates three players whose order differs between the
 * boards, and Rows turns each row into one line of text. Scripted faults then separate three
 * outcomes: a failed refresh keeps the rows of the same board, a failed switch shows no rows and a
 * reason, and a valid empty list has its own message. Rows looks at the scene's objects while Sees
 * asks what is on the screen, so a label can hold text that the player does not see.
 */
#include "services/leaderboard_manager.h"
#include "services/leaderboard_ui.h"
#include "services/online_support.h"

namespace Tovra {
namespace {

// Pads the number to twelve digits, so Id(2) ends in 000000000002 and has the shape of a UUID.
std::string Id(int number) { return Format("00000000-0000-4000-8000-{0:000000000000}", number); }

// The figures put each board in a different order: Ace, Drifter, Slider by drifts, and Slider,
// Ace, Drifter by coins. Rows of one board can't pass for the other's.
void Seed(Player& player) {
  const struct {
    const char* name;
    int drifts, coins;
  } players[] = {{"Ace", 3, 1200}, {"Drifter", 2, 50}, {"Slider", 1, 1234567}};
  for (int i = 0; i < 3; ++i) {
    CallServer(player, "/register_user.php",
               {{"player_id", Id(i + 1)}, {"player_name", players[i].name}, {"phone", "0912000"}});
    // A post carries a score of 1 and the server adds them up, so Ace's three posts make a score
    // of 3.
    for (int k = 0; k < players[i].drifts; ++k)
      CallServer(player, "/submit_score.php", {{"player_id", Id(i + 1)}, {"player_name", ""}, {"score", "1"}});
    CallServer(player, "/submit_green_coins.php",
               {{"player_id", Id(i + 1)}, {"player_name", ""}, {"coins", std::to_string(players[i].coins)}});
  }
  // The device plays as the second player, who ranks 2 by drifts and 3 by coins.
  Prefs::SetString("player_id", Id(2));
  Prefs::SetString("player_name", "Drifter");
}

// Joins rank, name and score as "1 Ace 3", in the order of the list's children, so a comparison
// checks the order of the rows too.
std::vector<std::string> Rows() {
  std::vector<std::string> rows;
  for (Object* row : FindObject("List")->Children()) {
    rows.push_back(row->FindChild("RankText")->Get<Label>()->text + " " +
                   row->FindChild("NameText")->Get<Label>()->text + " " +
                   row->FindChild("ScoreText")->Get<Label>()->text);
  }
  return rows;
}

TEST(Leaderboards, BothTabsListTheServersBestAndMarkThePlayersRank) {
  Player player;
  Seed(player);
  player.OpenGarage();
  player.Tap("رتبه\u200cها");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("رنک شما: 2"); }));
  EXPECT_THAT(Rows(), testing::ElementsAre("1 Ace 3", "2 Drifter 2", "3 Slider 1"));
  player.Look("leaderboard_drift");

  player.Tap("سکهٔ سبز", "دریفت");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("🟢 پولدار برتر"); }));
  // The title may change before the rows do, so two more frames pass before they are read.
  player.Frames(2);
  EXPECT_THAT(Rows(), testing::ElementsAre("1 Slider 1,234,567 🟢", "2 Ace 1,200 🟢", "3 Drifter 50 🟢"));
  EXPECT_TRUE(player.Sees("رنک شما: 3"));
  player.Look("leaderboard_green");

  // Whatever fails, what is shown stays.
  for (const auto& fault : std::vector<std::function<void()>>{
           [&] { player.network->Fail("/green_leaderboard.php"); },
           [&] { player.network->Reply("/green_leaderboard.php", "<html>oops</html>"); },
           [&] { player.network->Reply("/green_leaderboard.php", "not found", 404); },
           [&] { player.network->Reply("/green_leaderboard.php", "{\"status\":\"ok\"}"); },
           [&] { player.network->Reply("/green_leaderboard.php", "{\"success\":\"true\"}"); }}) {
    // Each fault takes the place of the one before it on the same path. The last is valid JSON
    // whose `success` is the string "true", which does not count as success.
    fault();
    player.Tap("refresh");
    player.Frames(3);
    EXPECT_EQ(Rows().size(), 3U);
    EXPECT_TRUE(player.Sees("جدول به\u200cروز نشد")) << "and the player hears that it was not refreshed";
    EXPECT_FALSE(player.Sees("هنوز رکوردی"));
  }
}

TEST(Leaderboards, ABoardShowsOnlyItsOwnRowsOrSaysWhyItHasNone) {
  Player player;
  Seed(player);
  player.OpenGarage();
  player.Tap("رتبه\u200cها");
  // The drift rows have to be in place before the switch, or the check that they disappear would
  // prove nothing.
  ASSERT_TRUE(player.WaitUntil([&] { return Rows().size() == 3; }));

  player.network->Fail("/green_leaderboard.php");
  player.Tap("سکهٔ سبز", "دریفت");
  player.Frames(3);
  EXPECT_TRUE(player.Sees("🟢 پولدار برتر"));
  EXPECT_TRUE(Rows().empty()) << "the drift rows do not stay under the green title";
  EXPECT_TRUE(player.Sees("جدول از سرور نرسید"));
  EXPECT_FALSE(player.Sees("هنوز رکوردی"));
  player.Look("leaderboard_failed");

  // A server that stalls: the list is on its way, until thirty seconds without a byte make it a failure.
  player.network->Hang("/leaderboard.php");
  player.Tap("دریفت", "سکهٔ سبز");
  // 29 seconds stay below the limit of thirty, and 29 + 2 = 31 pass it.
  player.Wait(29);
  EXPECT_TRUE(player.Sees("در حال دریافت جدول..."));
  EXPECT_FALSE(player.Sees("هنوز رکوردی"));
  player.Wait(2);
  EXPECT_TRUE(player.Sees("جدول از سرور نرسید"));

  // An empty array is a good answer, so the board says that there are no records yet and drops the
  // failure message.
  player.network->Reply("/leaderboard.php", "[]");
  player.Tap("refresh");
  player.Frames(3);
  EXPECT_TRUE(player.Sees("هنوز رکوردی در این جدول نیست"));
  EXPECT_FALSE(player.Sees("جدول از سرور نرسید"));
}

TEST(Leaderboards, AReplyOvertakenByANewerFetchIsDropped) {
  Player player;
  Seed(player);
  player.OpenGarage();
  // Holds the drift request open while the green board is fetched and shown, so that its reply
  // arrives last.
  player.network->Hang("/leaderboard.php");
  player.Tap("رتبه\u200cها");
  player.Frames(2);
  player.Tap("سکهٔ سبز", "دریفت");
  ASSERT_TRUE(player.WaitUntil([&] { return Rows().size() == 3; }));

  const std::shared_ptr<HttpTransfer> late = player.network->Sent("/leaderboard.php").back();
  late->ReceiveHead(200, {});
  // The late reply is well formed, so its age is the one reason to drop it. If it were used, the
  // first row would read "1 Stale 9".
  late->ReceiveData("[{\"player_name\":\"Stale\",\"score\":9}]");
  late->Finish();
  player.Frames(3);
  EXPECT_EQ(Rows().front(), "1 Slider 1,234,567 🟢");
}

// The name "drifter" in the first row differs in case and does not match. Rows 2 and 3 both match,
// and the later one gives rank 3.
TEST(Leaderboards, TheRankMatchesTheStoredNameExactlyAndTheLaterRowWins) {
  Player player;
  Prefs::SetString("player_name", "Drifter");
  player.network->Reply("/leaderboard.php",
                        "[{\"player_name\":\"drifter\",\"score\":9},{\"player_name\":\"Drifter\",\"score\":8},"
                        "{\"player_name\":\"Drifter\",\"score\":7},{\"player_name\":\"a\\nb\\u202Ec\",\"score\":6}]");
  player.OpenGarage();
  player.Tap("رتبه\u200cها");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("رنک شما: 3"); }));
  // The name arrives with a line break and a right-to-left override in it. Both are removed, as
  // they would break the row or turn its text around.
  EXPECT_EQ(Rows().back(), "4 abc 6");

  player.network->Reply("/leaderboard.php", " [ ] ");
  player.Tap("refresh");
  player.Frames(3);
  EXPECT_TRUE(Rows().empty());
  // Reads the label itself, which still holds the old rank; the checks below ask what is visible
  // on the screen.
  EXPECT_EQ(Find<GreenLeaderboardUI>()->myRankText->text, "رنک شما: 3") << "an empty list leaves the rank line";
  // On the screen, the empty list says so in place of a rank beside no rows.
  EXPECT_TRUE(player.Sees("هنوز رکوردی در این جدول نیست"));
  EXPECT_FALSE(player.Sees("رنک شما"));
  player.Look("leaderboard_empty");

  player.network->Reply("/leaderboard.php", "[{\"player_name\":\"Drifter\",\"score\":8}]");
  player.Tap("refresh");
  ASSERT_TRUE(player.WaitUntil([&] { return Rows().size() == 1; }));
  player.Frames();
  EXPECT_FALSE(player.Sees("هنوز رکوردی"));
}

TEST(Leaderboards, EveryDriftPostsOneScoreAndTheCityShowsTheDriftList) {
  Player player;
  Seed(player);
  // Without an identity the score is still posted, with both fields empty.
  Prefs::Delete("player_id");
  Prefs::Delete("player_name");
  player.Open("City");
  ASSERT_TRUE(Find<LeaderboardManager>());
  Find<LeaderboardManager>()->SubmitScore(1);
  player.Frames(3);
  const auto posts = player.network->Sent("/submit_score.php");
  ASSERT_FALSE(posts.empty());
  EXPECT_EQ(posts.back()->requestBody, "player_id=&player_name=&score=1");

  player.network->Fail("/leaderboard.php");
  player.Tap("trophy");
  player.Frames(3);
  EXPECT_TRUE(player.Sees("جدول از سرور نرسید"));
  EXPECT_FALSE(player.Sees("هنوز رکوردی"));
  player.network->ClearScripts();
  player.Tap("refresh");
  // The post without an id adds no row: the list has the three seeded players and no more.
  ASSERT_TRUE(player.WaitUntil([&] { return Rows().size() == 3; }));
  EXPECT_EQ(Rows().front(), "1 Ace 3");
  player.Look("drift_list");
}

}  // namespace
}  // namespace Tovra
