/*
 * Tests the older looks sheet, the saved wheel heights and the driving aids, in the garage and
 * again on the test track. The common path is a tap or slide in a sheet, a look at the live car,
 * then a new placement through a restart, a step on the stand or a drive, which shows whether the
 * store gives the car the same state. A new player starts with 5,000 coins, and the balances
 * expected here count down from that unless a test stores its own. Pointers and references to a
 * car or a sheet hold only until the next placement or scene, so the tests fetch them again
 * afterwards.
 */
#include "content/kit/kit.h"
#include "garage/car_customizer.h"
#include "garage/car_ui_controller.h"
#include "garage/car_upgrade_system.h"
#include "garage/car_upgrade_ui.h"
#include "garage/tovra_suspension.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

// Car 1 of the table carries the older customizer, and a new player owns it.
CarCustomizer& OpenOlderCar(Player& player) {
  player.OpenGarage();
  player.Tap("NextCar");
  player.Frames(3);
  // The customizer belongs to the car that is on the stand now, so a test that restarts has to
  // look it up again.
  return *Vehicles::ActivePlayer()->object->Get<CarCustomizer>();
}

// Looks up the active car at each call, which keeps it right after a restart.
bool Shows(const std::string& part) {
  const Object* found = Vehicles::ActivePlayer()->object->FindChild(part);
  return found && found->IsShown();
}

TEST(OlderLooks, ABoughtPartIsKeptAndRestoredOnTheNextPlacement) {
  Player player;
  CarCustomizer& looks = OpenOlderCar(player);
  // The first spoiler item, the one without a wing, is owned from the start and is what the car
  // falls back to.
  EXPECT_TRUE(Prefs::GetFlag(looks.Key("Spoiler_Unlocked_0")));
  EXPECT_TRUE(Shows("NoSpoiler"));
  player.Tap("ظاهر");
  player.Tap("بال عقب");
  player.Tap("بال اسپرت");
  EXPECT_TRUE(Shows("Wing"));
  EXPECT_TRUE(player.Sees("💰 قیمت: 1,400"));
  player.Tap("خرید با 1,400");
  // 5,000 less the wing's 1,400.
  EXPECT_EQ(Prefs::GetInt("Coins"), 3600);
  EXPECT_TRUE(player.Sees("✅ خریداری شده"));
  EXPECT_FALSE(player.CanTap("✅ خریداری شده"));
  EXPECT_EQ(Prefs::GetInt(looks.Key("Spoiler_Selected")), 2);
  player.Look("older_wing");

  // A selection whose item is not owned falls back to the lowest owned one.
  Prefs::SetInt(looks.Key("Exhaust_Selected"), 2);
  player.Restart();
  player.OpenGarage();
  player.Frames(3);
  EXPECT_TRUE(Shows("Wing"));
  EXPECT_FALSE(Shows("NoSpoiler"));
  EXPECT_TRUE(Shows("SinglePipe"));
  // The fallback is also written back, so the store names item 0 and not just the car shows it.
  // The customizer is fetched again because the restart replaced the car.
  EXPECT_EQ(Prefs::GetInt(Vehicles::ActivePlayer()->object->Get<CarCustomizer>()->Key("Exhaust_Selected")), 0);
}

// The shown swatch of that colour in the looks sheet.
Button& SwatchOf(Color color) {
  for (Button* button : FindAll<Button>()) {
    // In this sheet the button itself carries the colour, so no parent has to be searched for.
    if (button->object->name == "Swatch" && button->color == color) return *button;
  }
  ADD_FAILURE() << "No swatch of " << CarCustomizer::ColorCode(color);
  return *FindAll<Button>().front();
}

