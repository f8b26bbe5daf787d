/*
 * Connects the panel's controls to the settings manager and draws the pending record back onto
 * them. A control's change goes to a manager setter, which may correct it or alter other settings
 * through a preset, and the redraw then shows the result on every control. Listeners are attached
 * once, while the manager is looked up again whenever it is missing, so the panel can be created
 * before it. The `refreshing` flag and the silent setters keep a redraw from being taken for
 * player input.
 */
#include "shell/tovra_settings_ui_binder.h"

namespace Tovra {
namespace {

using M = TovraSettingsManager;

// Rounds rather than truncates, so a fraction whose product falls just under a whole percent still
// shows correctly: 0.75 gives "75%".
std::string Percent(float fraction) { return std::to_string(RoundToInt(double(fraction * 100.F))) + "%"; }

}  // namespace

void TovraSettingsUIBinder::OnCreate() {
  if (!manager) manager = TovraSettingsManager::Instance;
  RegisterListenersOnce();
}

// Repeats the lookup and wiring of OnCreate in case the manager appeared later; the wiring itself
// returns at once if already done. The redraw picks up changes made while the panel was hidden.
void TovraSettingsUIBinder::OnEnable() {
  if (!manager) manager = TovraSettingsManager::Instance;
  RegisterListenersOnce();
  if (refreshOnEnable) RefreshUIFromPendingSettings();
}

// The handler reads `manager` when a button is pressed, not when it is wired, so a manager found
// later is used. The redraw is needed because one choice can change several groups: a quality
// level also sets the frame rate and shadows.
void TovraSettingsUIBinder::WireGroup(TovraButtonGroup& group, void (M::*setter)(int)) {
  group.Register(this, [this, setter](int value) {
    if (!manager) return;
    (manager.Get()->*setter)(value);
    RefreshUIFromPendingSettings();
  });
}

// Binds a button to a manager method without arguments. `redraw` applies only when a manager is
// present; `redrawWithoutManager` redraws in either case, and that redraw looks for the manager
// again, so the next press can work.
void TovraSettingsUIBinder::Wire(Button* button, void (M::*operation)(), bool redraw, bool redrawWithoutManager) {
  Rewire(button, this, [this, operation, redraw, redrawWithoutManager] {
    if (manager) (manager.Get()->*operation)();
    if ((manager && redraw) || redrawWithoutManager) RefreshUIFromPendingSettings();
  });
}

// Wires each control once; `registered` is set at the very end and makes later calls return.
void TovraSettingsUIBinder::RegisterListenersOnce() {
  if (registered) return;
  if (!manager) manager = TovraSettingsManager::Instance;
  WireGroup(graphicsQualityButtons, &M::SetGraphicsQuality);
  WireGroup(frameRateButtons, &M::SetFrameRate);
  WireGroup(shadowButtons, &M::SetShadowLevel);
  WireGroup(effectQualityButtons, &M::SetEffectsQuality);
  WireGroup(antiAliasingButtons, &M::SetAntiAliasing);
  WireGroup(performanceModeButtons, &M::SetPerformanceMode);

  if (Slider* slider = internalResolutionSlider) {
    // The slider works in percent, well above the 1.01 limit under which
    // SetInternalResolutionPercent would read a fraction.
    slider->Range(60, 100, true);
    // Existing listeners are cleared first, so a change is handled by this handler alone.
    slider->onValueChanged.RemoveListeners();
    slider->onValueChanged.Add(this, [this](float value) {
      // Ignores changes caused by a redraw; otherwise setting the slider from the record would
      // call the setter and redraw again.
      if (refreshing || !manager) return;
      manager->SetInternalResolutionPercent(value);
      RefreshUIFromPendingSettings();
    });
  }
  if (Slider* slider = volumeSlider) {
    slider->Range(0, 1);
    slider->onValueChanged.RemoveListeners();
    slider->onValueChanged.Add(this, [this](float value) {
      if (refreshing || !manager) return;
      manager->SetMasterVolume(value);
      RefreshUIFromPendingSettings();
    });
  }
  // Does the same for toggles, with the same check against redraws; a missing toggle is skipped.
  const auto wireToggle = [this](Toggle* toggle, void (M::*setter)(bool)) {
    if (!toggle) return;
    toggle->onValueChanged.RemoveListeners();
    toggle->onValueChanged.Add(this, [this, setter](bool on) {
      if (refreshing || !manager) return;
      (manager.Get()->*setter)(on);
      RefreshUIFromPendingSettings();
    });
  };
  wireToggle(muteToggle, &M::SetMute);
  wireToggle(optimizedModeToggle, &M::SetOptimizedMode);

  Wire(autoTuneButton, &M::AutoTuneForThisDevice, true);
  Wire(saveButton, &M::SaveAndApply, true);
  Wire(saveAndCloseButton, &M::SaveAndClose, true);
  Wire(backWithoutSaveButton, &M::ClosePanelWithoutSaving, true);
  Wire(resetButton, &M::ResetToDefaults, true);
  // These run without a redraw because they change nothing the panel shows.
  Wire(optimizeNowButton, &M::OptimizeNow, false);
  Wire(clearCacheButton, &M::ClearCacheAndMemory, false);
  // These redraw even without a manager. Sync needs the redraw to show its new stamp.
  Wire(copyUserIdButton, &M::CopyUserIdToClipboard, true, true);
  Wire(syncButton, &M::SyncAccount, true, true);
  Wire(restoreButton, &M::RestoreAccount, true, true);
  Wire(loginLogoutButton, &M::LoginOrLogout, true, true);
  Wire(telegramButton, &M::OpenTelegram, false);
  Wire(whatsappButton, &M::OpenWhatsApp, false);
  Wire(instagramButton, &M::OpenInstagram, false);
  Wire(emailButton, &M::OpenEmail, false);
  Wire(cafeBazaarButton, &M::OpenCafeBazaar, false);
  Wire(myketButton, &M::OpenMyket, false);
  Wire(rateGameButton, &M::RateGame, false);
  registered = true;
}

// Draws the pending record, not the stored one, so unsaved edits stay visible. Without a manager
// the controls keep what they show.
void TovraSettingsUIBinder::RefreshUIFromPendingSettings() {
  if (!manager) manager = TovraSettingsManager::Instance;
  if (!manager) return;
  // Stays true until the last line; a return added in between would leave the sliders and toggles
  // ignoring the player.
  refreshing = true;
  const TovraSettingsData s = manager->PendingSettings();
  graphicsQualityButtons.SetSelected(int(s.graphicsQuality));
  frameRateButtons.SetSelected(s.frameRate);
  shadowButtons.SetSelected(int(s.shadowLevel));
  effectQualityButtons.SetSelected(int(s.effectQuality));
  antiAliasingButtons.SetSelected(s.antiAliasing);
  performanceModeButtons.SetSelected(int(s.performanceMode));
  // The slider and its label share this rounded number, so they cannot disagree.
  const int resolution = RoundToInt(double(s.internalResolution * 100.F));
  if (internalResolutionSlider) internalResolutionSlider->SetValueSilently(float(resolution));
  internalResolutionText.SetText(std::to_string(resolution) + "%");
  if (volumeSlider) volumeSlider->SetValueSilently(s.masterVolume);
  volumeText.SetText(Percent(s.masterVolume));
  if (muteToggle) muteToggle->SetOnSilently(s.mute);
  if (optimizedModeToggle) optimizedModeToggle->SetOnSilently(s.optimizedMode);
  userIdText.SetText(s.userId);
  // An empty stamp means no sync has been recorded, so a fixed message is shown instead of a
  // blank.
  lastSyncText.SetText(s.lastSync.empty() ? "هنوز همگام\u200cسازی نشده" : s.lastSync);
  refreshing = false;
}

}  // namespace Tovra
