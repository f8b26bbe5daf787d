/*
 * Taps and holds the on-screen driving buttons and reads the result from the car's own state:
 * pose, lights, indicators and gas cut. Most tests call Open first, which builds the test track
 * with one of two kinds of light buttons and keeps its car in the fixture. The test about stepping
 * out opens whole city scenes instead and takes the active player's car.
 */
#include "content/driving/drive_features.h"
#include "driving/keyboard_button_simulator.h"
#include "driving/tovra_car_lights_ui.h"
#include "driving/tovra_cutoff_button.h"
#include "platform/ui/image.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

class CarButtons : public testing::Test {
 protected:
  // Sets `car`, which is null until then. Preferences that shape the car have to be written before
  // this call.
  void Open(LightButtons lights = LightButtons::StateColours) {
    car = &OpenTestTrack(player, 0, [lights](const DrivingScene& scene) { AddDriveFeatures(scene, lights); });
  }

  Player player;
  CarController* car = nullptr;
};

TEST_F(CarButtons, FlipResetSetsTheCarUprightFacingNorthAndKeepsItsSpeed) {
  Open();
  // Rolled by 175 degrees and turned by 130, the car starts with its up axis near -1 and its
  // forward z near -0.64, so neither check below can pass unless the button works.
  car->object->SetPose(car->object->Position() + kUp, Euler(0, 130, 175));
  car->Body()->velocity = {3, 0, 0};
  player.Tap("reset");
  player.Frames(1);
  EXPECT_NEAR(car->object->Up().y, 1, 0.01F);
  EXPECT_NEAR(car->object->Forward().z, 1, 0.01F);
  EXPECT_GT(Length(car->Body()->velocity), 2);
}

TEST_F(CarButtons, TheStateColourLightButtonsWaitTwoSecondsThenFollowTheCar) {
  Open();
  auto* lights = Find<TovraCarLightsUI>();
  // The track has already run for 2.5 s, so a second scene shows the wait.
  EXPECT_TRUE(lights->hazardButton->IsUsable());
  car->indicators = Indicators::Left;
  player.Tap("hazard");
  EXPECT_EQ(car->indicators, Indicators::All) << "a turn indicator becomes the hazard lights";
  player.Tap("hazard");
  EXPECT_EQ(car->indicators, Indicators::Off);
  player.Tap("low_beam");
  player.Frames(1);
  EXPECT_TRUE(car->lowBeams);
  const auto* icon = lights->lowBeamButton->object->GetInChildren<Image>();
  EXPECT_EQ(icon->color, (Color{1, 0.85F, 0, 1}));
  player.Tap("high_beam");
  player.Tap("high_beam");
  EXPECT_FALSE(car->highBeams);

  player.Open("City");
  EXPECT_FALSE(Find<TovraCarLightsUI>()->hazardButton->IsUsable());
  // The new scene starts the wait afresh, and 2.1 s is just past its two seconds.
  player.Wait(2.1F);
  EXPECT_TRUE(Find<TovraCarLightsUI>()->hazardButton->IsUsable());
}

TEST_F(CarButtons, ThePressLightButtonsTurnATurnIndicatorOff) {
  Open(LightButtons::Presses);
  player.Wait(1);
  car->indicators = Indicators::Left;
  // Here the first tap only clears the turn indicator and a second one starts the hazards, while
  // the state-colour buttons go from Left to All in one tap.
  player.Tap("hazard");
  EXPECT_EQ(car->indicators, Indicators::Off);
  player.Tap("hazard");
  EXPECT_EQ(car->indicators, Indicators::All);
  player.Tap("low_beam");
  player.Tap("high_beam");
  EXPECT_TRUE(car->lowBeams);
  EXPECT_TRUE(car->highBeams);
}

// The buttons look for the car a moment into the drive, 1 s for the presses and 2 s for the others; a player who
// stepped out before then finds them working once back in.
TEST_F(CarButtons, WorkForAPlayerWhoSteppedOutInTheFirstSecond) {
  for (const char* city : {"City", "City2"}) {
    player.Open(city);
    player.Tap("person");
    // Three seconds on foot outlast both delays, so the look for the car falls while nobody is
    // driving.
    player.Wait(3);
    player.Tap("سوار شو");
    CarController& driven = *Vehicles::ActivePlayer();
    player.Tap("hazard");
    EXPECT_EQ(driven.indicators, Indicators::All) << city;
    player.Tap("low_beam");
    EXPECT_TRUE(driven.lowBeams) << city;
    driven.object->SetPose(driven.object->Position() + kUp, Euler(0, 130, 175));
    player.Tap("reset");
    player.Frames(1);
    EXPECT_NEAR(driven.object->Up().y, 1, 0.01F) << city;
  }
  // Still waiting, they go with their scene when the player walks back to the garage.
  player.Open("City");
  player.Tap("person");
  player.Tap("garage");
  player.WaitForScene("Garage");
  // Nothing is checked after this: the wait runs past both delays in the garage, where a button
  // still waiting for its old scene's car would act.
  player.Wait(3);
}

TEST_F(CarButtons, GasCutFlipsWhileHeldKeepsTheRevsUpAndEndsOff) {
  Prefs::SetFlag("hatch_UP_BACKFIRE", true);
  Open();
  ASSERT_TRUE(car->useExhaustFlame);
  auto* button = Find<TovraCutoffButton>();
  ASSERT_TRUE(button->setupDone);
  // Half the range is below the 0.7 limit, so a cut has to raise the revs to 0.85.
  car->engineRPM = 0.5F * car->maxEngineRPM;
  player.Touch("gas_cut");
  player.Frames(1);
  EXPECT_TRUE(car->object->GetInChildren<Exhaust>()->continuousFlame);
  std::vector<bool> cuts;
  float highest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    player.Frames(1);
    cuts.push_back(car->cutGas);
    highest = std::max(highest, car->engineRPM);
  }
  // A toggle on every sixth or seventh frame: 0.12 s gathered at 50 frames a second.
  int flips = 0;
  for (size_t i = 1; i < cuts.size(); ++i) flips += cuts[i] != cuts[i - 1];
  // Thirty frames at 0.02 s make 0.6 s, room for four or five toggles; the lower bound leaves one
  // to spare.
  EXPECT_GE(flips, 3);
  EXPECT_LE(flips, 5);
  EXPECT_FLOAT_EQ(highest, 0.85F * car->maxEngineRPM) << "each cut below 0.7 of the range lifts the engine";
  player.Lift();
  player.Frames(1);
  EXPECT_FALSE(car->cutGas);
  EXPECT_FALSE(car->object->GetInChildren<Exhaust>()->continuousFlame);
}

TEST_F(CarButtons, GasCutIsUnusableWithoutExhaustFlames) {
  Open();
  EXPECT_FALSE(car->useExhaustFlame);
  EXPECT_FALSE(player.CanTap("gas_cut"));
  // Calls the handler directly, since a tap cannot reach the unusable button. Ten frames would
  // include the first toggle, at the sixth or seventh, but not a second that could hide it.
  Find<TovraCutoffButton>()->OnPointerDown({});
  player.Frames(10);
  EXPECT_FALSE(car->cutGas);
}

}  // namespace
}  // namespace Tovra