// What the sheet shows without a purchase stays on the car only while the sheet is open.
TEST(OlderLooks, ClosingTheSheetPutsBackWhatTheCarOwns) {
  Player player;
  CarCustomizer& looks = OpenOlderCar(player);
  // The state before the sheet opens, read now because the previews change this very material and
  // these transforms.
  const Color stock = looks.bodyMaterial->color, blue = Color::Hex(0x1B58D0);
  const float height = looks.wheelTransforms[0]->LocalPosition().y;
  player.Tap("ظاهر");
  player.Tap("رنگ بدنه");
  player.Tap(SwatchOf(blue));
  EXPECT_EQ(CarCustomizer::ColorCode(looks.bodyMaterial->color), CarCustomizer::ColorCode(blue));
  // Goes back to the sheet's menu without closing it, so the colour, the wing and the wheel height
  // are previewed in one opening and a single close has to undo the three.
  player.Tap("برگشت");
  player.Tap("بال عقب");
  player.Tap("بال اسپرت");
  EXPECT_TRUE(Shows("Wing"));
  player.Tap("برگشت");
  player.Tap("ارتفاع چرخ");
  Slider& front = *FindObject("OlderLooks")->Get<CarUIController>()->wheelHeightSliders[0];
  player.Slide(front, front.maxValue);
  EXPECT_GT(looks.wheelTransforms[0]->LocalPosition().y, height + 0.1F);
  player.Tap("close");
  EXPECT_EQ(CarCustomizer::ColorCode(looks.bodyMaterial->color), CarCustomizer::ColorCode(stock));
  EXPECT_FALSE(Shows("Wing"));
  EXPECT_TRUE(Shows("NoSpoiler"));
  EXPECT_FLOAT_EQ(looks.wheelTransforms[0]->LocalPosition().y, height);
  player.Look("older_closed");

  // A bought colour is the car's own.
  player.Tap("ظاهر");
  player.Tap("رنگ بدنه");
  player.Tap(SwatchOf(blue));
  player.Tap("خرید این رنگ");
  player.Tap("close");
  EXPECT_EQ(CarCustomizer::ColorCode(looks.bodyMaterial->color), CarCustomizer::ColorCode(blue));
  // 5,000 less 500 for the colour. The wing and the height were only looked at and must have cost
  // nothing.
  EXPECT_EQ(Prefs::GetInt("Coins"), 4500);
}

TEST(OlderLooks, AColourAlreadyOwnedIsPutOnAgainWithoutCoinsOrExperience) {
  Player player;
  CarCustomizer& looks = OpenOlderCar(player);
  player.Tap("ظاهر");
  player.Tap("رنگ بدنه");
  player.Tap("Swatch");
  // 0xED, 0xEB and 0xE4 are 237, 235 and 228, the numbers that name this colour in the ownership
  // key checked at the end.
  EXPECT_EQ(looks.bodyMaterial->color, Color::Hex(0xEDEBE4));
  player.Tap("خرید این رنگ");
  // Read after the first purchase, which does give experience, so that the repeated tap can be
  // compared with it.
  const int experience = Prefs::GetInt("Player_XP");
  EXPECT_EQ(Prefs::GetInt("Coins"), 4500);
  EXPECT_GT(experience, 0);
  player.Tap("خرید این رنگ");
  EXPECT_EQ(Prefs::GetInt("Coins"), 4500);
  EXPECT_EQ(Prefs::GetInt("Player_XP"), experience);
  EXPECT_TRUE(Prefs::GetFlag(looks.Key("BodyColor_Unlocked_237_235_228")));
}

TEST(OlderLooks, HeightsAndTransparencyStayWithinTheirLimits) {
  Player player;
  CarCustomizer& looks = OpenOlderCar(player);
  // Without a change of height the purchase is refused, and it must be free as well: the balance
  // of 4500 further down leaves room for one charge of 500 only.
  EXPECT_FALSE(looks.BuyHeight()) << "nothing to save yet";
  // Heights are held between -0.05 and 0.15, so 0.3 becomes 0.15 and -0.1 becomes -0.05. The pair
  // within the range comes last because its 0.05 is the height that BuyHeight then saves.
  const std::pair<float, float> heights[] = {{0.3F, 0.15F}, {-0.1F, -0.05F}, {0.05F, 0.05F}};
  for (const auto& [asked, kept] : heights) {
    looks.SetWheelHeight(0, asked);
    EXPECT_FLOAT_EQ(looks.wheelTransforms[0]->LocalPosition().y, kept);
  }
  EXPECT_TRUE(looks.BuyHeight());
  EXPECT_EQ(Prefs::GetInt("Coins"), 4500);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(looks.Key("WheelH_0")), 0.05F);
  // Transparency is held between 0 and 1 and, unlike the heights, is stored at each call without a
  // purchase.
  const std::pair<float, float> alphas[] = {{1.3F, 1}, {-0.2F, 0}, {0.4F, 0.4F}};
  for (const auto& [asked, kept] : alphas) {
    looks.SetGlassTransparency(asked);
    EXPECT_FLOAT_EQ(looks.glassMaterial->color.a, kept);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(looks.Key("GlassAlpha")), kept);
  }
  // A channel is multiplied by 255 and rounded: 0.5 gives 127.5 and so 128, and 0.2 gives 51.
  // Alpha is not part of the code.
  EXPECT_EQ(CarCustomizer::ColorCode({1, 0.5F, 0, 1}), "255_128_0");
  EXPECT_EQ(CarCustomizer::ColorCode({0.2F, 0.4F, 0.6F, 1}), "51_102_153");
}

