// Switches on the low beams of every car that appears in a district while it shows its night look: the traffic's,
// and the player's once when it is placed. The player's buttons still switch them afterwards.
#pragma once

#include <set>

#include "platform/render/day_night.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

class LightsAtNight : public Component {
 public:
  Ref<DayNight> dayNight;

  void OnFrame() override;

 private:
  std::set<uint64_t> seen;  // the lifetimes of the cars already handled
  bool wasNight = false;
};

}  // namespace Tovra
