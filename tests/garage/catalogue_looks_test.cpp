/*
 * Tests the looks sheet of the catalogue cars: previewing, buying, and what the car wears after
 * the sheet closes, after a restart and on the road. The tests tap the sheet and then compare two
 * things, the parts or paint on the active car and the keys in the prefs. A preview changes the
 * car at once but not its stored choice; a purchase changes both. The last two tests step through
 * the cars with a sheet open, so the sheet has to follow the car.
 */
#include "garage/car_customizer.h"
#include "garage/tovra_car_customization.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

// The shown swatch of that colour in the looks sheet.
Button& SwatchOf(Color color) {
  for (Image* image : FindAll<Image>()) {
    // The colour is on an image inside the button, so the button to tap is looked for among the
    // image's parents.
    if (image->object->name == "Swatch" && image->color == color) return *image->object->GetInParents<Button>();
  }
  // ADD_FAILURE records the failure but does not end the function, so a button still has to be
  // returned.
  ADD_FAILURE() << "No swatch of " << CarCustomizer::ColorCode(color);
  return *FindAll<Button>().front();
}

bool Shows(const CarController& car, const std::string& part) {
  // A part that the car does not have counts as not shown, so a mistyped name would pass an
  // EXPECT_FALSE.
  const Object* found = car.object->FindChild(part);
  return found && found->IsShown();
}

TEST(CatalogueLooks, ABoughtWheelStaysOnTheCarAfterARestartAndOnTheRoad) {
  Player player;
  // One coin short of the wheel's price of 2200.
  Prefs::SetInt("Coins", 2199);
  Prefs::SetInt("hatch_Bumpers_selected", 7);  // past the list: the default shows, and the key stays
  Prefs::SetInt("hatch_Spoiler_selected", -3);
  player.OpenGarage();
  player.Frames(2);
  EXPECT_TRUE(Shows(*Vehicles::ActivePlayer(), "StockBumpers"));
  EXPECT_FALSE(Shows(*Vehicles::ActivePlayer(), "RacingWing"));
  EXPECT_EQ(Prefs::GetInt("hatch_Bumpers_selected"), 7);
  player.Tap("ظاهر");
  player.Tap("چرخ\u200cها");
  player.Tap("توربین");
  EXPECT_TRUE(player.Sees("قیمت: 2200"));
  EXPECT_TRUE(Shows(*Vehicles::ActivePlayer(), "توربین"));  // a preview, at once
  EXPECT_FALSE(Shows(*Vehicles::ActivePlayer(), "پنج پره"));

  player.Tap("خرید");
  EXPECT_TRUE(player.Sees("سکه کافی نداری"));
  EXPECT_EQ(Prefs::GetInt("Coins"), 2199);
  // Has, not GetFlag: after a refused purchase the key must be absent, where GetFlag could not
  // tell an absent key from a stored 0.
  EXPECT_FALSE(Prefs::Has("hatch_Wheels_item4"));
  player.Tap("باشه");

  Prefs::SetInt("Coins", 2200);
  player.Tap("خرید");
  EXPECT_EQ(Prefs::GetInt("Coins"), 0);
  EXPECT_TRUE(player.Sees("قیمت: 2200 (خریداری شده)"));
  // A purchase writes two keys, one for the selection and one that marks item 4 as owned.
  EXPECT_EQ(Prefs::GetInt("hatch_Wheels_selected"), 4);
  EXPECT_TRUE(Prefs::GetFlag("hatch_Wheels_item4"));
  EXPECT_FALSE(player.CanTap("خرید"));

  // The stock wheel is owned already: it is only shown again, and the bought one stays the car's choice.
  player.Tap("پنج پره");
  EXPECT_TRUE(player.Sees("قیمت: 0 (خریداری شده)"));
  EXPECT_FALSE(player.CanTap("خرید"));
  EXPECT_TRUE(Shows(*Vehicles::ActivePlayer(), "پنج پره"));
  EXPECT_EQ(Prefs::GetInt("hatch_Wheels_selected"), 4);

  // The wheel can come back after this only from what was stored.
  player.Restart();
  player.OpenGarage();
  player.Frames(2);
  EXPECT_TRUE(Shows(*Vehicles::ActivePlayer(), "توربین"));
  const CarController& onTheRoad = OpenTestTrack(player, 0);
  EXPECT_TRUE(Shows(onTheRoad, "توربین"));
  EXPECT_FALSE(Shows(onTheRoad, "پنج پره"));
}

