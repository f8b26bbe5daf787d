// The race's heads-up display: the player's lap and present place, counted in waypoints passed.
#pragma once

#include "driving/modes/race_manager.h"

namespace Tovra {

class RaceHUD : public Component {
 public:
  Ref<Label> lapText, rankText;
  Ref<RaceManager> raceManager;
  Ref<PlayerWaypointTracker> playerTracker;

  // After the frame, so that it never shows a lap past the finish.
  void OnAfterFrame() override;
};

}  // namespace Tovra
