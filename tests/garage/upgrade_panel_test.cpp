/*
 * Drives the garage's upgrade panel as a player would and checks the store, the car and the text
 * on screen against each other. Sliders and feature buttons only make pending changes, which the
 * car shows at once; the buy button stores them all together and takes the total price, while the
 * back button returns to what is stored. The last tests take the stored levels to a test track, to
 * measure their effect and to read them from the driver's readout.
 */
#include "content/cars/car_models.h"
#include "garage/tovra_car_upgrade_data.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

// Car 0 of the table, the front-wheel-drive hatchback.
const float kStockTorque = CarModels()[0].torque;

// Looked up at each call, so that the tests get the car that is active now, even after a restart.
CarController& StandCar() { return *Vehicles::ActivePlayer(); }

TEST(UpgradePanel, PricesPreviewsAndBuysEveryPendingChangeAtOnce) {
  Player player;
  player.OpenGarage();
  player.Tap("ارتقا");
  player.Slide("موتور", 5);
  player.Tap("نیترو");
  EXPECT_TRUE(player.Sees("LVL 5/5"));
  EXPECT_TRUE(player.Sees("+ نیترو (قیمت: 800)"));
  // Five engine levels at 400 make 2000, and nitro adds 800.
  EXPECT_TRUE(player.Sees("قیمت کل: 2800"));
  EXPECT_FLOAT_EQ(StandCar().maxEngineTorque, 2 * kStockTorque);  // shown before it is paid for
  EXPECT_TRUE(StandCar().useNitro);
  EXPECT_FALSE(Prefs::Has("hatch_UP_Engine"));

  player.Tap("خرید ارتقا");
  // The player starts with 5000 coins, and 5000 - 2800 leaves 2200.
  EXPECT_EQ(Prefs::GetInt("Coins"), 2200);
  EXPECT_EQ(Prefs::GetInt("hatch_UP_Engine"), 5);
  EXPECT_TRUE(Prefs::GetFlag("hatch_UP_NITRO"));
  EXPECT_TRUE(player.Sees("نیترو: فعال"));
  EXPECT_TRUE(player.Sees("قیمت کل: 0"));
  EXPECT_FALSE(player.CanTap("خرید ارتقا"));
  EXPECT_GT(Prefs::GetInt("Player_XP"), 0);
  player.Look("upgrades_bought");

  player.Restart();
  player.OpenGarage();
  // The frames let the car take up its stored levels before it is checked.
  player.Frames(3);
  EXPECT_FLOAT_EQ(StandCar().maxEngineTorque, 2 * kStockTorque);
  EXPECT_TRUE(StandCar().useNitro);
}

TEST(UpgradePanel, AShortBalanceStoresNothingAndTheExactPriceLeavesNothing) {
  Player player;
  // One coin less than the 400 that a single engine level costs.
  Prefs::SetInt("Coins", 399);
  player.OpenGarage();
  player.Tap("ارتقا");
  player.Slide("موتور", 1);
  player.Tap("خرید ارتقا");
  EXPECT_TRUE(player.Sees("سکه کافی نداری"));
  EXPECT_FALSE(Prefs::Has("hatch_UP_Engine"));
  EXPECT_EQ(Prefs::GetInt("Coins"), 399);
  player.Tap("باشه");

  Prefs::SetInt("Coins", 400);  // as if another screen had paid out meanwhile
  // The slider is not moved again: the refused change is still pending, and the balance is read
  // anew at this tap.
  player.Tap("خرید ارتقا");
  EXPECT_EQ(Prefs::GetInt("Coins"), 0);
  EXPECT_EQ(Prefs::GetInt("hatch_UP_Engine"), 1);
}

