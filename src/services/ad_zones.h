// The zone ids of the game's ad placements; every rewarded user but the loot box shares one zone.
#pragma once

namespace Tovra::AdZones {

inline constexpr const char* kSharedRewarded = "64f1c0a2b7d3e85a9c41f0d7";
inline constexpr const char* kLootBoxRewarded = "64f1c0a2b7d3e85a9c41f0d8";
inline constexpr const char* kInterstitial = "64f1c0a2b7d3e85a9c41f0d9";
inline constexpr const char* kNative = "64f1c0a2b7d3e85a9c41f0da";

}  // namespace Tovra::AdZones
