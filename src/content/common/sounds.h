// The interface's sounds.
#pragma once

#include "platform/audio/audio_clip.h"

namespace Tovra::Sounds {

// Bell-like notes, in semitones above the A of 440 Hz, `pace` seconds apart.
AudioClip Chime(std::string name, const std::vector<int>& notes, float pace, float loudness = 0.3F);

AudioClip Experience();
AudioClip LevelUp();
AudioClip Rolling();

}  // namespace Tovra::Sounds
