/*
 * Decides at scene start whether a stored drive result is shown, and fills the panel from the
 * store if so.
 */
#include "driving/garage_result_display.h"

#include "platform/scene/scenes.h"
#include "platform/storage/prefs.h"

namespace Tovra {

void GarageResultDisplay::OnStart() {
  using namespace DriveRecord;
  // In another scene the waiting result is left in the store, so the garage can still show it.
  if (Scenes::ActiveName() != garageSceneName || Prefs::GetInt(PendingKey) != 1) return HidePanel();
  const int drift = Prefs::GetInt(TotalDriftKey), best = Prefs::GetInt(BestDriftTimeKey);
  const int crashes = Prefs::GetInt(CrashCountKey), xp = Prefs::GetInt(XPKey);
  const int coins = Prefs::GetInt(CoinsKey), bonus = Prefs::GetInt(BonusXPKey);
  // A result with nothing above zero is dropped unseen, even when clearResultAfterShowing is off.
  if (std::max({drift, best, crashes, xp, coins, bonus}) <= 0) {
    HidePanel();
    return ClearResultData();
  }
  SetText(totalDriftText, Format("دریفت کل: {0} متر", drift));
  SetText(bestDriftText, Format("بهترین دریفت: {0} ثانیه", best));
  SetText(crashText, Format("برخورد: {0} بار", crashes));
  SetText(xpText, Format("XP دریافتی: +{0}", xp));
  SetText(coinsText, Format("سکه دریافتی: +{0}", coins));
  SetText(bonusText, Format("بونوس رانندگی تمیز: +{0} XP", bonus));
  SetActive(resultPanel, true);
  // The values were copied into the labels above, so clearing the store leaves the open panel as
  // it is.
  if (clearResultAfterShowing) ClearResultData();
}

}  // namespace Tovra
