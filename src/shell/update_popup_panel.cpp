/*
 * Shows a panel at start until the preferences hold 1 under its key; closing it by either button
 * writes that 1.
 */
#include "shell/update_popup_panel.h"

#include "platform/storage/prefs.h"

namespace Tovra {

void UpdatePopupPanel::OnStart() {
  if (!updatePanel) return Log::Warning("FirstLoginUpdatePanel: updatePanel وصل نشده است.");
  if (Prefs::GetInt(updateVersionKey) == 1) return SetActive(updatePanel, false);
  SetActive(updatePanel, true);
  // The buttons are wired only when the panel is shown, and either one may be unset.
  for (Button* button : {closeButton.Get(), confirmButton.Get()}) {
    if (button) button->onClick.Add(this, &UpdatePopupPanel::CloseAndSave);
  }
}

void UpdatePopupPanel::CloseAndSave() {
  SetActive(updatePanel, false);
  Prefs::SetInt(updateVersionKey, 1);
  Prefs::Save();
}

void UpdatePopupPanel::ResetUpdatePopupForTest() {
  Prefs::Delete(updateVersionKey);
  Prefs::Save();
  Log::Info("Update popup reset شد. برای تست دوباره نمایش داده می\u200cشود.");
}

}  // namespace Tovra
