/*
 * Drives the garage camera with drags and touches and checks its yaw x, its tilt y and its
 * distance. StageOrbit sets up a bare scene with a target and a camera, while the last test uses
 * the real garage to see that panels keep drags to themselves. The angles are read straight after
 * a gesture, but the camera itself gets 30 frames to arrive before its position is measured.
 */
#include "garage/garage_camera_orbit.h"
#include "platform/render/camera.h"
#include "support/player.h"

namespace Tovra {

using Kind = InputEvent::Kind;

namespace {

GarageCameraOrbit& StageOrbit(Player& player, float pitch, float distance) {
  player.Stage([pitch, distance] {
    Object& target = NewObject("Target", {0, 0.6F, 0});
    // The orbit takes its first angles from this rotation: x starts at 30 and y at the given
    // pitch.
    Object& view = NewObject("Camera", {0, 2, -5}, Euler(pitch, 30, 0));
    view.Add<Camera>();
    auto& orbit = view.Add<GarageCameraOrbit>();
    orbit.target = target;
    orbit.distance = distance;
  });
  player.Frames();
  return *Find<GarageCameraOrbit>();
}

TEST(GarageCameraOrbit, ADragTurnsAndTiltsWithinItsLimits) {
  Player player;
  GarageCameraOrbit& orbit = StageOrbit(player, 40, 5);
  EXPECT_NEAR(orbit.x, 30, 0.01F);
  EXPECT_NEAR(orbit.y, 40, 0.01F);
  // 100 pixels turn the camera by 24 degrees, from 30 to 54. The same length upwards takes 16 off
  // the tilt, from 40 to 24; a second such drag would give 8 and is held at 10.
  player.Drag({400, 360}, {500, 360});  // to the right
  EXPECT_NEAR(orbit.x, 54, 0.01F);
  player.Drag({500, 360}, {500, 260});  // up
  EXPECT_NEAR(orbit.y, 24, 0.01F);
  player.Drag({500, 360}, {500, 260});
  EXPECT_NEAR(orbit.y, 10, 0.01F);

  // The camera stands at the goal, looking at the target.
  player.Frames(30);
  const Object& camera = *orbit.object;
  EXPECT_NEAR(Length(camera.Position() - Vec3(0, 0.6F, 0)), 5, 0.01F);
  EXPECT_NEAR(Angle(camera.Forward(), Vec3(0, 0.6F, 0) - camera.Position()), 0, 0.5F);

  orbit.ResetCamera();
  player.Frames(30);
  EXPECT_NEAR(EulerAngles(camera.Rotation()).y, 0, 0.5F);
  EXPECT_NEAR(EulerAngles(camera.Rotation()).x, 20, 0.5F);
}

TEST(GarageCameraOrbit, APinchZoomsOutToTheFarthestDistanceAndThreeFingersDoNothing) {
  Player player;
  GarageCameraOrbit& orbit = StageOrbit(player, 20, 8.5F);
  // The fingers lie evenly about x = 640. Down and move get separate frames, so the orbit sees the
  // first spacing before it changes.
  const auto pinch = [&player](float from, float to) {
    player.PostTouch(Kind::TouchDown, {640 - from / 2, 360}, 0);
    player.PostTouch(Kind::TouchDown, {640 + from / 2, 360}, 1);
    player.Frames();
    player.PostTouch(Kind::TouchMove, {640 - to / 2, 360}, 0);
    player.PostTouch(Kind::TouchMove, {640 + to / 2, 360}, 1);
    player.Frames();
    player.Lift(0);
    player.Lift(1);
    player.Frames();
  };
  // 100 pixels closer add 1 to the distance, from 8.5 to 9.5. The next pinch would give 10.5 and
  // is held at 10, and spreading by 200 takes 2 off again.
  pinch(300, 200);  // the fingers come together by 100 pixels
  EXPECT_NEAR(orbit.currentDistance, 9.5F, 0.01F);
  pinch(300, 200);
  EXPECT_NEAR(orbit.currentDistance, 10, 0.01F);
  pinch(200, 400);
  EXPECT_NEAR(orbit.currentDistance, 8, 0.01F);

  // The three fingers both spread and move up, so a reading as a pinch or as a drag would show in
  // the values.
  for (int finger = 0; finger < 3; ++finger) player.PostTouch(Kind::TouchDown, {400 + 100.F * finger, 300}, finger);
  player.Frames();
  for (int finger = 0; finger < 3; ++finger) player.PostTouch(Kind::TouchMove, {450 + 150.F * finger, 200}, finger);
  player.Frames();
  EXPECT_NEAR(orbit.currentDistance, 8, 0.01F);
  EXPECT_NEAR(orbit.x, 30, 0.01F);
  EXPECT_NEAR(orbit.y, 20, 0.01F);
}

TEST(GarageCameraOrbit, DragsOnThePanelsLeaveTheCameraAlone) {
  Player player;
  player.OpenGarage();
  GarageCameraOrbit& orbit = *Find<GarageCameraOrbit>();
  const float yaw = orbit.x, pitch = orbit.y;
  player.Tap("بازار");
  player.Drag({1000, 600}, {1040, 450});  // scrolls the market's list
  EXPECT_FLOAT_EQ(orbit.x, yaw);
  EXPECT_FLOAT_EQ(orbit.y, pitch);
  player.Drag({300, 300}, {400, 300});  // on the car
  EXPECT_NEAR(orbit.x, yaw + 24, 0.01F);
}

}  // namespace
}  // namespace Tovra
