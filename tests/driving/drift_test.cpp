#include "content/city/city_traffic.h"
#include "content/driving/drive_features.h"
#include "driving/drift_tracker.h"
#include "driving/driving_style_manager.h"
#include "shell/achievement_manager.h"
#include "shell/player_xp_manager.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

// A body high above the track that slides exactly as a test says, with the driving screen below it.
class Slide : public testing::Test {
 protected:
  void SetUp() override {
    // The first drift's achievement would add its own experience to what the drifts earn.
    Prefs::SetInt("Ach_Done_first_drift", 1);
    OpenTestTrack(player, 0, [&](const DrivingScene& scene) {
      AddDriveFeatures(scene);
      Object& probe = NewObject("Probe", {0, 60, 0});
      body = &probe.Add<RigidBody>();
      body->mass = 1000;
      drift = &probe.Add<DriftTracker>();
      drift->rb = body;
      style = &probe.Add<DrivingStyleManager>();
    });
  }

  // Forward and sideways in km/h, for so many seconds of frames.
  void Move(float forward, float sideways, float seconds) {
    for (int frame = RoundToInt(seconds * 50); frame > 0; --frame) {
      body->object->SetPosition({0, 60, 0});
      body->velocity = Vec3{sideways, 0, forward} / kKmhPerMps;
      player.Frames(1);
    }
  }

  int Experience() const { return PlayerXPManager::Instance->currentXP; }

  Player player;
  RigidBody* body = nullptr;
  DriftTracker* drift = nullptr;
  DrivingStyleManager* style = nullptr;
};

TEST_F(Slide, CountsEachDriftThatLastsAQuarterOfASecondOnce) {
  struct Case {
    float forward, sideways, seconds;
    int drifts;
  };
  const std::vector<Case> table{
      {20, 7, 0.3F, 1},  // 19 degrees
      {20, 7, 0.2F, 0},  // too short
      {-30, 15, 1, 0},   // backwards
      {40, 7, 1, 0},     // 10 degrees
      {20, 5, 1, 0},     // too little sideways
      {20, 7, 10, 1},    // once, however long
  };
  for (const Case& c : table) {
    const int before = drift->GetDriftCount();
    Move(c.forward, c.sideways, c.seconds);
    EXPECT_EQ(drift->GetDriftCount() - before, c.drifts) << c.forward << " " << c.sideways << " " << c.seconds;
    Move(0, 0, 0.05F);
  }
  Move(20, 7, 0.3F);
  Move(20, 0, 0.02F);  // one frame without
  Move(20, 7, 0.3F);
  EXPECT_EQ(drift->GetDriftCount(), 4);
  EXPECT_EQ(player.Logged("Drift Count: 4"), 1);
  // The driving scene has its score client, so the search ends at once.
  EXPECT_EQ(player.Logged("LeaderboardManager not found, retrying..."), 0);
}

TEST_F(Slide, ShowsTheDriftForASecondAndTheRunningCount) {
  Move(20, 7, 0.3F);
  EXPECT_TRUE(player.Sees("دریفت!"));
  Move(20, 0, 0.5F);
  Move(20, 7, 0.3F);  // a second message within the first one's second
  Move(0, 0, 0.3F);
  EXPECT_FALSE(player.Sees("دریفت!")) << "hidden when the first message's second ends";
  player.Wait(0.6F);
  EXPECT_TRUE(player.Sees("دریفت : 2"));
}

TEST_F(Slide, ReachingTheSpeedOf180UnlocksItsAchievementOnce) {
  Move(150, 0, 0.2F);
  EXPECT_FALSE(AchievementManager::Instance->IsUnlocked("speed_180"));
  Move(181, 0, 0.2F);
  EXPECT_TRUE(AchievementManager::Instance->IsUnlocked("speed_180"));
}

TEST_F(Slide, AHeldSlidePaysEveryOneAndAHalfSecondsWithACombo) {
  const int before = Experience();
  Move(34, 21.6F, 1.6F);  // 40 km/h in all, 6 m/s sideways
  EXPECT_TRUE(player.Sees("دریفت  (+2 اکس\u200cپی)"));
  Move(34, 21.6F, 1.5F);
  EXPECT_TRUE(player.Sees("دریفت x2  (+2 اکس\u200cپی)"));
  EXPECT_EQ(Experience() - before, 4);
  Move(0, 0, 1.1F);
  EXPECT_FALSE(player.Sees("اکس\u200cپی")) << "the label goes after a second";

  const int after = Experience();
  Move(20, 21.6F, 3);  // 29 km/h in all
  Move(38, 14.4F, 3);  // 4 m/s sideways
  EXPECT_EQ(Experience(), after);
}

TEST_F(Slide, PassingCloseToTrafficPaysANearMiss) {
  style->trafficLayers = Layers::Mask(Layers::Define("TerafficCars"));
  Instantiate(TrafficCarTemplates()[0], {3, 60, 0}, kNoRotation).Get<RigidBody>()->isKinematic = true;
  Move(40, 0, 0.5F);
  EXPECT_FALSE(player.Sees("عبور نزدیک")) << "below 50 km/h";
  style->xpMultiplier = 0.02F;  // 30 points round to 1
  const int before = Experience();
  Move(60, 0, 0.1F);
  EXPECT_TRUE(player.Sees("عبور نزدیک  (+1 اکس\u200cپی)"));
  Move(60, 0, 1);
  EXPECT_TRUE(player.Sees("عبور نزدیک x2  (+2 اکس\u200cپی)"));
  EXPECT_EQ(Experience() - before, 3);
}

}  // namespace
}  // namespace Tovra
