/*
 * Stages a flat driving scene and drives its car with the player's keys. SteerToward sets the keys
 * for the moment from the car's heading and speed, and DriveTo and DriveAround call it frame after
 * frame until the car is near. They return with the keys as last set, so a drive that must end at
 * rest needs StopCar after it. The test course helpers chain such drives over gates or fixed
 * points.
 */
#include "support/test_track.h"

#include "garage/car_identity.h"
#include "missions/driving_test_manager.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace Tovra {

CarController& OpenTestTrack(Player& player, int carIndex, const std::function<void(const DrivingScene&)>& furnish) {
  // Granted and selected before staging, so that the choice stands when the scene is built.
  Cars::Grant(carIndex);
  Cars::Select(carIndex);
  // Captures `furnish` by value, because the registered scene keeps the function after this call
  // returns.
  player.Stage([furnish] {
    Object& ground = NewObject("Ground");
    AddBoxCollider(ground, {0, -1, 0}, {16000, 2, 16000});
    AddMesh(ground, MeshBuilder().Paint(Color::Hex(0x66676B)).Floor(kZero, {3000, 3000}).Finish(), MakeMaterial());
    const DrivingScene scene = BuildDrivingScene({});
    if (furnish) furnish(scene);
  });
  player.Wait(2.5F);
  return *Vehicles::ActivePlayer();
}

float AccelerateTo(Player& player, float kmh, float mostSeconds) {
  const double began = Time::Now();
  // Stays held on return, so the car goes on accelerating until the keys are set again.
  player.SetKey(Control::Throttle, true);
  EXPECT_TRUE(player.WaitUntil([=] { return Vehicles::ActivePlayer()->speed >= kmh; }, mostSeconds))
      << "Only reached " << Vehicles::ActivePlayer()->speed << " of " << kmh << " km/h";
  return float(Time::Now() - began);
}

void SteerToward(Player& player, Vec3 target, float kmh) {
  const CarController& car = *Vehicles::ActivePlayer();
  // Positive when the target lies to the right. Within 3 degrees either way neither key is held,
  // which keeps the car from weaving.
  const float bearing = DeltaAngle(Heading(car.object->Forward()), Heading(target - car.object->Position()));
  player.SetKey(Control::Right, bearing > 3);
  player.SetKey(Control::Left, bearing < -3);
  // Slower into a sharp turn, so that the car takes it without a slide.
  const float wanted = std::abs(bearing) > 35 ? std::min(kmh, 18.F) : kmh;
  // Between `wanted` and 4 above it the car coasts. For 30 km/h and a bearing of 50 degrees,
  // `wanted` is 18: the throttle is let go at 18 and the brake comes on above 22.
  player.SetKey(Control::Throttle, car.speed < wanted);
  player.SetKey(Control::Brake, car.speed > wanted + 4);
}

void DriveTo(Player& player, Vec3 target, float kmh, float near, float mostSeconds) {
  const auto arrived = [&] {
    Vec3 offset = target - Vehicles::ActivePlayer()->object->Position();
    offset.y = 0;
    if (Length(offset) < near) return true;
    SteerToward(player, target, kmh);
    return false;
  };
  EXPECT_TRUE(player.WaitUntil(arrived, mostSeconds))
      << "The car did not reach " << target.x << ", " << target.z << "; it is at "
      << Vehicles::ActivePlayer()->object->Position().x << ", " << Vehicles::ActivePlayer()->object->Position().z;
}

// Drives as DriveTo does, but takes 1.5 seconds without exceeding 2 km/h as being stuck, backs off
// and tries again, all within one time limit.
void DriveAround(Player& player, Vec3 target, float kmh, float near, float mostSeconds) {
  const auto distance = [&] {
    Vec3 offset = target - Vehicles::ActivePlayer()->object->Position();
    offset.y = 0;
    return Length(offset);
  };
  const double began = Time::Now();
  while (distance() >= near && Time::Now() - began < mostSeconds) {
    double movedAt = Time::Now();
    const bool stopped = player.WaitUntil(
        [&] {
          if (distance() < near) return true;
          SteerToward(player, target, kmh);
          if (Vehicles::ActivePlayer()->speed > 2) movedAt = Time::Now();
          return Time::Now() - movedAt > 1.5;
        },
        float(mostSeconds - (Time::Now() - began)));
    // WaitUntil is true for an arrival as well as for a standstill, so the distance tells them
    // apart.
    if (!stopped || distance() < near) break;
    const CarController& car = *Vehicles::ActivePlayer();
    const float bearing = DeltaAngle(Heading(car.object->Forward()), Heading(target - car.object->Position()));
    player.SetKey(Control::Throttle, false);
    // Steering is mirrored for backing up: with the target to the right, Left is held, which
    // swings the nose to the right as the car reverses.
    player.SetKey(Control::Right, bearing < 0);
    player.SetKey(Control::Left, bearing > 0);
    player.Hold(Control::Brake, 1.5F);
  }
  EXPECT_LT(distance(), near) << "The car did not reach " << target.x << ", " << target.z << "; it is at "
                              << Vehicles::ActivePlayer()->object->Position().x << ", "
                              << Vehicles::ActivePlayer()->object->Position().z;
}

void StopCar(Player& player) {
  for (const Key key : {Control::Throttle, Control::Left, Control::Right}) player.SetKey(key, false);
  player.SetKey(Control::Brake, true);
  // The brake also backs the car up, as DriveAround uses it, so it is released once the speed
  // falls below 0.5.
  EXPECT_TRUE(player.WaitUntil([] { return Vehicles::ActivePlayer()->speed < 0.5F; }, 20));
  player.SetKey(Control::Brake, false);
  player.Frames();
}

void DriveTheTestCourse(Player& player) {
  const auto* test = DrivingTest::DrivingTestManager::Instance();
  ASSERT_TRUE(test);
  // Positions are copied before the drive, so the route does not depend on what happens to the
  // gates on the way.
  std::vector<Vec3> gates;
  for (const Ref<Object>& gate : test->checkpoints) gates.push_back(gate->Position());
  for (const Vec3 gate : gates) DriveTo(player, gate, 30, 2.5F);
}

void ParkInTheTestBox(Player& player) {
  // The first point lines the car up, and the second brings it in more slowly and exactly: 15 km/h
  // to within 1.5, then 8 to within 1.
  DriveTo(player, {30, 0, -38}, 15, 1.5F);
  DriveTo(player, {30, 0, -47.5F}, 8, 1);
  StopCar(player);
  player.Wait(5.5F);
}

void ParkInTheTestBay(Player& player) {
  for (const Vec3 point : {Vec3{30, 0, -58}, {-20, 0, -58}, {-33, 0, -40}, {-33, 0, -26}, {-36.5F, 0, -18}})
    DriveTo(player, point, 20, 2);
  // The last two points share x -38, so the car enters along z, at 8 and then 6 km/h.
  DriveTo(player, {-38, 0, -12}, 8, 1);
  DriveTo(player, {-38, 0, -9}, 6, 0.8F);
  StopCar(player);
  player.Wait(5.5F);
}

}  // namespace Tovra
