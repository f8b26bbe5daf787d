/*
 * Takes the driving test as a learner would, through the gates, the parking box and the parallel
 * bay, and checks when it passes, fails or does not run at all. The manager's stage moves from
 * Checkpoints through ParkingBox and DoubleParking to Finished, and drops to None on a failure,
 * after which the scene starts again. Passing stores "HasLicense" as 1, and that value turns the
 * yard into a practice ground and opens the highway in the garage. It is therefore set before a
 * scene is opened whenever a test needs a licensed player.
 */
#include "content/missions/driving_test_yard.h"
#include "missions/driving_test_manager.h"
#include "missions/license_gates.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

using DrivingTest::DrivingTestManager;
using DrivingTest::TestStage;

// There is no manager while the scene is being loaded again, so code that runs across a restart
// tests the instance before calling this.
DrivingTestManager& Manager() { return *DrivingTestManager::Instance(); }

// Opens the yard for a player without a licence, so the test is under way when a test body begins.
class DrivingTestYard : public testing::Test {
 protected:
  void SetUp() override {
    player.Open("DrivingTest");
    // The manager can exist before it has found its car, so both are awaited. A failed assertion
    // here keeps the test body from running.
    ASSERT_TRUE(player.WaitUntil([] { return DrivingTestManager::Instance() && Manager().playerCar; }));
  }

  void DriveTheCourse() { DriveTheTestCourse(player); }

  Player player;
};

TEST_F(DrivingTestYard, ACarefulDriverPassesAndGoesBackToTheGarage) {
  EXPECT_TRUE(player.Sees("آزمون شروع شد"));
  EXPECT_TRUE(player.Sees("حداکثر سرعت ۴۰ کیلومتر بر ساعت؛ برخورد ممنوع."));
  DriveTheCourse();
  EXPECT_EQ(Manager().Stage, TestStage::ParkingBox);
  EXPECT_TRUE(player.Sees("وارد محدوده پارک باکس شوید."));

  ParkInTheTestBox(player);
  EXPECT_EQ(Manager().Stage, TestStage::DoubleParking);
  EXPECT_TRUE(player.Sees("پارک موفق! به مسیر ادامه دهید."));

  ParkInTheTestBay(player);
  EXPECT_EQ(Manager().Stage, TestStage::Finished);
  // The bay's own query agrees that the car stands in it, lined up.
  ASSERT_TRUE(Find<Tovra::DoubleParkingZone>());
  // The angle is in degrees, and 15 is stricter than the 25 used in the test of the bay alone.
  EXPECT_TRUE(Find<Tovra::DoubleParkingZone>()->IsParkAligned(15));
  EXPECT_TRUE(player.Sees("تبریک! شما قبول شدید."));
  EXPECT_EQ(Prefs::GetInt("HasLicense"), 1);
  player.WaitForScene("Garage");
}

// Whether the player sees that point: inside the picture, with no scenery in front of it.
bool InView(Vec3 point) {
  // Needs a main camera in the scene. The picture is taken as 16 to 9.
  const Camera& camera = *Camera::Main();
  if (!InPicture(camera.ViewProjection(16.F / 9), point, 0.9F)) return false;
  const Vec3 eye = camera.object->Position();
  // The ray ends half a metre short of the point, so the goal itself does not count as hiding it,
  // and only fixed objects can block the view.
  return !Physics::Raycast(eye, point - eye, Distance(eye, point) - 0.5F,
                           {.layers = kAllLayers, .fixedOnly = true, .views = true});
}

// Notes how far from the yard's middle the camera has been, every frame of the drive.
struct CameraWatch : Component {
  // Shared with the test, which can still read it after the component is gone with its scene.
  std::shared_ptr<float> farthest;
  void OnAfterFrame() override {
    if (const Camera* camera = Camera::Main()) {
      const Vec3 eye = camera->object->Position();
      *farthest = std::max({*farthest, std::abs(eye.x), std::abs(eye.z)});
    }
  }
};

