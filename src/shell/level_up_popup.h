// Rolls a number from the old level to the new one.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/ui/label.h"

namespace Tovra {

class LevelUpPopup : public Component {
 public:
  Ref<Object> popupRoot;
  Ref<Label> levelText;
  float rollingDuration = 1;
  float holdNewLevelTime = 1.5F;
  Ref<AudioSource> sfxSource;
  AudioClip rollingClip;

  void ShowLevelUp(int oldLevel, int newLevel);

 private:
  Routine Roll(int oldLevel, int newLevel);

  RoutineHandle currentRoutine;
};

}  // namespace Tovra
