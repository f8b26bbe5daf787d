// Each driving aid, switched on and off over the same scripted manoeuvre, changes what the car does.
#include "content/cars/car_models.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

// The highest forward slip of either rear wheel over 100 frames of full throttle. The peak starts
// at 0, so negative slip, as under braking, never counts.
float RearWheelspin(Player& player, CarController& car) {
  player.SetKey(Control::Throttle, true);
  float most = 0;
  for (int frame = 0; frame < 100; ++frame) {
    player.Frames();
    most = std::max({most, car.rearLeft->forwardSlip, car.rearRight->forwardSlip});
  }
  return most;
}

// A wheel that turns slower than the road passes under it has negative forward slip. The sign is
// flipped so that a larger result means a wheel nearer to locking.
float FrontLocking(Player& player, CarController& car) {
  AccelerateTo(player, 80);
  player.SetKey(Control::Throttle, false);
  player.SetKey(Control::Brake, true);
  float most = 0;
  for (int frame = 0; frame < 40; ++frame) {
    player.Frames();
    most = std::max({most, -car.frontLeft->forwardSlip, -car.frontRight->forwardSlip});
  }
  return most;
}

// A sudden twist at speed, as from a bump or a touch of another car; nobody steers.
template <class Measure>
float AfterAKick(Player& player, CarController& car, const Measure& measure) {
  AccelerateTo(player, 90);
  // The twist is added at once, about 74 degrees a second round the car's own upright axis, on top
  // of what turning it already had.
  car.Body()->angularVelocity += car.object->Up() * 1.3F;
  float most = 0;
  for (int frame = 0; frame < 60; ++frame) {
    player.Frames();
    // The measure is read after each frame and only its peak is kept. It has to be a magnitude,
    // since a slide to the negative side would otherwise be lost against the starting 0.
    most = std::max(most, measure());
  }
  return most;
}

float YawRateInABend(Player& player, CarController& car, float kmh, float seconds) {
  AccelerateTo(player, kmh);
  player.SetKey(Control::Throttle, false);
  player.SetKey(Control::Right, true);
  player.Wait(seconds);
  // Only the turning round the car's upright axis is taken, so roll and pitch in the bend do not
  // count.
  return Dot(car.Body()->angularVelocity, car.object->Up());
}

// One row of the table: which car to drive, how to switch the aid, what to measure, and which way
// and how far the result must move. The two functions are plain pointers, so the lambdas given for
// them cannot capture anything; what they need comes in as arguments.
struct Aid {
  const char* name;
  int carIndex;
  void (*set)(CarController&, bool);
  float (*measure)(Player&, CarController&);
  bool raises;  // the measure is higher with it on
  // With 0.8 off, 0.4 on and a least share of 0.3, the difference of 0.4 has to exceed 0.24, and
  // does.
  float least;  // difference, as a share of the larger measure
};

const Aid kAids[] = {
    {"traction control stops wheelspin", 5, [](CarController& car, bool on) { car.tractionControl = on; },
     RearWheelspin, false, 0.3F},
    // Brakes upgraded past what the tyres can take.
    {"anti-lock brakes keep the wheels turning", 2,
     [](CarController& car, bool on) {
       car.antiLockBrakes = on;
       // The setter runs for both drives, so the brakes are doubled with the aid off as well and
       // the aid remains the only difference.
       car.brakeTorque *= 2;
     },
     FrontLocking, false, 0.3F},
    {"stability control checks a slide", 4,
     [](CarController& car, bool on) {
       car.stabilityControl = on;
       // Switched off in both drives, so that it cannot catch the slide in place of the aid under
       // test. The next row does the same the other way round.
       car.counterSteering = false;
     },
     [](Player& player, CarController& car) {
       return AfterAKick(player, car, [&car] { return std::abs(car.slipAngle); });
     },
     false, 0.15F},
    {"counter-steering steers into a slide", 4,
     [](CarController& car, bool on) {
       car.counterSteering = on;
       car.stabilityControl = false;
     },
     [](Player& player, CarController& car) {
       return AfterAKick(player, car, [&car] { return std::abs(car.frontLeft->steerAngle); });
     },
     true, 0.5F},
    {"the steering helper turns in eagerly", 1, [](CarController& car, bool on) { car.steeringHelper = on; },
     [](Player& player, CarController& car) { return YawRateInABend(player, car, 60, 0.4F); }, true, 0.05F},
    {"more traction help holds a tighter line", 1, [](CarController& car, bool on) { car.tractionHelp = on ? 1 : 0; },
     [](Player& player, CarController& car) { return YawRateInABend(player, car, 80, 2); }, true, 0.1F},
    {"the turbo pulls harder", 3, [](CarController& car, bool on) { car.useTurbo = on; },
     [](Player& player, CarController&) { return AccelerateTo(player, 100, 20); }, false, 0.1F},
    {"the rev limiter caps the revs", 3, [](CarController& car, bool on) { car.useRevLimiter = on; },
     [](Player& player, CarController& car) {
       // The handbrake keeps the car standing while the engine revs freely. The result is a share
       // of the highest revs, so a value above 1 is an overshoot.
       player.SetKey(Control::Handbrake, true);
       player.SetKey(Control::Throttle, true);
       float most = 0;
       for (int frame = 0; frame < 100; ++frame) {
         player.Frames();
         most = std::max(most, car.engineRPMRaw / car.maxEngineRPM);
       }
       return most;
     },
     false, 0.05F},
};

