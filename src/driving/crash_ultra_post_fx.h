// Blends six values of the picture between their normal and their crash settings.
#pragma once

#include <array>

#include "platform/render/post_volume.h"
#include "platform/scene/scene.h"

namespace Tovra {

class CrashUltraPostFX : public Singleton<CrashUltraPostFX> {
 public:
  float transitionSpeed = 2;
  float normalSaturation = 0, crashSaturation = -70;
  float normalExposure = 0, crashExposure = -0.3F;
  float normalVignette = 0.15F, crashVignette = 0.45F;
  float normalChromatic = 0, crashChromatic = 0.8F;
  float normalMotionBlur = 0.1F, crashMotionBlur = 0.6F;
  float normalBloom = 0.3F, crashBloom = 0.7F;
  Ref<PostVolume> volume;
  ColorAdjustment* colorAdjust = nullptr;
  Vignette* vignette = nullptr;
  ChromaticAberration* chromatic = nullptr;
  MotionBlur* motionBlur = nullptr;
  Bloom* bloom = nullptr;
  RoutineHandle currentRoutine;

  void ApplyCrashFX() { StartBlend(true); }
  void RevertCrashFX() { StartBlend(false); }

  void OnCreate() override { ClaimInstance(); }
  void OnStart() override;

 private:
  static constexpr size_t kValues = 6;
  using Values = std::array<float, kValues>;

  void StartBlend(bool crash);
  Routine BlendToState(bool crash);
  // In the order of the pairs above; null where the profile lacks the effect.
  std::array<float*, kValues> Targets() const;
  bool HasProfile() const { return volume && volume->profile; }
  // What a blend back returns to: the picture from before the crash, which the settings gave it.
  Values Resting() const;

  // The five values from before the crash, after the saturation; kept while the picture is away from them.
  std::array<float, kValues - 1> before{};
  bool away = false;
};

}  // namespace Tovra
