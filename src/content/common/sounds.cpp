/*
 * Computes the interface's sounds from sine waves instead of loading them. Each named sound is
 * synthesized on its first call and kept in a static.
 */
#include "content/common/sounds.h"

#include "platform/audio/waves.h"

namespace Tovra::Sounds {

AudioClip Chime(std::string name, const std::vector<int>& notes, float pace, float loudness) {
  // The 0.6 s lets the last note ring out: five notes at 0.09 s make 1.05 s.
  return Synthesize(std::move(name), pace * float(notes.size()) + 0.6F, [&](float t) {
    float level = 0;
    for (size_t i = 0; i < notes.size(); ++i) {
      // Twelve semitones double the pitch: 3 gives about 523 Hz, 12 gives 880.
      const float hertz = 440 * std::exp2(float(notes[i]) / 12), since = t - pace * float(i);
      level += Sine(hertz, t) * Pluck(since, 8) + 0.3F * Sine(2 * hertz, t) * Pluck(since, 14);
    }
    return level * loudness;
  });
}

AudioClip Experience() {
  static const AudioClip clip = Chime("experience", {10, 15}, 0.06F, 0.14F);
  return clip;
}

AudioClip LevelUp() {
  static const AudioClip clip = Chime("level up", {3, 7, 10, 15, 19}, 0.09F);
  return clip;
}

AudioClip Rolling() {
  // A tick every 0.06 s, 25 in all.
  static const AudioClip clip = Synthesize(
      "rolling", 1.5F, [](float t) { return 0.2F * Sine(900 + 200 * t, t) * Pluck(std::fmod(t, 0.06F), 120); });
  return clip;
}

}  // namespace Tovra::Sounds
