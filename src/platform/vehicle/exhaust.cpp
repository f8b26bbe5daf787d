/*
 * Drives one flame particle system and one sound from the state of the car above it. OnCreate
 * finds the car and builds both; OnFrame then decides between a single puff with a bang and a
 * steady burn. The flame's own rate doubles as the memory of whether it burned in the last frame.
 */
#include "platform/vehicle/exhaust.h"

#include "platform/audio/waves.h"

namespace Tovra {
namespace {

constexpr Color kFire{1, 0.62F, 0.18F, 1}, kNitroFire{0.35F, 0.6F, 1, 1};
constexpr float kLeastRevs = 0.6F;

}  // namespace

AudioClip Exhaust::Bang() {
  // Synthesized on the first call and shared by all exhausts afterwards.
  static const AudioClip clip = Synthesize("backfire", 0.25F, [noise = Noise(0.4F)](float t) mutable {
    return 0.7F * Sine(75, t) * Pluck(t, 22) + 1.2F * noise() * Pluck(t, 35);
  });
  return clip;
}

void Exhaust::OnCreate() {
  car = object->GetInParents<CarController>();
  sound = object->Add<AudioSource>();
  sound->spatial = true;
  flame = object->Add<ParticleSystem>();
  flame->playOnEnable = false;
  flame->burst = 8;
  flame->maxParticles = 30;
  flame->lifetime = 0.14F;
  flame->speed = 5;
  flame->scatter = 1.4F;
  flame->startSize = 0.3F;
  flame->endSize = 0.42F;
  flame->glows = true;
}

void Exhaust::OnFrame() {
  // The exchange stores this frame's load while yielding the last one. A drop from 1 to 0 in one
  // frame counts as lifting; 1, 0.3, 0 over three frames does not.
  const bool lifted = std::exchange(lastLoad, car->engineLoad) > 0.5F && car->engineLoad < 0.1F;
  const bool spits = car->useExhaustFlame && lifted && car->engineRPM > kLeastRevs * car->maxEngineRPM;
  const bool burns = continuousFlame || car->nitroActive;
  flame->startColor = car->nitroActive ? kNitroFire : kFire;
  flame->endColor = flame->startColor.Scaled(0.5F).WithAlpha(0);
  flame->carriedVelocity = car->Body()->velocity;
  // Must come before the rate is written: a rate of 0 here means that the burn is just starting
  // and needs its one Play.
  if (spits || (burns && flame->rate == 0)) flame->Play();
  flame->rate = burns ? 110 : 0;
  if (spits) sound->PlayOnce(Bang(), 0.5F);
}

}  // namespace Tovra
