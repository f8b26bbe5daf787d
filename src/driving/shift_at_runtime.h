// Flips a district's look between day and night every few minutes of game time. It neither reads nor writes the
// player's stored choice, so it belongs in a district that does not load that choice.
#pragma once

#include "platform/render/day_night.h"

namespace Tovra {

class ShiftAtRuntime : public Component {
 public:
  Ref<DayNight> dayNight;
  float switchIntervalSeconds = 300;
  bool startWithNight = false;
  float timer = 0;

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace Tovra
