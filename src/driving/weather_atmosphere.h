// The weather's own sky and haze, laid over the sky in force while its object is shown.
#pragma once

#include "platform/render/lighting.h"
#include "platform/scene/scene.h"

namespace Tovra {

class WeatherAtmosphere : public Component {
 public:
  Color zenithTint = kWhite;  // multiplies the sky's colours
  Color horizonTint = kWhite;
  float hazeStart = 80, hazeEnd = 900;  // m
  float sunDimming = 1;                 // multiplies the sun
  float starsDimming = 1;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Sky> before;
  Ref<Light> dimmedSun;
  float sunBefore = 1;
};

}  // namespace Tovra
