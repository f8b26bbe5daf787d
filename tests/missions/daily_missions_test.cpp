/*
 * Checks how a day's missions are drawn, stored, advanced and paid. Progress is reported through
 * EventManager, the mission manager applies it to its active list, and the tests read the result
 * from that list, the preferences and the log. A restart followed by opening the scene again
 * stands for closing the game and coming back, and moving the player's clock in between makes it
 * another day. Stored values that a test wants loaded must be written before the scene is opened.
 */
#include "content/missions/daily_missions.h"
#include "content/kit/kit.h"
#include "missions/car_mission_tracker.h"
#include "missions/ui_manager.h"
#include "shell/coin_manager.h"
#include "shell/player_xp_manager.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

Mission Entry(std::string id, MissionType type, int target, int reward = 100) {
  return {.id = id, .description = "mission " + id, .type = type, .target = target, .reward = reward};
}

// Holds the player and a small pool, and builds a scene without any car or city, so that progress
// comes from the reports a test sends.
class DailyMissions : public testing::Test {
 protected:
  // A scene with a wallet, an experience manager and a mission manager over `pool`.
  void Open(const MissionPool& pool) {
    // The manager is given the address of the pool and not a copy, so the caller's pool has to
    // live as long as the scene.
    player.Stage([&pool] {
      NewObject("CoinManager").Add<CoinManager>();
      NewObject("PlayerXPManager").Add<PlayerXPManager>();
      NewObject("MissionManager").Add<MissionManager>().missionPool = &pool;
      NewObject("Missions").Add<UIManager>();
    });
    // Lets the new components run before a test looks at the set they loaded or drew.
    player.Frames();
  }
  // This is the manager's own list, so references into it are good only until the next scene is
  // opened.
  std::vector<Mission>& Today() { return MissionManager::Instance->activeMissions; }
  const Mission& Named(const std::string& id) { return *std::ranges::find(Today(), id, &Mission::id); }
  // Returns copies, which can still be compared after a restart has replaced the list.
  std::vector<std::string> Ids() {
    std::vector<std::string> ids;
    for (const Mission& mission : Today()) ids.push_back(mission.id);
    return ids;
  }

  Player player{{.dailyMissions = true}};
  // Three missions are as many as a day draws, so the whole pool is always in the set and only its
  // order may vary. The rewards differ, so the balance tells which missions were paid.
  const MissionPool three{{Entry("a", MissionType::Distance, 100, 300), Entry("b", MissionType::Distance, 50, 200),
                           Entry("c", MissionType::BuyPart, 1, 100)}};
};

TEST_F(DailyMissions, ADayDrawsThreeDifferentMissionsAndKeepsThemUntilTheNextDay) {
  Open(DailyMissionPool());
  ASSERT_EQ(Today().size(), 3U);
  const std::vector<std::string> drawn = Ids();
  // A set drops duplicates, so a size of three proves that no mission was drawn twice.
  EXPECT_EQ(std::set(drawn.begin(), drawn.end()).size(), 3U);
  EXPECT_EQ(Prefs::GetString("Tovra_MissionDate"), "20260310");

  player.Restart();  // without a save of its own: the set and its date reached the disk together
  Open(DailyMissionPool());
  EXPECT_EQ(Ids(), drawn);

  // A clock moved back is still the latest day played; the next day draws anew.
  player.now = player.now.AddDays(-1);
  player.Restart();
  Open(DailyMissionPool());
  EXPECT_EQ(Ids(), drawn);
  EXPECT_EQ(Prefs::GetString("Tovra_MissionDate"), "20260310");
  // The clock stood at the 9th after the step back, so two days on is the 11th, the first day
  // later than the stored 10th.
  player.now = player.now.AddDays(2);
  player.Restart();
  Open(DailyMissionPool());
  EXPECT_EQ(Prefs::GetString("Tovra_MissionDate"), "20260311");
  EXPECT_EQ(Prefs::GetInt("Tovra_Missions_AllDoneBonus"), 0);
}

