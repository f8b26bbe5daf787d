// The endless road: a desert road laid piece by piece ahead of the car, with coins, diamonds, obstacles and health.
#pragma once

namespace Tovra {

inline constexpr const char* kEndlessRoadScene = "EndlessRoad";

void BuildEndlessRoadScene();

}  // namespace Tovra
