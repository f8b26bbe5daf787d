/*
 * Blends the saturation of the scene's post-processing profile towards a target, one routine at a
 * time. Without a volume, profile or colour adjustment, the blend calls do nothing.
 */
#include "driving/slowmotion_post_fx.h"

namespace Tovra {

void SlowmotionPostFX::OnStart() {
  volume = Find<PostVolume>();
  if (!volume || !volume->profile) {
    Log::Error("SlowmotionPostFX: no post-processing volume or profile in the scene.");
  } else if (!volume->profile->colorAdjust) {
    Log::Error("SlowmotionPostFX: the post-processing profile has no colour adjustment.");
  }
}

ColorAdjustment* SlowmotionPostFX::ColorAdjust() const {
  if (!volume || !volume->profile || !volume->profile->colorAdjust) return nullptr;
  return &*volume->profile->colorAdjust;
}

void SlowmotionPostFX::StartBlend(float target) {
  if (!ColorAdjust()) return;
  // The running blend is stopped first, so two never write the saturation in turn; the new one
  // sets out from the value reached.
  currentRoutine.Stop();
  currentRoutine = Start(ChangeSaturation(target));
}

Routine SlowmotionPostFX::ChangeSaturation(float target) {
  const float start = ColorAdjust()->saturation;
  float t = 0;
  for (;;) {
    // Fetched anew after every wait, since the volume or its profile may be gone by then.
    ColorAdjustment* color = ColorAdjust();
    if (!color) co_return;
    // Real time keeps slow motion from stretching the blend. At speed 2, going from 0 to -80
    // reaches -40 after 0.25 s and ends after 0.5 s.
    t += Time::RealDelta() * transitionSpeed;
    if (t >= 1) {
      color->saturation = target;
      co_return;
    }
    color->saturation = start + Clamp01(t) * (target - start);
    co_await NextFrame();
  }
}

}  // namespace Tovra
