#include "driving/modes/race_manager.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

TEST(RaceJourney, BeatsTheRivalsInAStarterCarAndGoesBack) {
  Player player;
  player.OpenGarage();
  player.Tap("رانندگی");
  player.Tap("مسابقه");
  player.WaitForScene("Race");
  RaceManager* race = Find<RaceManager>();
  ASSERT_NE(race, nullptr);
  player.Look("race_grid");

  // The grid is held through the countdown, even with the throttle down.
  player.SetKey(Control::Throttle, true);
  player.Wait(3);
  EXPECT_FALSE(race->raceStarted);
  EXPECT_LT(Vehicles::ActivePlayer()->speed, 2.F);
  for (const Ref<ComputerDriver>& rival : race->aiCars) EXPECT_LT(rival->object->Get<CarController>()->speed, 2.F);
  ASSERT_TRUE(player.WaitUntil([&] { return race->raceStarted; }, 5));

  const WaypointContainer& circuit = *race->playerTracker->waypointsContainer;
  for (int lap = 0; lap < race->totalLaps; ++lap) {
    for (int i = 0; i < circuit.Count(); ++i) DriveTo(player, circuit.At(i).position, 95, 9, 30);
    if (lap == 0) player.Look("race_lap");
  }
  ASSERT_TRUE(player.WaitUntil([&] { return race->raceFinished; }, 3));
  for (const Ref<ComputerDriver>& rival : race->aiCars) EXPECT_GE(rival->lap, 1) << rival->object->name;
  EXPECT_TRUE(player.Sees("Lap: 2/2"));
  StopCar(player);
  EXPECT_EQ(race->finalRank, 1);
  EXPECT_TRUE(player.Sees("اول شدی!"));
  EXPECT_EQ(player.Logged("Your Rank: 1/4"), 1);
  player.Look("race_finished");
  player.Tap("گاراژ");
  player.WaitForScene("Garage");
}

}  // namespace
}  // namespace Tovra
