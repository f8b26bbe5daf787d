// The small district that arrives as remote content: a bazaar quarter built like the cities, from its map in the
// content cache and the look that the cities share.
#pragma once

#include <string>

namespace Tovra {

inline constexpr const char* kDistrictAddress = "CityScene";
inline constexpr const char* kDistrictBundle = "district_bundle";
inline constexpr const char* kDistrictAmbience = "district_ambience.mp3";

void RegisterDistrictScene();

}  // namespace Tovra
