// Switches a scene's optional details by the effect tier: extra objects, lamps, reflections and particle budgets.
#pragma once

#include "platform/render/lighting.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene.h"
#include "shell/tovra_settings_data.h"

namespace Tovra {

class TovraEffectQualityReceiver : public Component {
 public:
  std::vector<Ref<Object>> alwaysActive;
  std::vector<Ref<Object>> mediumAndUp;
  std::vector<Ref<Object>> highAndUp;
  std::vector<Ref<Light>> extraLights;
  std::vector<Ref<ReflectionProbe>> reflectionProbes;
  std::vector<Ref<ParticleSystem>> particleSystems;
  int lowParticles = 30;
  int mediumParticles = 80;
  int highParticles = 150;

  void ApplyQuality(TovraEffectQuality quality);
};

}  // namespace Tovra
