#include "shell/first_time_checker.h"

#include "platform/storage/prefs.h"

namespace Tovra {

void FirstTimeChecker::OnStart() {
  if (Prefs::Has(kKey)) return SetActive(firstTimePanel, false);
  // Marked as the panel opens, so that it is shown on one start only.
  SetActive(firstTimePanel, true);
  Prefs::SetInt(kKey, 1);
  Prefs::Save();
}

}  // namespace Tovra
