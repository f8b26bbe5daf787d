/*
 * Applies one quality level to the connected objects, lights, probes and particle systems,
 * skipping unset lights, probes and particle systems.
 */
#include "shell/tovra_effect_quality_receiver.h"

namespace Tovra {

void TovraEffectQualityReceiver::ApplyQuality(TovraEffectQuality quality) {
  // The comparisons rely on the enum's values rising with quality; high implies medium, so the
  // highest setting shows both groups of details.
  const bool medium = quality >= TovraEffectQuality::Medium, high = quality >= TovraEffectQuality::High;
  for (Object* shown : alwaysActive) SetActive(shown, true);
  for (Object* detail : mediumAndUp) SetActive(detail, medium);
  for (Object* detail : highAndUp) SetActive(detail, high);
  for (Light* light : extraLights) {
    if (light) light->SetEnabled(high);
  }
  for (ReflectionProbe* probe : reflectionProbes) {
    if (probe) probe->SetEnabled(high);
  }
  const int cap = quality == TovraEffectQuality::Low ? lowParticles : high ? highParticles : mediumParticles;
  for (ParticleSystem* particles : particleSystems) {
    if (particles) particles->maxParticles = cap;
  }
}

}  // namespace Tovra
