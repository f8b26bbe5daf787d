/*
 * Each physics step compares the car with its previous state and reports distance, speed and new
 * drifts as mission progress. It needs both a car controller and a rigid body on its object, and
 * disables itself without them.
 */
#include "missions/car_mission_tracker.h"

#include "missions/mission_manager.h"

namespace Tovra {

void CarMissionTracker::OnStart() {
  car = object->Get<CarController>();
  rb = object->Get<RigidBody>();
  if (!car || !rb) {
    Log::Error(car ? "CarMissionTracker: the car has no rigid body."
                   : "CarMissionTracker: the car has no car controller.");
    SetEnabled(false);
    return;
  }
  lastPosition = rb->object->Position();
  trackingActive = true;
}

void CarMissionTracker::ResetTracker() {
  distanceTraveled = 0;
  if (car) lastPosition = car->object->Position();
}

void CarMissionTracker::OnPhysicsStep() {
  if (!car || !MissionManager::Instance || !trackingActive) return;
  TrackDistance();
  TrackSpeed();
  TrackDrift();
}

void CarMissionTracker::TrackDistance() {
  const Vec3 position = car->object->Position();
  const float moved = Distance(lastPosition, position);
  // Returning before lastPosition moves lets short steps add up: two of 0.03 m in a line count as
  // 0.06.
  if (moved < kLeastMove) return;
  distanceTraveled += moved;
  lastPosition = position;
  if (distanceTraveled < 1) return;
  const float whole = std::floor(distanceTraveled);
  EventManager::ReportProgress(MissionType::Distance, Saturate(int64_t(whole)));
  // Only whole metres are reported and the fraction is kept: 1.3 reports 1 and carries 0.3
  // forward.
  distanceTraveled -= whole;
}

void CarMissionTracker::TrackSpeed() {
  for (const Mission* mission : MissionManager::Instance->OpenMissions(MissionType::ReachSpeed)) {
    // Reports the mission's target, not the car's speed.
    if (float(mission->target) <= car->speed) EventManager::ReportProgress(MissionType::ReachSpeed, mission->target);
  }
}

void CarMissionTracker::TrackDrift() {
  // Counts the change from not drifting to drifting, so one long drift counts once.
  if (car->isDrifting && !wasDrifting && !MissionManager::Instance->OpenMissions(MissionType::DriftCount).empty())
    EventManager::ReportProgress(MissionType::DriftCount, 1);
  wasDrifting = car->isDrifting;
}

}  // namespace Tovra
