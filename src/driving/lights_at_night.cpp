/*
 * Sets low beams when a car is first seen or the night state flips, and otherwise leaves them
 * alone.
 */
#include "driving/lights_at_night.h"

#include "platform/scene/scene.h"

namespace Tovra {

void LightsAtNight::OnFrame() {
  if (!dayNight) return;
  const bool night = dayNight->IsNight();
  const bool changed = night != wasNight;
  wasNight = night;
  for (CarController* car : FindAll<CarController>()) {
    const uint64_t id = uint64_t{car->Life().slot} << 32 | car->Life().generation;
    // The insert must come first in the test, so that a new car is recorded even on a frame where
    // the night state changes.
    if (!seen.insert(id).second && !changed) continue;
    car->lowBeams = night;
  }
}

}  // namespace Tovra
