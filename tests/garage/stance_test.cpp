/*
 * Checks that wheel height and camber, stored per wheel as slider values around a neutral 0.5,
 * reach the car's wheels and body. Values get there by two paths: written straight to the store
 * before a test track opens, or set by the garage sliders, which store them and move the car at
 * once. Both paths share the same keys, so a slider change must still hold after the car is left
 * and visited again. The expected height offset is (value - 0.5) * 0.4, and the expected camber is
 * (value - 0.5) * 20.
 */
#include "content/cars/car_models.h"
#include "garage/tovra_suspension.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

// The height is local to the wheel's parent, so where the car stands on the track or in the garage
// does not enter into it.
float WheelHeight(const CarController& car, int wheel) {
  return car.Wheels()[size_t(wheel)]->object->LocalPosition().y;
}

TEST(Stance, StoredHeightsAndCambersReachTheCarOnTheRoad) {
  Player player;
  const float stock = CarModels()[0].wheelRadius;
  // The values are stored before the track opens, so that the car finds them when it is set up.
  // Wheels count front left, front right, rear left, rear right.
  Prefs::SetFloat("hatch_Susp_FL", 1);
  Prefs::SetFloat("hatch_Susp_RR", 0);
  Prefs::SetFloat("hatch_Susp_FR", std::numeric_limits<float>::infinity());
  Prefs::SetFloat("hatch_Susp_RL", 1e30F);
  Prefs::SetFloat("hatch_Camber_FL", 0.75F);
  Prefs::SetFloat("hatch_Camber_FR", 0.25F);
  Prefs::SetFloat("hatch_Camber_RL", 1.5F);
  Prefs::SetFloat("hatch_Camber_RR", std::numeric_limits<float>::quiet_NaN());
  const CarController& car = OpenTestTrack(player, 0);
  EXPECT_NEAR(WheelHeight(car, 0), stock + 0.2F, 1e-4);
  EXPECT_NEAR(WheelHeight(car, 1), stock, 1e-4) << "no number counts as unset";
  EXPECT_NEAR(WheelHeight(car, 2), stock + 0.2F, 1e-4) << "a huge value stops at the top of the slider";
  EXPECT_NEAR(WheelHeight(car, 3), stock - 0.2F, 1e-4);
  // A stored 0.75 gives (0.75 - 0.5) * 20 = 5 and 0.25 gives -5; 1.5 is cut to 1 and gives 10, and
  // the NaN falls back to 0.
  const float cambers[] = {5, -5, 10, 0};
  for (int wheel = 0; wheel < 4; ++wheel) EXPECT_NEAR(car.Wheels()[size_t(wheel)]->camber, cambers[wheel], 1e-4);
}

TEST(Stance, TheLockedAxleMovesTogetherAndNothingDriftsWhenAppliedAgain) {
  Player player;
  const float stock = CarModels()[0].wheelRadius;
  player.OpenGarage();
  player.Tap("ارتفاع و کمبر");
  player.Slide("ارتفاع", 0.8F);
  // The slide lands only near 0.8, so the heights below are worked out from the value that was
  // really stored.
  const float value = Prefs::GetFloat("hatch_Susp_FL");
  EXPECT_NEAR(value, 0.8F, 0.02F);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("hatch_Susp_FR"), value);
  // The lock joins the two wheels of one axle, so moving the front leaves the rear without a
  // stored value.
  EXPECT_FALSE(Prefs::Has("hatch_Susp_RL"));
  const float raised = stock + (value - 0.5F) * 0.4F;
  EXPECT_NEAR(WheelHeight(*Vehicles::ActivePlayer(), 0), raised, 1e-4);
  EXPECT_NEAR(WheelHeight(*Vehicles::ActivePlayer(), 1), raised, 1e-4);
  player.Look("stance_raised");

  // The car's own restore runs after the panel, and a second visit to the car applies all again.
  player.Wait(1);
  EXPECT_NEAR(WheelHeight(*Vehicles::ActivePlayer(), 0), raised, 1e-4);
  player.Tap("NextCar");
  player.Tap("PreviousCar");
  player.Wait(1);
  EXPECT_NEAR(WheelHeight(*Vehicles::ActivePlayer(), 0), raised, 1e-4);
  EXPECT_NEAR(WheelHeight(*Vehicles::ActivePlayer(), 2), stock, 1e-4);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("hatch_Susp_FR"), value);
}

template <class Panel>
Panel& Sliders(const char* name) {
  return *FindObject(name)->Get<Panel>();
}

// The readout tells how far the body stands above or below its stock height, plus for higher.
TEST(Stance, TheHeightReadoutTellsWhereTheBodyGoes) {
  Player player;
  player.OpenGarage();
  player.Wait(1);
  // Taken after a second's wait, so that the body has settled before its height serves as the
  // reference.
  const float stock = Vehicles::ActivePlayer()->object->Position().y;
  player.Tap("ارتفاع و کمبر");
  auto& heights = Sliders<TovraSuspensionUI>("RideHeight");
  // The body moves against the slider: at 1 the wheels sit 0.2 higher in the body, which therefore
  // drops by 20 cm.
  for (const auto& [value, shown, change] : {std::tuple{1.F, "-20 cm", -0.2F}, {0.F, "+20 cm", 0.2F}}) {
    player.Slide(*heights.frontLeftSlider, value);
    player.Slide(*heights.rearLeftSlider, value);
    player.Wait(1);
    EXPECT_TRUE(player.Sees(shown)) << value;
    EXPECT_NEAR(Vehicles::ActivePlayer()->object->Position().y - stock, change, 0.02F) << shown;
  }
  player.Look("stance_readout");
}

// Back on a car, the camber sliders show its stored camber, so that moving one changes only that axle.
TEST(Stance, TheCamberSlidersShowTheStoredCamberAfterAChangeOfCar) {
  Player player;
  player.OpenGarage();
  player.Tap("ارتفاع و کمبر");
  auto& cambers = Sliders<TovraCamperAngleUI>("Camber");
  player.Slide(*cambers.frontLeftSlider, 1);
  player.Slide(*cambers.rearLeftSlider, 1);
  player.Tap("NextCar");
  player.Tap("PreviousCar");
  player.Frames(2);
  for (int wheel = 0; wheel < 4; ++wheel) EXPECT_FLOAT_EQ(cambers.Of(wheel)->Value(), 1) << wheel;
  player.Wait(1);
  player.Slide(*cambers.rearLeftSlider, 0.75F);
  const CarController& car = *Vehicles::ActivePlayer();
  // The front keeps (1 - 0.5) * 20 = 10, while the rear moves to (0.75 - 0.5) * 20 = 5.
  const float wanted[] = {10, 10, 5, 5};
  for (int wheel = 0; wheel < 4; ++wheel)
    EXPECT_NEAR(car.Wheels()[size_t(wheel)]->camber, wanted[wheel], 0.3F) << wheel;
  EXPECT_FLOAT_EQ(Prefs::GetFloat("hatch_Camber_FR"), 1);
}

}  // namespace
}  // namespace Tovra
