// Sounds read from and written to files such as MP3, and a read that runs beside the frames.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"

namespace Tovra {

// Null, with the reason in `error`, when the bytes are no sound that the decoder knows.
AudioClip DecodeSound(std::string name, const std::string& bytes, std::string* error = nullptr);
// MPEG layer III at the sound's own rate. False when it cannot be written.
bool WriteMp3(const std::string& path, const SoundData& sound);

// Decodes on a thread of its own, so that a long track does not hold up a frame. Poll IsDone once a frame.
class SoundLoad {
 public:
  static SoundLoad FromFile(const std::string& path);
  static SoundLoad FromBytes(std::string name, std::string bytes);

  bool IsDone() const { return state->done.load(std::memory_order_acquire); }
  // Once done: the clip, or null and the reason.
  AudioClip Clip() const { return IsDone() ? state->clip : nullptr; }
  const std::string& Error() const;

 private:
  struct State {
    std::atomic<bool> done = false;
    AudioClip clip;
    std::string error;
  };
  SoundLoad() = default;

  std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace Tovra
