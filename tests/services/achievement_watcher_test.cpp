/*
 * Checks how play turns into achievements: drift runs, leaderboard rank, customization and car
 * purchases, and top speed. Most tests stage a scene with a manager and a watcher, call the
 * watcher's notices or change the stored state, let game time pass, and then read the manager's
 * unlocks and counters. The watcher outlives its scene, so a later scene in the same test meets
 * the same run and settings.
 */
#include "services/achievement_watcher.h"
#include "shell/achievement_manager.h"
#include "support/player.h"

namespace Tovra {
namespace {

// Stands in for the drift counter that rides on the player's car.
class DriftTracker : public Component {};

class Watcher : public testing::Test {
 protected:
  // A scene with the registry; the watcher comes with the first one and outlives it.
  AchievementWatcher& Open(const std::string& scene = "Stage", float runPause = 0) {
    player.Stage(
        [runPause] {
          NewObject("AchievementManager").Add<AchievementManager>();
          // The pause is set on the watcher made here. When one is already alive, that one keeps
          // its own pause, so the value given by a test's first call is the one that counts.
          NewObject("AchievementWatcher").Add<AchievementWatcher>().driftRunPause = runPause;
        },
        scene);
    return *AchievementWatcher::Instance;
  }
  static bool Done(const std::string& id) { return AchievementManager::Instance->IsUnlocked(id); }

  Player player;
};

TEST_F(Watcher, TenDriftsInARunUnlockTheRun) {
  AchievementWatcher& watcher = Open();
  for (int drift = 1; drift <= 9; ++drift) watcher.OnDriftPerformed();
  EXPECT_FALSE(Done("drift_10_consecutive"));
  watcher.OnDriftPerformed();
  EXPECT_TRUE(Done("drift_10_consecutive"));
  EXPECT_TRUE(Done("first_drift"));
  // Each drift also feeds the long-term counter, apart from the run, whose length is stored under
  // its own key.
  EXPECT_EQ(AchievementManager::Instance->GetCounter("drift_1000"), 10);
  EXPECT_EQ(Prefs::GetInt("Ach_ConsecutiveDrift"), 10);
}

TEST_F(Watcher, WithoutAPauseADriftsEndEndsTheRun) {
  AchievementWatcher& watcher = Open();
  watcher.OnDriftPerformed();
  watcher.OnDriftStopped();
  EXPECT_EQ(watcher.consecutiveDriftCount, 0);
  EXPECT_EQ(Prefs::GetInt("Ach_ConsecutiveDrift"), 0);
}

TEST_F(Watcher, ARunSurvivesAShortPauseBetweenDrifts) {
  AchievementWatcher& watcher = Open("Stage", 4);
  for (int drift = 1; drift <= 10; ++drift) {
    watcher.OnDriftPerformed();
    watcher.OnDriftStopped();
    // 2 s between drifts is within the pause of 4 s, so the run grows to 10. The 2.5 s further
    // down make 4.5 s since the last drift, which ends it.
    player.Wait(2);
  }
  EXPECT_EQ(watcher.consecutiveDriftCount, 10);
  EXPECT_TRUE(Done("drift_10_consecutive"));
  player.Wait(2.5F);
  EXPECT_EQ(watcher.consecutiveDriftCount, 0);
  EXPECT_EQ(Prefs::GetInt("Ach_ConsecutiveDrift"), 0);
}

TEST_F(Watcher, TheGarageKeepsTheRunAndAnyOtherSceneEndsIt) {
  AchievementWatcher& watcher = Open("City", 4);
  watcher.OnDriftPerformed();
  watcher.OnDriftPerformed();
  Open("Garage");
  EXPECT_EQ(&watcher, AchievementWatcher::Instance.Get());
  EXPECT_EQ(watcher.consecutiveDriftCount, 2);
  // The drifts were never reported as stopped, so it is the scene that ends the run here and not
  // the pause. Returning to the same city does not save it.
  Open("City");
  EXPECT_EQ(watcher.consecutiveDriftCount, 0);
  EXPECT_EQ(Prefs::GetInt("Ach_ConsecutiveDrift"), 0);
}

TEST_F(Watcher, FindsTheRankByWholeNamesInTheRows) {
  const std::string saraThenAli = R"([{"player_name":"Sara","score":9}, {"player_name":"Ali","score":5}])";
  const std::string alirezaThenAli = R"([{"player_name":"Alireza","score":9},{"player_name":"Ali","score":5}])";
  // "Ali" must rank 2 behind "Alireza", where a plain text search would stop at the first row.
  // Keys such as "score" are not names, case matters, and -1 stands for no match, an empty name or
  // a body that is not a list of rows.
  const std::tuple<std::string, std::string, int> cases[] = {
      {saraThenAli, "Ali", 2},
      {saraThenAli, "Sara", 1},
      {alirezaThenAli, "Ali", 2},
      {saraThenAli, "score", -1},
      {saraThenAli, "ali", -1},
      {R"({"items":[{"player_name":"Ali","score":1}]})", "Ali", 1},
      {"[]", "Ali", -1},
      {"<html>", "Ali", -1},
      {"", "Ali", -1},
      {saraThenAli, "", -1},
  };
  for (const auto& [body, name, rank] : cases) EXPECT_EQ(AchievementWatcher::ParseMyRank(body, name), rank) << body;
}

TEST_F(Watcher, FirstPlaceUnderTheNameStoredAtTheCheck) {
  player.network->Reply("/leaderboard.php", R"([{"player_name":"Sara","score":90},{"player_name":"Ali","score":5}])");
  Prefs::SetString("player_name", "Ali");
  Open();
  player.Wait(11);
  EXPECT_FALSE(Done("leaderboard_first"));
  // Renamed: the next check looks for the new name.
  Prefs::SetString("player_name", "Sara");
  player.Wait(60);
  EXPECT_TRUE(Done("leaderboard_first"));
  // One check falls in the first 11 s and one in the next 60 s. A third would mean that the
  // watcher asks more often than it should.
  EXPECT_EQ(player.network->Sent("/leaderboard.php").size(), 2U);
}

TEST_F(Watcher, TheLoggedReplyIsItsFirstHundredLetters) {
  const std::string opening = R"([{"player_name":")";
  std::string name, shown;
  for (int letter = 0; letter < 200; ++letter) name += "س";
  // The opening is 17 ASCII characters, so 83 letters follow to make 100. Each takes two bytes in
  // UTF-8; a cut after 100 bytes would split a letter in half.
  for (size_t letter = opening.size(); letter < 100; ++letter) shown += "س";
  player.network->Reply("/leaderboard.php", opening + name + R"(","score":9}])");
  Prefs::SetString("player_name", "Ali");
  Open();
  player.Wait(11);
  EXPECT_EQ(player.Logged("[AchievementWatcher] 📋 پاسخ لیدربورد: " + opening + shown + "..."), 1);
}

