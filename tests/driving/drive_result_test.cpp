#include "content/cars/car_templates.h"
#include "driving/garage_result_display.h"
#include "driving/tovra_driving_result_tracker.h"
#include "garage/car_identity.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/modal.h"
#include "shell/level_up_popup.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

using namespace DriveRecord;

constexpr float kFrameRate = 50;

// A drive on an empty plain that the tracker takes for a city, with another driver's car when asked.
CarController& OpenCity(Player& player, const std::string& scene = "City", bool traffic = false) {
  Cars::Grant(0);
  // The first drift's achievement pays apart from the drive's result.
  Prefs::SetInt("Ach_Done_first_drift", 1);
  player.Stage(
      [traffic] {
        Object& ground = NewObject("Ground");
        AddBoxCollider(ground, {0, -1, 0}, {4000, 2, 4000});
        if (traffic) BuildComputerCar(NewObject("Traffic", {12, 0.2F, 30}), CarModels()[2], kWhite);
        BuildDrivingScene({});
      },
      scene);
  player.Wait(1.5F);
  CarController& car = *Vehicles::ActivePlayer();
  car.object->SetPosition(car.object->Position() + kUp * 30.F);  // clear of the ground, where no tyre grips
  return car;
}

// Carries the car through the air with that velocity in its own axes (x sideways, z forward).
void Glide(Player& player, CarController& car, Vec3 localVelocity, float seconds) {
  for (int frame = RoundToInt(seconds * kFrameRate); frame > 0; --frame) {
    car.Body()->velocity = car.object->Rotation() * localVelocity;
    car.Body()->angularVelocity = kZero;
    player.Frames();
  }
}

void Crash(CarController& car, float speed) {
  CarController::OnPlayerCollision(car, Collision{.other = nullptr, .relativeVelocity = {speed, 0, 0}});
}

// The car is held where it is while the loading panel runs.
void BackToGarage(Player& player) {
  if (CarController* car = Vehicles::ActivePlayer()) car->Body()->isKinematic = true;
  player.Press(Key::Escape);
  player.WaitForScene("Garage");
  // The other prompts come before the result, and can be put off.
  for (int i = 0; i < 6 && !player.Sees("نتیجه رانندگی"); ++i) player.Press(Key::Escape);
}

struct Record {
  int pending, drift, crashes, xp, coins, bonus;
};

Record Stored() {
  return {Prefs::GetInt(PendingKey), Prefs::GetInt(TotalDriftKey), Prefs::GetInt(CrashCountKey),
          Prefs::GetInt(XPKey),      Prefs::GetInt(CoinsKey),      Prefs::GetInt(BonusXPKey)};
}

TEST(DriveResult, ADriftingRunWithThreeCrashesPaysTheDriftButNoBonus) {
  Player player;
  Prefs::SetInt("Coins", 1000);
  CarController& car = OpenCity(player);
  // 10 m/s ahead and 5 m/s sideways: 11.2 m/s at 27 degrees, for 9 s, of which 0.15 s confirm the drift.
  Glide(player, car, {5, 0, 10}, 9.1F);
  for (int crash = 0; crash < 3; ++crash) Crash(car, 6);
  BackToGarage(player);

  const Record record = Stored();
  EXPECT_EQ(record.pending, 0) << "shown once, then cleared";
  EXPECT_EQ(Prefs::GetInt("Coins"), 1020);
  EXPECT_EQ(Prefs::GetInt(PlayerXPManager::kXPKey), 10);
  EXPECT_TRUE(player.Sees("دریفت کل: 100 متر"));
  EXPECT_TRUE(player.Sees("برخورد: 3 بار"));
  EXPECT_TRUE(player.Sees("XP دریافتی: +10"));
  EXPECT_TRUE(player.Sees("سکه دریافتی: +20"));
  EXPECT_TRUE(player.Sees("بونوس رانندگی تمیز: +0 XP"));
  player.Look("drive_result");
  player.Tap("باشه");
  EXPECT_FALSE(player.Sees("دریفت کل"));

  // The next visit neither shows nor pays it again.
  OpenCity(player);
  BackToGarage(player);
  EXPECT_EQ(Prefs::GetInt("Coins"), 1020);
  EXPECT_FALSE(player.Sees("دریفت کل"));
}

