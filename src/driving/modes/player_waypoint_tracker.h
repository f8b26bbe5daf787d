// Follows the player's car around the race circuit: the next waypoint to reach, and the laps completed.
#pragma once

#include "platform/vehicle/waypoints.h"

namespace Tovra {

class PlayerWaypointTracker : public Component {
 public:
  int currentWaypointIndex = 0;
  int lap = 0;
  int totalWaypointPassed = 0;
  Ref<WaypointContainer> waypointsContainer;  // the scene's first one when not set

  void OnStart() override;
  void OnFrame() override;

 private:
  // Its own object when that is a car, else the player's car.
  Object* Car() const;
};

}  // namespace Tovra
