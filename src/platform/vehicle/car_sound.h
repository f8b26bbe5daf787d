// What a car sounds like: engine, turbo, tyres, wind, gear changes and impacts.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

class CarSound : public Component {
 public:
  float enginePitch = 1;  // lower for a big engine
  float loudness = 1;
  bool engineOnly = false;  // for the many cars that the player does not drive

  void OnCreate() override;
  void OnFrame() override;
  void OnCollision(const Collision& collision) override;

 private:
  AudioSource& AddSource(const AudioClip& loop);

  Ref<CarController> car;
  Ref<AudioSource> hum, roar, turbo, tyres, wind, knocks;
  float load = 0;
  int lastGear = 1;
};

}  // namespace Tovra