class DrivingAid : public testing::TestWithParam<Aid> {};

TEST_P(DrivingAid, ChangesHowTheCarBehaves) {
  const Aid& aid = GetParam();
  // Indexed by the switch itself: false fills element 0 and true element 1. Each drive has a new
  // player and car, so nothing carries over from the first to the second.
  float measured[2];
  for (const bool on : {false, true}) {
    Player player;
    CarController& car = OpenTestTrack(player, aid.carIndex);
    aid.set(car, on);
    measured[on] = aid.measure(player, car);
  }
  const float off = measured[0], on = measured[1];
  EXPECT_GT(std::abs(on - off), aid.least * std::max(std::abs(off), std::abs(on))) << "on " << on << ", off " << off;
  EXPECT_EQ(on > off, aid.raises) << "on " << on << ", off " << off;
}

// GoogleTest takes only letters, digits and underscores in these names, so spaces and hyphens are
// dropped: "anti-lock brakes" becomes "antilockbrakes". Names must still differ after that. The
// cast is needed because isalnum is undefined for a negative char.
INSTANTIATE_TEST_SUITE_P(Aids, DrivingAid, testing::ValuesIn(kAids), [](const testing::TestParamInfo<Aid>& info) {
  std::string name = info.param.name;
  std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
  return name;
});

// The strongest engine, without traction control, at full throttle from standstill: the driven wheels pull, and
// where one axle takes it all, they spin.
TEST(DriveTypes, PullWithTheWheelsTheyDrive) {
  struct Case {
    DriveType type;
    float frontShare;  // of the drive
    // Left empty where either outcome will do, as with all wheels driven.
    std::optional<bool> frontSpins, rearSpins;
  };
  for (const Case& test : {Case{DriveType::Front, 1, true, false}, Case{DriveType::Rear, 0, false, true},
                           Case{DriveType::AllWheels, 0.5F, {}, {}}, Case{DriveType::RearBiased, 0.25F, {}, true}}) {
    SCOPED_TRACE(int(test.type));
    Player player;
    CarController& car = OpenTestTrack(player, 7);
    car.driveType = test.type;
    car.tractionControl = false;
    car.maxEngineTorque *= 1.6F;
    // Without the rebuild, the raised torque would not reach the engine.
    car.RebuildTorqueCurve();
    player.SetKey(Control::Throttle, true);
    float front = 0, rear = 0, frontPull = 0, rearPull = 0;
    for (int frame = 0; frame < 50; ++frame) {
      player.Frames();
      front = std::max(front, car.frontLeft->forwardSlip);
      rear = std::max(rear, car.rearLeft->forwardSlip);
      frontPull = std::max(frontPull, car.frontLeft->driveTorque);
      rearPull = std::max(rearPull, car.rearLeft->driveTorque);
    }
    // The share comes from the peak torque of one wheel on each axle. At a front share of 0.25, a
    // front peak of 100 goes with a rear peak of 300: 100 / 400.
    EXPECT_NEAR(frontPull / (frontPull + rearPull), test.frontShare, 0.01F);
    // A wheel counts as spinning above a slip of 0.3. Where no outcome is given, the result is
    // compared with itself and so passes.
    EXPECT_EQ(front > 0.3F, test.frontSpins.value_or(front > 0.3F)) << front;
    EXPECT_EQ(rear > 0.3F, test.rearSpins.value_or(rear > 0.3F)) << rear;
    EXPECT_GT(car.speed, 10);
  }
}

}  // namespace
}  // namespace Tovra
