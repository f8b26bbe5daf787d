/*
 * Switches materials, objects and, without a followed sun, sky and sunlight between two looks; a
 * followed sun is checked each frame, otherwise a new `night` shows only once ApplyLook runs.
 */
#include "platform/render/day_night.h"

namespace Tovra {

void DayNight::OnStart() {
  if (followSun) night = followSun->intensity < nightBelowIntensity;
  ApplyLook();
}

void DayNight::OnFrame() {
  if (!followSun) return;
  night = followSun->intensity < nightBelowIntensity;
  // Compares with the look last applied, so an unchanged one costs nothing more.
  if (!applied || night != appliedNight) ApplyLook();
}

void DayNight::ApplyLook() {
  if (!followSun) {
    const std::shared_ptr<Sky>& sky = night ? nightSky : daySky;
    if (atmosphere && sky) {
      atmosphere->sky = sky;
      // Must follow the change of sky, since the ambient light is derived from it.
      atmosphere->RefreshAmbient();
    }
    if (sun) {
      sun->intensity = night ? nightSunIntensity : daySunIntensity;
      sun->shadows = night ? ShadowMode::None : ShadowMode::Soft;
    }
  }
  for (const Glow& glow : glows) {
    if (glow.material) glow.material->emission = night ? glow.night : glow.day;
  }
  for (Object* shown : nightObjects) {
    if (shown) shown->SetActive(night);
  }
  if (onLook) onLook(night);
  applied = true;
  appliedNight = night;
}

}  // namespace Tovra
