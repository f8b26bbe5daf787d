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
  currentRoutine.Stop();
  currentRoutine = Start(BlendToState(crash));
}

Routine CrashUltraPostFX::BlendToState(bool crash) {
  Values start{};
  const std::array<float*, kValues> first = Targets();
  for (size_t i = 0; i < kValues; ++i) start[i] = first[i] ? *first[i] : 0;
  const Values normal{normalSaturation, normalExposure, normalVignette, normalChromatic, normalMotionBlur, normalBloom};
  const Values crashed{crashSaturation, crashExposure, crashVignette, crashChromatic, crashMotionBlur, crashBloom};
  const Values target = crash ? crashed : normal;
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
  currentRoutine = {};
}

}  // namespace Tovra
