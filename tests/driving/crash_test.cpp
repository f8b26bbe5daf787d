/*
 * Puts a traffic car 30 m ahead of the player's car and checks what a collision sets off: slower
 * time, a shaking camera and an altered picture, all of which must return to their earlier values.
 * Some tests drive into the car, while others hand a made-up collision to the crash reporter. Time
 * scale and physics step are global, so the later tests check that overlapping effects and a
 * change of scene leave them normal.
 */
#include "content/city/city_traffic.h"
#include "content/driving/drive_features.h"
#include "driving/crash_camera_system.h"
#include "driving/crash_ultra_post_fx.h"
#include "driving/slow_motion.h"
#include "driving/slowmotion_post_fx.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

float Saturation() { return Find<PostVolume>()->profile->colorAdjust->saturation; }

class Crash : public testing::Test {
 protected:
  // Must run before any use of the pointers below. The profile is edited before the drive features
  // are added, so they already meet the changed profile, for instance one without bloom.
  void Open(const std::function<void(PostProfile&)>& profile = {}) {
    car = &OpenTestTrack(player, 0, [&](const DrivingScene& scene) {
      if (profile) profile(*scene.daylight.volume.profile);
      AddDriveFeatures(scene);
      traffic = &Instantiate(TrafficCarTemplates()[0], {0, 0.3F, 30}, kNoRotation);
    });
    reporter = car->object->Get<PlayerCrashReporter>();
  }

  // Calls the reporter directly, so the impact speed is exact and no approach is needed. The
  // effect starts within the call: tests check it without running a frame.
  void Hit(float speed) { reporter->OnCollision({traffic, {0, 0, speed}, car->object->Position(), kForward}); }

  Player player;
  CarController* car = nullptr;
  Object* traffic = nullptr;
  PlayerCrashReporter* reporter = nullptr;
};

TEST_F(Crash, DrivingIntoTrafficPlaysAShortSlowMotionThatDrainsThePicture) {
  Open();
  const Vec3 cameraPose = CrashCameraSystem::Instance->normalCamera->object->LocalPosition();
  player.SetKey(Control::Throttle, true);
  ASSERT_TRUE(player.WaitUntil([] { return CrashCameraSystem::Instance->isPlaying; }, 15));
  player.SetKey(Control::Throttle, false);
  EXPECT_EQ(player.Logged("[CrashReporter] Hit TrafficCar | Layer=TerafficCars"), 1);
  EXPECT_FLOAT_EQ(Time::Scale(), 0.4F);
  // The step shrinks with the time scale, 0.02 * 0.4 = 0.008, which keeps the number of physics
  // steps per real second unchanged.
  EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.008F);
  player.Frames(3);
  EXPECT_LT(Saturation(), -10);
  EXPECT_GT(Find<PostVolume>()->profile->chromatic->intensity, 0.05F);
  const float shake = Distance(CrashCameraSystem::Instance->normalCamera->object->LocalPosition(), cameraPose);
  EXPECT_GT(shake, 0);
  EXPECT_LE(shake, 0.15F);

  player.Wait(0.25F);
  EXPECT_FALSE(CrashCameraSystem::Instance->isPlaying);
  EXPECT_FLOAT_EQ(Time::Scale(), 1);
  EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.02F);
  EXPECT_EQ(CrashCameraSystem::Instance->normalCamera->object->LocalPosition(), cameraPose);
  // The picture is given longer than the clock and the camera, which were already back to normal
  // above.
  player.Wait(0.6F);
  EXPECT_FLOAT_EQ(Saturation(), 0);
}

// Saturation, exposure, vignette, chromatic aberration, motion blur and bloom.
std::array<float, 6> PictureValues() {
  const PostProfile& profile = *Find<PostVolume>()->profile;
  // Tests pick values by position, 2 for the vignette and 5 for bloom, so the order matters. Each
  // effect must be present, which rules out a profile whose bloom was reset.
  return {profile.colorAdjust->saturation, profile.colorAdjust->postExposure, profile.vignette->intensity,
          profile.chromatic->intensity,    profile.motionBlur->intensity,     profile.bloom->intensity};
}

TEST_F(Crash, AfterACrashThePictureIsWhatTheSettingsGaveIt) {
  player.OpenGarage();
  player.Tap("settings");
  player.Tap("متوسط", "جلوه\u200cها");
  player.Tap("ذخیره و بستن");
  Open();
  const std::array<float, 6> before = PictureValues();
  ASSERT_FLOAT_EQ(before[5], 0.12F) << "the bloom of medium effects";
  player.SetKey(Control::Throttle, true);
  ASSERT_TRUE(player.WaitUntil([] { return CrashCameraSystem::Instance->isPlaying; }, 15));
  player.SetKey(Control::Throttle, false);
  player.Frames(3);
  EXPECT_GT(PictureValues()[2], before[2]) << "the vignette darkens";
  player.Wait(1);
  // This compares floats exactly, so the blend must end on the stored values and not merely near
  // them.
  EXPECT_EQ(PictureValues(), before);
}