// The body's height above the road, which is level with the origin in the garage and on the test track; each drawn
// tyre must touch the road.
float RideHeight(const CarController& car) {
  // These are EXPECT checks because GoogleTest's ASSERT macros return without a value and so
  // cannot be used in a function that returns a float.
  for (const Wheel* wheel : car.Wheels()) {
    EXPECT_TRUE(wheel->isGrounded);
    EXPECT_NEAR(wheel->visual->Position().y - wheel->radius, 0, 0.01F) << wheel->object->name << " floats";
  }
  return car.object->Position().y;
}

TEST(OlderLooks, SavedWheelHeightsSetTheStanceAndTheTyresStayOnTheRoad) {
  Player player;
  OpenOlderCar(player);
  // Lets the car settle on its springs before the height is read; the lowered car gets the same
  // time below.
  player.Wait(3);
  const float stock = RideHeight(*Vehicles::ActivePlayer());
  player.Tap("ظاهر");
  player.Tap("ارتفاع چرخ");
  ASSERT_TRUE(player.Sees("جلو چپ"));
  // Each drag starts at the point of the slider's present value, where the handle is, and ends at
  // the point of its maximum.
  for (Slider* slider : FindObject("OlderLooks")->Get<CarUIController>()->wheelHeightSliders) {
    player.Drag(slider->PointOf(slider->Value()), slider->PointOf(slider->maxValue));
  }
  // The price reads on one line, as the reset's caption does, and the button is within the sheet.
  const CarUIController& screen = *FindObject("OlderLooks")->Get<CarUIController>();
  const Label& save = *screen.buyHeightButton->label;
  EXPECT_NEAR(save.rect.height, screen.resetHeightButton->label->rect.height, 1);
  EXPECT_LE(screen.buyHeightButton->rect.Bottom(), FindObject("OlderLooks")->Get<Widget>()->rect.Bottom());
  player.Tap("ذخیره ارتفاع - ۵۰۰ سکه");
  EXPECT_EQ(Prefs::GetInt("Coins"), 4500);
  player.Wait(3);
  // 0.15 is the most a wheel can be raised against the body. The tyres stay on the road, so the
  // body comes down by that amount instead.
  EXPECT_NEAR(RideHeight(*Vehicles::ActivePlayer()), stock - 0.15F, 0.01F) << "the wheels rise into the body";
  player.Look("older_lowered");
  // Index 1 is the car that was just changed, so the placement on the road has to read the saved
  // heights too.
  EXPECT_NEAR(RideHeight(OpenTestTrack(player, 1)), stock - 0.15F, 0.01F) << "and it drives so";
}

// The highest top of the four tyres, in the car's own axes.
float TyreTops(const CarController& car) {
  // Starts far below any real tyre, so the first wheel replaces it.
  float top = -1e9F;
  // Measured in the car's axes, the result tells how far the tyres reach up into the body,
  // whatever the body's own height or tilt.
  for (const Wheel* wheel : car.Wheels())
    top = std::max(top, car.object->ToLocal(wheel->visual->Position()).y + wheel->radius);
  return top;
}

