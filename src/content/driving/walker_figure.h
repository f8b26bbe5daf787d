// The on-foot character: a jointed figure with a head, a torso and two-piece limbs, on a character collider.
#pragma once

#include "platform/scene/scene.h"

namespace Tovra {

// Walks under the player's control.
Template WalkerTemplate();
// The same figure, seated with its hands on the steering wheel.
Template SeatedDriverTemplate();

}  // namespace Tovra
