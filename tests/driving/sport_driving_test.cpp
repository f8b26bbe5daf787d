/*
 * Checks the sport driving layer on a test track, through stored purchase flags and simulated
 * input. The fixture's tests write the flags with Own first and then call Open, which builds the
 * track, adds the layer and leaves the car and the layer in shared pointers for the checks. The
 * drift test builds its own scene instead and drives a bare body, so that speed and slip angle are
 * exact. Time scale and stored flags are global state, which is why the last checks look at time
 * after the scene has been left.
 */
#include "content/driving/drive_features.h"
#include "driving/slow_motion.h"
#include "garage/tovra_car_upgrade_data.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

// The first car of the table carries this id in its stored keys.
void Own(bool sport, bool nitro, bool backfire) {
  Prefs::SetFlag("hatch_UP_VQK_SPORT", sport);
  Prefs::SetFlag("hatch_UP_NITRO", nitro);
  Prefs::SetFlag("hatch_UP_BACKFIRE", backfire);
}

class SportDriving : public testing::Test {
 protected:
  TovraDrivingExperience& Open() {
    // The callback must have run before this call returns, since the next line dereferences what
    // it sets. A second Open replaces both pointers.
    car = &OpenTestTrack(player, 0, [&](const DrivingScene& scene) { sport = &AddDriveFeatures(scene); });
    return *sport;
  }

  Player player;
  CarController* car = nullptr;
  TovraDrivingExperience* sport = nullptr;
};

TEST_F(SportDriving, ACarWithoutTheSportFeatureGetsNoEffectAtAll) {
  // The first pass has the feature not owned; the second owns it but turns it off through the
  // separate ENABLED flag. Both must log SportActive=False.
  for (const bool switchedOff : {false, true}) {
    Own(switchedOff, true, true);
    if (switchedOff) Prefs::SetFlag("hatch_UP_VQK_SPORT_ENABLED", false);
    Open();
    EXPECT_FALSE(sport->IsEnabled());
    EXPECT_FALSE(sport->enableNitro);
    EXPECT_FALSE(sport->enableTurboBackfire);
    EXPECT_EQ(player.Logged(" خریداری یا روشن نشده؛ افکت\u200cهای رانندگی فعال نمی\u200cشوند."), 1);
    EXPECT_EQ(player.Logged("VQK: carId=hatch | SportActive=False | NitroActive=True | BackfireActive=True"), 1);
    // Without this, the second pass would count the first pass's messages too and find 2 instead
    // of 1.
    player.log.clear();
  }
}

TEST_F(SportDriving, GearChangesKickAndBangEvenWithoutTheBackfireFeature) {
  Own(true, true, false);
  Open();
  ASSERT_TRUE(sport->IsBound());
  EXPECT_TRUE(sport->enableNitro);
  EXPECT_FALSE(sport->enableTurboBackfire);
  AccelerateTo(player, 90);
  player.SetKey(Control::Throttle, false);
  const int shifts = player.Heard("gear shift");
  EXPECT_GE(shifts, 2);
  EXPECT_EQ(player.Heard("backfire"), shifts) << "one forced backfire a shift, and none at the rev limit";
  EXPECT_EQ(player.Heard("turbo flutter"), 0);
  ASSERT_FALSE(sport->exhaustFlames.empty()) << "the tailpipes' flames";
}

TEST_F(SportDriving, TheLaunchAssistRaisesTheBoostWhileTheCarIsSlow) {
  Own(true, false, false);
  Open();
  car->Body()->isKinematic = true;  // held at a standstill
  player.SetKey(Control::Throttle, true);
  player.Frames(2);
  sport->OnPhysicsStep();
  EXPECT_NEAR(car->boostInput, 1, 0.01F);
  player.Wait(5.5F);
  sport->OnPhysicsStep();
  // 0.88 spread over 11 s gives 0.08 a second, so 5.5 s of throttle should read about 1.44.
  EXPECT_NEAR(car->boostInput, 1 + 0.88F * 5.5F / 11, 0.03F);  // 0.08 more a second
  EXPECT_LT(car->Body()->linearDamping, 0.02F);

  // Zero is a value the assist would not leave under throttle, so any write in the next step would
  // show.
  car->boostInput = 0;
  player.SetKey(Control::Throttle, false);
  player.Frames(2);
  sport->OnPhysicsStep();
  EXPECT_EQ(car->boostInput, 0) << "nothing is written without throttle";
}

