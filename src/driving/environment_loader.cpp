#include "driving/environment_loader.h"

#include "platform/storage/prefs.h"

namespace Tovra {
namespace {

Color Tinted(Color color, Color tint) { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a}; }

Light* SceneSun() {
  for (Light* light : FindAll<Light>()) {
    if (light->kind == Light::Kind::Sun) return light;
  }
  return nullptr;
}

}  // namespace

void EnvironmentLoader::ApplyEnvironment() {
  const bool night = Prefs::GetInt(kSelectedTimeKey, 0) != 0;
  const int weather = Prefs::GetInt(kSelectedWeatherKey, 0);
  Atmosphere* atmosphere = Find<Atmosphere>();
  const std::shared_ptr<Sky>& sky = night ? nightSkybox : daySkybox;
  if (atmosphere && sky) atmosphere->sky = sky;
  if (sunLight) {
    sunLight->intensity = night ? 0.1F : 1;
    sunLight->shadows = night ? ShadowMode::None : ShadowMode::Soft;
  }
  for (size_t i = 0; i < weatherObjects.size(); ++i) {
    if (weatherObjects[i]) weatherObjects[i]->SetActive(int(i) == weather);
  }
  if (atmosphere) atmosphere->RefreshAmbient();
}

void WeatherAtmosphere::OnEnable() {
  Atmosphere* atmosphere = Find<Atmosphere>();
  if (!atmosphere || !atmosphere->sky) return;
  before = atmosphere->sky;
  auto sky = std::make_shared<Sky>(*before);
  sky->zenith = Tinted(sky->zenith, zenithTint);
  sky->horizon = Tinted(sky->horizon, horizonTint);
  sky->ambient = Tinted(sky->ambient, horizonTint);
  sky->disc = sky->disc.WithAlpha(sky->disc.a * sunDimming);
  sky->stars *= starsDimming;
  sky->hazeStart = hazeStart;
  sky->hazeEnd = hazeEnd;
  atmosphere->sky = sky;
  atmosphere->RefreshAmbient();
  dimmedSun = SceneSun();
  if (dimmedSun) {
    sunBefore = dimmedSun->intensity;
    dimmedSun->intensity *= sunDimming;
  }
}

void WeatherAtmosphere::OnDisable() {
  Atmosphere* atmosphere = Find<Atmosphere>();
  if (atmosphere && before) {
    atmosphere->sky = before;
    atmosphere->RefreshAmbient();
  }
  if (dimmedSun) dimmedSun->intensity = sunBefore;
  before = nullptr;
}

}  // namespace Tovra
