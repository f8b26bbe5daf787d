// The weather's own sky and haze, laid over the sky in force while its object is shown.
#pragma once

#include "platform/render/lighting.h"
#include "platform/scene/scene.h"

namespace Tovra {

class WeatherAtmosphere : public Component {
 public:
  // How far the sky's colours go grey, keeping their lightness, before the tints: 1 for a sky under cloud, so that
  // a day's blue and a night's deep blue become a light and a dark overcast.
  float overcast = 0;
  Color zenithTint = kWhite;  // multiplies the sky's colours
  Color horizonTint = kWhite;
  Color ambientTint = kWhite;           // the light from the sky: cloud lets more fall from all of it
  float hazeStart = 80, hazeEnd = 900;  // m
  float sunDimming = 1;                 // multiplies the sun
  float discDimming = 1;                // and its disc in the sky, which cloud hides
  float starsDimming = 1;
  ShadowMode sunShadows = ShadowMode::Soft;  // the most that the sun casts under this weather

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Sky> before;
  Ref<Light> dimmedSun;
  float sunBefore = 1;
  ShadowMode shadowsBefore = ShadowMode::Soft;
};

}  // namespace Tovra