// On this screen the nitro key presses the on-screen button; the layer's own key, on its own, only blows the wind.
TEST_F(SportDriving, TheNitroButtonWidensTheViewButTheLayersKeyOnlyBlowsTheWind) {
  Own(true, true, false);
  Open();
  // A key of its own separates the layer's direct key handling from the on-screen button touched
  // further down.
  sport->nitroKeyboardKey = Key::Enter;
  const float base = Camera::Main()->fieldOfView;
  const auto* blur = sport->optionalMotionBlurBehaviour.Get();
  player.SetKey(Key::Enter, true);
  player.Wait(1);
  EXPECT_TRUE(blur->IsEnabled());
  EXPECT_NEAR(Camera::Main()->fieldOfView, base, 0.5F);
  EXPECT_LT(car->speed, 1) << "and no push";
  player.SetKey(Key::Enter, false);
  player.Frames(1);
  EXPECT_FALSE(blur->IsEnabled());
  player.Touch("nitro");
  player.Wait(1.5F);
  EXPECT_TRUE(sport->NitroHeld());
  EXPECT_GT(Camera::Main()->fieldOfView, base + 12);
  EXPECT_GT(car->speed, 30) << "38 m/s² forward, whatever the mass";
  player.Lift();
  player.Wait(1.5F);
  EXPECT_FALSE(sport->NitroHeld());
  // Back down but for the speed's own share.
  EXPECT_LT(Camera::Main()->fieldOfView, base + 3.5F);
}

// A body that slides as the test says, bound without asking for the purchase.
TEST(DriftMoment, AFastWideDriftSlowsTimeForThreeSecondsAndThenCoolsDown) {
  Player player;
  TovraDrivingExperience* sport = nullptr;
  RigidBody* body = nullptr;
  OpenTestTrack(player, 0, [&](const DrivingScene& scene) {
    sport = &AddDriveFeatures(scene);
    // Keeps the layer on the probe assigned below instead of looking for the track's car.
    sport->autoFindCarAfterStart = false;
    sport->requireSportDrivingExperiencePurchase = false;
    Object& probe = NewObject("Probe", {0, 60, 0});
    body = &probe.Add<RigidBody>();
    sport->targetCar = probe;
  });
  const auto slide = [&](float seconds) {
    // Slide time is counted at 50 frames a second, so 1.1 s is 55 frames, however slowly game time
    // runs.
    for (int frame = RoundToInt(seconds * 50); frame > 0; --frame) {
      body->object->SetPosition({0, 60, 0});
      // The velocity points 25 degrees off the body's forward axis at 46 km/h, about 5.4 m/s
      // sideways and 11.6 m/s ahead. It is rewritten every frame because physics would otherwise
      // change it.
      body->velocity = Vec3{std::sin(Radians(25.F)), 0, std::cos(Radians(25.F))} * (46 / kKmhPerMps);
      player.Frames(1);
    }
  };
  const float baseFov = 60;
  slide(1.1F);
  EXPECT_FALSE(sport->InDriftMoment());
  slide(0.1F);
  ASSERT_TRUE(sport->InDriftMoment());
  EXPECT_FLOAT_EQ(Time::Scale(), 0.38F);
  // The step shrinks with the scale, to 0.0076 s, which keeps the number of physics steps per real
  // second unchanged.
  EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.02F * 0.38F);
  slide(1.5F);
  EXPECT_GT(Camera::Main()->fieldOfView, baseFov + 9);
  slide(1.5F);
  EXPECT_FALSE(sport->InDriftMoment());
  EXPECT_FLOAT_EQ(Time::Scale(), 1);
  EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.02F);

  slide(5);  // built up again, but the 12 s cooldown from the start still runs
  EXPECT_FALSE(sport->InDriftMoment());
  // The first moment began between 1.1 and 1.2 s of sliding, so its cooldown ends by 13.2 s. The
  // slides so far add up to 9.2 s, and these 4 s reach that mark.
  slide(4);
  EXPECT_TRUE(sport->InDriftMoment());

  // Leaving the scene cuts the moment short and restores time.
  player.Press(Key::Escape);
  player.WaitForScene("Garage");
  EXPECT_FLOAT_EQ(Time::Scale(), 1);
  EXPECT_EQ(SlowMotion::Running(), 0);
}

}  // namespace
}  // namespace Tovra
