#include "driving/modes/race_manager.h"
#include "platform/vehicle/dashboard.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

TEST(RaceJourney, BeatsTheRivalsInAStarterCarAndGoesBack) {
  Player player;
  player.OpenGarage();
  player.GoTo("مسابقه", "Race");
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
  player.GoTo("مسابقه", "Race");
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

struct StuckRival {
  std::string obstacle;
  int nearWaypoint;
  bool carInTheWay;  // another car stands where it would be put back
};

// Sets the first rival nose against that tree or tyre stack, driving for the waypoint beyond it, and follows it.
void PutsBackARivalStuck(const StuckRival& test) {
  Player player;
  player.OpenGarage();
  player.GoTo("مسابقه", "Race");
  RaceManager& race = *Find<RaceManager>();
  const WaypointContainer& circuit = *race.playerTracker->waypointsContainer;
  ASSERT_TRUE(player.WaitUntil([&] { return race.raceStarted; }, 10));
  player.Frames(2);
  // One rival races; the others stand, one of them in the way if the case asks.
  ComputerDriver& rival = *race.aiCars[0];
  for (size_t i = 1; i < race.aiCars.size(); ++i) race.aiCars[i]->held = true;
  auto place = [](ComputerDriver& car, Vec3 at, Vec3 facing) {
    car.object->SetPose(at + Vec3(0, 0.1F, 0), LookRotation(facing));
    car.object->Get<CarController>()->Body()->velocity = kZero;
  };

  const Vec3 near = circuit.At(test.nearWaypoint).position;
  Object* obstacle = nullptr;
  for (Collider* solid : FindAll<Collider>()) {
    Object* o = solid->object;
    if (o->name == test.obstacle && (!obstacle || Length(o->Position() - near) < Length(obstacle->Position() - near)))
      obstacle = o;
  }
  ASSERT_NE(obstacle, nullptr);
  rival.currentWaypoint = test.nearWaypoint + 2;
  const Vec3 ahead = Normalized(Horizontal(circuit.At(rival.currentWaypoint).position - obstacle->Position()));
  place(rival, obstacle->Position() - ahead * 2.8F, ahead);
  if (test.carInTheWay) {
    const Vec3 stretchStart = circuit.At(test.nearWaypoint + 1).position;
    place(*race.aiCars[1], stretchStart,
          Normalized(Horizontal(circuit.At(test.nearWaypoint + 2).position - stretchStart)));
  }
  player.Frames(2);

  // Put back: a jump of more than a car's frame of driving.
  const CarController& car = *rival.object->Get<CarController>();
  Vec3 last = rival.object->Position();
  bool putBack = false;
  const double until = Time::Now() + 15;
  ASSERT_TRUE(player.WaitUntil(
      [&] {
        const Vec3 at = rival.object->Position();
        putBack = Length(at - last) > 3;
        last = at;
        return putBack || Time::Now() >= until;
      },
      60));
  ASSERT_TRUE(putBack) << "the rival still stands by the " << test.obstacle;
  const Vec3 at = rival.object->Position();
  int segment = 0;
  float offRoad = std::numeric_limits<float>::max();
  for (int i = 0; i < circuit.Count(); ++i) {
    const Vec3 a = Horizontal(circuit.At(i).position), b = Horizontal(circuit.At(i + 1).position);
    const float t = Clamp01(Dot(Horizontal(at) - a, b - a) / Dot(b - a, b - a));
    if (const float off = Length(Horizontal(at) - Lerp(a, b, t)); off < offRoad) {
      offRoad = off;
      segment = i;
    }
  }
  EXPECT_LT(offRoad, 4.F);
  EXPECT_LT(car.speed, 3.F);
  EXPECT_GT(rival.object->Up().y, 0.98F);
  EXPECT_GT(Dot(rival.object->Forward(),
                Normalized(Horizontal(circuit.At(segment + 1).position - circuit.At(segment).position))),
            0.8F);
  for (CarController* other : FindAll<CarController>()) {
    if (other != &car) {
      EXPECT_GT(Length(Horizontal(other->object->Position() - at)), 5.F) << other->object->name;
    }
  }

  // And it races on.
  const int passed = rival.WaypointsPassed();
  ASSERT_TRUE(player.WaitUntil([&] { return rival.WaypointsPassed() >= passed + 3; }, 60));
}

// A rival that stands nose against a tree or a tyre stack, pressing on for the waypoint beyond it, is put back on its
// stretch of road within seconds: standing, upright, facing the way round and clear of any car there, and races on.
TEST(RaceJourney, ARivalStuckBesideTheCircuitIsPutBackOnTheRoad) {
  for (const StuckRival& test :
       {StuckRival{"Tree", 4, false}, StuckRival{"TyreStack", 9, false}, StuckRival{"TyreStack", 19, true}}) {
    SCOPED_TRACE(test.obstacle + " by waypoint " + std::to_string(test.nearWaypoint));
    PutsBackARivalStuck(test);
  }
}

}  // namespace
}  // namespace Tovra
