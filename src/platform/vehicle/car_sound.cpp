/*
 * Synthesizes its clips in code and mixes them from the controller's state. OnCreate starts
 * looping sources at zero volume, and OnFrame then steers their volume and pitch through Tune, so
 * the loops run on unheard instead of being started and stopped. Gear changes and impacts are
 * single shots that share one further source. A car with engineOnly has the hum alone.
 */
#include "platform/vehicle/car_sound.h"

#include "platform/audio/waves.h"
#include "platform/core/time.h"

namespace Tovra {
namespace {

// The revs at which the engine loops play at their own pitch. With enginePitch 1, OnFrame gives 1
// at 3000 rpm, about 0.38 at 850 and 2.15 at 7000.
constexpr float kRecordedRPM = 3000;
constexpr float kFiringRate = 100;  // Hz at those revs

// Loops last one second and hold whole waves only, so that they join without a click.
AudioClip EngineLoop(const char* name, float edge) {
  return Synthesize(name, 1, [edge, noise = Noise(0.25F)](float t) mutable {
    float level =
        0.3F * Sine(kFiringRate / 2, t) + 0.12F * Sine(kFiringRate * 1.5F, t) + 0.08F * Sine(kFiringRate / 4, t);
    for (int harmonic = 1; harmonic <= 12; ++harmonic) {
      // A higher edge lets the overtones die away more slowly: the third keeps 0.18 of its
      // strength at 0.42 but 0.55 at 0.74, hence the harsher roar. The small time offsets keep the
      // peaks from piling up.
      level += 0.45F * std::pow(edge, float(harmonic - 1)) *
               Sine(kFiringRate * float(harmonic), t + 0.0007F * float(harmonic));
    }
    // The tanh bends loud sums over softly, so the result stays within 0.6 either way. Noise is
    // let in only on the upper half of each firing wave.
    return 0.6F * std::tanh(level * (1 + edge) + noise() * edge * 0.7F * std::max(Sine(kFiringRate, t), 0.F));
  });
}

struct Clips {
  AudioClip hum = EngineLoop("engine", 0.42F);
  AudioClip roar = EngineLoop("engine under load", 0.74F);
  AudioClip turbo =
      Synthesize("turbo", 1, [noise = Noise(0.9F)](float t) mutable { return 0.3F * Sine(2400, t) + 0.15F * noise(); });
  AudioClip tyres = Synthesize("tyres", 1, [noise = Noise(0.5F)](float t) mutable {
    const float waver = t + 0.0006F * Sine(9, t) + 0.0002F * Sine(37, t);
    return 0.3F * Sine(860, waver) + 0.2F * Sine(1130, waver) + 0.08F * Sine(1720, waver) + 0.25F * noise();
  });
  AudioClip wind = Synthesize("wind", 2, [noise = Noise(0.07F)](float) mutable { return 2.2F * noise(); });
  AudioClip gear = Synthesize("gear", 0.12F, [noise = Noise(0.3F)](float t) mutable {
    return (0.6F * Sine(95, t) + 0.6F * noise()) * Pluck(t, 40);
  });
  AudioClip impact = Synthesize("impact", 0.6F, [noise = Noise(0.35F)](float t) mutable {
    return 0.6F * Sine(62, t) * Pluck(t, 11) + 1.1F * noise() * Pluck(t, 14) +
           0.12F * (Sine(417, t) + Sine(691, t)) * Pluck(t, 8);
  });
};

const Clips& Sounds() {
  // Built on the first call and shared by every car after that, so the synthesis runs once.
  static const Clips clips;
  return clips;
}

void Tune(AudioSource& source, float volume, float pitch) {
  // Fades in real time, because OnFrame asks for silence when game time stands still and the fade
  // must still proceed then.
  source.volume = Lerp(source.volume, volume, Approach(20, Time::RealDelta()));
  source.pitch = pitch * Lerp(0.55F, 1, Time::Scale());
}

}  // namespace

AudioSource& CarSound::AddSource(const AudioClip& loop) {
  AudioSource& source = object->Add<AudioSource>();
  source.clip = loop;
  // Loops start silent and are raised by Tune. The source without a clip stays at 1, since Tune is
  // not applied to it and each shot brings its own level.
  source.volume = loop ? 0 : 1;
  source.loop = source.playOnEnable = source.spatial = true;
  return source;
}

void CarSound::OnCreate() {
  car = object->Get<CarController>();
  hum = AddSource(Sounds().hum);
  // The flag has to be settled before this runs: OnFrame uses the other sources whenever it is
  // false.
  if (engineOnly) return;
  roar = AddSource(Sounds().roar);
  turbo = AddSource(Sounds().turbo);
  tyres = AddSource(Sounds().tyres);
  wind = AddSource(Sounds().wind);
  knocks = AddSource(nullptr);
}

void CarSound::OnFrame() {
  const float level = car->IsEnabled() && Time::Scale() > 0 ? loudness : 0;
  const float revs = car->engineRPM / car->maxEngineRPM,
              pitch = enginePitch * (0.14F + 0.86F * car->engineRPM / kRecordedRPM);
  load = MoveTowards(load, car->engineLoad, 10 * Time::Delta());
  Tune(*hum, level * (0.16F + 0.24F * revs), pitch);
  if (engineOnly) return;

  float skid = 0;
  // The worst wheel sets the level, so one locked wheel is heard in full.
  for (const Wheel* wheel : car->Wheels()) skid = std::max(skid, wheel->Skid());
  Tune(*roar, level * load * (0.18F + 0.3F * revs), pitch);
  Tune(*turbo, level * (0.12F * car->turboBoost + (car->nitroActive ? 0.15F : 0)), 0.7F + 0.7F * car->turboBoost);
  Tune(*tyres, level * 0.45F * skid, 0.85F + 0.25F * skid);
  Tune(*wind, level * 0.5F * InverseLerp(40, 240, car->speed), 0.7F + car->speed / 300);
  // Notes the gear before testing the speed, so a change made at a standstill is not sounded
  // later.
  if (std::exchange(lastGear, car->currentGear) != car->currentGear && car->speed > 5)
    knocks->PlayOnce(Sounds().gear, 0.4F * level);
}

void CarSound::OnCollision(const Collision& collision) {
  // Only the speed into the surface counts, which keeps a scrape along a wall quiet. An impact of
  // 6 plays at 0.5, and 15 or more at full volume.
  const float impact = std::abs(Dot(collision.relativeVelocity, collision.normal));
  if (impact > 1) PlayOnce(knocks, Sounds().impact, InverseLerp(-3, 15, impact));
}

}  // namespace Tovra