// The wheel heights and the ride height at their lowest together lower the car no further than the ride height
// alone: the body stays clear of the road, the tyres rise no further into their arches, and the car drives as fast.
TEST(OlderLooks, AtBothLowestSettingsTheCarStaysOffItsBellyAndDrives) {
  Player player;
  // The stock figures are taken first, while nothing is saved for this car; later placements carry
  // the lowered settings. They are kept as plain numbers because the car itself goes when the
  // garage opens.
  const CarController& stock = OpenTestTrack(player, 1);
  const float stockTyres = TyreTops(stock), lowest = RideHeight(stock) - Suspension::kMaxOffset;
  player.Hold(Control::Throttle, 5);
  const float stockSpeed = Vehicles::ActivePlayer()->speed;

  player.OpenGarage();
  player.Wait(3);
  player.Tap("ظاهر");
  player.Tap("ارتفاع چرخ");
  for (Slider* slider : FindObject("OlderLooks")->Get<CarUIController>()->wheelHeightSliders)
    player.Slide(*slider, slider->maxValue);
  player.Tap("ذخیره ارتفاع - ۵۰۰ سکه");
  player.Tap("close");
  player.Tap("ارتفاع و کمبر");
  const TovraSuspensionUI& heights = *FindObject("RideHeight")->Get<TovraSuspensionUI>();
  // The value 1 is the low end of the ride height, which the sheet shows as -20 cm.
  player.Slide(*heights.frontLeftSlider, 1);
  player.Slide(*heights.rearLeftSlider, 1);
  EXPECT_TRUE(player.Sees("-20 cm"));
  player.Wait(3);
  // Simply added, 15 cm of wheel height and 20 cm of ride height would bring the body down by 35
  // cm. The expected height is the stock one less kMaxOffset, and the tyres may rise by no more
  // than that; 0.01 is left for the springs.
  const auto expectLowest = [&](const CarController& car) {
    EXPECT_NEAR(RideHeight(car), lowest, 0.01F) << "the body sinks too far";
    EXPECT_LT(TyreTops(car), stockTyres + Suspension::kMaxOffset + 0.01F) << "the tyres rise too far";
  };
  expectLowest(*Vehicles::ActivePlayer());
  player.Look("older_lowest_sheet");
  player.Tap("close");
  player.Look("older_lowest");

  // The same two limits hold on the road, where the car is placed anew from the store.
  expectLowest(OpenTestTrack(player, 1));
  player.Look("older_lowest_road");
  player.Hold(Control::Throttle, 5);
  // The lowered car gets the same five seconds of throttle and may end up at most 3 slower than
  // the stock one.
  EXPECT_GT(Vehicles::ActivePlayer()->speed, stockSpeed - 3) << "it drags on its belly";
}

TEST(DrivingAids, AControlIsUnlockedOnceAndThenChangesTheCar) {
  Player player;
  player.OpenGarage();
  player.Tap("کمک\u200cراننده");
  EXPECT_FALSE(player.CanTap("کنترل کشش"));
  // The buy button's caption is the control's short name followed by its price, and 5,000 less 600
  // leaves 4400.
  player.Tap("TCS600");
  EXPECT_EQ(Prefs::GetInt("Coins"), 4400);
  EXPECT_FALSE(player.CanTap("TCS600"));
  player.Tap("کنترل کشش");
  // The control is on when it is bought, so one tap on the switch turns it off.
  EXPECT_FALSE(Vehicles::ActivePlayer()->tractionControl);
  // The default of 1 makes sure that the 0 was really stored, since an absent key would read as 1.
  EXPECT_EQ(Prefs::GetInt("UPGRADE_چکاوک_TCS", 1), 0);
  player.Look("aids_unlocked");

  // Bought per car: the next car on the stand has it locked.
  player.Tap("NextCar");
  // The key holds the car's name, so a purchase for the first car unlocks nothing on this one.
  player.Frames(3);
  EXPECT_TRUE(player.Sees("الوند"));
  EXPECT_TRUE(player.CanTap("TCS600"));
  EXPECT_FALSE(player.CanTap("کنترل کشش"));
  player.Tap("PreviousCar");
  player.Frames(3);

  player.Restart();
  player.OpenGarage();
  // Off is the state that proves the restoring, because the car had this control on before the
  // switch was touched.
  EXPECT_FALSE(Vehicles::ActivePlayer()->tractionControl) << "the store restores it on the stand";
  EXPECT_FALSE(OpenTestTrack(player, 0).tractionControl) << "and on the road";
}

// The aids sheet's controls of the car on the stand, in the order of its buy buttons.
struct AidsSheet {
  std::vector<Ref<Toggle>> switches;
  std::vector<Ref<TextField>> limits;

  // Reads the instance at the moment of construction, so it needs an existing upgrade screen, and
  // one built before a change of scene must not be used after it.
  AidsSheet() {
    const CarUpgradeUI& screen = *CarUpgradeUI::Instance;
    switches = {screen.TCS, screen.ABS,   screen.ESP,          screen.SH,        screen.counterSteering,
                screen.NOS, screen.turbo, screen.exhaustFlame, screen.revLimiter};
    limits = {screen.maxSpeedInput, screen.maxBrakeInput, screen.maxTorqueInput};
  }
};

// What the player last chose for each control that the sheet sold: a switch's state, or a limit's number.
using Chosen = std::map<int, float>;

