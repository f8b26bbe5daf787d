// The car controller's switches that the player's buttons and upgrades work: each shows, sounds or drives.
#include "platform/render/lighting.h"
#include "platform/vehicle/car_lamps.h"
#include "platform/vehicle/exhaust.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

float Brightness(Color color) { return color.r + color.g + color.b; }

// Each lamp gets a material of its own, so the glow of one can be read without another's mixed in.
struct Lamps {
  SharedMaterial head = MakeMaterial(), tail = MakeMaterial(), reverse = MakeMaterial(), left = MakeMaterial(),
                 right = MakeMaterial();
};

// Whether each lamp was ever dark and ever lit over two blinks.
struct Seen {
  bool leftLit = false, leftDark = false, rightLit = false, rightDark = false;
};

// Steps 80 frames and notes for each side whether it glowed or not. One flag of each pair is set
// per frame, so a lamp that burns steadily leaves its dark flag false, and one that stays off
// leaves its lit flag false.
Seen Watch(Player& player, const Lamps& lamps) {
  Seen seen;
  for (int frame = 0; frame < 80; ++frame) {
    player.Frames();
    (Brightness(lamps.left->emission) > 0 ? seen.leftLit : seen.leftDark) = true;
    (Brightness(lamps.right->emission) > 0 ? seen.rightLit : seen.rightDark) = true;
  }
  return seen;
}

TEST(CarLamps, BeamsAndIndicatorsFollowTheirSwitches) {
  Player player;
  CarController& car = OpenTestTrack(player, 0);
  CarLamps& lights = *car.object->Get<CarLamps>();
  const Lamps lamps;
  // The test puts its own materials in the car's lamps, so that it can read from them what the
  // lamps show.
  lights.headlamps = lamps.head;
  lights.tailLamps = lamps.tail;
  lights.reversingLamps = lamps.reverse;
  lights.indicatorsLeft = lamps.left;
  lights.indicatorsRight = lamps.right;
  ASSERT_EQ(car.object->GetAllInChildren<Light>(Search::All), std::vector<Light*>{lights.beams.front()})
      << "one beam lights the road";
  const Light& beam = *lights.beams.front();

  player.Frames();
  EXPECT_FALSE(beam.IsEnabled());
  EXPECT_EQ(Brightness(lamps.head->emission), 0);
  car.lowBeams = true;
  player.Frames();
  // Kept as a number because the beam is a live reference: its range has changed by the time the
  // high beams are compared with it.
  const float lowReach = beam.range;
  EXPECT_TRUE(beam.IsEnabled());
  EXPECT_GT(Brightness(lamps.head->emission), 0);
  EXPECT_GT(Brightness(lamps.tail->emission), 0) << "Tail lamps burn with the headlights";
  car.highBeams = true;
  player.Frames();
  EXPECT_GT(beam.range, lowReach);

  struct Case {
    Indicators state;
    bool left, right;
  };
  for (const Case& test : {Case{Indicators::Off, false, false}, Case{Indicators::Left, true, false},
                           Case{Indicators::Right, false, true}, Case{Indicators::All, true, true}}) {
    SCOPED_TRACE(int(test.state));
    car.indicators = test.state;
    const Seen seen = Watch(player, lamps);
    EXPECT_EQ(seen.leftLit, test.left);
    EXPECT_EQ(seen.rightLit, test.right);
    // Both sides must have been dark at some time in each case, even with all indicators on, which
    // rules out a lamp that is lit without blinking.
    EXPECT_TRUE(seen.leftDark && seen.rightDark) << "Indicators blink";
  }

  // Backing up lights the reverse lamps, and the brake pedal the tail lamps more.
  car.lowBeams = car.highBeams = false;
  // The headlights are off by now, so the tail lamps can no longer glow on their account. From
  // rest, a held brake key backs the car up, and the throttle key then works against that motion.
  player.Hold(Control::Brake, 2);
  EXPECT_GT(Brightness(lamps.reverse->emission), 0);
  player.SetKey(Control::Throttle, true);
  player.Frames(3);
  EXPECT_GT(Brightness(lamps.tail->emission), 0);
}

// Revving in neutral with the handbrake on, while the gas is cut on and off as the gas-cut button does.
TEST(ExhaustFlames, SpitOnAGasCutOnlyInACarThatHasThem) {
  for (const bool flames : {false, true}) {
    SCOPED_TRACE(flames);
    Player player;
    CarController& car = OpenTestTrack(player, 4);
    car.useExhaustFlame = flames;
    Exhaust& exhaust = *car.object->GetInChildren<Exhaust>();
    player.SetKey(Control::Handbrake, true);
    player.SetKey(Control::Throttle, true);
    player.Wait(1.5F);
    EXPECT_EQ(car.currentGear, CarController::kNeutral);
    // The cuts are meant to come at high revs, so the test first makes sure that the engine has
    // reached them.
    EXPECT_GT(car.engineRPM, 0.8F * car.maxEngineRPM);
    size_t mostFlame = 0;
    // Eight flips of six frames each leave the gas as it was at the start. The largest flame count
    // is kept, because a flame may have died down again by the last frame.
    for (int cut = 0; cut < 8; ++cut) {
      car.cutGas = !car.cutGas;
      for (int frame = 0; frame < 6; ++frame) {
        player.Frames();
        mostFlame = std::max(mostFlame, exhaust.Flame()->Count());
      }
    }
    // Both the sound and the flame are compared with the switch, so the same lines demand silence
    // and no flame without it, and both with it.
    EXPECT_EQ(player.Heard("backfire") > 0, flames);
    EXPECT_EQ(mostFlame > 0, flames);
    EXPECT_LT(car.speed, 1) << "A cut gas moved the car";
  }
}

TEST(Nitro, QuickensOnlyACarThatHasIt) {
  struct Case {
    bool fitted, pressed;
  };
  // Times are stored in the order of the cases: 0 is the plain car, 1 has only the key pressed, 2
  // only the nitro fitted, and 3 both. Only the last may be quicker, so with a plain time of 10 s
  // it must stay under 8.5 s.
  std::vector<float> times;
  for (const Case& test : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    Player player;
    CarController& car = OpenTestTrack(player, 1);
    car.useNitro = test.fitted;
    player.Frames();  // the button follows the car
    player.SetKey(Control::Nitro, test.pressed);
    times.push_back(AccelerateTo(player, 100, 20));
    // A level below 1 shows that nitro was spent, which must take both the fitting and the key.
    EXPECT_EQ(car.nitroLevel < 1, test.fitted && test.pressed);
  }
  EXPECT_NEAR(times[1], times[0], 0.05F) << "Nitro worked in a car without it";
  EXPECT_NEAR(times[2], times[0], 0.05F);
  EXPECT_LT(times[3], times[0] * 0.85F);
}

}  // namespace
}  // namespace Tovra
