/*
 * Runs a test drive from the request through a rewarded ad to the scene change. A request first
 * passes the daily limit, then remembers the car and shows an ad at once or waits for one to load.
 * The ad placement answers through hooks: an earned reward starts the drive, while a missed or
 * failed one drops the remembered car. The chosen car and an active flag go into the preferences
 * before the scene loads, and EndTest clears the flag on the way back to the garage.
 */
#include "missions/car_test_drive_manager.h"

#include "platform/scene/scenes.h"
#include "platform/storage/played_days.h"
#include "platform/storage/prefs.h"
#include "services/achievement_watcher.h"
#include "services/ad_zones.h"
#include "services/rewarded_ad_placement.h"
#include "shell/achievement_manager.h"

namespace Tovra {

// The reference members bind to fields inside placement, so it has to be constructed before them;
// reading adReady here reads the placement's own state.
CarTestDriveManager::CarTestDriveManager()
    : rewardedZoneId(AdZones::kSharedRewarded),
      placement(std::make_unique<RewardedAdPlacement>(*this)),
      rewardedAdId(placement->adId),
      requestingAd(placement->requesting),
      adReady(placement->ready),
      waitingForTestDriveReward(placement->waitingForReward),
      rewardEarnedThisAd(placement->earned),
      isShowingAd(placement->showing) {
  placement->refusesWhileShowing = true;
  placement->lines = {.ready = "[TestDrive] ✅ تبلیغ تپسل آماده شد",
                      .requestFailed = "[TestDrive] ⚠️ خطای درخواست تبلیغ تپسل: ",
                      .impression = "[TestDrive] Rewarded impression",
                      .clicked = "[TestDrive] Rewarded clicked",
                      .rewarded = "[TestDrive] ✅ تبلیغ کامل دیده شد و OnRewarded دریافت شد",
                      .closed = "[TestDrive] Rewarded closed: ",
                      .showFailed = "[TestDrive] Rewarded show failed: "};
  placement->hooks = {
      .prepare = [] { Log::Info("[TestDrive] 📺 تبلیغ تپسل نمایش داده شد"); },
      .earned = [this] { StartTestDrive(); },
      .notEarned =
          [this] {
            Log::Info("[TestDrive] ❌ تبلیغ کامل دیده نشد؛ تست ماشین شروع نمی\u200cشود");
            ClearPendingCar();
          },
      .failed =
          [this] {
            SetActive(adLoadingPanel, false);
            ClearPendingCar();
          },
      .requestDone = [this] { SetActive(adLoadingPanel, false); },
  };
}

// Defined here rather than in the header because unique_ptr needs the complete RewardedAdPlacement
// type to delete it.
CarTestDriveManager::~CarTestDriveManager() = default;

void CarTestDriveManager::OnCreate() {
  // A second manager removes its whole root object and keeps the first one, whose pending car and
  // ad state carry on across scenes.
  if (Instance && Instance != this) return Destroy(&object->Root());
  Instance = this;
  KeepAcrossScenes(object->Root());
  ResetDailyCountIfNeeded();
}

void CarTestDriveManager::OnStart() {
  // A duplicate on its way out must not request an ad of its own.
  if (Instance != this) return;
  SetActive(adLoadingPanel, false);
  SetupTapsell();
}

void CarTestDriveManager::OnDestroy() {
  // The waiting routine uses this object's members, so it is stopped before they go.
  waitRoutine.Stop();
  waitingForTestDriveReward = rewardEarnedThisAd = isShowingAd = false;
  // Checked so that a duplicate's destruction does not clear the pointer to the surviving manager.
  if (Instance == this) Instance = nullptr;
}

void CarTestDriveManager::SetupTapsell() {
  placement->zoneId = rewardedZoneId;
  placement->Request();
  Log::Info("[TestDrive] Tapsell راه\u200cاندازی شد، در حال درخواست تبلیغ...");
}

void CarTestDriveManager::ResetDailyCountIfNeeded() {
  if (!PlayedDays::IsBeforeToday(Prefs::GetString(PREF_DATE))) return;
  Prefs::SetString(PREF_DATE, PlayedDays::Today());
  Prefs::SetInt(PREF_COUNT, 0);
  Prefs::Save();
}

int CarTestDriveManager::GetTestsUsedToday() { return Prefs::GetCount(PREF_COUNT, 0, Prefs::kMostCount); }
// Floored at zero: with a limit of 2 and a stored count of 3 it returns 0, not -1.
int CarTestDriveManager::GetTestsRemaining() const { return std::max(0, maxTestsPerDay - GetTestsUsedToday()); }
bool CarTestDriveManager::IsTestActive() { return Prefs::GetInt(PREF_IS_ACTIVE) == 1; }

void CarTestDriveManager::RequestTestDrive(int carIndex, const std::string& carName) {
  // Runs before the limit is read, so yesterday's count cannot block today's first request.
  ResetDailyCountIfNeeded();
  if (GetTestsUsedToday() >= maxTestsPerDay) {
    Log::Info("[TestDrive] ⛔ سقف تست روزانه تمام شده است");
    return SetActive(notEnoughAdPanel, true);
  }
  if (isShowingAd || waitingForTestDriveReward)
    return Log::Info("[TestDrive] یک تبلیغ تست ماشین هم\u200cاکنون در حال نمایش است");
  // Stored before any ad is shown, because StartTestDrive takes no arguments and reads the car
  // from here when the reward arrives.
  testCarName = carName;
  testCarIndex = carIndex;
  Log::Info(Format("[TestDrive] درخواست تست: {0} (index:{1})", carName, carIndex));
  if (adReady && !rewardedAdId.empty()) return placement->Show();
  adReady = false;
  SetActive(adLoadingPanel, true);
  placement->zoneId = rewardedZoneId;
  placement->Request();
  // Stops an earlier wait, so that pressing again while an ad loads leaves one routine to show it;
  // the car chosen last is the one used.
  waitRoutine.Stop();
  waitRoutine = Start(WaitForAdAndShow());
  Log::Info("[TestDrive] ⏳ تبلیغ در حال بارگذاری است...");
}

Routine CarTestDriveManager::WaitForAdAndShow() {
  const double started = Time::RealNow();
  while (!adReady && Time::RealNow() - started < kAdWaitSeconds) co_await NextFrame();
  SetActive(adLoadingPanel, false);
  if (!adReady || rewardedAdId.empty()) {
    Log::Warning(
        "[TestDrive] ⚠️ تبلیغ بارگذاری نشد؛ مانند نسخه قبلی تست بدون "
        "تبلیغ "
        "شروع "
        "می\u200cشود");
    StartTestDrive();
    // The free drive uses no ad, so another is requested for the next attempt.
    placement->Request();
  } else {
    placement->Show();
    Log::Info("[TestDrive] 📺 تبلیغ بعد از بارگذاری نمایش داده شد");
  }
}

void CarTestDriveManager::StartTestDrive() {
  // An index of -1 means no car is pending, as after ClearPendingCar; nothing is counted or loaded
  // then.
  if (testCarIndex < 0) return Log::Warning("[TestDrive] ماشین معتبر برای شروع تست انتخاب نشده است");
  Prefs::SetInt(PREF_COUNT, GetTestsUsedToday() + 1);
  Prefs::SetInt(PREF_ACTIVE_INDEX, testCarIndex);
  Prefs::SetString(PREF_ACTIVE_NAME, testCarName);
  Prefs::SetInt(PREF_IS_ACTIVE, 1);
  // Saved before the scene change, since the next scene takes the car from the preferences. The
  // count goes up at the start of a drive, so one abandoned midway is still used up.
  Prefs::Save();
  if (AchievementManager::Instance) AchievementManager::Instance->UnlockAchievement("test_drive");
  if (AchievementWatcher::Instance) AchievementWatcher::Instance->OnTestDriveStarted();
  Log::Info(Format("[TestDrive] ✅ رفتن به صحنه testcar | ماشین: {0} (index:{1})", testCarName, testCarIndex));
  Scenes::Load("testcar");
}

void CarTestDriveManager::EndTest() {
  Prefs::SetInt(PREF_IS_ACTIVE, 0);
  Prefs::Save();
  ClearPendingCar();
  Log::Info("[TestDrive] 🏁 تست تمام شد؛ برگشت به گاراژ");
  Scenes::Load("Garage");
}

void CarTestDriveManager::ClearPendingCar() {
  testCarIndex = -1;
  testCarName.clear();
}

}  // namespace Tovra
