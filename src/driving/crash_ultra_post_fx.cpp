#include "driving/crash_ultra_post_fx.h"

namespace Tovra {
namespace {

template <class T>
T* Take(std::optional<T>& effect, const char* name) {
  if (effect) return &*effect;
  Log::Warning(Format("⚠ CrashUltraPostFX: the profile has no {0}.", name));
  return nullptr;
}

}  // namespace

void CrashUltraPostFX::OnStart() {
  volume = Find<PostVolume>();
  if (!HasProfile()) {
    Log::Error("❌ CrashUltraPostFX: no post-processing volume or profile in the scene.");
    return;
  }
  PostProfile& profile = *volume->profile;
  colorAdjust = Take(profile.colorAdjust, "colour adjustment");
  vignette = Take(profile.vignette, "vignette");
  chromatic = Take(profile.chromatic, "chromatic aberration");
  motionBlur = Take(profile.motionBlur, "motion blur");
  bloom = Take(profile.bloom, "bloom");
}

std::array<float*, CrashUltraPostFX::kValues> CrashUltraPostFX::Targets() const {
  if (!HasProfile()) return {};
  return {colorAdjust ? &colorAdjust->saturation : nullptr, colorAdjust ? &colorAdjust->postExposure : nullptr,
          vignette ? &vignette->intensity : nullptr,        chromatic ? &chromatic->intensity : nullptr,
          motionBlur ? &motionBlur->intensity : nullptr,    bloom ? &bloom->intensity : nullptr};
}

void CrashUltraPostFX::StartBlend(bool crash) {
  if (!HasProfile()) return;
  if (crash && !away) {
    const std::array<float*, kValues> values = Targets();
    for (size_t i = 1; i < kValues; ++i) before[i - 1] = values[i] ? *values[i] : 0;
    away = true;
  }
  currentRoutine.Stop();
  currentRoutine = Start(BlendToState(crash));
}

// The saturation goes back to the normal one, which the slow-motion colour effect shares (that effect has already
// begun to drain the colour when a crash is blended in); the other five go back to what they were before the crash,
// which is what the settings gave them.
CrashUltraPostFX::Values CrashUltraPostFX::Resting() const {
  if (!away) return {normalSaturation, normalExposure, normalVignette, normalChromatic, normalMotionBlur, normalBloom};
  return {normalSaturation, before[0], before[1], before[2], before[3], before[4]};
}

Routine CrashUltraPostFX::BlendToState(bool crash) {
  Values start{};
  const std::array<float*, kValues> first = Targets();
  for (size_t i = 0; i < kValues; ++i) start[i] = first[i] ? *first[i] : 0;
  const Values crashed{crashSaturation, crashExposure, crashVignette, crashChromatic, crashMotionBlur, crashBloom};
  const Values target = crash ? crashed : Resting();
  float t = 0;
  for (;;) {
    t += Time::RealDelta() * transitionSpeed;
    const std::array<float*, kValues> values = Targets();
    for (size_t i = 0; i < kValues; ++i) {
      if (values[i]) *values[i] = t >= 1 ? target[i] : start[i] + Clamp01(t) * (target[i] - start[i]);
    }
    if (t >= 1) break;
    co_await NextFrame();
  }
  if (!crash) away = false;
  currentRoutine = {};
}

}  // namespace Tovra