// True when the label's sign is drawn on the left of the number that follows it, as "+15" reads.
bool SignOnTheLeft(Label& label) {
  const size_t sign = label.text.find('+');
  return sign != std::string::npos && label.Block().CaretX(sign) < label.Block().CaretX(sign + 1);
}

TEST(DriveResult, TheAmountsArePlainNumbersEachWithItsSignOnTheLeft) {
  Player player;
  CarController& car = OpenCity(player);
  // 89 m/s at 27 degrees, back and forth over the plain and lifted clear of it for each leg: 14 km of drift.
  for (int leg = 0; leg < 8; ++leg) {
    car.object->SetPosition({car.object->Position().x, 30, car.object->Position().z});
    Glide(player, car, leg % 2 ? Vec3{-40, 0, -80} : Vec3{40, 0, 80}, 20);
  }
  BackToGarage(player);
  GarageResultDisplay& display = *Find<GarageResultDisplay>();
  EXPECT_THAT(display.xpText->text, testing::MatchesRegex("XP دریافتی: \\+[0-9]{4}"));
  EXPECT_THAT(display.coinsText->text, testing::MatchesRegex("سکه دریافتی: \\+[0-9]{4}"));
  EXPECT_EQ(display.bonusText->text, "بونوس رانندگی تمیز: +15 XP");
  for (Label* amount : {display.xpText.Get(), display.coinsText.Get(), display.bonusText.Get()}) {
    EXPECT_TRUE(SignOnTheLeft(*amount)) << amount->text;
  }
  player.Look("drive_result_amounts");
}

TEST(DriveResult, ACleanDriveWithoutDriftEarnsTheBonusAlone) {
  Player player;
  CarController& car = OpenCity(player);
  Glide(player, car, {0, 0, 20}, 10);  // 200 m straight
  BackToGarage(player);
  EXPECT_EQ(Prefs::GetInt(DrivenDistanceKey), 200);
  EXPECT_EQ(Prefs::GetInt(PlayerXPManager::kXPKey), 15);
  EXPECT_TRUE(player.Sees("XP دریافتی: +15"));
  EXPECT_TRUE(player.Sees("سکه دریافتی: +0"));
  EXPECT_TRUE(player.Sees("بونوس رانندگی تمیز: +15 XP"));
}

TEST(DriveResult, RunsWithoutActivityOrLeftUnfinishedPayNothing) {
  Player player;
  const int coins = 5000;
  Prefs::SetInt("Coins", coins);
  Prefs::SetInt(PendingKey, 1);  // an old record, which a run without activity clears
  Prefs::SetInt(XPKey, 40);
  Prefs::SetInt(DrivenDistanceKey, 900);

  // 5 m, then a teleport of 40 m, which is no driving, and a slide too short to be confirmed.
  CarController& car = OpenCity(player);
  Glide(player, car, {0, 0, 5}, 1);
  car.object->SetPosition(car.object->Position() + car.object->Forward() * 40.F);
  Glide(player, car, {5, 0, 10}, 0.1F);
  Glide(player, car, {0, 0, 0}, 0.2F);
  BackToGarage(player);
  EXPECT_EQ(Stored().pending, 0);
  EXPECT_FALSE(Prefs::Has(XPKey));
  EXPECT_FALSE(Prefs::Has(DrivenDistanceKey));
  EXPECT_EQ(Prefs::GetInt(PlayerXPManager::kXPKey), 0);
  EXPECT_FALSE(player.Sees("دریفت کل"));

  // A drift in one city, and straight on to the other: the first run is dropped unpaid.
  CarController& first = OpenCity(player);
  Glide(player, first, {5, 0, 10}, 5);
  OpenCity(player, "City2");
  BackToGarage(player);
  EXPECT_EQ(Prefs::GetInt("Coins"), coins);
  EXPECT_EQ(Prefs::GetInt(PlayerXPManager::kXPKey), 0);
  EXPECT_EQ(FindAll<TovraDrivingResultTracker>().size(), 1U);
}

