// Keeps every car of a race braked on the grid until the race manager starts the race.
#pragma once

#include "driving/modes/race_manager.h"

namespace Tovra {

class RaceStartHold : public Component {
 public:
  Ref<RaceManager> race;

  void OnPhysicsStep() override;

 private:
  bool released = false;
};

}  // namespace Tovra
