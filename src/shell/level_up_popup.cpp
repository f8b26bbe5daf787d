#include "shell/level_up_popup.h"

namespace Tovra {
namespace {

constexpr float kPauseBeforeRoll = 0.3F;
constexpr int kRollSteps = 99;

}  // namespace

void LevelUpPopup::ShowLevelUp(int oldLevel, int newLevel) {
  if (!popupRoot || !levelText) return Log::Warning("LevelUpPopup: popupRoot یا levelText ست نشده!");
  currentRoutine.Stop();
  SetActive(popupRoot, true);
  currentRoutine = Start(Roll(oldLevel, newLevel));
}

Routine LevelUpPopup::Roll(int oldLevel, int newLevel) {
  SetText(levelText, Format("{0}", oldLevel));
  co_await Seconds(kPauseBeforeRoll);
  PlayOnce(sfxSource, rollingClip);
  for (int i = 1; i <= kRollSteps; ++i) {
    SetText(levelText, Format("{0}", i));
    co_await Seconds(rollingDuration / kRollSteps);
  }
  SetText(levelText, Format("{0}", newLevel));
  co_await Seconds(holdNewLevelTime);
  SetActive(popupRoot, false);
}

}  // namespace Tovra
