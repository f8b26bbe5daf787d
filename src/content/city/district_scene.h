// The small district that arrives as remote content, built from its downloaded map.
#pragma once

#include <string>

namespace Tovra {

inline constexpr const char* kDistrictAddress = "CityScene";
inline constexpr const char* kDistrictBundle = "district_bundle";

void RegisterDistrictScene();

}  // namespace Tovra
