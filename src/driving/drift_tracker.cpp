/*
 * Turns the motion of the car's body into counted drifts, frame by frame. A slide must hold for
 * driftConfirmTime before isDrifting is set, and CountDrift runs at that change, not on the later
 * frames of the slide. Beside this, one routine looks for the score client until it has one, and
 * another copies driftCount into a label twice a second.
 */
#include "driving/drift_tracker.h"

#include "services/achievement_watcher.h"
#include "services/leaderboard_manager.h"
#include "shell/achievement_manager.h"

namespace Tovra {
namespace {

Component* FindScoreClient() { return Find<LeaderboardManager>(); }

void SendDriftScore(Component& client) {
  // The cast is unchecked, so leaderboardManager must hold a LeaderboardManager, which is what
  // FindScoreClient gives.
  auto& leaderboard = static_cast<LeaderboardManager&>(client);
  leaderboard.Start(leaderboard.SendScore(1));
}

void TellWatcher(bool performed) {
  if (!AchievementWatcher::Instance) return;
  if (performed) {
    AchievementWatcher::Instance->OnDriftPerformed();
  } else {
    AchievementWatcher::Instance->OnDriftStopped();
  }
}

}  // namespace

Routine DriftTracker::FindLeaderboard() {
  while (!leaderboardManager) {
    leaderboardManager = FindScoreClient();
    if (leaderboardManager) break;
    Log::Info("LeaderboardManager not found, retrying...");
    co_await Seconds(2);
  }
  Log::Info("LeaderboardManager found!");
}

void DriftTracker::OnFrame() {
  if (!rb) return;
  const Vec3 velocity = rb->velocity;
  const Vec3 local = object->DirectionToLocal(velocity);
  const float angle = Angle(velocity, object->Forward());
  if (std::abs(local.z) * kKmhPerMps >= 180 && AchievementManager::Instance)
    AchievementManager::Instance->UnlockAchievement("speed_180");
  // On level ground the sideways limit decides below about 28 km/h forward, the angle above it: at
  // 60 km/h a slide of 6 km/h makes only about 6 degrees, and nearly 13 km/h is needed.
  const bool drifting = local.z * kKmhPerMps >= driftMinForwardSpeed && angle >= kMinDriftAngle &&
                        std::abs(local.x) * kKmhPerMps >= driftMinSidewaysSpeed;
  if (drifting) {
    driftTimer += Time::Delta();
    if (!isDrifting && driftTimer >= driftConfirmTime) {
      isDrifting = true;
      CountDrift();
    }
    return;
  }
  // The watcher hears of an end only after a confirmed drift; a shorter slide just loses its time,
  // so brief slides don't add up.
  if (isDrifting) TellWatcher(false);
  driftTimer = 0;
  isDrifting = false;
}

void DriftTracker::CountDrift() {
  if (auto* display = Find<DriftUIManager>()) display->Start(display->ShowMessageRoutine());
  ++driftCount;
  Log::Info(Format("Drift Count: {0}", driftCount));
  if (leaderboardManager) SendDriftScore(*leaderboardManager);
  TellWatcher(true);
}

void DriftUIManager::OnStart() {
  SetActive(driftMessageText.Get(), false);
  Start(FindTrackerAndCount());
}

Routine DriftUIManager::FindTrackerAndCount() {
  // The tracker is looked for once, so it must exist two seconds after the start, or this routine
  // ends and the count label is not refreshed.
  co_await Seconds(2);
  driftTracker = Find<DriftTracker>();
  if (!driftTracker) {
    Log::Warning("DriftTracker not found!");
    co_return;
  }
  for (;;) {
    if (driftTracker && weeklyDriftText)
      SetText(weeklyDriftText, "دریفت : " + std::to_string(driftTracker->driftCount));
    co_await Seconds(0.5F);
  }
}

Routine DriftUIManager::ShowMessageRoutine() {
  if (!driftMessageText) co_return;
  SetText(driftMessageText, "دریفت!");
  SetActive(driftMessageText.Get(), true);
  co_await Seconds(1);
  SetActive(driftMessageText.Get(), false);
}

}  // namespace Tovra
