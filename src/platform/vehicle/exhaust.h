// A tailpipe, pointing along its object's forward axis. It burns blue on nitro and, in a car with exhaust flames,
// spits fire when the gas is cut at high revs.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/render/particle_system.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

class Exhaust : public Component {
 public:
  bool continuousFlame = false;

  // Playing it gives one puff of fire.
  ParticleSystem* Flame() const { return flame; }
  static AudioClip Bang();

  void OnCreate() override;
  void OnFrame() override;

 private:
  Ref<CarController> car;
  Ref<ParticleSystem> flame;
  Ref<AudioSource> sound;
  float lastLoad = 0;
};

}  // namespace Tovra
