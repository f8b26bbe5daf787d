// The driving test's yard: its asphalt, markings and kerbs, the fence and its gate, lamps, the examiners' office,
// and trees and blocks of flats beyond the fence.
#pragma once

#include "platform/core/math.h"

namespace Tovra {

// Metres from the yard's middle to its fence on each side.
inline constexpr float kYardFence = 68;

void BuildDrivingTestYard();

}  // namespace Tovra