TEST(UpgradePanel, LoweringIsFreeAndBackRestoresTheStoredState) {
  Player player;
  Prefs::SetInt("hatch_UP_Engine", 4);
  Prefs::SetInt("hatch_UP_Brake", 9);  // beyond the top level
  Prefs::SetInt("hatch_UP_NITRO", 1);
  player.OpenGarage();
  player.Tap("ارتقا");
  const float stockBrake = StandCar().object->Get<TovraCarUpgradeData>()->brakePower.baseValue;
  // The readout shows the stored level as it stands, while the car's value stops at the top, twice
  // the base.
  EXPECT_TRUE(player.Sees("LVL 9/5"));
  EXPECT_FLOAT_EQ(StandCar().brakeTorque, 2 * stockBrake);
  // A level beyond the top is not a pending change in itself, so there is nothing to buy.
  EXPECT_FALSE(player.CanTap("خرید ارتقا"));

  player.Slide("موتور", 2);
  player.Tap("نیترو");
  EXPECT_TRUE(player.Sees("نیترو: غیرفعال"));
  EXPECT_TRUE(player.Sees("قیمت کل: 0"));
  player.Tap("بازگشت");
  EXPECT_TRUE(player.Sees("LVL 4/5"));
  EXPECT_TRUE(player.Sees("نیترو: فعال"));
  // Level 4 of 5 adds four fifths of the base torque, hence 1.8.
  EXPECT_FLOAT_EQ(StandCar().maxEngineTorque, kStockTorque * 1.8F);
  EXPECT_FALSE(player.CanTap("خرید ارتقا"));

  player.Slide("موتور", 1);
  player.Tap("نیترو");
  // Lowering a level or switching nitro off is free but still goes through the buy button, which
  // is what stores it.
  player.Tap("خرید ارتقا");
  EXPECT_EQ(Prefs::GetInt("Coins"), 5000);
  EXPECT_EQ(Prefs::GetInt("hatch_UP_Engine"), 1);
  EXPECT_EQ(Prefs::GetInt("hatch_UP_NITRO_ENABLED"), 0);
  EXPECT_FALSE(StandCar().useNitro);
}

// Seconds from rest to 90 km/h, and metres from there to a stop.
std::pair<float, float> SprintAndStop(int engineLevel, int brakeLevel) {
  Player player;
  // Stored before the track opens, so that the car is built with these levels.
  Prefs::SetInt("hatch_UP_Engine", engineLevel);
  Prefs::SetInt("hatch_UP_Brake", brakeLevel);
  CarController& car = OpenTestTrack(player, 0);
  const float sprint = AccelerateTo(player, 90);
  // The throttle is let go and the position noted before braking begins, so the distance covers
  // the braking alone.
  player.SetKey(Control::Throttle, false);
  const Vec3 from = car.object->Position();
  player.SetKey(Control::Brake, true);
  // Below 1 km/h counts as stopped, and a car that has not slowed down within 30 seconds fails the
  // test.
  EXPECT_TRUE(player.WaitUntil([&car] { return car.speed < 1; }, 30));
  player.SetKey(Control::Brake, false);
  return {sprint, Length(car.object->Position() - from)};
}

TEST(UpgradePanel, TopLevelsAccelerateAndBrakeBetterThanStock) {
  const auto [stockSprint, stockStop] = SprintAndStop(0, 0);
  const auto [tunedSprint, tunedStop] = SprintAndStop(5, 5);
  // The margins ask for a difference that can be felt: at least 15 % less time to 90 km/h, and a
  // stop at least 10 % shorter.
  EXPECT_LT(tunedSprint, stockSprint * 0.85F) << stockSprint << " s stock";
  EXPECT_LT(tunedStop, stockStop * 0.9F) << stockStop << " m stock";
}

TEST(UpgradePanel, TheDriverSeesTheCarsValuesOnTheRoad) {
  Player player;
  Prefs::SetInt("hatch_UP_Engine", 5);
  Prefs::SetInt("hatch_UP_BACKFIRE", 1);
  OpenTestTrack(player, 0);
  player.Tap("UpgradeReadoutButton");
  // The readout rounds to whole numbers, so the expected torque is rounded in the same way.
  EXPECT_TRUE(player.Sees(Format("قدرت موتور: {0}", RoundToInt(2 * kStockTorque))));
  EXPECT_TRUE(player.Sees("بک\u200cفایر: فعال"));
  EXPECT_TRUE(player.Sees("نیترو: غیرفعال"));
  player.Look("readout");
}

}  // namespace
}  // namespace Tovra
