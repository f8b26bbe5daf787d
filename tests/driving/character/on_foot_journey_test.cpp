#include "support/on_foot.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

using VehicleIntegration::TovraVehicleCharacterManager;

TEST(OnFootJourney, LeavesTheCarWalksAwayComesBackAndDrivesOn) {
  Player player;
  player.OpenGarage();
  player.GoTo("مرکز شهر", "City");
  player.Wait(1.5F);
  auto& manager = *Find<TovraVehicleCharacterManager>();
  ASSERT_NE(manager.DriverVisual(), nullptr);
  player.Look("seated_driver");
  CarController& car = *Vehicles::ActivePlayer();
  const Vec3 parked = car.object->Position();

  player.Tap("person");
  ASSERT_FALSE(manager.isInVehicle);
  Object* walker = manager.WalkingCharacter();
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(manager.DriverVisual(), nullptr);
  EXPECT_FALSE(car.IsEnabled());
  EXPECT_FALSE(player.CanTap("throttle"));
  player.Wait(0.5F);
  EXPECT_TRUE(player.Sees("سوار شو"));  // it stands beside the driver's door
  player.Look("stepped_out");
  manager.ExitVehicle();  // a second press, as from a quick double tap, places no second character
  EXPECT_EQ(FindAll<Character::TovraCharacterController>().size(), 1U);

  // The mount button shows up to 2.2 m from the seat, measured from the character's feet.
  const Vec3 seat = manager.driverSeat->Position(), outward = -car.object->Right();
  for (const auto& [distance, shows] : {std::pair{2.15F, true}, {2.3F, false}}) {
    walker->SetPosition(seat + outward * distance);
    player.Frames(1);
    EXPECT_EQ(player.Sees("سوار شو"), shows) << distance;
  }
  walker->SetPosition(seat + outward * 1.2F);
  player.Frames(5);

  // One finger walks on the joystick while another turns the camera.
  auto& camera = *FindObject("OnFootCamera")->Get<Character::TovraCharacterCamera>();
  const float yaw = camera.Yaw();
  const Vec3 before = walker->Position();
  const Widget& stick = *FindObject("Joystick")->Get<Widget>();
  const Vec2 centre = stick.rect.Center();
  player.PostTouch(InputEvent::Kind::TouchDown, centre, 0);
  player.PostTouch(InputEvent::Kind::TouchDown, {800, 300}, 1);
  player.Frames(1);
  player.PostTouch(InputEvent::Kind::TouchMove, centre + Vec2(0, -90), 0);
  player.PostTouch(InputEvent::Kind::TouchMove, {900, 300}, 1);
  player.Frames(25);
  EXPECT_GT(camera.Yaw(), yaw + 10);
  EXPECT_GT(Length(walker->Position() - before), 0.8F);
  player.Lift(0);
  player.Lift(1);
  player.Frames(2);

  // Walks away, and the mount button goes.
  player.SetKey(Key::W, true);
  player.Frames(40);
  player.Look("walking_away");
  player.Hold(Key::W, 2);
  const float away = Length(walker->Position() - parked);
  EXPECT_GT(away, 5.F);
  EXPECT_FALSE(player.Sees("سوار شو"));
  player.Press(Key::LeftShift);  // the run button
  player.Look("walking");

  ASSERT_TRUE(WalkTo(player, manager, car.Body()->object->ToWorld({-1.2F, 0, 0}), 1.2F));
  player.Frames(2);
  player.Tap("سوار شو");
  EXPECT_TRUE(manager.isInVehicle);
  EXPECT_TRUE(car.IsEnabled());
  player.Frames(2);
  EXPECT_EQ(manager.WalkingCharacter(), nullptr);
  EXPECT_NE(manager.DriverVisual(), nullptr);
  AccelerateTo(player, 30, 20);
  EXPECT_GT(Length(car.object->Position() - parked), 5.F);
}

}  // namespace
}  // namespace Tovra