TEST_F(Watcher, CustomizationPurchasesAreCountedByThePoll) {
  AchievementWatcher& watcher = Open();
  watcher.OnCustomizeItemBought();
  player.Wait(2.5F);
  EXPECT_TRUE(Done("customize_car"));
  for (int item = 2; item <= 10; ++item) watcher.OnCustomizeItemBought();
  // The tenth purchase is noted but no time has passed, so nothing has counted it yet.
  EXPECT_FALSE(Done("customize_10_items"));
  player.Wait(2.5F);
  EXPECT_TRUE(Done("customize_10_items"));
}

TEST_F(Watcher, TopSpeedIsReadAlongTheDriftCountersCar) {
  Open();
  RigidBody* body = nullptr;
  player.Stage([&body] {
    NewObject("AchievementManager").Add<AchievementManager>();
    // The turn of 90 degrees points the car along +X, so the speeds set below are forward ones: 40
    // × 3.6 = 144 km/h and 51 × 3.6 = 183.6 km/h, on either side of 180.
    Object& car = NewObject("Car", kZero, AngleAxis(90, kUp));
    body = &car.Add<RigidBody>();
    car.AddChild("Drift").Add<DriftTracker>();
  });
  player.Frames();
  body->velocity = Vec3(40, 0, 0);  // 144 km/h, forward
  player.Wait(0.5F);
  EXPECT_FALSE(Done("speed_180"));
  body->velocity = Vec3(51, 0, 0);  // 184 km/h
  player.Wait(0.5F);
  EXPECT_TRUE(Done("speed_180"));
}

TEST(WatcherInTheGarage, ABoughtCarCountsOnceAndAGivenOneNever) {
  Player player;
  Prefs::SetInt("Coins", 1000000);
  player.OpenGarage();
  player.Wait(3);
  // The wait before this gives the watcher time to see the car that the player starts with; it
  // must not be taken for a purchase.
  EXPECT_EQ(AchievementManager::Instance->GetCounter("buy_5_cars"), 0);
  EXPECT_FALSE(AchievementManager::Instance->IsUnlocked("first_car_buy"));
  player.Tap("NextCar");
  player.Tap("NextCar");
  player.Tap("خرید");
  player.Wait(3);
  EXPECT_EQ(AchievementManager::Instance->GetCounter("buy_5_cars"), 1);
  EXPECT_TRUE(AchievementManager::Instance->IsUnlocked("first_car_buy"));
}

}  // namespace
}  // namespace Tovra