TEST_F(Crash, ATrafficCarRemovedInMidCollisionIsSafe) {
  Open();
  player.SetKey(Control::Throttle, true);
  ASSERT_TRUE(player.WaitUntil([] { return CrashCameraSystem::Instance->isPlaying; }, 15));
  Destroy(traffic);
  player.Wait(2);
  EXPECT_FLOAT_EQ(Time::Scale(), 1);
  EXPECT_GT(car->speed, 5) << "the road ahead is clear again";
}

TEST_F(Crash, LightHitsAndHitsInTheCooldownPlayNothing) {
  Open();
  Hit(1.9F);
  EXPECT_EQ(player.Logged("[CrashReporter] Hit"), 1);
  EXPECT_FALSE(CrashCameraSystem::Instance->isPlaying);
  Hit(10);  // a light hit starts no cooldown
  EXPECT_TRUE(CrashCameraSystem::Instance->isPlaying);
  // The next hit comes 1 s after the accepted one and is ignored; the one after it comes at 1.8 s
  // and counts. The cooldown must therefore end between the two.
  player.Wait(1);
  Hit(10);
  EXPECT_EQ(player.Logged("[CrashReporter] Hit"), 2) << "ignored without a log line";
  player.Wait(0.8F);
  Hit(10);
  EXPECT_EQ(player.Logged("[CrashReporter] Hit"), 3);
  reporter->OnCollision({car->object, {0, 0, 20}, kZero, kForward});  // not a traffic car
  EXPECT_EQ(player.Logged("[CrashReporter] Hit"), 3);
}

TEST_F(Crash, AProfileWithoutBloomStillBlendsTheOtherFive) {
  Open([](PostProfile& profile) { profile.bloom.reset(); });
  EXPECT_EQ(player.Logged("⚠ CrashUltraPostFX: "), 1);
  const PostProfile& profile = *Find<PostVolume>()->profile;
  const float vignette = profile.vignette->intensity;
  Hit(10);
  player.Wait(0.24F);  // half way to the crash set, just before the sequence blends back
  EXPECT_GT(profile.vignette->intensity, 0.25F);
  EXPECT_GT(profile.motionBlur->intensity, 0.3F);
  EXPECT_LT(profile.colorAdjust->postExposure, -0.1F);
  player.Wait(1);
  EXPECT_FLOAT_EQ(profile.vignette->intensity, vignette);
  EXPECT_FALSE(profile.bloom.has_value());
}

// Overlapping slow-motion effects end at the time from before the first, whichever ends first.
TEST(SlowMotion, OverlappingEffectsAlwaysEndAtNormalTime) {
  Player player;
  player.Frames(1);
  // Differs from the usual 0.02, so the checks below tell restoring the earlier step apart from
  // resetting to a fixed one.
  Time::SetPhysicsStep(0.01F);
  {
    // Held by pointer so that the older effect can outlive the newer one, the reverse of how
    // nested locals end.
    auto drift = std::make_unique<SlowMotion>(0.38F, 0.01F * 0.38F);
    {
      const SlowMotion crash(0.4F, 0.008F);
      EXPECT_FLOAT_EQ(Time::Scale(), 0.4F);
      EXPECT_EQ(SlowMotion::Running(), 2);
    }
    EXPECT_FLOAT_EQ(Time::Scale(), 1) << "the crash's end returns early to normal time";
    EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.01F);
    drift.reset();
    EXPECT_FLOAT_EQ(Time::Scale(), 1);
    EXPECT_EQ(SlowMotion::Running(), 0);
  }
  {
    SlowMotion first(0.5F, 0.005F);
    SlowMotion second(0.2F, 0.002F);
    // Ending twice must count once: two effects run, and one is left after both calls. The
    // destructor of the ended effect then runs as well, after that of the second.
    first.End();
    first.End();
    EXPECT_EQ(SlowMotion::Running(), 1);
  }
  EXPECT_FLOAT_EQ(Time::Scale(), 1);
  EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.01F);
}

TEST_F(Crash, LeavingTheSceneDuringTheSequenceLeavesTheNextAtNormalTime) {
  Open();
  Hit(30);
  ASSERT_FLOAT_EQ(Time::Scale(), 0.4F);
  player.Press(Key::Escape);
  player.WaitForScene("Garage");
  EXPECT_FLOAT_EQ(Time::Scale(), 1);
  EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.02F);
  EXPECT_EQ(SlowMotion::Running(), 0);
}

}  // namespace
}  // namespace Tovra
