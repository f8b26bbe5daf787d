// Walks the character on foot, as a player does with the keys.
#pragma once

#include "driving/character/tovra_vehicle_character_manager.h"
#include "support/player.h"

namespace Tovra {

// Presses the on-foot keys that lead towards `target` as the camera sees it, until the character is within `near`.
// Lets go of them at the end; false when the time runs out first.
bool WalkTo(Player& player, VehicleIntegration::TovraVehicleCharacterManager& manager, Vec3 target, float near,
            float seconds = 20);

}  // namespace Tovra
