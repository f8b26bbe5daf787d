#include "garage/car_customizer.h"
#include "garage/car_ui_controller.h"
#include "garage/car_upgrade_system.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

// Car 1 of the table carries the older customizer, and a new player owns it.
CarCustomizer& OpenOlderCar(Player& player) {
  player.OpenGarage();
  player.Tap("NextCar");
  player.Frames(3);
  return *Vehicles::ActivePlayer()->object->Get<CarCustomizer>();
}

bool Shows(const std::string& part) {
  const Object* found = Vehicles::ActivePlayer()->object->FindChild(part);
  return found && found->IsShown();
}

TEST(OlderLooks, ABoughtPartIsKeptAndRestoredOnTheNextPlacement) {
  Player player;
  CarCustomizer& looks = OpenOlderCar(player);
  EXPECT_TRUE(Prefs::GetFlag(looks.Key("Spoiler_Unlocked_0")));
  EXPECT_TRUE(Shows("NoSpoiler"));
  player.Tap("ظاهر");
  player.Tap("بال عقب");
  player.Tap("بال اسپرت");
  EXPECT_TRUE(Shows("Wing"));
  EXPECT_TRUE(player.Sees("💰 قیمت: 1,400"));
  player.Tap("خرید با 1,400");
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
  EXPECT_EQ(Prefs::GetInt(Vehicles::ActivePlayer()->object->Get<CarCustomizer>()->Key("Exhaust_Selected")), 0);
}

TEST(OlderLooks, AColourAlreadyOwnedIsPutOnAgainWithoutCoinsOrExperience) {
  Player player;
  CarCustomizer& looks = OpenOlderCar(player);
  player.Tap("ظاهر");
  player.Tap("رنگ بدنه");
  player.Tap("Swatch");
  EXPECT_EQ(looks.bodyMaterial->color, Color::Hex(0xEDEBE4));
  player.Tap("خرید این رنگ");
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
  EXPECT_FALSE(looks.BuyHeight()) << "nothing to save yet";
  const std::pair<float, float> heights[] = {{0.3F, 0.15F}, {-0.1F, -0.05F}, {0.05F, 0.05F}};
  for (const auto& [asked, kept] : heights) {
    looks.SetWheelHeight(0, asked);
    EXPECT_FLOAT_EQ(looks.wheelTransforms[0]->LocalPosition().y, kept);
  }
  EXPECT_TRUE(looks.BuyHeight());
  EXPECT_EQ(Prefs::GetInt("Coins"), 4500);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(looks.Key("WheelH_0")), 0.05F);
  const std::pair<float, float> alphas[] = {{1.3F, 1}, {-0.2F, 0}, {0.4F, 0.4F}};
  for (const auto& [asked, kept] : alphas) {
    looks.SetGlassTransparency(asked);
    EXPECT_FLOAT_EQ(looks.glassMaterial->color.a, kept);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(looks.Key("GlassAlpha")), kept);
  }
  EXPECT_EQ(CarCustomizer::ColorCode({1, 0.5F, 0, 1}), "255_128_0");
  EXPECT_EQ(CarCustomizer::ColorCode({0.2F, 0.4F, 0.6F, 1}), "51_102_153");
}

// The body's height above the road, which is level with the origin in the garage and on the test track; each drawn
// tyre must touch the road.
float RideHeight(const CarController& car) {
  for (const Wheel* wheel : car.Wheels()) {
    EXPECT_TRUE(wheel->isGrounded);
    EXPECT_NEAR(wheel->visual->Position().y - wheel->radius, 0, 0.01F) << wheel->object->name << " floats";
  }
  return car.object->Position().y;
}

TEST(OlderLooks, SavedWheelHeightsSetTheStanceAndTheTyresStayOnTheRoad) {
  Player player;
  OpenOlderCar(player);
  player.Wait(3);
  const float stock = RideHeight(*Vehicles::ActivePlayer());
  player.Tap("ظاهر");
  player.Tap("ارتفاع چرخ");
  ASSERT_TRUE(player.Sees("جلو چپ"));
  for (Slider* slider : FindObject("OlderLooks")->Get<CarUIController>()->wheelHeightSliders) {
    player.Drag(slider->PointOf(slider->Value()), slider->PointOf(slider->maxValue));
  }
  player.Tap("ذخیره ارتفاع - ۵۰۰ سکه");
  EXPECT_EQ(Prefs::GetInt("Coins"), 4500);
  player.Wait(3);
  EXPECT_NEAR(RideHeight(*Vehicles::ActivePlayer()), stock - 0.15F, 0.01F) << "the wheels rise into the body";
  player.Look("older_lowered");
  EXPECT_NEAR(RideHeight(OpenTestTrack(player, 1)), stock - 0.15F, 0.01F) << "and it drives so";
}

TEST(DrivingAids, AControlIsUnlockedOnceAndThenChangesTheCar) {
  Player player;
  player.OpenGarage();
  player.Tap("کمک\u200cراننده");
  EXPECT_FALSE(player.CanTap("کنترل کشش"));
  player.Tap("TCS600");
  EXPECT_EQ(Prefs::GetInt("Coins"), 4400);
  EXPECT_FALSE(player.CanTap("TCS600"));
  player.Tap("کنترل کشش");
  EXPECT_FALSE(Vehicles::ActivePlayer()->tractionControl);
  EXPECT_EQ(Prefs::GetInt("UPGRADE_چکاوک_TCS", 1), 0);
  player.Look("aids_unlocked");

  // Bought per car: the next car on the stand has it locked.
  player.Tap("NextCar");
  player.Frames(3);
  EXPECT_TRUE(player.Sees("الوند"));
  EXPECT_TRUE(player.CanTap("TCS600"));
  EXPECT_FALSE(player.CanTap("کنترل کشش"));
  player.Tap("PreviousCar");
  player.Frames(3);

  player.Restart();
  player.OpenGarage();
  EXPECT_FALSE(Vehicles::ActivePlayer()->tractionControl) << "the store restores it on the stand";
  EXPECT_FALSE(OpenTestTrack(player, 0).tractionControl) << "and on the road";
}

TEST(DrivingAids, ALimitTakesOnlyANumberWithinItsRange) {
  Player player;
  Prefs::SetInt("Coins", 20000);
  player.OpenGarage();
  player.Tap("کمک\u200cراننده");
  player.Tap("سرعت1,200");
  const float stock = Vehicles::ActivePlayer()->maxSpeed;
  const std::pair<const char*, float> typed[] = {{"nan", stock}, {"inf", stock}, {"abc", stock},
                                                 {"8000", 500},  {"۱۲۰", 120},   {"5", 20}};
  for (const auto& [text, expected] : typed) {
    player.Type("SpeedLimit", text);
    EXPECT_FLOAT_EQ(Vehicles::ActivePlayer()->maxSpeed, expected) << text;
    EXPECT_FLOAT_EQ(Prefs::GetFloat("UPGRADE_چکاوک_MaxSpeed"), expected) << text;
    EXPECT_EQ(FindObject("SpeedLimit")->Get<TextField>()->Text(), std::to_string(int(expected))) << text;
  }
}

}  // namespace
}  // namespace Tovra
