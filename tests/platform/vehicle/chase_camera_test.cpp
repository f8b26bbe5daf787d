/*
 * Checks where the chase camera ends up after a change of car, against a building, on a drive
 * through the city and at two frame rates. On the test track the camera is picked up while the
 * scene is built and its position is then read as the frames go by. In the city, the corners of
 * the near plane are tested instead, because scenery can cut into the picture there while the
 * camera's own centre is still clear.
 */
#include "content/cars/car_templates.h"
#include "driving/environment_loader.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

// What a test keeps of the scene, which outlives the builder's own record of it.
struct Rig {
  ChaseCamera* chase = nullptr;
  Object* camera = nullptr;
  // To be called from the builder's callback, while the scene record is at hand. It takes
  // addresses and not copies, so later reads see the camera where it is then.
  void Keep(const DrivingScene& scene) {
    chase = &scene.chase;
    camera = scene.camera.object;
  }
};

// In the car's own frame, x is to the side, y is up and a negative z is behind, whichever way the
// car faces.
Vec3 CameraFromCar(const Rig& rig, const CarController& car) { return car.object->ToLocal(rig.camera->Position()); }

TEST(ChaseCamera, SnapsBehindANewCar) {
  Player player;
  Rig rig;
  CarController* other = nullptr;
  OpenTestTrack(player, 0, [&](const DrivingScene& built) {
    rig.Keep(built);
    // The other car stands hundreds of metres off and is turned a quarter round, so a camera that
    // merely glided over from the first car would be nowhere near it after the single frame below.
    other = &BuildComputerCar(NewObject("Other", {300, 0.05F, 200}, Euler(0, -90, 0)), CarModels()[3], kWhite);
  });
  ASSERT_EQ(rig.chase->Target(), Vehicles::ActivePlayer());
  Vehicles::RegisterPlayer(*other);
  rig.chase->SetTarget(other);
  player.Frames();
  const Vec3 seen = CameraFromCar(rig, *other);
  EXPECT_NEAR(seen.x, 0, 0.2F);
  EXPECT_LT(seen.z, -4) << "It is not behind the car";
  EXPECT_GT(seen.z, -8);
  EXPECT_GT(seen.y, 1);
}

TEST(ChaseCamera, StaysOutOfABuildingBehindTheCar) {
  Player player;
  Rig rig;
  constexpr float kFront = -3;  // the building's face, just behind the parked car
  CarController& car = OpenTestTrack(player, 0, [&](const DrivingScene& built) {
    rig.Keep(built);
    // The box is 20 m deep and centred 10 m behind its face: its centre is at z = -13 and its
    // front at -3.
    AddBoxCollider(NewObject("Building", {0, 10, kFront - 10}), kZero, {30, 20, 20});
  });
  const auto inside = [&] {
    // A sphere of 10 cm round the camera also catches a camera that almost touches the wall. Only
    // fixed colliders count, so the car itself does not.
    return !Physics::OverlapSphere(rig.camera->Position(), 0.1F, {.fixedOnly = true}).empty();
  };
  for (int frame = 0; frame < 50; ++frame) {
    player.Frames();
    ASSERT_FALSE(inside()) << "At " << rig.camera->Position().z;
  }
  EXPECT_GT(rig.camera->Position().z, kFront);
  // Backing into it, and turning along its face.
  player.SetKey(Control::Brake, true);
  player.SetKey(Control::Left, true);
  for (int frame = 0; frame < 150; ++frame) {
    player.Frames();
    ASSERT_FALSE(inside()) << "At frame " << frame;
  }
  // Shows that the car did back towards the building; without that the frames above would prove
  // little.
  EXPECT_LT(car.object->Position().z, 0);
}

// The corners of the picture's near plane, on a wide screen.
std::vector<Vec3> NearCorners(const Camera& camera) {
  // Half the height of the near plane is its distance times the tangent of half the field of view,
  // and half the width is 20/9 of that. With 60 degrees and a near distance of 0.3, the corners
  // lie 0.17 up or down and 0.38 to the side.
  const float slope = std::tan(Radians(camera.fieldOfView / 2)), near = camera.nearClip;
  std::vector<Vec3> corners;
  for (const float x : {-1.F, 1.F}) {
    for (const float y : {-1.F, 1.F})
      corners.push_back(camera.object->ToWorld(Vec3(x * near * slope * 20 / 9, y * near * slope, near)));
  }
  return corners;
}

