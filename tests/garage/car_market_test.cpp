/*
 * Plays the garage's market through taps on captions, then reads back the listed rows, the stored
 * coins and selection, and the car on the stand. A test creates its Player first and stores coins
 * before OpenGarage, so the garage starts from them. Frames are run between a tap and a look at
 * the stand, because placing a car takes effect later than the tap.
 */
#include "garage/car_identity.h"
#include "garage/car_market_panel.h"
#include "shell/player_xp_manager.h"
#include "support/player.h"

namespace Tovra {
namespace {

std::vector<int> ListedCars() {
  std::vector<int> listed;
  for (const Ref<MarketCarItemUI>& row : Find<CarMarketPanel>()->Rows()) listed.push_back(row->CarIndex());
  return listed;
}

// Gives an empty string when there is no player car, so a failed placement shows as a wrong name
// instead of a crash.
std::string CarOnStand() {
  const CarController* car = Vehicles::ActivePlayer();
  return car ? car->object->name : "";
}

TEST(CarMarket, CategoriesListTheirCarsInCatalogueOrder) {
  Player player;
  player.OpenGarage();
  player.Tap("بازار");
  EXPECT_EQ(ListedCars(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  player.Look("market");
  const std::vector<std::pair<std::string, std::vector<int>>> categories = {
      {"آمریکایی", {2, 5}}, {"ایرانی", {1}}, {"لوکس", {7}}, {"همه", {0, 1, 2, 3, 4, 5, 6, 7}}};
  // The full list comes last, which shows that a filter is undone as well as applied.
  for (const auto& [category, cars] : categories) {
    player.Tap(category);
    player.Frames();
    EXPECT_EQ(ListedCars(), cars) << category;
  }
}

TEST(CarMarket, BuyingWithExactlyThePriceSelectsTheCarAndPlacesIt) {
  Player player;
  // The balance equals the price, so a purchase that asked for more coins than the price would
  // fail here.
  Prefs::SetInt("Coins", 3500);
  Prefs::SetInt("Ach_Done_first_car_buy", 1);  // its reward would come on top
  player.OpenGarage();
  player.Tap("بازار");
  EXPECT_TRUE(player.Sees("3,500"));
  EXPECT_TRUE(player.Sees("175 km/h"));
  player.Tap("خرید", "کوهیار");
  player.Frames(2);
  EXPECT_EQ(Prefs::GetInt("Coins"), 0);
  EXPECT_EQ(Prefs::GetInt(PlayerXPManager::kXPKey), 0) << "unlike the stand, the market gives no experience";
  EXPECT_TRUE(Cars::IsOwned(2));
  EXPECT_EQ(Cars::Selected(), 2);
  EXPECT_EQ(CarOnStand(), "کوهیار");
  EXPECT_FALSE(player.CanTap("انتخاب شده", "کوهیار"));  // chosen already
  EXPECT_TRUE(player.Sees("انتخاب شده"));

  // Back to an owned car; only one row is ever the chosen one.
  player.Tap("انتخاب کردن", "چکاوک");
  player.Frames(2);
  EXPECT_EQ(CarOnStand(), "چکاوک");
  EXPECT_TRUE(player.CanTap("انتخاب کردن", "کوهیار"));
}

TEST(CarMarket, TooFewCoinsShowTheWarningAndChangeNothing) {
  Player player;
  // One coin short of car 3's price of 6,000.
  Prefs::SetInt("Coins", 5999);
  player.OpenGarage();
  player.Tap("بازار");
  player.Tap("خرید", "یادگار");
  player.Frames();
  EXPECT_TRUE(player.Sees("سکه کافی نداری"));
  EXPECT_EQ(Prefs::GetInt("Coins"), 5999);
  EXPECT_FALSE(Cars::IsOwned(3));
  EXPECT_EQ(CarOnStand(), "چکاوک");
}

TEST(CarMarket, ACarOnlyPreviewedOnTheStandIsNoRowsChoice) {
  Player player;
  player.OpenGarage();
  player.Tap("PreviousCar");  // the last car, not owned
  player.Frames(2);
  EXPECT_EQ(Cars::Selected(), 7);
  player.Tap("بازار");
  // The stored selection is 7 here, but car 7 is not owned, so the index alone must not mark a
  // row.
  EXPECT_FALSE(player.Sees("انتخاب شده"));
  EXPECT_TRUE(player.Sees("انتخاب کردن"));
}

}  // namespace
}  // namespace Tovra