TEST(DriveResult, OnlyThePlayersOwnCollisionsCount) {
  Player player;
  CarController& car = OpenCity(player);
  CarController& other = *Instantiate(PlayerCarTemplates()[1], {20, 40, 0}, kNoRotation).Get<CarController>();
  Crash(other, 9);
  Crash(car, 1);  // slower than the tracker's own least impact
  Crash(car, 5);
  BackToGarage(player);
  EXPECT_TRUE(player.Sees("برخورد: 1 بار"));
  EXPECT_EQ(Prefs::GetInt(PlayerXPManager::kXPKey), 15);
}

TEST(DriveResult, AnotherDriversCarIsNeverTakenForThePlayers) {
  Player player;
  CarController& car = OpenCity(player, "City", true);
  Glide(player, car, {0, 0, 20}, 10);
  BackToGarage(player);
  EXPECT_EQ(Prefs::GetInt(DrivenDistanceKey), 200);
}

TEST(DriveResult, AResultLeftByTheLastRunComesBeforeTheOtherPromptsAndOnlyOnce) {
  Player player;
  Prefs::SetInt(PendingKey, 1);
  Prefs::SetInt(TotalDriftKey, 340);
  player.Open("Garage");
  ASSERT_TRUE(player.Sees("دریفت کل: 340 متر"));
  EXPECT_EQ(Prefs::GetInt(PendingKey), 0);
  player.Restart();
  player.Open("Garage");
  for (int i = 0; i < 8 && !player.Sees("دریفت کل"); ++i) player.Press(Key::Escape);
  EXPECT_FALSE(player.Sees("دریفت کل"));
}

TEST(DriveResult, ALevelGainedOnTheDriveWaitsUntilItsResultIsClosed) {
  Player player;
  Prefs::SetInt(PlayerXPManager::kXPKey, 245);
  CarController& car = OpenCity(player);
  Glide(player, car, {0, 0, 20}, 10);  // a clean 200 m earns 15 XP, enough for the next level
  car.Body()->isKinematic = true;
  player.Press(Key::Escape);
  const auto cardShown = [] {
    const LevelUpPopup* popup = Find<LevelUpPopup>();
    return popup && popup->popupRoot && popup->popupRoot->IsShown();
  };
  for (int frame = 0, inGarage = 0; inGarage < 100 && frame < 1000; ++frame) {
    player.Frames();
    if (Scenes::ActiveName() != "Garage") continue;
    ++inGarage;
    ASSERT_FALSE(cardShown() && Modal::AnyShown()) << "the level card covers a prompt, frame " << inGarage;
  }
  player.ClosePromptsUntil("دریفت کل");
  EXPECT_FALSE(cardShown());
  EXPECT_EQ(Prefs::GetInt(PlayerXPManager::kLevelKey), 2);
  player.Tap("باشه");
  EXPECT_FALSE(player.WaitUntil(cardShown, 1)) << "the level card covers the first run's prompts";
  player.ClosePrompts();
  EXPECT_TRUE(player.WaitUntil(cardShown, 2));
}

TEST(DriveResult, ARecordWithNothingInItIsClearedUnseen) {
  Player player;
  Prefs::SetInt(PendingKey, 1);
  Prefs::SetInt(DrivenDistanceKey, 3);
  player.Open("Garage");
  EXPECT_EQ(Prefs::GetInt(PendingKey), 0);
  EXPECT_TRUE(Prefs::Has(DrivenDistanceKey));
  EXPECT_FALSE(player.Sees("دریفت کل"));
}

}  // namespace
}  // namespace Tovra