TEST_F(DrivingTestYard, FromEachGateTheNextGoalIsInViewAndTheCameraStaysInTheYard) {
  const auto farthest = std::make_shared<float>(0);
  NewObject("CameraWatch").Add<CameraWatch>().farthest = farthest;
  std::vector<Vec3> goals;
  // Aims 2 m above each gate's position, both for steering and for the view.
  for (const Ref<Object>& gate : Manager().checkpoints) goals.push_back(gate->Position() + kUp * 2.F);
  goals.push_back(Manager().parkingZone->object->Position());
  std::vector<std::string> unseen;
  // Stops one short of the end, because each pass looks ahead to the goal after the gate it drives
  // through; the last goal is the parking box.
  for (size_t reached = 0; reached + 1 < goals.size(); ++reached) {
    ASSERT_TRUE(player.WaitUntil(
        [&] {
          SteerToward(player, goals[reached], 30);
          return Manager().currentCheckpointIndex > int(reached);
        },
        40))
        << "gate " << reached + 1;
    // Just through the gate, as the driver looks for the next.
    player.Wait(0.3F);
    if (!InView(goals[reached + 1])) unseen.push_back(Format("after gate {0}", reached + 1));
  }
  // The gates are collected first and compared here, so one run names every gate with a hidden
  // goal.
  EXPECT_THAT(unseen, testing::IsEmpty());
  EXPECT_EQ(Manager().Stage, TestStage::ParkingBox);
  ParkInTheTestBox(player);
  ParkInTheTestBay(player);
  EXPECT_EQ(Manager().Stage, TestStage::Finished);
  // Shows that the camera did come near the fence; without that, the upper bound below would prove
  // little.
  EXPECT_GT(*farthest, 55);
  EXPECT_LT(*farthest, kYardFence - 0.3F) << "the camera went through the fence";
}

// The island's kerb is a kerb: a car that creeps up onto it has not knocked anything.
TEST_F(DrivingTestYard, MountingTheIslandsKerbAtWalkingPaceIsNoKnock) {
  DriveTo(player, {20, 0, -30}, 15, 1.5F);
  float fastest = 0;
  // The wait is meant to run out: 12 seconds of creeping toward the island's middle without the
  // stage falling to None.
  EXPECT_FALSE(player.WaitUntil(
      [&] {
        SteerToward(player, {20, 0, -8}, 7);
        fastest = std::max(fastest, Vehicles::ActivePlayer()->speed);
        return Manager().Stage == TestStage::None;
      },
      12));
  // Guards against a car that stopped short of the kerb, which would pass the check above without
  // having climbed anything.
  EXPECT_GT(Vehicles::ActivePlayer()->object->Position().z, -17) << "the car is not on the island";
  // 5.4 km/h is 1.5 m/s. Contact below a knock's speed would show nothing about the kerb.
  EXPECT_GT(fastest, 5.4F) << "it drove up at less than a knock's speed";
  EXPECT_FALSE(player.Sees("تصادف کردید!"));
}

TEST_F(DrivingTestYard, SpeedingFailsAndTheTestStartsAgain) {
  player.SetKey(Control::Throttle, true);
  // None is the stage after a failure, so this waits for the speed limit to be broken.
  ASSERT_TRUE(player.WaitUntil([] { return Manager().Stage == TestStage::None; }, 20));
  EXPECT_GT(Manager().playerCar->speed, 40);
  EXPECT_TRUE(player.Sees("سرعت غیرمجاز! آزمون رد شد."));
  // The car rolls on through the next gate, which counts no more: the reason stays until the test starts again.
  const int gate = Manager().currentCheckpointIndex;
  // Ends after 90 frames or as soon as the scene has started again, when the manager may be
  // missing or back in its first stage.
  for (int frame = 0; frame < 90 && Scenes::ActiveName() == "DrivingTest"; ++frame) {
    player.Frames();
    if (!DrivingTestManager::Instance() || Manager().Stage != TestStage::None) break;
    ASSERT_TRUE(player.Sees("سرعت غیرمجاز! آزمون رد شد.")) << "frame " << frame;
    ASSERT_EQ(Manager().currentCheckpointIndex, gate);
  }
  // Released before the restart, or the new attempt would fail for speeding too.
  player.SetKey(Control::Throttle, false);
  player.Wait(2.5F);
  ASSERT_TRUE(player.WaitUntil([] { return DrivingTestManager::Instance() && Manager().playerCar; }));
  EXPECT_EQ(Manager().Stage, TestStage::Checkpoints);
  EXPECT_FALSE(Prefs::Has("HasLicense"));
}

TEST_F(DrivingTestYard, AKnockFailsOnlyAPlayerWithoutALicence) {
  // Steers on every call and tells whether the test has failed, so the wait both drives the car
  // and watches it.
  const auto knocked = [&] {
    SteerToward(player, {-6, 0, -40}, 25);  // into the first cone that lines the lane
    return Manager().Stage == TestStage::None;
  };
  ASSERT_TRUE(player.WaitUntil(knocked, 20));
  EXPECT_TRUE(player.Sees("تصادف کردید! آزمون متوقف شد."));

  Prefs::SetInt("HasLicense", 1);
  player.Open("DrivingTest");
  player.Wait(1);
  EXPECT_FALSE(Manager().IsEnabled()) << "the test does not run for a licensed player";
  // The comma expression steers and then yields false, so the car is driven for the full 6
  // seconds.
  EXPECT_FALSE(player.WaitUntil([&] { return SteerToward(player, {-6, 0, -40}, 25), false; }, 6));
  // Without this, the missing message could simply mean that the car never got there.
  EXPECT_LT(Distance(Vehicles::ActivePlayer()->object->Position(), {-6, 0, -40}), 4) << "the car reached the cone";
  EXPECT_FALSE(player.Sees("تصادف کردید!"));
}