// Downtown's street trees as they are drawn: a crown over each trunk, in proportion to the trunk.
struct Crown {
  Vec3 middle, radii;
  bool Holds(Vec3 point) const {
    // Dividing by the radii turns the ellipsoid into a unit sphere. With a radius of 2.1, a point
    // 1.05 off along x gives 0.25 and is inside; a point right on the surface gives 1 and is not.
    const Vec3 offset = (point - middle) / radii;
    return Dot(offset, offset) < 1;
  }
};

std::vector<Crown> StreetTrees() {
  std::vector<Crown> crowns;
  for (const Collider* trunk : FindAll<Collider>()) {
    if (trunk->object->name != "Post" || trunk->size.y != 3) continue;  // lamps stand on taller posts
    // A trunk 0.4 wide has size 1. One of 0.5 has size 1.25, so its crown's middle is 4.6 above
    // the trunk's position and its radii are 2.625, 2.5 and 2.625.
    const float size = trunk->size.x / 0.4F;
    crowns.push_back({trunk->object->Position() + kUp * (0.1F + 3.6F * size), Vec3(2.1F, 2.F, 2.1F) * size});
  }
  return crowns;
}

// At night on the avenue, over the kerb onto the pavement, under the trees and beside the shopfronts, and back.
TEST(ChaseCamera, KeepsOutOfStreetTreesAndWallsDowntown) {
  Player player;
  Prefs::SetInt(std::string(kSelectedTimeKey), 1);
  player.Open("City");
  player.Wait(1);
  const std::vector<Crown> crowns = StreetTrees();
  // With no crowns found, the leaf count would be zero whatever the camera did.
  ASSERT_GT(crowns.size(), 100U);
  const Camera& camera = *Camera::Main();
  int leafy = 0, walled = 0, frames = 0;
  const auto look = [&] {
    ++frames;
    for (const Vec3 corner : NearCorners(camera)) {
      if (std::ranges::any_of(crowns, [&](const Crown& crown) { return crown.Holds(corner); })) ++leafy;
      if (!Physics::OverlapSphere(corner, 0.02F, {.layers = kAllLayers, .fixedOnly = true}).empty()) ++walled;
    }
  };
  for (const Vec3 target : {Vec3{6, 0, -150}, {9.2F, 0, -140}, {9.2F, 0, -110}, {6, 0, -100}}) {
    (void)player.WaitUntil(
        [&] {
          // The condition does the work of the drive: it samples the picture, steers, and then
          // tells whether the car is within 2.5 m of the target. A target not reached in 30 s does
          // not fail the test by itself; the frame count below asks for a long enough drive.
          look();
          SteerToward(player, target, 25);
          return Distance(Horizontal(Vehicles::ActivePlayer()->object->Position()), target) < 2.5F;
        },
        30);
  }
  EXPECT_GT(frames, 1000);
  EXPECT_EQ(leafy, 0) << "corners of the picture inside a tree's crown, over " << frames << " frames";
  EXPECT_EQ(walled, 0) << "corners of the picture inside solid scenery, over " << frames << " frames";
}

TEST(ChaseCamera, FollowsTheSameAt30And120FramesASecond) {
  std::vector<Vec3> seen;
  for (const float rate : {30.F, 120.F}) {
    Player player({.frameRate = rate});
    Rig rig;
    CarController& car = OpenTestTrack(player, 4, [&](const DrivingScene& built) { rig.Keep(built); });
    player.SetKey(Control::Throttle, true);
    player.Wait(4);
    player.SetKey(Control::Right, true);
    player.Wait(1.5F);
    seen.push_back(CameraFromCar(rig, car));
  }
  EXPECT_LT(Distance(seen[0], seen[1]), 0.25F)
      << seen[0].x << ' ' << seen[0].z << " against " << seen[1].x << ' ' << seen[1].z;
  // A camera fixed rigidly to the car would agree at both rates too, so this makes sure there was
  // a lag to compare.
  EXPECT_GT(std::abs(seen[0].x), 0.3F) << "It should lag into the bend";
}

}  // namespace
}  // namespace Tovra
