// A wide, empty plain with the real driver's screen, for scripted drives.
#pragma once

#include "content/driving/driving_scene.h"
#include "support/player.h"

namespace Tovra {

// Puts the player in that car, settled at the origin and facing forward. `furnish` adds to the scene.
CarController& OpenTestTrack(Player& player, int carIndex,
                             const std::function<void(const DrivingScene&)>& furnish = {});
// Holds the throttle until that speed and returns the seconds it took; the throttle stays down.
float AccelerateTo(Player& player, float kmh, float mostSeconds = 90);

}  // namespace Tovra
