#include "content/city/city_lights.h"

namespace Tovra {

void CityLights::SetNight(float amount) {
  night = Clamp01(amount);
  // Windows light up one by one as dusk falls; the lamps and pools come on together.
  const float windows = SmoothStep(InverseLerp(0.25F, 0.8F, night));
  const bool lampsOn = night > 0.45F;
  for (const Glow& glow : glows) {
    if (glow.material) glow.material->emission = glow.atNight.Scaled(windows);
  }
  for (const Ref<Object>& pool : nightOnly) {
    if (pool) pool->SetActive(lampsOn);
  }
  for (const Ref<Light>& lamp : lamps) {
    if (lamp) lamp->SetEnabled(lampsOn);
  }
}

}  // namespace Tovra