TEST_F(DailyMissions, TheStoredDocumentHasItsFixedShape) {
  // The type is stored as the number of its enum value, here 2 for ReachSpeed. Reordering the enum
  // or renaming a key would change how sets already on disk are read.
  const MissionPool pool{{Entry("a", MissionType::ReachSpeed, 80)}};
  Open(pool);
  EXPECT_EQ(Prefs::GetString("Tovra_Missions"),
            R"({"missions":[{"id":"a","description":"mission a","type":2,"target":80,"progress":0,"reward":100,)"
            R"("isCompleted":false}]})")
      << "a pool of one gives one mission";
}

TEST_F(DailyMissions, ReportsAdvanceEveryOpenMissionOfTheirTypeAndPayEachOnce) {
  Open(three);
  Prefs::SetInt("Coins", 0);
  EventManager::ReportProgress(MissionType::DriftCount, 5);  // nothing of that type: still saved
  EventManager::ReportProgress(MissionType::Distance, 40);
  // The pointers stay good through the reports below, which change the missions in place.
  const Mission* hundred = &Named("a");
  const Mission* fifty = &Named("b");
  EXPECT_EQ(hundred->progress, 40);
  EXPECT_EQ(fifty->progress, 40);

  // The total reported is now 80: the mission of 50 stops at its target and pays 200, while the
  // mission of 100 stays open.
  EventManager::ReportProgress(MissionType::Distance, 40);
  EXPECT_TRUE(fifty->isCompleted);
  EXPECT_EQ(fifty->progress, 50) << "the excess is dropped";
  EXPECT_EQ(hundred->progress, 80);
  EXPECT_EQ(Prefs::GetInt("Coins"), 200);
  EXPECT_EQ(player.Logged("ماموریت انجام شد! +200 سکه"), 1);
  EXPECT_EQ(PlayerXPManager::Instance->currentXP, 15) << "experience as for a purchase of the reward";

  // Now the mission of 100 completes as well and pays 300, which makes 500. The part is still not
  // bought, so no bonus is due.
  EventManager::ReportProgress(MissionType::Distance, 500);
  EXPECT_EQ(Prefs::GetInt("Coins"), 500);
  EXPECT_EQ(fifty->progress, 50) << "a completed mission is skipped";
}

TEST_F(DailyMissions, TheLastCompletionPaysTheBonusOnceADay) {
  Open(three);
  Prefs::SetInt("Coins", 0);
  // One report completes both distance missions, and the purchase below completes the third and
  // with it the day.
  EventManager::ReportProgress(MissionType::Distance, 100);
  EventManager::ReportProgress(MissionType::BuyPart, 1);
  EXPECT_EQ(Prefs::GetInt("Coins"), 300 + 200 + 100 + 200);
  EXPECT_EQ(player.Logged("همه مأموریت\u200cهای امروز کامل شد! +200 سکه 🎉"), 1);
  EXPECT_EQ(Prefs::GetInt("Tovra_Missions_AllDoneBonus"), 1);

  player.Restart();
  Open(three);
  // The stored set comes back completed, so this report finds no open mission to pay.
  EventManager::ReportProgress(MissionType::BuyPart, 1);
  EXPECT_EQ(Prefs::GetInt("Coins"), 800) << "no second bonus on the same day";

  player.now = player.now.AddDays(1);
  player.Restart();
  Open(three);
  EXPECT_FALSE(MissionManager::Instance->allMissionsBonusGiven);
  EXPECT_TRUE(std::ranges::none_of(Today(), &Mission::isCompleted));
}

