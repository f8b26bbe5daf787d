/*
 * Looks for buttons when enabled and again every scanInterval real seconds, and binds PlayClick to
 * those it has not met before.
 */
#include "shell/global_button_click_sfx.h"

namespace Tovra {

void GlobalButtonClickSFX::OnCreate() {
  if (!ClaimInstance()) return;
  if (!sfxSource) sfxSource = object->Get<AudioSource>();
}

void GlobalButtonClickSFX::OnEnable() {
  RegisterAllButtons();
  nextScanTime = Time::RealNow() + scanInterval;
}

void GlobalButtonClickSFX::OnFrame() {
  if (Time::RealNow() < nextScanTime) return;
  RegisterAllButtons();
  nextScanTime = Time::RealNow() + scanInterval;
}

void GlobalButtonClickSFX::RegisterAllButtons() {
  for (Button* button : FindAll<Button>(Search::All)) {
    const Lifetime life = button->Life();
    // The generation is part of the key, so that a new button in a reused slot still gets its
    // click. An insert that adds nothing means the button is already bound.
    if (registeredButtons.insert({life.slot, life.generation}).second) {
      // Bound, so that a screen that wires its buttons afresh later does not silence them.
      button->onClick.Bind(this, &GlobalButtonClickSFX::PlayClick);
    }
  }
}

void GlobalButtonClickSFX::PlayClick() {
  if (sfxSource && clickClip) sfxSource->PlayOnce(clickClip);
}

}  // namespace Tovra
