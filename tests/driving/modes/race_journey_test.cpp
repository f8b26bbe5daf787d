#include "driving/modes/race_manager.h"
#include "platform/vehicle/dashboard.h"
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

// A newcomer who holds the throttle and never steers leaves the road at the first bend: the car is put back on the
// circuit, never falls off the world, and the dial never reads more than the car can drive.
TEST(RaceJourney, AThrottleHeldWithoutSteeringKeepsTheCarOnTheCircuit) {
  Player player;
  player.OpenGarage();
  player.Tap("رانندگی");
  player.Tap("مسابقه");
  player.WaitForScene("Race");
  RaceManager& race = *Find<RaceManager>();
  const WaypointContainer& circuit = *race.playerTracker->waypointsContainer;
  const CarController& car = *Vehicles::ActivePlayer();
  const Label& dial = *Find<DashboardDisplay>()->speedText;
  player.SetKey(Control::Throttle, true);
  ASSERT_TRUE(player.WaitUntil([&] { return race.raceStarted; }, 10));

  const double until = Time::Now() + 30;
  float mostShown = 0, farthest = 0, lowest = 0;
  ASSERT_TRUE(player.WaitUntil(
      [&] {
        const Vec3 at = car.object->Position();
        float nearest = std::numeric_limits<float>::max();
        for (int i = 0; i < circuit.Count(); ++i) nearest = std::min(nearest, Length(circuit.At(i).position - at));
        farthest = std::max(farthest, nearest);
        lowest = std::min(lowest, at.y);
        mostShown = std::max(mostShown, std::stof(dial.text));
        return Time::Now() >= until;
      },
      60));
  // The waypoints lie 24 m apart along the middle of the road; a car 25 m off it is put back.
  EXPECT_LT(farthest, 30.F);
  EXPECT_GT(lowest, -0.5F);
  EXPECT_LE(mostShown, car.maxSpeed);
  player.Look("race_put_back");
  player.SetKey(Control::Throttle, false);
}

}  // namespace
}  // namespace Tovra