TEST(LicenseGates, ForALicensedPlayerTheYardStaysAPracticeGround) {
  Player player;
  Prefs::SetInt("HasLicense", 1);
  player.Open("DrivingTest");
  player.Wait(1);
  const std::string practice = "گواهینامه داری؛ اینجا آزادانه تمرین کن.";
  EXPECT_TRUE(player.Sees(practice));
  EXPECT_FALSE(player.Sees("برخورد ممنوع")) << "the test's rules bind no licensed player";
  // Over the start line, through every gate and into the parking box, as if it were the test.
  DriveTheTestCourse(player);
  ParkInTheTestBox(player);
  EXPECT_TRUE(player.Sees(practice));
  EXPECT_FALSE(player.Sees("آزمون شروع شد"));
  EXPECT_FALSE(player.Sees("وارد محدوده پارک باکس شوید."));
  EXPECT_EQ(Manager().Stage, TestStage::None);
  // The gates driven through above were not counted.
  EXPECT_EQ(Manager().currentCheckpointIndex, 0);
}

TEST(LicenseGates, OnlyALicenceOfOneOpensTheHighway) {
  // 0 stands for no stored value at all, and 2 shows that being non-zero is not enough.
  for (const int stored : {0, 2, 1}) {
    Player player;
    if (stored) Prefs::SetInt("HasLicense", stored);
    player.OpenGarage();
    player.Tap("رانندگی");
    EXPECT_EQ(player.CanTap("کمربندی"), stored == 1) << stored;
    EXPECT_EQ(player.Sees("کمربندی قفل است"), stored != 1) << stored;
    if (stored == 0) player.Look("garage_locked_highway");
  }
}

TEST(LicenseGates, TheDevelopersControlsGrantAndClear) {
  Player player;
  player.Stage([] { NewObject("Controls").Add<LicenseSystem>(); });
  Find<LicenseSystem>()->GivePlayerLicense();
  EXPECT_EQ(Prefs::GetInt("HasLicense"), 1);
  EXPECT_EQ(player.Logged("گواهینامه فعال شد"), 1);
  DrivingTest::LicenseResetter().ResetLicense();
  // Clearing removes the key and does not store a 0.
  EXPECT_FALSE(Prefs::Has("HasLicense"));
}

TEST(LicenseGates, TheParallelBayQueryTakesEitherWayRound) {
  Player player;
  player.Stage([] {
    Object& bay = NewObject("Bay", {10, 0, 0});
    // Centred on the bay and 8 m long, so it reaches from z = -4 to z = 4.
    AddTrigger(bay, kZero, {3, 2, 8});
    bay.Add<DoubleParkingZone>();
    NewObject("Car", {10, 0, 1}).tag = "Player";
  });
  DoubleParkingZone& bay = *Find<DoubleParkingZone>();
  Object& car = *FindWithTag("Player");
  // The heading is compared with both directions of the bay: 155 is 25 short of 180 and passes,
  // just as 25 does, while 26 is too far from either. The limit itself is allowed.
  const std::vector<std::pair<float, bool>> headings{{0, true}, {25, true}, {26, false}, {155, true}, {180, true}};
  for (const auto& [heading, aligned] : headings) {
    car.SetRotation(Euler(0, heading, 0));
    EXPECT_EQ(bay.IsParkAligned(25), aligned) << heading;
  }
  // One metre past the end of the trigger; the last heading, 180, was aligned, so only the
  // position can refuse it.
  car.SetPosition({10, 0, 5});
  EXPECT_FALSE(bay.IsParkAligned(25)) << "outside the bounds";
}

}  // namespace
}  // namespace Tovra

namespace Tovra {
namespace {

TEST(LicenseGates, TheDiagnosticsSceneGrantsAndClearsTheLicence) {
  Player player;
  player.Open("Diagnostics");
  player.Tap("دادن گواهینامه");
  EXPECT_EQ(Prefs::GetInt("HasLicense"), 1);
  player.Tap("ریست گواهینامه");
  EXPECT_FALSE(Prefs::Has("HasLicense"));
  player.Look("diagnostics");
  player.Tap("بازگشت به گاراژ");
  player.WaitForScene("Garage");
}

TEST(DrivingTestLook, TheYardAtTheStart) {
  Player player({.draws = true});
  player.Open("DrivingTest");
  player.Wait(1.5F);
  player.Look("driving_test");
}

}  // namespace
}  // namespace Tovra