// The car has what was chosen, and the sheet, when it is open, shows what the car has.
void ExpectKept(const CarController& car, const Chosen& chosen, bool sheetOpen) {
  // Both tables follow the order of the buy buttons: 0 to 8 are switches and 9 to 11 are limits,
  // so control 10 is values[1], the brake torque. A change to the order must be made here and in
  // AidsSheet alike.
  const bool CarController::*flags[] = {
      &CarController::tractionControl, &CarController::antiLockBrakes,  &CarController::stabilityControl,
      &CarController::steeringHelper,  &CarController::counterSteering, &CarController::useNitro,
      &CarController::useTurbo,        &CarController::useExhaustFlame, &CarController::useRevLimiter};
  const float CarController::*values[] = {&CarController::maxSpeed, &CarController::brakeTorque,
                                          &CarController::maxEngineTorque};
  // On the road the optional stays empty, so the upgrade screen is not touched, and the checks on
  // what is shown pass by their first operand without using it.
  const std::optional<AidsSheet> sheet = sheetOpen ? std::optional<AidsSheet>(std::in_place) : std::nullopt;
  for (const auto& [control, wanted] : chosen) {
    const std::string name = CarUpgradeUI::GetUpgradeName(control);
    if (control < 9) {
      EXPECT_EQ(car.*flags[control], wanted != 0) << name << " is not kept";
      EXPECT_TRUE(!sheet || sheet->switches[size_t(control)]->IsOn() == car.*flags[control]) << name << " shown";
    } else {
      // The car is compared with the exact number, but the field shows it rounded to a whole one,
      // so the text is built from the rounded value.
      EXPECT_FLOAT_EQ(car.*values[control - 9], wanted) << name << " is not kept";
      EXPECT_TRUE(!sheet ||
                  sheet->limits[size_t(control - 9)]->Text() == std::to_string(RoundToInt(car.*values[control - 9])))
          << name << " shown";
    }
  }
}

TEST(DrivingAids, WhatTheSheetSellsTheCarKeepsOnTheStandOnTheRoadAndOnTheNextVisit) {
  Player player;
  // Enough coins that the balance does not stop the purchases, since the loop buys whatever is on
  // offer.
  Prefs::SetInt("Coins", 50000);
  player.OpenGarage();
  player.Tap("کمک\u200cراننده");
  Chosen chosen;
  const AidsSheet sheet;
  // Walks the real buy buttons and skips those that are absent or hidden, so the test follows what
  // the garage sells without a list of its own.
  for (int control = 0; control < std::ssize(CarUpgradeUI::Instance->buyButtons); ++control) {
    const Button* button = CarUpgradeUI::Instance->buyButtons[size_t(control)];
    if (!button || !button->object->IsShown()) continue;
    const int coins = Prefs::GetInt("Coins");
    player.Tap(button->label->text);
    if (control < 9) {
      const Toggle& toggle = *sheet.switches[size_t(control)];
      // The switch is tapped once and its resulting state is recorded, so the test works for
      // controls that start on as well as for those that start off.
      player.Tap(toggle.object->GetInChildren<Label>()->text);
      chosen[control] = toggle.IsOn();
    } else {
      // 123 differs from the limits at which a typed number is cut off, so it is taken as typed: a
      // speed may be 20 to 500, a brake torque at most 5000 and an engine torque at least 50.
      player.Type(sheet.limits[size_t(control - 9)]->object->name, "123");
      chosen[control] = 123;
    }
    EXPECT_LT(Prefs::GetInt("Coins"), coins) << CarUpgradeUI::GetUpgradeName(control);
  }
  // Without this, a sheet that sold nothing would leave the map empty and ExpectKept would pass
  // without checking anything.
  ASSERT_FALSE(chosen.empty());
  // Stepping away and back puts a new car on the stand, so its values must come from the store and
  // not from the object changed above.
  player.Tap("NextCar");
  player.Tap("PreviousCar");
  player.Frames(3);
  ExpectKept(*Vehicles::ActivePlayer(), chosen, true);
  player.Look("aids_kept");

  ExpectKept(OpenTestTrack(player, 0), chosen, false);
  player.OpenGarage();
  player.Tap("کمک\u200cراننده");
  player.Frames(3);
  ExpectKept(*Vehicles::ActivePlayer(), chosen, true);
}

