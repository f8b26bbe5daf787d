#include "driving/environment_loader.h"
#include "driving/weather_settings_manager.h"
#include "platform/render/day_night.h"
#include "platform/render/particle_system.h"
#include "support/player.h"

namespace Tovra {
namespace {

Object* ShownWeather() {
  for (const char* name : {"Clear", "Dust", "Snow", "Rain"}) {
    if (Object* weather = FindObject(name); weather && weather->IsShown()) return weather;
  }
  return nullptr;
}

TEST(Weather, TheGarageChoiceIsStoredAndTheNextCityShowsIt) {
  Player player;
  player.OpenGarage();
  player.Tap("رانندگی");
  player.Tap("شب");
  player.Tap("بارانی");
  player.Look("drive_menu_night_rain");
  EXPECT_EQ(Prefs::GetInt("SelectedTime"), 1);
  EXPECT_EQ(Prefs::GetInt("SelectedWeather"), 3);
  player.Tap("مرکز شهر");
  player.WaitForScene("City");
  player.Wait(1);
  const Light* sun = Find<EnvironmentLoader>()->sunLight;
  EXPECT_LT(sun->intensity, 0.1F);  // night, and dimmed further by the rain
  EXPECT_EQ(sun->shadows, ShadowMode::None);
  ASSERT_NE(ShownWeather(), nullptr);
  EXPECT_EQ(ShownWeather()->name, "Rain");
  EXPECT_GT(ShownWeather()->Get<ParticleSystem>()->Count(), 100U);
  EXPECT_TRUE(Find<DayNight>()->IsNight());
  player.Look("city_night_rain");

  player.Press(Key::Escape);
  player.WaitForScene("Garage");
  player.ClosePrompts();
  player.Tap("رانندگی");
  player.Tap("روز");
  player.Tap("صاف");
  EXPECT_EQ(Prefs::GetInt("SelectedTime"), 0);
  EXPECT_EQ(Prefs::GetInt("SelectedWeather"), 0);
}

// Nothing stored: day, the first weather. A stored time of 2 is night in the city and neither toggle in the garage.
TEST(Weather, LoaderAndPanelReadTheStoredValues) {
  Player player;
  Prefs::SetInt("SelectedTime", 2);
  player.OpenGarage();
  player.Tap("رانندگی");
  const auto* panel = Find<WeatherSettingsManager>(Search::All);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->dayToggle->IsOn());
  EXPECT_FALSE(panel->nightToggle->IsOn());
  EXPECT_TRUE(panel->clearToggle->IsOn());
  player.Open("City");
  EXPECT_FLOAT_EQ(Find<EnvironmentLoader>()->sunLight->intensity, 0.1F);
  Prefs::Delete("SelectedTime");
  player.Open("City2");
  const Light* sun = Find<EnvironmentLoader>()->sunLight;
  EXPECT_FLOAT_EQ(sun->intensity, 1);
  EXPECT_EQ(sun->shadows, ShadowMode::Soft);
  EXPECT_EQ(ShownWeather()->name, "Clear");
  EXPECT_FALSE(Find<DayNight>()->IsNight());
}

}  // namespace
}  // namespace Tovra
