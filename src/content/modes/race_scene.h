// The lap race: a closed circuit in open country, three computer-driven opponents and the race's own screen.
#pragma once

#include "content/garage/garage_screen.h"

namespace Tovra {

inline constexpr const char* kRaceScene = "Race";

void BuildRaceScene();

}  // namespace Tovra
