/*
 * Tests the card that shows the figures of the car on the stand: first its sprint estimate as a
 * plain function, then the card in the real garage. The fixture opens the garage, waits for a
 * first refresh and switches the car's controller off; a test then sets values on the car, calls
 * Refresh and looks for the text.
 */
#include "content/cars/car_templates.h"
#include "garage/car_stats_ui_with_name.h"
#include "support/player.h"

namespace Tovra {
namespace {

TEST(CarStatsCard, EstimatesTheSprintWithinItsLimits) {
  // The rows agree with 12 seconds less 0.3 for each N·m per kilogram, held between 3 and 15. A
  // ratio of 1 gives 11.7, 40 would give 0 and is held at 3, and -90 would give 39 and is held at
  // 15. A mass of 0 must still give 3.
  for (const auto& [torque, mass, seconds] : {std::tuple{1000.F, 1000.F, 11.7F},
                                              {40000.F, 1000.F, 3.F},
                                              {0.F, 1000.F, 12.F},
                                              {-9000.F, 100.F, 15.F},
                                              {500.F, 0.F, 3.F}}) {
    EXPECT_FLOAT_EQ(CarStatsUIWithName::AccelerationTime(torque, mass), seconds) << torque << " N·m, " << mass;
  }
}

// The card in the real garage, reading the car on the stand.
class CarStatsCardInGarage : public testing::Test {
 protected:
  void SetUp() override {
    player.OpenGarage();
    player.Wait(1.1F);
    car = Vehicles::ActivePlayer();
    car->SetEnabled(false);  // so that the values set here stay
  }
  // Lets the card's next refresh come.
  void Refresh() { player.Wait(1.05F); }

  Player player;
  CarController* car = nullptr;
};

TEST_F(CarStatsCardInGarage, ShowsTheLiveValuesOfTheCar) {
  EXPECT_TRUE(player.Sees("چکاوک"));
  EXPECT_TRUE(player.Sees("FWD"));
  player.Look("stats_card");
  // A half goes to the even number: 240.5 reads 240, while 241.5 reads 242.
  const std::vector<std::tuple<float, std::string, DriveType, std::string>> cases = {
      {240.5F, "240 km/h", DriveType::Rear, "RWD"},
      {241.5F, "242 km/h", DriveType::AllWheels, "AWD"},
      {180, "180 km/h", DriveType::RearBiased, "AWD (Biased)"}};
  for (const auto& [topSpeed, speedText, driveType, driveText] : cases) {
    car->maxSpeed = topSpeed;
    car->driveType = driveType;
    Refresh();
    EXPECT_TRUE(player.Sees(speedText)) << speedText;
    EXPECT_TRUE(player.Sees(driveText)) << driveText;
  }
  car->maxEngineTorque = 40000;
  Refresh();
  EXPECT_TRUE(player.Sees("40000 Nm"));
  EXPECT_TRUE(player.Sees("3.0 s"));
}

TEST_F(CarStatsCardInGarage, TellsASlippingClutchFromAnEngagedOne) {
  // The engine speed stays at 800 in both halves, so the gear alone decides the text.
  car->engineRPM = 800;
  car->currentGear = 1;
  Refresh();
  EXPECT_TRUE(player.Sees("نیم\u200cکلاچ / لغزش"));
  car->currentGear = CarController::kNeutral;
  Refresh();
  EXPECT_TRUE(player.Sees("درگیر"));
  EXPECT_FALSE(player.Sees("لغزش"));
}

TEST_F(CarStatsCardInGarage, FollowsTheNextCarOnTheStand) {
  // The fixture's pointer was taken before this tap, so from here on the test reads the card and
  // leaves the pointer alone.
  player.Tap("NextCar");
  Refresh();
  EXPECT_TRUE(player.Sees("الوند"));
  EXPECT_TRUE(player.Sees("165 km/h"));
}

TEST_F(CarStatsCardInGarage, StepsAsideWhileASideSheetWouldCoverHalfOfIt) {
  player.Tap("ارتقا");
  player.Wait(0.5F);
  EXPECT_FALSE(player.Sees("وضعیت کلاچ"));
  player.Press(Key::Escape);
  player.Wait(0.5F);
  EXPECT_TRUE(player.Sees("وضعیت کلاچ"));
}

}  // namespace
}  // namespace Tovra
