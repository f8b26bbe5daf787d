/*
 * Turns a function of time into 16-bit samples at the default rate of SoundData, so half a second
 * becomes 11025 samples.
 */
#include "platform/audio/audio_clip.h"

#include "platform/core/math.h"

namespace Tovra {

AudioClip Synthesize(std::string name, float seconds, const std::function<float(float)>& wave) {
  auto sound = std::make_shared<SoundData>();
  sound->name = std::move(name);
  sound->samples.resize(RoundToInt(seconds * float(sound->sampleRate)));
  for (size_t i = 0; i < sound->samples.size(); ++i) {
    // Clamping first keeps louder levels within 16 bits: 1.5 is stored as 32767, the same as 1.
    sound->samples[i] = int16_t(Clamp(wave(float(i) / float(sound->sampleRate)), -1, 1) * 32767);
  }
  return sound;
}

}  // namespace Tovra
