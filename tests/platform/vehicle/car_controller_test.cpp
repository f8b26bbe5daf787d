/*
 * Drives a car on the test track and checks its controller from three sides: values looked up by
 * name, the torque curve and external control. Each test opens its own player and track, writes
 * the car's fields or presses keys, and lets time pass before it reads speed, gear or heading.
 */
#include "support/test_track.h"

namespace Tovra {
namespace {

TEST(CarController, PublishesItsValuesByName) {
  Player player;
  CarController& car = OpenTestTrack(player, 0);
  for (const char* name : {"engineRPM", "engineRPMRaw", "maxEngineRPM", "throttleInput", "brakeInput", "boostInput",
                           "handbrakeInput", "speed"}) {
    SCOPED_TRACE(name);
    // The lookup is typed: a value answers only to the type it is held as, and gives null for the
    // other. The pointer leads to the live value, which is why writing through it further down
    // holds the car.
    EXPECT_NE(car.FindValue(name).As<float>(), nullptr);
    EXPECT_EQ(car.FindValue(name).As<int>(), nullptr);
  }
  ASSERT_NE(car.FindValue("currentGear").As<int>(), nullptr);
  EXPECT_EQ(car.FindValue("currentGear").As<float>(), nullptr);
  EXPECT_EQ(car.FindValue("parkingBrake").As<float>(), nullptr);

  // A handbrake pulled by name holds the car against the throttle.
  car.externalControl = true;
  *car.FindValue("handbrakeInput").As<float>() = 1;
  car.throttleInput = 1;
  player.Wait(2);
  EXPECT_LT(car.speed, 1);
  EXPECT_EQ(*car.FindValue("currentGear").As<int>(), CarController::kNeutral);
}

TEST(CarController, TakesANewTorqueWhenItsCurveIsRebuilt) {
  std::vector<float> times;
  for (const int change : {0, 1, 2}) {
    Player player;
    CarController& car = OpenTestTrack(player, 1);
    if (change > 0) car.maxEngineTorque *= 2;
    // The doubled torque counts only after this call. Pass 0 is the stock car, pass 1 doubles
    // without a rebuild and must match it exactly, and pass 2 rebuilds, so a stock time of 8 s
    // would have to fall below 6 s.
    if (change > 1) car.RebuildTorqueCurve();
    times.push_back(AccelerateTo(player, 80, 20));
  }
  EXPECT_FLOAT_EQ(times[1], times[0]) << "The torque changed before the rebuild";
  EXPECT_LT(times[2], 0.75F * times[0]);
}

TEST(CarController, UnderExternalControlIgnoresThePlayersKeysUntilRegisteredAgain) {
  Player player;
  CarController& car = OpenTestTrack(player, 0);
  car.externalControl = true;
  player.SetKey(Control::Throttle, true);
  player.Wait(2);
  EXPECT_LT(car.speed, 1);
  car.steerInput = -1;
  car.throttleInput = 1;
  player.Wait(2);
  EXPECT_GT(car.speed, 20);
  EXPECT_LT(Heading(car.object->Forward()), -10) << "It did not take the written steering";

  // Registering the car again hands it back to the keys, so the steering of -1 and the throttle of
  // 1 written above must give way to the keys' own values.
  Vehicles::RegisterPlayer(car);
  EXPECT_FALSE(car.externalControl);
  player.SetKey(Control::Throttle, false);
  player.SetKey(Control::Right, true);
  player.Wait(1);
  EXPECT_GT(car.steerInput, 0.9F) << "The keys steer again";
  EXPECT_EQ(car.throttleInput, 0);
}

}  // namespace
}  // namespace Tovra
