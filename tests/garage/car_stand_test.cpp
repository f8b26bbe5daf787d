/*
 * Checks which car stands in the garage and which one a drive gets, by stepping, buying and
 * storing selections, and then reading the active car and the prefs. Stepping stores the new index
 * even for a car that is not owned, so several tests tell the stored selection apart from the car
 * that is finally placed. The last test leaves the garage out and follows the spawner of a driving
 * scene.
 */
#include "garage/car_identity.h"
#include "garage/car_selector.h"
#include "garage/garage_car_broker.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

std::string CarOnStand() {
  const CarController* car = Vehicles::ActivePlayer();
  return car ? car->object->name : "";
}

// The count reveals an earlier car left behind, which the name of the active car would not.
int CarsInScene() { return int(FindAll<CarController>().size()); }

TEST(CarStand, AFreshInstallOwnsTheFirstTwoCarsAndShowsCarZero) {
  Player player;
  player.OpenGarage();
  EXPECT_TRUE(Cars::IsOwned(0));
  EXPECT_TRUE(Cars::IsOwned(1));
  EXPECT_FALSE(Cars::IsOwned(2));
  EXPECT_EQ(Cars::Selected(), 0);
  EXPECT_EQ(CarOnStand(), "چکاوک");
  EXPECT_EQ(GarageCarBroker::CurrentCar.Get(), Vehicles::ActivePlayer());
  EXPECT_FALSE(player.CanTap("این ماشین خریداری شده است"));
}

TEST(CarStand, SteppingWrapsAroundAndShowsCarsNotOwned) {
  Player player;
  player.OpenGarage();
  player.Tap("PreviousCar");
  player.Frames(2);
  // One step back from index 0 wraps to 7, and the next step forward wraps to 0 again.
  EXPECT_EQ(CarOnStand(), "هما");
  EXPECT_EQ(Cars::Selected(), 7);
  EXPECT_TRUE(player.Sees("خرید - قیمت 35,000"));
  player.Tap("NextCar");
  player.Frames(2);
  EXPECT_EQ(CarOnStand(), "چکاوک");
  EXPECT_EQ(CarsInScene(), 1);
}

TEST(CarStand, APreviewedCarIsNotWhatTheNextVisitOrDriveGets) {
  Player player;
  Cars::Grant(0);
  Cars::Grant(4);
  Cars::Select(4);
  player.OpenGarage();
  EXPECT_EQ(CarOnStand(), "پرستو");
  player.Tap("NextCar");  // car 5, not owned, is now the stored selection
  player.Frames(2);
  EXPECT_EQ(Cars::Selected(), 5);
  player.GoTo("مرکز شهر", "City");
  player.Wait(0.5F);
  // The stored selection is 5, which is not owned, so the drive falls back to car 0 and not to the
  // earlier choice, 4.
  EXPECT_EQ(CarOnStand(), "چکاوک");
}

TEST(CarStand, BuyingTakesExactlyThePriceAndGivesExperience) {
  Player player;
  Prefs::SetInt("Coins", 3500);
  Prefs::SetInt("Ach_Done_first_car_buy", 1);
  player.OpenGarage();
  // Two steps from car 0 reach car 2, whose price is the whole balance.
  for (int step = 0; step < 2; ++step) player.Tap("NextCar");
  player.Frames(2);
  player.Tap("خرید - قیمت 3,500");
  player.Frames();
  EXPECT_EQ(Prefs::GetInt("Coins"), 0);
  EXPECT_TRUE(Cars::IsOwned(2));
  EXPECT_GT(Prefs::GetInt(PlayerXPManager::kXPKey), 0);
  EXPECT_TRUE(player.Sees("این ماشین خریداری شده است"));

  player.Tap("NextCar");
  player.Frames(2);
  player.Tap("خرید - قیمت 6,000");
  EXPECT_TRUE(player.Sees("سکه کافی نداری"));
  EXPECT_FALSE(Cars::IsOwned(3));
}

TEST(CarStand, OfTwoPlacementsInOneFrameOnlyTheLaterStands) {
  Player player;
  player.OpenGarage();
  CarSelector& stand = *Find<CarSelector>();
  // ChangeCar takes a step, not an index: 0 + 1 + 1 selects car 2. No frame passes between the
  // calls, so the first placement must give way to the second.
  stand.ChangeCar(1);
  stand.ChangeCar(1);
  player.Frames(2);
  EXPECT_EQ(CarsInScene(), 1);
  EXPECT_EQ(CarOnStand(), "کوهیار");
  EXPECT_EQ(Cars::Selected(), 2);
}

TEST(CarStand, AStoredIndexOutOfRangeGivesCarZeroEverywhere) {
  Player player;
  Cars::Grant(0);
  // Index 42 is marked as owned, so its range alone must turn it down.
  Cars::Grant(42);
  Cars::Select(42);
  player.OpenGarage();
  EXPECT_EQ(CarOnStand(), "چکاوک");
  EXPECT_EQ(Cars::Selected(), 0);

  // Opening the garage has put 0 in the store, so the bad index is stored again for the road.
  Cars::Select(42);
  OpenTestTrack(player, 42);
  EXPECT_EQ(CarOnStand(), "چکاوک");
  EXPECT_EQ(player.Logged("⚠️ اندیس نامعتبر"), 1);
}

TEST(CarSpawner, PlacesTheCarAtTheEndOfTheFirstFrameAndLiftsItTwice) {
  Player player;
  Cars::Grant(3);
  Cars::Select(3);
  player.Stage([] {
    Object& ground = NewObject("Ground");
    AddBoxCollider(ground, {0, -1, 0}, {400, 2, 400});
    BuildDrivingScene({.start = {0, 20, 0}});
  });
  // Stage makes the first frame, at whose end the car came.
  GameCarSpawner& spawner = *Find<GameCarSpawner>();
  ASSERT_TRUE(spawner.currentCar);
  EXPECT_EQ(spawner.currentCar->name, "یادگار");
  EXPECT_EQ(Vehicles::ActivePlayer(), spawner.currentCar->Get<CarController>());
  EXPECT_EQ(Find<ChaseCamera>()->Target(), Vehicles::ActivePlayer());

  // A kinematic body is moved by neither gravity nor springs, so the change in height measured
  // below comes from the lifts.
  spawner.currentCar->Get<RigidBody>()->isKinematic = true;  // hold it in the air
  const float before = spawner.currentCar->Position().y;
  player.Wait(1.2F);
  EXPECT_NEAR(spawner.currentCar->Position().y - before, 0.16F, 0.001F);
  EXPECT_EQ(player.Logged("✔ Suspension fixed by Y offset"), 2);
}

}  // namespace
}  // namespace Tovra
