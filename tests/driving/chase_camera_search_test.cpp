/*
 * Swaps the player's car under a running chase camera and checks that the camera takes up the
 * newly registered car by itself within 0.52 s, but not while the time scale is 0.
 */
#include "content/cars/car_templates.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

// The position is read before the destroy, and the passed reference must not be used afterwards,
// so callers carry on with the returned car.
CarController& ReplaceCar(CarController& old) {
  const Vec3 place = old.object->Position() + Vec3(6, 0, 0);
  Destroy(old.object);
  CarController& next = *Instantiate(PlayerCarTemplates()[1], place, kNoRotation).Get<CarController>();
  Vehicles::RegisterPlayer(next);
  return next;
}

TEST(ChaseCameraSearch, FindsTheNextPlayerCarWithinHalfASecondOfGameTime) {
  Player player;
  CarController& first = OpenTestTrack(player, 0);
  ChaseCamera& camera = *Find<ChaseCamera>();
  EXPECT_EQ(camera.Target(), &first);

  CarController& second = ReplaceCar(first);
  player.Wait(0.52F);
  EXPECT_EQ(camera.Target(), &second);
  EXPECT_GE(player.Logged("✅"), 1);

  Time::SetScale(0);  // paused: the search waits as well
  CarController& third = ReplaceCar(second);
  player.Wait(2);
  EXPECT_EQ(camera.Target(), nullptr);
  Time::SetScale(1);
  player.Wait(0.52F);
  EXPECT_EQ(camera.Target(), &third);
}

}  // namespace
}  // namespace Tovra