// Values that earlier versions stored for nitro, the exhaust flame and the three limits reach no car: its own upgrades
// set those, also once the aids sheet has opened, and on the road.
TEST(DrivingAids, ValuesStoredForTheAidsNoLongerSoldReachNoCar) {
  Player player;
  player.OpenGarage();
  player.Wait(1.1F);
  // The tuple holds copies of the five values, so stock stays usable after its car has been
  // replaced.
  const auto values = [](const CarController& car) {
    return std::tuple{car.useNitro, car.useExhaustFlame, car.maxSpeed, car.brakeTorque, car.maxEngineTorque};
  };
  const auto stock = values(*Vehicles::ActivePlayer());
  ASSERT_TRUE(player.Sees("112 Nm"));
  for (const char* flag : {"NOS", "ExhaustFlame"}) Prefs::SetInt(std::string("UPGRADE_چکاوک_") + flag, 1);
  // The stored numbers are far from the stock ones, such as 5000 against a torque of 112, so a
  // value that reached the car would show on the card.
  for (const auto& [limit, value] : {std::pair{"MaxSpeed", 400.F}, {"BrakeTorque", 4000.F}, {"MaxTorque", 5000.F}})
    Prefs::SetFloat(std::string("UPGRADE_چکاوک_") + limit, value);
  player.Tap("کمک\u200cراننده");
  player.Frames(3);
  player.Press(Key::Escape);
  // Gives the card time for a refresh after the sheet has closed; otherwise it could still show
  // text from before.
  player.Wait(1.1F);
  EXPECT_EQ(values(*Vehicles::ActivePlayer()), stock);
  EXPECT_TRUE(player.Sees("112 Nm"));
  EXPECT_FALSE(player.Sees("5000 Nm"));
  EXPECT_EQ(values(OpenTestTrack(player, 0)), stock);
  EXPECT_EQ(Prefs::GetFloat("UPGRADE_چکاوک_MaxTorque"), 5000) << "the stored value itself stays";
}

// The garage offers no limits, since the car's own upgrades set them; a scene may still carry their fields.
TEST(DrivingAids, ALimitTakesOnlyANumberWithinItsRange) {
  Player player;
  CarUpgradeUI* screen = nullptr;
  // The callback adds the upgrade screen while the track is being built and sets the pointer
  // captured by reference, which is used as soon as OpenTestTrack has returned.
  CarController& car = OpenTestTrack(player, 0, [&screen](const DrivingScene&) {
    Panel& card = Kit::Card(Kit::Screen(NewObject("Limits"))).At(Anchor::kCenter).Width(300);
    screen = &card.object->Add<CarUpgradeUI>();
    screen->maxSpeedInput = Kit::Field(card, "").Named("SpeedLimit");
    screen->maxBrakeInput = Kit::Field(card, "").Named("BrakeLimit");
    screen->maxTorqueInput = Kit::Field(card, "").Named("TorqueLimit");
  });
  // Ties the fields to this car, so it has to come before anything is typed.
  screen->SetActiveCar(&car);
  const float stock = car.maxSpeed;
  struct Case {
    const char *field, *text;
    float CarController::*value;
    const char* key;
    float expected;
  };
  // The rows run in order on one car. The three refused texts expect the stock speed and so must
  // stay ahead of the rows that change it. After them 8000 is cut to 500, Persian digits read as
  // 120, and 5 is raised to 20.
  const Case cases[] = {{"SpeedLimit", "nan", &CarController::maxSpeed, "MaxSpeed", stock},
                        {"SpeedLimit", "inf", &CarController::maxSpeed, "MaxSpeed", stock},
                        {"SpeedLimit", "abc", &CarController::maxSpeed, "MaxSpeed", stock},
                        {"SpeedLimit", "8000", &CarController::maxSpeed, "MaxSpeed", 500},
                        {"SpeedLimit", "۱۲۰", &CarController::maxSpeed, "MaxSpeed", 120},
                        {"SpeedLimit", "5", &CarController::maxSpeed, "MaxSpeed", 20},
                        {"BrakeLimit", "8000", &CarController::brakeTorque, "BrakeTorque", 5000},
                        {"TorqueLimit", "12", &CarController::maxEngineTorque, "MaxTorque", 50}};
  for (const Case& c : cases) {
    // One entry has to show in three places: on the car, in the store under the car's name, and in
    // the field, whose text is replaced by the value that was kept.
    player.Type(c.field, c.text);
    EXPECT_FLOAT_EQ(car.*c.value, c.expected) << c.field << " " << c.text;
    EXPECT_FLOAT_EQ(Prefs::GetFloat(std::string("UPGRADE_چکاوک_") + c.key), c.expected) << c.field << " " << c.text;
    EXPECT_EQ(FindObject(c.field)->Get<TextField>()->Text(), std::to_string(int(c.expected))) << c.text;
  }
}

}  // namespace
}  // namespace Tovra
