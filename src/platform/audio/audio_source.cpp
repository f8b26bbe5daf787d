/*
 * Passes playback on to the mixer, which keeps the voices and reads this component's settings. The
 * two roles keep the main clip apart from one-shots: Play and Stop end only the main voice, while
 * disabling ends both kinds.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/mixer.h"

namespace Tovra {

void AudioSource::Play() {
  // Ends the earlier main voice first, so a source has at most one.
  Stop();
  if (clip && IsActive()) Mixer::Get().Play(*this, clip, 1, Mixer::Role::Main);
}

void AudioSource::Stop() { Mixer::Get().Stop(*this, Mixer::Role::Main); }

bool AudioSource::IsPlaying() const { return Mixer::Get().IsPlaying(*this); }

void AudioSource::PlayOnce(const AudioClip& sound, float loudness) {
  if (sound && IsActive()) Mixer::Get().Play(*this, sound, loudness, Mixer::Role::OneShot);
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
  Stop();
  Mixer::Get().Stop(*this, Mixer::Role::OneShot);
}

void PlayOnce(AudioSource* source, const AudioClip& sound, float loudness) {
  if (source) source->PlayOnce(sound, loudness);
}

float Audio::ListenerVolume() { return Mixer::Get().listenerVolume; }
void Audio::SetListenerVolume(float volume) { Mixer::Get().listenerVolume = volume; }

}  // namespace Tovra