TEST(DailyMissionsKilled, APaymentThatReachesTheDiskTakesItsMissionAlong) {
  // The registry and the experience manager save the store while a mission or the bonus is being paid; the game
  // is killed right after such a save, and is started again on the same day.
  const MissionPool one{{Entry("only", MissionType::Distance, 50, 200)}};
  // Each text picks the moment of the kill: the first is in the message for a paid mission, the
  // second in the one for the day's bonus. They must match the logged spelling exactly, or the
  // sink never fires and nothing is interrupted.
  for (const std::string popup : {"ماموریت انجام شد", "همه مأموریت"}) {
    Player player({.dailyMissions = true});
    const auto open = [&] {
      player.Stage([&one] {
        NewObject("MissionManager").Add<MissionManager>().missionPool = &one;
        NewObject("Missions").Add<UIManager>();
      });
      player.Frames();
    };
    open();
    Prefs::SetInt("Coins", 0);
    // The text is captured by value, so the sink does not depend on the loop's variable.
    Log::SetSink([popup](Log::Level, std::string_view line) {
      if (line.find(popup) == std::string_view::npos) return;
      Prefs::Save();
      Prefs::Seal();
    });
    // The pool has a single mission, so this one report pays the mission and then the bonus, and
    // passes through both moments.
    EventManager::ReportProgress(MissionType::Distance, 50);
    player.Restart();
    open();
    // Had the coins reached the disk without the completed mission, this second report would pay
    // the 200 again and the balance would exceed 400.
    EventManager::ReportProgress(MissionType::Distance, 50);
    EXPECT_TRUE(MissionManager::Instance->activeMissions.front().isCompleted) << popup;
    EXPECT_EQ(Prefs::GetInt("Coins"), 200 + 200) << popup << ": the mission and the bonus, each once";
    EXPECT_EQ(Prefs::GetInt("Tovra_Missions_AllDoneBonus"), 1) << popup;
  }
}

TEST_F(DailyMissions, AStoredDayWithoutMissionsStaysEmptyButAnUnreadableOneIsDrawnAgain) {
  Prefs::SetString("Tovra_MissionDate", "20260310");
  // Readable and dated today, so an empty list is accepted as it is and not drawn again.
  Prefs::SetString("Tovra_Missions", R"({"missions":[]})");
  Open(three);
  EXPECT_TRUE(Today().empty());
  EventManager::ReportProgress(MissionType::BuyPart, 1);
  // With no missions at all, "all completed" would hold trivially; that must not earn the bonus.
  EXPECT_FALSE(MissionManager::Instance->allMissionsBonusGiven);

  Prefs::SetString("Tovra_Missions", "{not json");
  Open(three);
  EXPECT_EQ(Today().size(), 3U);
  EXPECT_EQ(player.Logged("cannot be used"), 1);
}

// A stored set is paid only when it could have been drawn: at most three missions of known types, each with a
// target to reach and a reward that the pool pays.
TEST_F(DailyMissions, AStoredSetThatNoPoolCouldDrawIsDrawnAgain) {
  // Takes the numbers as text, so a case can write any value into the document, including ones
  // that no Mission would hold.
  const auto one = [](const std::string& type, const std::string& target, const std::string& reward) {
    return R"({"id":"x","description":"x","type":)" + type + R"(,"target":)" + target + R"(,"progress":0,"reward":)" +
           reward + R"(,"isCompleted":false})";
  };
  const auto set = [](const std::vector<std::string>& missions) {
    std::string items;
    for (const std::string& mission : missions) items += (items.empty() ? "" : ",") + mission;
    return R"({"missions":[)" + items + "]}";
  };
  // The pool pays between 100 and 300, so both ends are kept and 99 is refused. Type 5 is kept,
  // while 6 and -1 are refused as unknown. A set is refused as a whole: one bad mission is enough.
  const struct {
    std::string name, document;
    size_t kept;  // 0: refused and drawn again
  } cases[] = {
      {"the pool's least and largest rewards", set({one("1", "1", "100"), one("5", "45", "300")}), 2},
      {"a negative reward", set({one("1", "1", "-1000000")}), 0},
      {"a reward above the pool's", set({one("0", "10", "2147483647")}), 0},
      {"a reward below the pool's", set({one("0", "10", "99")}), 0},
      {"a target of nothing", set({one("3", "0", "100")}), 0},
      {"a negative target", set({one("3", "-5", "100")}), 0},
      {"an unknown type", set({one("6", "1", "100")}), 0},
      {"a negative type", set({one("-1", "1", "100")}), 0},
      {"four missions", set({one("0", "1", "100"), one("0", "1", "100"), one("0", "1", "100"), one("0", "1", "100")}),
       0},
      {"five thousand missions", set(std::vector<std::string>(5000, one("1", "1", "100"))), 0},
      {"no list", "{}", 0},
      {"a list of another shape", R"({"missions":{"0":{"type":1}}})", 0},
      {"a mission of another shape", R"({"missions":[7]})", 0},
  };
  for (const auto& [name, document, kept] : cases) {
    player.Restart();
    Prefs::SetString("Tovra_MissionDate", "20260310");
    Prefs::SetString("Tovra_Missions", document);
    // The log runs on from case to case, so each one is measured against the count before it.
    const int warned = player.Logged("cannot be used");
    Open(three);
    if (kept > 0) {
      EXPECT_EQ(Today().size(), kept) << name;
      EXPECT_EQ(player.Logged("cannot be used"), warned) << name;
      continue;
    }
    EXPECT_EQ(player.Logged("cannot be used"), warned + 1) << name;
    std::vector<std::string> drawn = Ids();
    // The draw may come in any order, so the ids are sorted before the comparison.
    std::ranges::sort(drawn);
    EXPECT_EQ(drawn, (std::vector<std::string>{"a", "b", "c"})) << name;
  }
}

