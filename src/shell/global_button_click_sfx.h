// Gives every button of the loaded scenes a click, also those that appear later, by looking again once a second.
#pragma once

#include <set>

#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"

namespace Tovra {

class GlobalButtonClickSFX : public Singleton<GlobalButtonClickSFX> {
 public:
  Ref<AudioSource> sfxSource;
  AudioClip clickClip;
  std::set<std::pair<uint32_t, uint32_t>> registeredButtons;  // their lifetimes
  float scanInterval = 1;                                     // real seconds
  double nextScanTime = 0;

  void PlayClick();

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  void RegisterAllButtons();
};

}  // namespace Tovra
