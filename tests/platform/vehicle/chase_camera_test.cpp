#include "content/cars/car_templates.h"
#include "platform/physics/physics.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

// What a test keeps of the scene, which outlives the builder's own record of it.
struct Rig {
  ChaseCamera* chase = nullptr;
  Object* camera = nullptr;
  void Keep(const DrivingScene& scene) {
    chase = &scene.chase;
    camera = scene.camera.object;
  }
};

Vec3 CameraFromCar(const Rig& rig, const CarController& car) { return car.object->ToLocal(rig.camera->Position()); }

TEST(ChaseCamera, SnapsBehindANewCar) {
  Player player;
  Rig rig;
  CarController* other = nullptr;
  OpenTestTrack(player, 0, [&](const DrivingScene& built) {
    rig.Keep(built);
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
    AddBoxCollider(NewObject("Building", {0, 10, kFront - 10}), kZero, {30, 20, 20});
  });
  const auto inside = [&] {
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
  EXPECT_LT(car.object->Position().z, 0);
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
  EXPECT_GT(std::abs(seen[0].x), 0.3F) << "It should lag into the bend";
}

}  // namespace
}  // namespace Tovra
