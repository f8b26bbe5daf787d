/*
 * Checks how stored upgrade levels become a car's driving values, what levels cost, and when a
 * paid feature is active. Levels and feature switches live in the store under keys that start with
 * the car's id, and a staged car reads them as it is set up. Pricing and valuing are static and
 * need only a stat, so they are tested without a car. A feature has two keys, one for owning it
 * and one for its switch, and both must be on for it to work.
 */
#include "garage/tovra_car_upgrade_data.h"
#include "content/cars/car_templates.h"
#include "support/player.h"

namespace Tovra {
namespace {

// Car 0 alone on a plain, created after the levels were stored.
TovraCarUpgradeData& StageCar(Player& player, int carIndex = 0) {
  // Levels meant for the car must be in the store before this call, since the car is created here.
  player.Stage([carIndex] {
    Object& ground = NewObject("Ground");
    AddBoxCollider(ground, {0, -1, 0}, {100, 2, 100});
    Instantiate(PlayerCarTemplates()[carIndex], {0, 0.2F, 0}, kNoRotation);
  });
  // The frames give the new car time to set itself up before its data is looked up.
  player.Frames(2);
  return *Find<TovraCarUpgradeData>();
}

TEST(CarUpgradeData, StoredLevelsReachTheCarBeforeItsFirstFrame) {
  Player player;
  const CarModel& model = CarModels()[0];
  Prefs::SetInt(model.id + "_UP_Engine", 5);
  Prefs::SetInt(model.id + "_UP_Brake", 3);
  Prefs::SetInt(model.id + "_UP_Handling", 9);  // beyond the top, so it counts as the top
  Prefs::SetInt(model.id + "_UP_NITRO", 1);
  Prefs::SetInt(model.id + "_UP_BACKFIRE", 1);
  Prefs::SetInt(model.id + "_UP_BACKFIRE_ENABLED", 0);
  TovraCarUpgradeData& data = StageCar(player);
  const CarController& car = *data.car;

  EXPECT_FLOAT_EQ(data.enginePower.baseValue, model.torque);
  // Level 5 of 5 reaches the full maximum, which for the engine is twice the base torque.
  EXPECT_FLOAT_EQ(car.maxEngineTorque, 2 * model.torque);
  EXPECT_FLOAT_EQ(car.brakeTorque, data.brakePower.baseValue * 1.6F);  // 60 % of the way to double
  EXPECT_FLOAT_EQ(car.tractionHelp, data.handling.baseValue + 0.5F);
  EXPECT_FLOAT_EQ(car.maxSpeed, model.topSpeed);
  EXPECT_TRUE(car.useNitro) << "owned, and a switch never written counts as on";
  EXPECT_FALSE(car.useExhaustFlame);
  EXPECT_EQ(data.GetSavedLevel(data.handling), 9) << "the stored level is read as it stands";
}

TEST(CarUpgradeData, LevelsArePricedAndValuedInEqualSteps) {
  TovraStatUpgrade engine = TovraCarUpgradeData::kDefaultStats[0];
  engine.baseValue = 100;
  engine.maxValue = 200;
  struct Case {
    int from, to, price;
  };
  // A level costs 400 here and both ends are held within 0 to 5: from 0 to 9 is 5 * 400 = 2000,
  // and from -3 to 2 is 2 * 400 = 800. Going down costs nothing.
  for (const Case c : {Case{1, 4, 1200}, Case{4, 1, 0}, Case{0, 9, 2000}, Case{-3, 2, 800}}) {
    EXPECT_EQ(TovraCarUpgradeData::GetPriceForLevelDiff(engine, c.from, c.to), c.price) << c.from << " to " << c.to;
  }
  // Level 3 of 5 gives 100 + 100 * 3 / 5 = 160; levels outside the range take the value of the
  // nearer end.
  for (const auto& [level, value] : {std::pair{0, 100.F}, {3, 160.F}, {5, 200.F}, {7, 200.F}, {-1, 100.F}}) {
    EXPECT_FLOAT_EQ(TovraCarUpgradeData::EvaluateStat(engine, level), value) << level;
  }
  // With no levels at all there is no step to divide into, and the base value stands.
  engine.maxLevel = 0;
  EXPECT_FLOAT_EQ(TovraCarUpgradeData::EvaluateStat(engine, 3), 100);
}

TEST(CarUpgradeData, PaidFeaturesAreOnOnlyWhenOwnedAndSwitchedOn) {
  Player player;
  TovraCarUpgradeData& data = StageCar(player);
  data.SetNitroEnabled(true);  // not owned: stays off
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Prefs::GetInt(data.NitroEnabledKey(), -1), 0);
  EXPECT_FALSE(data.IsNitroEnabled());

  data.SetNitroOwned(true);  // the switch already holds 0, and keeps it
  EXPECT_TRUE(data.IsNitroOwned());
  EXPECT_FALSE(data.IsNitroEnabled());
  data.SetNitroEnabled(true);
  EXPECT_TRUE(data.IsNitroEnabled());

  data.SetSportDrivingExperienceOwned(true);  // no switch yet: it is made on
  EXPECT_EQ(Prefs::GetInt(data.SportDrivingExperienceEnabledKey(), -1), 1);
  // Giving up ownership also turns the switch off in the store.
  data.SetSportDrivingExperienceOwned(false);
  EXPECT_EQ(Prefs::GetInt(data.SportDrivingExperienceEnabledKey(), -1), 0);
  EXPECT_FALSE(data.IsSportDrivingExperienceEnabled());

  data.carId.clear();  // cars without an id share one set of keys
  EXPECT_EQ(data.StatKey("MaxSpeed"), "_UP_MaxSpeed");
  EXPECT_EQ(data.BackfireEnabledKey(), "_UP_BACKFIRE_ENABLED");
}

TEST(CarUpgradeData, AFastCarGainsNoTopSpeedButStillPaysForLevels) {
  Player player;
  TovraCarUpgradeData& data = StageCar(player);
  data.car->maxSpeed = 310;
  // Clearing the flag makes the next call take its base values again, now from the raised speed.
  data.initialized = false;
  data.InitBaseValuesIfNeeded();
  EXPECT_FLOAT_EQ(data.maxSpeed.maxValue, 310);
  EXPECT_FLOAT_EQ(TovraCarUpgradeData::EvaluateStat(data.maxSpeed, 5), 310);
  // Both levels are still charged, at 500 each, though the value stays at 310.
  EXPECT_EQ(TovraCarUpgradeData::GetPriceForLevelDiff(data.maxSpeed, 0, 2), 1000);
}

}  // namespace
}  // namespace Tovra