// A colour tapped in the sheet shows on the car while the sheet is open; closing it puts back the car's own.
TEST(CatalogueLooks, AColourNotBoughtLeavesTheCarWhenTheSheetCloses) {
  Player player;
  Prefs::SetInt("Coins", 50000);
  player.OpenGarage();
  player.Frames(2);
  // The lambda finds the active car anew at each call and returns the colour by value, so stock
  // keeps the first colour while previews change the same material.
  const auto paint = [] {
    return Vehicles::ActivePlayer()->object->GetInChildren<TovraColorCategory>(Search::All)->targetMaterial->color;
  };
  const Color stock = paint(), blue = Color::Hex(0x1B58D0), green = Color::Hex(0x2E8B57);
  player.Tap("ظاهر");
  player.Tap("رنگ بدنه");
  player.Tap(SwatchOf(blue));
  // The codes hold whole channel values from 0 to 255, so tiny float differences in the material
  // do not matter.
  EXPECT_EQ(CarCustomizer::ColorCode(paint()), CarCustomizer::ColorCode(blue)) << "a preview, at once";
  player.Look("catalogue_blue_preview");
  player.Tap("close");
  EXPECT_EQ(CarCustomizer::ColorCode(paint()), CarCustomizer::ColorCode(stock));
  player.Look("catalogue_closed");

  // A bought colour is the car's own, and it is what closing the sheet leaves on the car.
  player.Tap("ظاهر");
  player.Tap("رنگ بدنه");
  // Blue is bought and green only previewed, so closing has to return to blue and not to the stock
  // paint.
  player.Tap(SwatchOf(blue));
  player.Tap("خرید");
  player.Tap(SwatchOf(green));
  EXPECT_EQ(CarCustomizer::ColorCode(paint()), CarCustomizer::ColorCode(green));
  player.Tap("close");
  EXPECT_EQ(CarCustomizer::ColorCode(paint()), CarCustomizer::ColorCode(blue));
}

TEST(CatalogueLooks, EveryCatalogueCarOffersEnoughVisiblyDifferentItems) {
  Player player;
  player.OpenGarage();
  player.Tap("ظاهر");
  for (int car = 0; car < 8; ++car) {
    const CarController& shown = *Vehicles::ActivePlayer();
    // The mesh categories tell the two kinds of car apart. A car without them must carry the older
    // customizer, and the open sheet must show that one's menu instead.
    if (shown.object->GetInChildren<TovraMeshCategory>(Search::All)) {
      std::map<std::string, size_t> counts;
      for (auto* category : shown.object->GetAllInChildren<TovraMeshCategory>(Search::All))
        counts[category->categoryId] = category->items.size();
      EXPECT_GE(counts["Wheels"], 4u) << shown.object->name;
      EXPECT_GE(counts["Spoiler"], 4u) << shown.object->name;  // three wings and none
      EXPECT_GE(counts["Bumpers"], 3u) << shown.object->name;  // two sets beside the stock pair
      auto* paint = shown.object->GetInChildren<TovraColorCategory>(Search::All);
      ASSERT_TRUE(paint);
      // The set counts a colour once even if two items share it.
      std::set<std::string> colors;
      for (const TovraColorItem& item : paint->items) colors.insert(CarCustomizer::ColorCode(item.color));
      EXPECT_GE(colors.size(), 10u) << shown.object->name;
      auto* decals = shown.object->GetInChildren<TovraDecalCategory>(Search::All);
      ASSERT_TRUE(decals);
      EXPECT_GE(decals->items.size(), 5u) << shown.object->name;  // four and none
      EXPECT_TRUE(player.Sees("بخش\u200cهای کاستومایز"));
    } else {
      EXPECT_TRUE(shown.object->Get<CarCustomizer>()) << shown.object->name;
      EXPECT_TRUE(player.Sees("بال عقب"));
    }
    // The sheet stays open during the step, so the captions checked in the next round prove that
    // it has changed over to the new car.
    player.Tap("NextCar");
    player.Frames(2);
  }
}

TEST(CatalogueLooks, SteppingQuicklyThroughCarsWithASheetOpenIsSafe) {
  Player player;
  player.OpenGarage();
  for (const char* sheet : {"ظاهر", "ارتقا", "ارتفاع و کمبر", "کمک\u200cراننده"}) {
    player.Tap(sheet);
    for (int step = 0; step < 5; ++step) {
      // Steps 0, 2 and 4 go forward and back, and steps 1 and 3 go two cars on. That makes four
      // cars a sheet and 16 for the four sheets, twice round the eight cars, so the price checked
      // at the end is that of car 0.
      player.Tap("NextCar");
      player.Tap(step % 2 ? "NextCar" : "PreviousCar");
    }
    player.Frames(3);
    player.Look(std::string("stepping_") + sheet);
    player.Tap("close");
  }
  player.Tap("ارتقا");
  player.Slide("موتور", 2);
  EXPECT_TRUE(player.Sees("قیمت کل: 800")) << "the panel follows the last car";
}

}  // namespace
}  // namespace Tovra
