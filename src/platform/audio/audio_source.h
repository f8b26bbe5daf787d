// Plays a clip of its own, and any number of one-shot sounds over it.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/event.h"
#include "platform/scene/component.h"

namespace Tovra {

class AudioSource : public Component {
 public:
  AudioClip clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnEnable = false;
  bool spatial = false;       // heard from the object's place, fading with distance
  float fullVolumeRange = 7;  // metres
  // Raised when `clip` has played to its end by itself; not when it is stopped, and never while it loops.
  Event<> onFinished;

  // Plays `clip` from its start.
  void Play();
  void Stop();
  bool IsPlaying() const;
  void PlayOnce(const AudioClip& sound, float loudness = 1);

  void OnEnable() override;
  void OnDisable() override;
};

// Does nothing unless both are set.
void PlayOnce(AudioSource* source, const AudioClip& sound, float loudness = 1);

namespace Audio {
// Raised whenever a clip begins, also when there is no sound device.
inline Event<const SoundData&> OnPlayed;

float ListenerVolume();
void SetListenerVolume(float volume);
}  // namespace Audio

}  // namespace Tovra
