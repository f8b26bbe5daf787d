/*
 * Follows a test drive from the market's button through the rewarded ad to the proving ground and
 * back to the garage. The garage side and the driving scene share their state through the
 * "TestDrive_" preferences: the day's count, the active flag and the chosen car. The ads are
 * simulated, so each test decides when one is ready and how it ends. The count rises only when a
 * test starts, so a skipped ad costs nothing, while a free start uses up one of the day's two.
 */
#include "content/cars/car_models.h"
#include "missions/car_test_drive_manager.h"
#include "missions/test_drive_scene.h"
#include "support/player.h"

namespace Tovra {
namespace {

// The position in the list matters too: the scene's log line is expected to name index 3.
const std::string kCar = CarModels()[3].name;  // not owned by a new player

int TestsToday() { return Prefs::GetInt("TestDrive_CountToday"); }

// The market is open and the first ad has come; a request shows it at once.
void OpenMarketWithAnAd(Player& player) {
  player.Tap("بازار");
  player.ads->Fill(AdKind::Rewarded);
  player.Frames(2);
  player.Look("market_test_drive");
}

// The reward arrives before the ad closes, and both are needed for a full view; a test that closes
// the ad as skipped gets no drive.
void WatchToTheEnd(Player& player) {
  player.ads->Impression();
  player.ads->Reward();
  player.ads->Close(AdCompletion::Completed);
}

TEST(TestDrives, TwoADayBehindTheAdThenTheLimitEvenWithAnAdReady) {
  Player player;
  player.OpenGarage();
  for (int test = 1; test <= 2; ++test) {
    OpenMarketWithAnAd(player);
    // The list of shows grows over the whole test, so each round compares with its size just
    // before the tap.
    const size_t shows = player.ads->shows.size();
    player.Tap("تست رانندگی", kCar);
    ASSERT_EQ(player.ads->shows.size(), shows + 1) << test;
    EXPECT_EQ(TestsToday(), test - 1) << "counted only when the test starts";
    WatchToTheEnd(player);
    player.WaitForScene("testcar");
    EXPECT_EQ(TestsToday(), test);
    EXPECT_EQ(player.Logged("[TestDriveScene] 🚗 ماشین index=3 spawn شد"), test);
    EXPECT_TRUE(player.Sees("تست: " + kCar));
    // One left after the first test, none after the second.
    EXPECT_TRUE(player.Sees(Format("تست باقی\u200cمانده امروز: {0}", 2 - test)));
    if (test == 1) player.Look("test_drive");
    player.Hold(Key::Up, 3);
    EXPECT_GT(Vehicles::ActivePlayer()->speed, 15) << "the car drives";
    player.Tap("garage");
    player.WaitForScene("Garage");
    EXPECT_EQ(Prefs::GetInt("TestDrive_IsActive"), 0);
    // Leaves the garage free of dialogs before the market is opened again.
    player.ClosePrompts();
  }
  EXPECT_EQ(Prefs::GetInt("Ach_Done_test_drive"), 1);

  OpenMarketWithAnAd(player);
  const size_t shows = player.ads->shows.size();
  player.Tap("تست رانندگی", kCar);
  // The limit is checked before the ad, so the one that is ready is not spent.
  EXPECT_TRUE(player.Sees("هر دو تست رانندگی"));
  EXPECT_EQ(player.ads->shows.size(), shows);
  EXPECT_EQ(TestsToday(), 2);

  player.now = player.now.AddDays(1);
  player.Restart();
  player.OpenGarage();
  EXPECT_EQ(TestsToday(), 0) << "a new day";
}

TEST(TestDrives, WithoutAnAdTheTestStartsFreeAfterTenSecondsAndStillCounts) {
  Player player;
  // The count belongs to this date; without today's date beside it, it would be cleared as a past
  // day's.
  Prefs::SetString("TestDrive_Date", player.now.ToText("yyyy-MM-dd"));
  Prefs::SetInt("TestDrive_CountToday", 1);
  player.OpenGarage();
  player.Tap("بازار");
  player.Tap("تست رانندگی", kCar);
  EXPECT_TRUE(player.Sees("تبلیغ در حال آماده شدن است"));
  // One second before the free start, so the player must still be in the garage.
  player.Wait(9);
  EXPECT_EQ(Scenes::ActiveName(), "Garage");
  player.WaitForScene("testcar");
  EXPECT_EQ(TestsToday(), 2);
  EXPECT_TRUE(player.Sees("تست باقی\u200cمانده امروز: 0"));
}

TEST(TestDrives, AnAdLeftEarlyStartsNothingAndNeitherDoTapsWhileItShows) {
  Player player;
  player.OpenGarage();
  OpenMarketWithAnAd(player);
  player.Tap("تست رانندگی", kCar);
  ASSERT_EQ(player.ads->shows.size(), 1U);
  CarTestDriveManager::Instance->RequestTestDrive(4, "another");  // the ad covers the market
  EXPECT_EQ(player.ads->shows.size(), 1U);
  EXPECT_EQ(player.Logged("هم\u200cاکنون در حال نمایش است"), 1);
  player.ads->Close(AdCompletion::Skipped);
  player.Wait(2);
  EXPECT_EQ(Scenes::ActiveName(), "Garage");
  EXPECT_EQ(TestsToday(), 0);
  // -1 means that no car is waiting for a test.
  EXPECT_EQ(CarTestDriveManager::Instance->testCarIndex, -1);
  EXPECT_EQ(player.ads->Waiting(AdKind::Rewarded), 1) << "the next ad is asked for";
}

TEST(TestDrives, TheClockTurnsRedAtThirtySecondsAndTimeUpStopsTheCar) {
  Player player;
  // Written here as if the garage had started a test, so the scene can be opened directly.
  Prefs::SetInt("TestDrive_IsActive", 1);
  Prefs::SetInt("TestDrive_ActiveIndex", 12);  // no such car: the first is placed
  Prefs::SetString("TestDrive_ActiveName", "نامعلوم");
  player.Open("testcar");
  player.Wait(1);
  EXPECT_EQ(player.Logged("[TestDriveScene] 🚗 ماشین index=0 spawn شد"), 1);
  TestDriveScene& test = *Find<TestDriveScene>();
  // The text drops the fraction, so 61.5 reads 01:01. The colour does not follow the text: 30.52
  // and 30.02 both read 00:30, yet only the second is red. The last entry checks that white comes
  // back.
  const std::vector<std::tuple<float, std::string, Color>> clock{
      {30.52F, "زمان تست: 00:30", kWhite}, {30.02F, "زمان تست: 00:30", kRed}, {61.5F, "زمان تست: 01:01", kWhite}};
  for (const auto& [left, text, color] : clock) {
    test.remainingTime = left;
    player.Frames();
    EXPECT_EQ(test.timerText->text, text) << left;
    EXPECT_EQ(test.timerText->color, color) << left;
  }
  player.Look("proving_ground");
  // Gets the car moving first, so that the checks below show it being stopped and not merely
  // standing.
  player.SetKey(Key::Up, true);
  player.Wait(2);
  // Little enough to run out within the next two frames, with the throttle still held.
  test.remainingTime = 0.01F;
  player.Frames(2);
  player.SetKey(Key::Up, false);
  EXPECT_FALSE(Vehicles::ActivePlayer()->IsEnabled());
  EXPECT_EQ(test.timerText->text, "زمان تست: 00:00");
  player.Look("time_up");
  EXPECT_LT(Length(Vehicles::ActivePlayer()->Body()->velocity), 1) << "the car was driving at speed until then";
  EXPECT_EQ(Vehicles::ActivePlayer()->speed, 0) << "the gauges show the car standing";
  player.Tap("بازگشت به گاراژ");
  player.WaitForScene("Garage");
  EXPECT_EQ(Prefs::GetInt("TestDrive_IsActive"), 0);
}

TEST(TestDrives, TheProvingGroundWithoutATestGoesBackToTheGarage) {
  Player player;
  // Opened with no active test stored, so the scene has no car to offer and sends the player back.
  player.Open("testcar");
  EXPECT_EQ(player.Logged("تست فعال نیست"), 1);
  player.WaitForScene("Garage");
}

}  // namespace
}  // namespace Tovra
