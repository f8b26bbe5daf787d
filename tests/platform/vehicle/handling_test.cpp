// Scripted drives of every car on the test track, through the player's keys wherever a player could do it.
#include "content/cars/car_templates.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

constexpr float kWallAhead = 300;  // metres from the start

// Puts the car down with just the given velocity. The spin is cleared as well, or the motion of
// the drive before would carry on into the next trial.
void Place(CarController& car, Vec3 at, Quat rotation, Vec3 velocity = kZero) {
  car.object->SetPose(at, rotation);
  car.Body()->velocity = velocity;
  car.Body()->angularVelocity = kZero;
}

// Signed, so a car that backs up gives a negative number, and sideways sliding adds nothing.
float ForwardSpeed(const CarController& car) { return Dot(car.Body()->velocity, car.object->Forward()) * kKmhPerMps; }

// The index of the highest top speed, the first one if several share it. The list must not be
// empty.
int FastestCar() {
  const auto& models = CarModels();
  return int(std::ranges::max_element(models, {}, &CarModel::topSpeed) - models.begin());
}

// The parameter is an index into the car models. GoogleTest builds a new fixture for each test, so
// each car is driven with a player and a track of its own.
class EveryCar : public testing::TestWithParam<int> {
 protected:
  const CarModel& Model() const { return CarModels()[size_t(GetParam())]; }
  CarController& Open(const std::function<void(const DrivingScene&)>& furnish = {}) {
    return OpenTestTrack(player, GetParam(), furnish);
  }
  Player player;
};

TEST_P(EveryCar, PullsAwayAndRunsStraightAtItsTopSpeed) {
  CarController& car = Open();
  const float toHundred = AccelerateTo(player, 100, 30);
  // Only the first two models have to take between 8 and 13 s, and only the fastest must stay
  // under 5 s. For the others this time is not checked.
  if (GetParam() < 2) {
    EXPECT_THAT(toHundred, testing::AllOf(testing::Ge(8), testing::Le(13))) << Model().name;
  }
  if (GetParam() == FastestCar()) {
    EXPECT_LT(toHundred, 5);
  }

  const float top = Model().topSpeed;
  // For a top speed of 200 the car must reach 190 within a minute, and then show no more than 210
  // in the twenty half-second samples that follow.
  ASSERT_TRUE(player.WaitUntil([&] { return car.speed >= 0.95F * top; }, 60)) << "Only reached " << car.speed;
  float fastest = 0;
  for (int i = 0; i < 20; ++i) {
    player.Wait(0.5F);
    fastest = std::max(fastest, car.speed);
  }
  EXPECT_LE(fastest, 1.05F * top);
  EXPECT_NEAR(car.object->Position().x, 0, 1) << "It wandered off the straight line";
  EXPECT_NEAR(Heading(car.object->Forward()), 0, 1);
  EXPECT_EQ(car.currentGear, car.gearCount);
  EXPECT_GT(car.engineRPM, 0.8F * car.maxEngineRPM);
}

TEST_P(EveryCar, StopsWithTheBrakeAndStandsStillWhenBrakedOnASlope) {
  Object* ramp = nullptr;
  CarController& car = Open([&](const DrivingScene&) {
    // The ramp lies about 200 m behind the start, out of the way of the drive forwards, and is
    // used only when the car is placed on it.
    ramp = &NewObject("Ramp", {0, 0, -200}, Euler(-12, 0, 0));  // a 21 % climb
    AddBoxCollider(*ramp, kZero, {12, 1, 60});
  });
  AccelerateTo(player, 60);
  player.SetKey(Control::Throttle, false);
  const Vec3 braking = car.object->Position();
  player.SetKey(Control::Brake, true);
  ASSERT_TRUE(player.WaitUntil([&] { return car.speed < 0.5F; }, 6));
  player.SetKey(Control::Brake, false);
  EXPECT_LT(Distance(braking, car.object->Position()), 30) << "From 60 km/h";
  EXPECT_NEAR(car.object->Position().x, 0, 0.5F) << "It pulled to a side";

  // The player's handbrake, and the brake pedal of a driver under external control, on the flat and on the ramp.
  for (const bool onRamp : {false, true}) {
    for (const bool external : {false, true}) {
      SCOPED_TRACE(std::string(external ? "brake pedal" : "handbrake") + (onRamp ? " on the ramp" : " on the flat"));
      if (onRamp) {
        // The box is 1 m thick, so its surface is 0.5 above its centre. The car is put 5 cm over
        // that, the same drop as on the flat, and takes the ramp's tilt.
        Place(car, ramp->ToWorld({0, 0.55F, 0}), ramp->Rotation());
      } else {
        Place(car, {0, 0.05F, 100}, kNoRotation);
      }
      car.externalControl = external;
      // This pedal is for the external driver; otherwise the keys decide, and the handbrake key is
      // the one held. Each pass thus tests one way of holding the car.
      car.brakeInput = 1;
      player.SetKey(Control::Handbrake, !external);
      player.Wait(1.5F);
      // The first 1.5 s let the car drop onto its wheels and come to rest. Only the creep in the
      // ten seconds after that is held to 3 cm.
      const Vec3 settled = car.object->Position();
      player.Wait(10);
      EXPECT_LT(Distance(settled, car.object->Position()), 0.03F);
      EXPECT_LT(car.speed, 0.1F);
    }
  }
}

