/*
 * Works the car through the on-screen buttons and keys, and compares the driver's display with the
 * car's own state. Input goes in at the player's end, frames carry it to the car, and the dial and
 * buttons follow from the car, so at least one frame has to pass between a change and its check.
 */
#include "platform/vehicle/dashboard.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

std::string Shown(float kmh) { return Format("{0:0}", kmh); }

TEST(DriverScreen, TouchesDriveTheCarAndTheDialShowsIt) {
  Player player;
  CarController& car = OpenTestTrack(player, 1);
  EXPECT_TRUE(player.Sees("km/h"));

  player.Touch("throttle", 0);
  player.Wait(3);
  // The second number tells the touches apart: the throttle stays held under touch 0 while touch 1
  // steers, and each is lifted by its own number.
  player.Touch("right", 1);
  player.Wait(1);
  EXPECT_GT(car.speed, 30);
  EXPECT_GT(Heading(car.object->Forward()), 10) << "The right button did not steer";
  EXPECT_GE(car.currentGear, 2);
  player.Frames();
  // The text is rounded and may lag the car slightly, so one km/h either way is accepted: at 42.6
  // the dial may read 42, 43 or 44.
  EXPECT_TRUE(player.Sees(Shown(car.speed)) || player.Sees(Shown(car.speed - 1)) || player.Sees(Shown(car.speed + 1)))
      << "The dial does not show " << car.speed;
  EXPECT_TRUE(player.Sees(Format("{0}", car.currentGear)));
  player.Lift(1);
  player.Lift(0);
  player.Frames(2);
  EXPECT_EQ(car.engineLoad, 0);

  player.Touch("brake", 0);
  player.Wait(6);
  EXPECT_EQ(car.currentGear, CarController::kReverse);
  EXPECT_TRUE(player.Sees("R"));
  player.Lift(0);
  player.Touch("handbrake", 0);
  player.Wait(3);
  EXPECT_LT(car.speed, 0.5F);
  EXPECT_TRUE(player.Sees("N"));
  player.Lift(0);
}

// A car that drops off an edge falls faster and faster, but its wheels do not: the dial keeps to the driving speed.
TEST(DriverScreen, TheDialDoesNotCountAFall) {
  Player player;
  CarController& car = OpenTestTrack(player, 1);
  AccelerateTo(player, 60);
  car.object->SetPosition(car.object->Position() + Vec3(0, 200, 0));
  float mostShown = 0;
  for (int frame = 0; frame < 200; ++frame) {
    player.Frames();
    mostShown = std::max(mostShown, std::stof(Find<DashboardDisplay>()->speedText->text));
  }
  // A fall of 30 m/s is 108 km/h by itself, so a dial that stays under 75 cannot have counted it.
  EXPECT_LT(car.Body()->velocity.y, -30) << "The car did not fall";
  EXPECT_LT(mostShown, 75);
  player.SetKey(Control::Throttle, false);
}

TEST(DriverScreen, AKeyHeldThroughASceneChangeDrivesInTheNewSceneButEscapeLeavesNothing) {
  Player player;
  OpenTestTrack(player, 1);
  player.SetKey(Control::Throttle, true);
  // Both keys go down in the old scene and are still down when the new one opens. The throttle
  // counts as long as it is held, while Escape must not count as a new press.
  player.SetKey(Key::Escape, true);
  player.Frames();
  CarController& car = OpenTestTrack(player, 1);
  player.SetKey(Key::Escape, false);
  player.Wait(2);
  EXPECT_GT(car.speed, 10) << "the throttle held while the scene came did not count";
  EXPECT_EQ(Scenes::ActiveName(), "Stage") << "Escape, held from the last scene, pressed the way back";
}

TEST(DriverScreen, TheNitroButtonIsOnlyUsableInACarWithNitro) {
  for (const bool fitted : {false, true}) {
    Player player;
    CarController& car = OpenTestTrack(player, 4);
    car.useNitro = fitted;
    player.Frames();
    EXPECT_EQ(player.CanTap("nitro"), fitted);
  }
}

}  // namespace
}  // namespace Tovra
