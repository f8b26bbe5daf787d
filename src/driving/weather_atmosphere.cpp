/*
 * Replaces the scene's sky with a tinted copy on enable and puts the old one back on disable. The
 * sun is changed in place instead, so its intensity and shadows are saved separately.
 */
#include "driving/weather_atmosphere.h"

namespace Tovra {
namespace {

Color Tinted(Color color, Color tint) { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a}; }

Color Greyed(Color color, float share) {
  // Rec. 709 luminance. The weights add up to 1, so greys stay as they are; pure blue at a share
  // of 1 becomes 0.0722 in each channel.
  const float lightness = 0.2126F * color.r + 0.7152F * color.g + 0.0722F * color.b;
  const Vec3 grey = Lerp(color.Rgb(), Vec3(lightness), share);
  return {grey.x, grey.y, grey.z, color.a};
}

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
  sky->zenith = Tinted(Greyed(sky->zenith, overcast), zenithTint);
  sky->horizon = Tinted(Greyed(sky->horizon, overcast), horizonTint);
  // Takes the horizon's tint besides its own: a grey of 0.5 under 0.8 and 1.5 gives 0.6.
  sky->ambient = Tinted(Tinted(Greyed(sky->ambient, overcast), horizonTint), ambientTint);
  sky->mountains = Tinted(Greyed(sky->mountains, overcast), horizonTint);
  sky->disc = sky->disc.WithAlpha(sky->disc.a * sunDimming * discDimming);
  sky->stars *= starsDimming;
  sky->hazeStart = hazeStart;
  sky->hazeEnd = hazeEnd;
  atmosphere->sky = sky;
  atmosphere->RefreshAmbient();
  dimmedSun = SceneSun();
  if (dimmedSun) {
    sunBefore = dimmedSun->intensity;
    shadowsBefore = dimmedSun->shadows;
    dimmedSun->intensity *= sunDimming;
    // Only ever lowers the setting in the enum's order.
    dimmedSun->shadows = std::min(dimmedSun->shadows, sunShadows);
  }
}

void WeatherAtmosphere::OnDisable() {
  Atmosphere* atmosphere = Find<Atmosphere>();
  if (atmosphere && before) {
    atmosphere->sky = before;
    atmosphere->RefreshAmbient();
  }
  if (dimmedSun) {
    dimmedSun->intensity = sunBefore;
    dimmedSun->shadows = shadowsBefore;
  }
  before = nullptr;
}

}  // namespace Tovra
