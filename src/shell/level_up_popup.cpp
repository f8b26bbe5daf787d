#include "shell/level_up_popup.h"

#include "platform/ui/modal.h"

namespace Tovra {
namespace {

constexpr float kPauseBeforeRoll = 0.3F;
constexpr int kRollSteps = 99;

}  // namespace

void LevelUpPopup::ShowLevelUp(int oldLevel, int newLevel) {
  if (!popupRoot || !levelText) return Log::Warning("LevelUpPopup: popupRoot یا levelText ست نشده!");
  currentRoutine.Stop();
  currentRoutine = Start(Roll(oldLevel, newLevel));
}

// Like the achievements' notices, the card waits behind an open dialog, and its roll only runs while it is seen.
Routine LevelUpPopup::Roll(int oldLevel, int newLevel) {
  SetText(levelText, Format("{0}", oldLevel));
  co_await ShowWhileNoModal(popupRoot, kPauseBeforeRoll);
  PlayOnce(sfxSource, rollingClip);
  for (int i = 1; i <= kRollSteps; ++i) {
    SetText(levelText, Format("{0}", i));
    co_await ShowWhileNoModal(popupRoot, rollingDuration / kRollSteps);
  }
  SetText(levelText, Format("{0}", newLevel));
  co_await ShowWhileNoModal(popupRoot, holdNewLevelTime);
  SetActive(popupRoot, false);
}

}  // namespace Tovra
