// A sound in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tovra {

struct SoundData {
  std::string name;
  int sampleRate = 22050;
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved

  float Duration() const { return float(samples.size()) / float(channels * sampleRate); }
};

using AudioClip = std::shared_ptr<const SoundData>;

// A mono clip from `wave`, which is asked in order for the level (-1..1) at each moment in seconds.
AudioClip Synthesize(std::string name, float seconds, const std::function<float(float)>& wave);

}  // namespace Tovra
