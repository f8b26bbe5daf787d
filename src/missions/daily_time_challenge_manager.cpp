/*
 * Carries a timed run from the start trigger to its result. TimeChallengeZone passes the player's
 * car to the manager, which opens the confirm panel; confirming sets challengeRunning, and OnFrame
 * then counts timer up until either the limit or the finish zone leads to StopChallenge. The
 * mission record belongs to MissionManager, so the handlers look it up again through
 * CurrentMission, and a success is reported through EventManager instead of being written here.
 * Starting a run switches the delivery zones off, and StopChallenge asks DailyDeliverManager to
 * enable them again.
 */
#include "missions/daily_time_challenge_manager.h"

#include <cmath>

#include "missions/daily_deliver_manager.h"
#include "missions/mission_manager.h"

namespace Tovra {

void DailyTimeChallengeManager::OnCreate() { ClaimInstance(); }

void DailyTimeChallengeManager::OnStart() {
  // A second copy stops here, so it neither hides the panel nor takes the buttons from the
  // registered manager.
  if (Instance != this) return;
  SetActive(challengePanel, false);
  SetActive(timerText, false);
  SetActive(resultText, false);
  Start(DelayedInit());
  SetupButtons();
}

// MissionManager fills activeMissions in its own OnStart, which may run after this one. Waiting
// out a frame lets the list load first; an early look would find no mission and leave both zones
// off.
Routine DailyTimeChallengeManager::DelayedInit() {
  co_await NextFrame();
  co_await EndOfFrame();
  InitMissionFromDailyData();
}

void DailyTimeChallengeManager::SetupButtons() {
  Rewire(confirmButton, this, &DailyTimeChallengeManager::StartChallenge);
  Rewire(cancelButton, this, &DailyTimeChallengeManager::CancelChallenge);
}

// Compares addresses without dereferencing currentMission itself, so a pointer left from a list
// that has since been cleared is not read. Callers must expect null, and a mission returned here
// may already be completed.
Mission* DailyTimeChallengeManager::CurrentMission() const {
  if (!currentMission || !MissionManager::Instance) return nullptr;
  for (Mission& mission : MissionManager::Instance->activeMissions) {
    if (&mission == currentMission) return &mission;
  }
  return nullptr;
}

void DailyTimeChallengeManager::InitMissionFromDailyData() {
  timeLimit = defaultTimeLimit;
  currentMission = nullptr;
  MissionManager* missions = MissionManager::Instance;
  if (!missions) {
    Log::Warning(
        "⚠️ DailyTimeChallengeManager: MissionManager پیدا نشد. نقطه\u200cها خاموش "
        "می\u200cمانند.");
    SetZonesActive(false, false);
    return UpdateDescriptionText();
  }
  Log::Info(Format("🧩 DailyTimeChallengeManager: تعداد مأموریت\u200cهای فعال = {0}",
                   missions->activeMissions.size()));
  for (Mission& mission : missions->activeMissions) {
    Log::Info(Format("   - {0} | Type = {1} | target = {2} | completed = {3}", mission.description,
                     MissionTypeName(mission.type), mission.target, mission.isCompleted));
    // The first open timed mission in list order wins, while the loop runs on to log the rest.
    // With open targets of 45 and 90 the run gets 45 s, since target is the limit in seconds.
    if (!currentMission && mission.type == MissionType::TimeChallenge && !mission.isCompleted)
      currentMission = &mission;
  }
  if (currentMission) {
    timeLimit = float(currentMission->target);
    Log::Info(
        Format("✅ مأموریت TimeChallenge انتخاب شد: '{0}' | زمان = {1} ثانیه", currentMission->description, timeLimit));
    SetZonesActive(true, false);
  } else {
    Log::Info(
        "ℹ️ هیچ مأموریت TimeChallenge فعالی پیدا نشد. Start/Finish خاموش "
        "می\u200cشوند.");
    SetZonesActive(false, false);
  }
  UpdateDescriptionText();
  ClearArrow();
}

void DailyTimeChallengeManager::UpdateDescriptionText() {
  if (const Mission* mission = CurrentMission()) {
    SetText(descriptionText,
            Format("{0}\n\nدر {1} ثانیه خودت رو به نقطه پایان برسون.", mission->description, timeLimit));
  } else {
    SetText(descriptionText, Format("چالش زمانی روزانه\n\nدر {0} ثانیه خودت رو به نقطه پایان برسون.", timeLimit));
  }
}

// The pair mirrors the state: start alone while a run can be taken, finish alone during a run,
// neither when no mission is open or the timed run is switched off.
void DailyTimeChallengeManager::SetZonesActive(bool startActive, bool finishActive) {
  if (!startZone) Log::Error("❌ TimeChallenge: startZone ست نشده!");
  if (!finishZone) Log::Error("❌ TimeChallenge: finishZone ست نشده!");
  SetActive(startZone, startActive);
  SetActive(finishZone, finishActive);
  Log::Info(Format("🔁 Time SetZonesActive → Start = {0}, Finish = {1}", startActive, finishActive));
}

void DailyTimeChallengeManager::ClearArrow() {
  if (activeArrow) Destroy(activeArrow->object);
  activeArrow = nullptr;
}

void DailyTimeChallengeManager::OnEnterStartZone(Object* /*car*/) {
  // The list may have been missing or may have changed since the first look, so a mission is
  // chosen anew before the car is turned away.
  if (!CurrentMission()) {
    Log::Info(
        "ℹ️ OnEnterStartZone: currentMission خالی است، دوباره InitMissionFromDailyData صدا زده "
        "می\u200cشود.");
    InitMissionFromDailyData();
  }
  const Mission* mission = CurrentMission();
  if (!mission || mission->isCompleted)
    return Log::Info(
        "ℹ️ TimeChallenge: مأموریت فعال وجود ندارد یا کامل شده، پنل نشان "
        "داده "
        "نمی\u200cشود.");
  if (challengeRunning)
    return Log::Info("ℹ️ ماشین وارد StartZone شد، اما چلنج در حال اجراست.");
  if (!challengePanel) return Log::Error("❌ OnEnterStartZone: challengePanel ست نشده!");
  Log::Info("✅ ماشین وارد StartZone شد، پنل تایید نمایش داده می\u200cشود.");
  SetActive(challengePanel, true);
}

void DailyTimeChallengeManager::OnExitStartZone(Object* /*car*/) {
  if (challengeRunning || !challengePanel) return;
  Log::Info("ℹ️ ماشین از StartZone خارج شد، پنل بسته می\u200cشود.");
  SetActive(challengePanel, false);
}

void DailyTimeChallengeManager::CancelChallenge() {
  SetActive(challengePanel, false);
  Log::Info("❌ کاربر چلنج زمانی را لغو کرد، پنل بسته شد.");
}

void DailyTimeChallengeManager::StartChallenge() {
  if (challengeRunning)
    return Log::Warning(
        "⚠️ StartChallenge در حالی صدا زده شد که چلنج در حال اجراست!");
  // Tested again because the mission can be completed or dropped between the opening of the panel
  // and the press.
  const Mission* mission = CurrentMission();
  if (!mission || mission->isCompleted) {
    Log::Warning("⚠️ StartChallenge: مأموریت TimeChallenge فعال وجود ندارد.");
    return SetActive(challengePanel, false);
  }
  timer = 0;
  challengeRunning = true;
  SetText(timerText, "");
  SetActive(timerText, true);
  SetActive(challengePanel, false);
  SetZonesActive(false, true);
  SpawnArrowToTimeEnd();
  if (DailyDeliverManager* deliver = DailyDeliverManager::Instance) {
    deliver->SetZonesActive(false, false);
    deliver->ClearArrow();
  }
  Log::Info(Format("⏱️ TimeChallenge شروع شد. محدودیت زمان: {0} ثانیه", timeLimit));
}

void DailyTimeChallengeManager::SpawnArrowToTimeEnd() {
  // Without a template or a finish zone PlaceArrow is called only for its warning and places
  // nothing. Past this block the car is the one thing that can still be missing.
  if (!arrowTemplate || !finishZone) {
    ZoneMissions::PlaceArrow(
        arrowTemplate, finishZone, "DailyTimeChallengeManager",
        "⚠️ DailyTimeChallengeManager: finishZone تنظیم نشده، فلش هدفی ندارد!", "");
    return;
  }
  ClearArrow();
  activeArrow = ZoneMissions::PlaceArrow(
      arrowTemplate, finishZone, "DailyTimeChallengeManager", "",
      "⚠️ DailyTimeChallengeManager: ماشین بازیکن پیدا نشد، فلش ساخته "
      "نمی\u200cشود.");
}

void DailyTimeChallengeManager::OnFrame() {
  if (!challengeRunning) {
    if (activeArrow) ClearArrow();
    return;
  }
  timer += Time::Delta();
  const float remaining = std::max(0.F, timeLimit - timer);
  if (timerText) {
    // Rounded up, so 74.2 s left reads 01:15, and 00:00 is not reached before the time is really
    // over.
    const int seconds = int(std::ceil(remaining));
    SetText(timerText, Format("{0:00}:{1:00} وقت داری", seconds / 60, seconds % 60));
  }
  if (remaining <= 0) {
    Log::Info(Format("❌ TimeChallenge: زمان تمام شد! ({0:F2} ثانیه)", timer));
    StopChallenge(false);
  }
}

void DailyTimeChallengeManager::OnEnterFinishZone(Object* /*car*/) {
  if (!challengeRunning)
    return Log::Info("ℹ️ ماشین وارد FinishZone شد، ولی چلنج در حال اجرا نبود.");
  // OnFrame stops a run as soon as timer reaches timeLimit, so with an unchanged limit a run that
  // is still going here is in time.
  const bool success = timer <= timeLimit;
  Log::Info(Format("🏁 ماشین به FinishZone رسید. success = {0}, time = {1:F2}", success, timer));
  StopChallenge(success);
}

void DailyTimeChallengeManager::StopChallenge(bool success) {
  challengeRunning = false;
  ClearArrow();
  SetActive(timerText, false);
  // A hide still pending from the last result would cut this one short: a failure 4 s after the
  // previous one would vanish after 1 s instead of 5.
  hideRoutine.Stop();
  const Mission* mission = CurrentMission();
  if (success) {
    // Reporting the whole target at once completes the mission in one step: progress 0 + 45 meets
    // a target of 45.
    if (mission) EventManager::ReportProgress(MissionType::TimeChallenge, mission->target);
    SetZonesActive(false, false);
  } else {
    SetZonesActive(mission && !mission->isCompleted, false);
  }
  if (resultText) {
    SetText(resultText, success ? "ماموریت تکمیل شد!" : "ماموریت انجام نشد!", success ? kYellow : kRed);
    SetActive(resultText, true);
    hideRoutine = Start(ZoneMissions::HideResultAfterDelay(resultText, 5));
  }
  if (DailyDeliverManager::Instance) DailyDeliverManager::Instance->SetDeliverZonesEnabled(true);
}

void DailyTimeChallengeManager::SetTimeZonesEnabled(bool enabled) {
  const Mission* mission = CurrentMission();
  // Enabling brings back the start zone alone, and only for an open mission; otherwise both zones
  // go off and the arrow is removed.
  if (enabled && mission && !mission->isCompleted) return SetZonesActive(true, false);
  SetZonesActive(false, false);
  ClearArrow();
}

void TimeChallengeZone::OnTriggerEnter(Collider& other) {
  CarController* car = ZoneMissions::PlayerCarOf(other);
  if (!car) return;
  DailyTimeChallengeManager* manager = DailyTimeChallengeManager::Instance;
  if (!manager)
    return Log::Warning("⚠️ TimeChallengeZone: DailyTimeChallengeManager در صحنه پیدا نشد!");
  const bool finish = zoneType == ZoneType::Finish;
  Log::Info(Format("🚗 ماشین وارد تریگر {0} شد: {1}", finish ? "Finish" : "Start", car->object->name));
  if (finish) {
    manager->OnEnterFinishZone(car->object);
  } else {
    manager->OnEnterStartZone(car->object);
  }
}

void TimeChallengeZone::OnTriggerExit(Collider& other) {
  CarController* car = ZoneMissions::PlayerCarOf(other);
  // Only the start zone has a panel to close, so leaving the finish zone does nothing.
  if (!car || zoneType != ZoneType::Start || !DailyTimeChallengeManager::Instance) return;
  Log::Info("🚗 ماشین از تریگر Start خارج شد: " + car->object->name);
  DailyTimeChallengeManager::Instance->OnExitStartZone(car->object);
}

}  // namespace Tovra