TEST_P(EveryCar, TakesACityCornerAt40) {
  CarController& car = Open();
  AccelerateTo(player, 40);
  const Vec3 entry = car.object->Position();
  player.SetKey(Control::Right, true);
  float widestSlide = 0, slowest = 1000;
  const bool turned = player.WaitUntil(
      [&] {
        // Lifting off at 40 and pressing again below it keeps the speed near 40 through the
        // corner, as a player would by tapping the key.
        player.SetKey(Control::Throttle, car.speed < 40);
        widestSlide = std::max(widestSlide, std::abs(car.slipAngle));
        slowest = std::min(slowest, car.speed);
        return Heading(car.object->Forward()) > 88;
      },
      8);
  ASSERT_TRUE(turned) << "It only turned to " << Heading(car.object->Forward());
  // From the right lane of one street into the right lane of the crossing one.
  const Vec3 moved = car.object->Position() - entry;
  // The car enters along z and leaves along x, so these are the distances it needs in the old
  // street and in the new one.
  EXPECT_LT(moved.z, 16);
  EXPECT_LT(moved.x, 16);
  EXPECT_LT(widestSlide, 10);
  EXPECT_GT(slowest, 33);
}

TEST_P(EveryCar, BacksUpOnTheBrakeAndDrivesOffAgain) {
  CarController& car = Open();
  player.Hold(Control::Brake, 4);
  EXPECT_EQ(car.currentGear, CarController::kReverse);
  // The signed speed shows that the car really travels backwards, which the gear alone would not.
  EXPECT_LT(ForwardSpeed(car), -20);
  EXPECT_LT(car.object->Position().z, -15);
  player.SetKey(Control::Throttle, true);
  ASSERT_TRUE(player.WaitUntil([&] { return ForwardSpeed(car) > 20; }, 6)) << "Still at " << ForwardSpeed(car);
  EXPECT_GE(car.currentGear, 1);
}

TEST_P(EveryCar, DoesNotPassThroughAWallAt300) {
  std::vector<float> impacts;
  CarController& car = Open([](const DrivingScene&) {
    AddBoxCollider(NewObject("Wall", {0, 2, kWallAhead}), kZero, {40, 4, 0.3F});
  });
  Tracked listener;
  // The event belongs to the class and not to one car, so the handler checks which car it was
  // raised for.
  CarController::OnPlayerCollision.Add(&listener, [&](CarController& hit, const Collision& collision) {
    EXPECT_EQ(&hit, &car);
    impacts.push_back(Length(collision.relativeVelocity));
  });
  // 300 km/h is 83 m/s, which covers the wall's thickness of 0.3 m in under 4 ms. Unless the
  // motion between steps is checked, a body that fast can be in front of a wall at one step and
  // behind it at the next.
  Place(car, {0, 0.05F, kWallAhead - 60}, kNoRotation, kForward * (300 / kKmhPerMps));
  player.Wait(3);
  EXPECT_LT(car.object->Position().z, kWallAhead);
  EXPECT_GT(car.object->Position().y, -0.5F) << "It fell through the ground";
  ASSERT_FALSE(impacts.empty());
  // The first contact is the one that counts, since later ones come after the wall has taken speed
  // away. The limit is in m/s and leaves room for some loss before the hit.
  EXPECT_GT(impacts.front(), 60);
}

// The end of the range is left out, so the indices run from 0 to the last model. The model ids
// become part of the test names and so must be unique and free of spaces and signs.
INSTANTIATE_TEST_SUITE_P(Cars, EveryCar, testing::Range(0, int(CarModels().size())),
                         [](const testing::TestParamInfo<int>& info) { return CarModels()[size_t(info.param)].id; });

