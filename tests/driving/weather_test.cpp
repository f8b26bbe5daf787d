#include "driving/environment_loader.h"
#include "driving/weather_settings_manager.h"
#include "platform/render/camera.h"
#include "platform/render/day_night.h"
#include "platform/render/particle_system.h"
#include "platform/ui/toast.h"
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

// The texts of the drive menu that the toast now on screen lies over.
std::vector<std::string> MenuTextsUnderTheToast() {
  const Object* toast = FindObject("Toast");
  const Object* menu = FindObject("کجا برویم؟");
  if (!toast || !toast->IsShown() || !menu) return {"no toast over the drive menu"};
  Ui::LayOut();
  const Rect bubble = toast->FindChild("Bubble")->Get<Widget>()->rect;
  std::vector<std::string> covered;
  for (Label* label : menu->GetAllInChildren<Label>()) {
    if (!label->text.empty() && !label->TextRect().Intersection(bubble).IsEmpty()) covered.push_back(label->text);
  }
  return covered;
}

// A destination that has something to say while the menu is open says it in a toast, below all of the menu's rows,
// also while the district's download adds a row.
TEST(Weather, AToastInTheDriveMenuLeavesTheChoicesInView) {
  Player player;
  player.OpenGarage();
  player.network->reachable = false;
  player.Tap("رانندگی");
  player.Tap("بازارچه");
  ASSERT_EQ(Toast::Shown(), "اینترنت خود را فعال کنید");
  EXPECT_THAT(MenuTextsUnderTheToast(), testing::IsEmpty());

  player.network->reachable = true;
  player.network->Hang("/content/CityScene/district_bundle");
  player.Tap("دانلود");
  player.Frames(3);
  ASSERT_TRUE(player.Sees("دیتای لازم برای دانلود"));
  player.network->reachable = false;
  player.Tap("دانلود");
  ASSERT_EQ(Toast::Shown(), "اینترنت خود را فعال کنید");
  EXPECT_THAT(MenuTextsUnderTheToast(), testing::IsEmpty());
  EXPECT_TRUE(player.CanTap("بارانی"));
  player.Look("drive_menu_toast");
}

// Stepping out keeps the weather's sky, its dimmed sun and its particles, which fall about the player on foot.
TEST(Weather, HoldsOnFootAndBackInTheCar) {
  Player player;
  struct Case {
    const char* city;
    const char* chip;
    const char* weather;
  };
  for (const Case& c : {Case{"City", "برفی", "Snow"}, {"City2", "گرد و خاک", "Dust"}, {"City", "بارانی", "Rain"}}) {
    player.OpenGarage();
    player.Tap("رانندگی");
    player.Tap(c.chip);
    player.Open(c.city);
    player.Wait(1.5F);
    const Object* weather = ShownWeather();
    ASSERT_NE(weather, nullptr) << c.weather;
    ASSERT_EQ(weather->name, c.weather);
    const Atmosphere& atmosphere = *Find<Atmosphere>();
    const Color zenith = atmosphere.sky->zenith;
    const Light& sun = *Find<EnvironmentLoader>()->sunLight;
    const float sunlight = sun.intensity;
    EXPECT_LT(sunlight, 1) << c.weather;

    player.Tap("person");
    player.Wait(1);
    EXPECT_EQ(ShownWeather(), weather) << c.weather;
    EXPECT_EQ(atmosphere.sky->zenith, zenith) << c.weather;
    EXPECT_FLOAT_EQ(sun.intensity, sunlight) << c.weather;
    EXPECT_GT(weather->Get<ParticleSystem>()->Count(), 100U) << c.weather;
    const Vec3 eye = Camera::Main()->object->Position();
    EXPECT_LT(Length(Horizontal(weather->Position() - eye)), 20.F) << c.weather;
    player.Look(std::string("on_foot_") + c.weather);

    player.Tap("سوار شو");
    player.Wait(1);
    EXPECT_EQ(ShownWeather(), weather) << c.weather;
    EXPECT_EQ(atmosphere.sky->zenith, zenith) << c.weather;
    EXPECT_FLOAT_EQ(sun.intensity, sunlight) << c.weather;
  }
}

// The sky high in the middle of the picture, above the street.
Color SkySeen(Player& player) {
  const Picture picture = player.Screenshot();
  return picture->At(picture->width / 2, picture->height / 32);
}

// By day each weather has its own sky and sun, in the car and on foot: clear is blue with the sun's shadows, snow a
// bright overcast with soft ones, rain a dark overcast with none, dust a sandy haze.
TEST(Weather, EachHasItsOwnSkyAndSunInTheCarAndOnFoot) {
  Player player({.draws = true});
  struct Case {
    const char* chip;
    const char* weather;
    ShadowMode shadows;
  };
  float snowSky = 0, rainSky = 0;
  for (const Case& c : {Case{"صاف", "Clear", ShadowMode::Soft},
                        {"برفی", "Snow", ShadowMode::Soft},
                        {"بارانی", "Rain", ShadowMode::None},
                        {"گرد و خاک", "Dust", ShadowMode::Soft}}) {
    player.OpenGarage();
    player.Tap("رانندگی");
    player.Tap("روز");
    player.Tap(c.chip);
    player.Open("City");
    player.Wait(1.5F);
    ASSERT_EQ(ShownWeather()->name, c.weather);
    const std::string weather = c.weather;
    const Light& sun = *Find<EnvironmentLoader>()->sunLight;
    EXPECT_EQ(sun.shadows, c.shadows) << weather;
    for (const char* where : {"in the car", "on foot"}) {
      if (std::string_view(where) == "on foot") player.Tap("person"), player.Wait(1);
      const Color sky = SkySeen(player);
      const float lightness = (sky.r + sky.g + sky.b) / 3;
      if (weather == "Clear") {
        EXPECT_GT(sky.b - sky.r, 0.15F) << where << ": the clear sky is not blue";
      } else if (weather == "Dust") {
        EXPECT_GT(sky.r - sky.b, 0.05F) << where << ": the dusty sky is not sandy";
      } else {
        EXPECT_LT(std::abs(sky.b - sky.r), 0.1F) << where << ": the " << weather << "'s sky is not overcast";
        (weather == "Snow" ? snowSky : rainSky) = lightness;
        EXPECT_LE(sun.intensity, 0.5F) << where << ": the sun shines through the " << weather << "'s cloud";
      }
      player.Look("sky_" + weather + (std::string_view(where) == "on foot" ? "_on_foot" : ""));
    }
  }
  EXPECT_GT(snowSky, rainSky + 0.1F) << "snow's overcast is as dark as rain's";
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
