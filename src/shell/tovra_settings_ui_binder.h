// The settings panel's controls: it forwards each change to the settings manager and redraws every control from
// the record being edited, without the redraw raising changes of its own.
#pragma once

#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "shell/tovra_button_group.h"
#include "shell/tovra_settings_manager.h"

namespace Tovra {

class TovraSettingsUIBinder : public Component {
 public:
  Ref<TovraSettingsManager> manager;  // the registered one unless set
  bool refreshOnEnable = true;

  TovraButtonGroup graphicsQualityButtons, frameRateButtons, shadowButtons, effectQualityButtons, antiAliasingButtons,
      performanceModeButtons;
  Ref<Slider> internalResolutionSlider, volumeSlider;
  Ref<Toggle> muteToggle, optimizedModeToggle;
  Ref<Button> autoTuneButton, saveButton, saveAndCloseButton, backWithoutSaveButton, resetButton;
  Ref<Button> optimizeNowButton, clearCacheButton;
  Ref<Button> copyUserIdButton, syncButton, restoreButton, loginLogoutButton;
  Ref<Button> telegramButton, whatsappButton, instagramButton, emailButton, cafeBazaarButton, myketButton,
      rateGameButton;
  TovraTextTarget internalResolutionText, volumeText, userIdText, lastSyncText;

  bool registered = false;
  bool refreshing = false;

  void RefreshUIFromPendingSettings();

  void OnCreate() override;
  void OnEnable() override;

 private:
  void RegisterListenersOnce();
  // Wires a button to a manager operation; `redraw` says whether the controls are drawn again after it.
  void Wire(Button* button, void (TovraSettingsManager::*operation)(), bool redraw, bool redrawWithoutManager = false);
  void WireGroup(TovraButtonGroup& group, void (TovraSettingsManager::*setter)(int));
};

}  // namespace Tovra