TEST(PlayerCollision, IsReportedFromFiveMetresASecond) {
  struct Case {
    float approach;  // m/s
    bool reported;
  };
  // The approach speeds are those at the start, 4 m from the wall's centre, and the car may lose a
  // little before it touches. The cases therefore keep some distance from 5 on either side.
  for (const Case& test : {Case{3, false}, Case{4.5F, false}, Case{6, true}}) {
    SCOPED_TRACE(test.approach);
    Player player;
    int reports = 0;
    Tracked listener;
    CarController::OnPlayerCollision.Add(&listener, [&](CarController&, const Collision&) { ++reports; });
    CarController& car = OpenTestTrack(player, 0, [](const DrivingScene&) {
      AddBoxCollider(NewObject("Wall", {0, 2, 20}), kZero, {40, 4, 0.3F});
    });
    Place(car, {0, 0.05F, 16}, kNoRotation, kForward * test.approach);
    player.Wait(2);
    // Exactly one report is wanted for the fast case: a second from the same crash would fail too.
    EXPECT_EQ(reports, test.reported ? 1 : 0);
    EXPECT_LT(car.object->Position().z, 20);
  }
}

// A computer-driven car that touches the player's raises no player collision.
TEST(PlayerCollision, IgnoresOtherCars) {
  Player player;
  int reports = 0;
  Tracked listener;
  CarController::OnPlayerCollision.Add(&listener, [&](CarController&, const Collision&) { ++reports; });
  CarController* other = nullptr;
  OpenTestTrack(player, 0, [&](const DrivingScene&) {
    Object& root = NewObject("Traffic", {40, 0.05F, 0});
    other = &BuildComputerCar(root, CarModels()[2], kWhite);
    AddBoxCollider(NewObject("Wall", {40, 2, 30}), kZero, {10, 4, 0.3F});
  });
  player.Wait(0.5F);
  // No key reaches this car, so its throttle is written directly. It starts 40 m to the side of
  // the player's car and has a wall 30 m ahead, which it must not pass.
  other->throttleInput = 1;
  player.Wait(6);
  EXPECT_LT(other->object->Position().z, 30);
  EXPECT_GT(other->object->Position().z, 10) << "The computer car did not drive";
  EXPECT_EQ(reports, 0);
}

class StarterCar : public testing::TestWithParam<int> {};

TEST_P(StarterCar, HoldsAHandbrakeDriftOnKeysAloneAndEndsItWithoutASpin) {
  Player player;
  CarController& car = OpenTestTrack(player, GetParam());
  AccelerateTo(player, 75);
  player.SetKey(Control::Right, true);
  player.Hold(Control::Handbrake, 0.4F);

  float held = 0, longest = 0;
  for (int frame = 0; frame < 200; ++frame) {
    player.Frames();
    // Counts seconds of unbroken drift at 0.02 s a frame, and starts again from 0 as soon as the
    // speed or the slip angle falls too low. Two seconds are thus 100 frames in a row out of the
    // 200.
    held = car.speed > 45 && std::abs(car.slipAngle) > 24 ? held + 0.02F : 0;
    longest = std::max(longest, held);
  }
  EXPECT_GE(longest, 2) << "Slip " << car.slipAngle << "°, " << car.speed << " km/h";
  EXPECT_TRUE(car.isDrifting);

  // Opposite lock ends it.
  player.SetKey(Control::Right, false);
  player.Hold(Control::Left, 0.6F);
  // Measured only after the opposite lock has been released, so it shows whether the car swings
  // round the other way as it recovers.
  float widest = 0;
  for (int frame = 0; frame < 150; ++frame) {
    player.Frames();
    widest = std::max(widest, std::abs(car.slipAngle));
  }
  EXPECT_LT(widest, 45) << "It spun";
  // The car must end up running straight, with little slip and hardly any turning left, and still
  // at speed, so coming to a halt does not pass as a recovery.
  EXPECT_LT(std::abs(car.slipAngle), 5);
  EXPECT_LT(std::abs(car.Body()->angularVelocity.y), 0.2F);
  EXPECT_FALSE(car.isDrifting);
  EXPECT_GT(car.speed, 45);
}

INSTANTIATE_TEST_SUITE_P(Cars, StarterCar, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return CarModels()[size_t(info.param)].id; });

}  // namespace
}  // namespace Tovra
