// Keeps the sounds that are playing and hands them to the sound device. Without a device they run their course
// in silence, so the game behaves the same.
#pragma once

#include <optional>
#include <unordered_map>

#include "platform/audio/audio_source.h"
#include "platform/core/per_game.h"

namespace Tovra {

enum class SoundOutput { None, Device, Loopback };

class Mixer {
 public:
  enum class Role { Main, OneShot };

  static Mixer& Get() { return PerGame<Mixer>(); }
  ~Mixer();

  void Open(SoundOutput output);
  void Play(AudioSource& source, const AudioClip& clip, float loudness, Role role);
  void Stop(const AudioSource& source, Role role);
  bool IsPlaying(const AudioSource& source) const;
  // Once a frame; `listener` may be null.
  void Update(const Object* listener);
  // With the loopback output: the next stretch of the mix, mono.
  std::vector<int16_t> Record(float seconds);

  // Frees the device's copies of sounds that nothing plays or holds any more.
  void ReleaseUnusedSounds() { ReleaseUnusedBuffers(); }
  // The mixer's exposed parameters, in decibels; "MasterVolume" scales everything that is heard.
  bool SetFloat(const std::string& name, float decibels);
  std::optional<float> GetFloat(const std::string& name) const;

  float listenerVolume = 1;

 private:
  struct Voice {
    Ref<AudioSource> source;
    AudioClip clip;
    float loudness;
    Role role;
    float played = 0;     // seconds of the clip
    unsigned handle = 0;  // the device's voice, if any

    bool Loops() const { return role == Role::Main && source->loop; }
  };
  struct Buffer {
    std::weak_ptr<const SoundData> clip;
    unsigned handle;
  };

  unsigned BufferOf(const AudioClip& clip);
  void ReleaseUnusedBuffers();
  void EndVoices(const std::function<bool(const Voice&)>& shouldEnd);
  static void Sync(const Voice& voice);

  void* device = nullptr;
  void* context = nullptr;
  std::vector<Voice> voices;
  std::unordered_map<const SoundData*, Buffer> buffers;
  float masterDecibels = 0;
};

}  // namespace Tovra
