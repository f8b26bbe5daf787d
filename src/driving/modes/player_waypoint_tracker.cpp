/*
 * Follows a car through the waypoints in order, counting points passed and laps.
 */
#include "driving/modes/player_waypoint_tracker.h"

#include "platform/scene/scene.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

void PlayerWaypointTracker::OnStart() {
  if (!waypointsContainer) waypointsContainer = Find<WaypointContainer>();
}

Object* PlayerWaypointTracker::Car() const {
  // A tracker sitting on a car follows that car; elsewhere it follows the active player's, asked
  // for anew each frame.
  if (object->Get<CarController>()) return object;
  CarController* player = Vehicles::ActivePlayer();
  return player ? player->object : nullptr;
}

void PlayerWaypointTracker::OnFrame() {
  Object* car = Car();
  if (!car || !waypointsContainer || waypointsContainer->Count() == 0) return;
  const Waypoint& next = waypointsContainer->At(currentWaypointIndex);
  if (Length(car->Position() - next.position) >= next.radius) return;
  ++currentWaypointIndex;
  ++totalWaypointPassed;
  // With 4 waypoints, passing index 3 gives 4, which wraps to 0 and adds a lap, while
  // totalWaypointPassed keeps rising.
  if (currentWaypointIndex >= waypointsContainer->Count()) {
    currentWaypointIndex = 0;
    ++lap;
  }
}

}  // namespace Tovra
