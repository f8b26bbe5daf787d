// The day's timed run: confirm in the start zone, then reach the finish zone before the mission's time runs out.
// A run in time completes the mission; a failed one can be tried again. Runs are not stored.
#pragma once

#include "missions/mission.h"
#include "missions/mission_arrow.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"

namespace Tovra {

class DailyTimeChallengeManager : public Singleton<DailyTimeChallengeManager> {
 public:
  Template arrowTemplate;
  Ref<MissionArrow> activeArrow;
  Ref<Object> challengePanel;
  Ref<Label> descriptionText;
  Ref<Button> confirmButton, cancelButton;
  Ref<Label> timerText, resultText;
  Ref<Object> startZone, finishZone;
  float defaultTimeLimit = 60;  // s, when no mission gives one

  // The mission manager's own record; read through CurrentMission.
  Mission* currentMission = nullptr;
  float timeLimit = 60;  // s
  float timer = 0;       // s of game time since the run started
  bool challengeRunning = false;

  bool IsChallengeRunning() const { return challengeRunning; }
  // The current mission while the mission manager's list still holds it.
  Mission* CurrentMission() const;

  void StartChallenge();
  void CancelChallenge();
  void OnEnterStartZone(Object* car);
  void OnExitStartZone(Object* car);
  void OnEnterFinishZone(Object* car);
  void SetZonesActive(bool startActive, bool finishActive);
  void SetTimeZonesEnabled(bool enabled);
  void ClearArrow();
  void InitMissionFromDailyData();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  Routine DelayedInit();
  void SetupButtons();
  void UpdateDescriptionText();
  void SpawnArrowToTimeEnd();
  void StopChallenge(bool success);

  RoutineHandle hideRoutine;
};

class TimeChallengeZone : public Component {
 public:
  enum class ZoneType { Start = 0, Finish = 1 };
  ZoneType zoneType = ZoneType::Start;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace Tovra
