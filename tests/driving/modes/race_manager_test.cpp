#include "driving/modes/race_hud.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

struct Race {
  RaceManager* manager;
  PlayerWaypointTracker* tracker;
  RaceHUD* hud;
  std::vector<ComputerDriver*> rivals;
};

// Three waypoints along the Z axis, a tracked object standing at the origin and rivals without cars.
Race StageRace(Player& player, int rivals, int totalLaps) {
  Race race{};
  player.Stage([&] {
    auto& circuit = NewObject("Circuit").Add<WaypointContainer>();
    circuit.waypoints = {{{0, 0, 100}, 5}, {{0, 0, 200}, 5}, {{0, 0, 300}, 5}};
    race.tracker = &NewObject("Tracker").Add<PlayerWaypointTracker>();
    race.manager = &NewObject("Race").Add<RaceManager>();
    race.manager->playerTracker = *race.tracker;
    race.manager->totalLaps = totalLaps;
    race.manager->countdownText = NewObject("Countdown").Add<Label>();
    race.hud = &NewObject("Hud").Add<RaceHUD>();
    race.hud->raceManager = *race.manager;
    race.hud->playerTracker = *race.tracker;
    race.hud->lapText = race.hud->object->AddChild("Lap").Add<Label>();
    race.hud->rankText = race.hud->object->AddChild("Rank").Add<Label>();
    for (int i = 0; i < rivals; ++i) {
      race.rivals.push_back(&NewObject(Format("Rival{0}", i + 1)).Add<ComputerDriver>());
      race.manager->aiCars.emplace_back(race.rivals.back());
    }
  });
  return race;
}

TEST(RaceManager, FinalRankPutsRivalsThatFinishedFirstAhead) {
  struct Case {
    std::vector<int> rivalLapsAtFinish;
    int rank;
  };
  // Two laps to drive: a rival on the same lap as the player only finished first if it completed both.
  for (const Case& c : std::vector<Case>{{{}, 1}, {{1, 1, 0}, 1}, {{2, 1, 0}, 2}, {{2, 2, 2}, 4}, {{3, 0}, 2}}) {
    Player player;
    Race race = StageRace(player, int(c.rivalLapsAtFinish.size()), 2);
    race.manager->raceStarted = true;
    for (size_t i = 0; i < race.rivals.size(); ++i) race.rivals[i]->lap = c.rivalLapsAtFinish[i];
    race.tracker->lap = 2;
    player.Frames(2);
    EXPECT_TRUE(race.manager->raceFinished);
    EXPECT_EQ(race.manager->finalRank, c.rank) << testing::PrintToString(c.rivalLapsAtFinish);
    EXPECT_EQ(player.Logged(Format("Your Rank: {0}/{1}", c.rank, int(c.rivalLapsAtFinish.size()) + 1)), 1);
  }
}

TEST(RaceManager, CountsDownThenShowsLapAndRankByWaypoints) {
  Player player;
  Race race = StageRace(player, 2, 1);
  Label& countdown = *race.manager->countdownText;
  EXPECT_EQ(countdown.text, "5");
  // Waypoints crossed during the countdown count, but the display and the finish wait for the start.
  race.tracker->lap = 1;
  player.Wait(4.2F);
  EXPECT_EQ(countdown.text, "1");
  EXPECT_EQ(race.hud->lapText->text, "");
  EXPECT_FALSE(race.manager->raceFinished);
  player.Wait(1);
  EXPECT_EQ(countdown.text, "Go!");
  EXPECT_FALSE(race.manager->raceStarted);
  race.tracker->lap = 0;
  race.tracker->currentWaypointIndex = 1;
  race.rivals[0]->currentWaypoint = 2;  // ahead of the player
  race.rivals[1]->currentWaypoint = 1;  // level with the player, who ranks ahead
  ASSERT_TRUE(player.WaitUntil([&] { return race.manager->raceStarted; }, 2));
  player.Frames(1);
  EXPECT_EQ(countdown.text, "");
  EXPECT_EQ(race.hud->lapText->text, "Lap: 1/1");
  EXPECT_EQ(race.hud->rankText->text, "Rank: 2/3");
}

TEST(PlayerWaypointTracker, CountsWaypointsOnlyInOrderAndALapAtTheLast) {
  Player player;
  PlayerWaypointTracker* tracker = nullptr;
  CarController& car = OpenTestTrack(player, 0, [&](const DrivingScene&) {
    auto& circuit = NewObject("Circuit").Add<WaypointContainer>();
    circuit.waypoints = {{{0, 0, 100}, 5}, {{0, 0, 200}, 5}, {{0, 0, 300}, 5}};
    tracker = &NewObject("Tracker").Add<PlayerWaypointTracker>();
  });
  const auto standAt = [&](float z) {
    car.object->SetPosition({0, 0.5F, z});
    player.Frames(1);
  };
  standAt(300);  // the last one first counts for nothing
  EXPECT_EQ(tracker->totalWaypointPassed, 0);
  standAt(100);
  standAt(104);  // still within the first, which counts once
  standAt(200);
  EXPECT_EQ(tracker->currentWaypointIndex, 2);
  EXPECT_EQ(tracker->lap, 0);
  standAt(300);
  EXPECT_EQ(tracker->currentWaypointIndex, 0);
  EXPECT_EQ(tracker->lap, 1);
  EXPECT_EQ(tracker->totalWaypointPassed, 3);
}

}  // namespace
}  // namespace Tovra