TEST_F(DailyMissions, TheListPanelHearsTheLevelUpText) {
  Open(three);
  PlayerXPManager::Instance->AddXP(250);
  EXPECT_EQ(player.Logged("Level Up! لول 2 🎉 +1 الماس"), 1);
}

TEST_F(DailyMissions, WithoutAManagerReportsChangeNothing) {
  Open(three);
  const std::string stored = Prefs::GetString("Tovra_Missions");
  // The new scene has no mission manager, so nobody takes up the report and the stored set must
  // keep its exact text.
  player.Stage([] {}, "Empty");
  EventManager::ReportProgress(MissionType::BuyPart, 1);
  EXPECT_EQ(Prefs::GetString("Tovra_Missions"), stored);
}

TEST_F(DailyMissions, TheCarReportsItsMetresAndTheSpeedsItReaches) {
  // The distance is far out of reach, so its progress is never cut off at the target. The drive to
  // 80 passes the speed of 60 but not 120.
  const MissionPool pool{{Entry("far", MissionType::Distance, 100000), Entry("sixty", MissionType::ReachSpeed, 60),
                          Entry("fast", MissionType::ReachSpeed, 120)}};
  CarController& car = OpenTestTrack(player, 0, [&pool](const DrivingScene&) {
    NewObject("MissionManager").Add<MissionManager>().missionPool = &pool;
  });
  const Vec3 start = car.object->Position();
  AccelerateTo(player, 80);
  player.SetKey(Control::Throttle, false);
  // The car drives straight ahead, so the distance between the two positions is the distance
  // driven. Progress is kept in whole numbers, which the tolerance below allows for.
  const float driven = Distance(start, car.object->Position());
  EXPECT_NEAR(float(Named("far").progress), driven, 2.F);
  EXPECT_EQ(Named("sixty").progress, 60);
  EXPECT_EQ(Named("fast").progress, 60) << "the report for one speed mission also counts toward the other";
}

TEST(MissionPanels, TheGarageListsTheDaysMissions) {
  Player player({.dailyMissions = true});
  player.OpenGarage();
  player.Tap("مأموریت\u200cها");
  for (const Mission& mission : MissionManager::Instance->activeMissions) EXPECT_TRUE(player.Sees(mission.description));
  player.Look("garage_missions");
}

TEST(MissionPanels, TheBalanceIsTodaysEachTimeTheSheetOpens) {
  Player player;
  player.OpenGarage();
  player.Tap("مأموریت\u200cها");
  EXPECT_EQ(UIManager::Instance->coinText->text, "5000");
  player.Press(Key::Escape);
  // Paid while the sheet is closed, so the text is right only if it is read afresh when the sheet
  // opens: 5000 + 250.
  CoinManager::Instance->AddCoins(250);  // as a reward or a purchase elsewhere does
  player.Tap("مأموریت\u200cها");
  EXPECT_EQ(UIManager::Instance->coinText->text, "5250");
}

}  // namespace
}  // namespace Tovra
