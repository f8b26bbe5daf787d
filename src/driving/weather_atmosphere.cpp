#include "driving/weather_atmosphere.h"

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
