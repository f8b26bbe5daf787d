// Drains the colour from the picture while time runs slowly, and brings it back afterwards.
#pragma once

#include "platform/render/post_volume.h"
#include "platform/scene/scene.h"

namespace Tovra {

class SlowmotionPostFX : public Singleton<SlowmotionPostFX> {
 public:
  float normalSaturation = 0;
  float slowmoSaturation = -80;
  float transitionSpeed = 2;  // a blend takes 1 / this seconds of real time
  Ref<PostVolume> volume;
  RoutineHandle currentRoutine;

  ColorAdjustment* ColorAdjust() const;
  void ApplySlowColorEffect() { StartBlend(slowmoSaturation); }
  void RevertColorEffect() { StartBlend(normalSaturation); }

  void OnCreate() override { ClaimInstance(); }
  void OnStart() override;

 private:
  void StartBlend(float target);
  Routine ChangeSaturation(float target);
};

}  // namespace Tovra
