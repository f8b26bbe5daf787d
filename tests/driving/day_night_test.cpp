/*
 * Runs the test track with a day and night cycle and follows one full round, 300 s to night and
 * 300 s back to day, through the sun, a glowing material and the car's low beams. A second test
 * starts the shifter in a scene that was given no such look.
 */
#include "content/driving/drive_features.h"
#include "driving/shift_at_runtime.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

TEST(DayNightCycle, FlipsTheLookEveryFiveMinutesOfGameTime) {
  Player player;
  DayNight* look = nullptr;
  auto glow = MakeMaterial();
  OpenTestTrack(player, 0, [&](const DrivingScene& scene) {
    look = &AddDayNightCycle(scene);
    // The entry pairs the material with its day and night emission; the test keeps its own handle
    // to read the result.
    look->glows.push_back({glow, kBlack, Color{1, 0.8F, 0.5F}});
  });
  const Light& sun = *look->sun;
  EXPECT_FALSE(look->IsNight());
  EXPECT_FLOAT_EQ(sun.intensity, 1);
  EXPECT_EQ(glow->emission, kBlack);
  player.Wait(300);
  EXPECT_TRUE(look->IsNight());
  EXPECT_FLOAT_EQ(sun.intensity, 0.1F);
  EXPECT_EQ(glow->emission, (Color{1, 0.8F, 0.5F}));
  EXPECT_TRUE(Vehicles::ActivePlayer()->lowBeams) << "the car's lights come on with the night";
  // The cycle changes only the running scene and must not store its night as the player's chosen
  // time.
  EXPECT_FALSE(Prefs::Has("SelectedTime"));
  player.Wait(300);
  EXPECT_FALSE(look->IsNight());
  EXPECT_FALSE(Vehicles::ActivePlayer()->lowBeams);
}

TEST(DayNightCycle, WithoutADayNightLookTheShifterSwitchesItselfOff) {
  Player player;
  ShiftAtRuntime* shifter = nullptr;
  OpenTestTrack(player, 0, [&](const DrivingScene&) { shifter = &NewObject("Shifter").Add<ShiftAtRuntime>(); });
  EXPECT_FALSE(shifter->IsEnabled());
  EXPECT_EQ(player.Logged("ShiftAtRuntime: "), 1);
}

}  // namespace
}  // namespace Tovra
