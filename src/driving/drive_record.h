// The last drive's result, as it waits in the store for the garage to show it.
#pragma once

namespace Tovra::DriveRecord {

inline constexpr const char* PendingKey = "Tovra_LastDrive_HasResult";
inline constexpr const char* TotalDriftKey = "Tovra_LastDrive_TotalDrift";
inline constexpr const char* BestDriftTimeKey = "Tovra_LastDrive_BestDriftTime";
inline constexpr const char* CrashCountKey = "Tovra_LastDrive_CrashCount";
inline constexpr const char* XPKey = "Tovra_LastDrive_XP";
inline constexpr const char* CoinsKey = "Tovra_LastDrive_Coins";
inline constexpr const char* BonusXPKey = "Tovra_LastDrive_BonusXP";
inline constexpr const char* DrivenDistanceKey = "Tovra_LastDrive_DrivenDistance";

// Marks that nothing waits and deletes the six shown values; the driven distance stays. Saves the store.
void Clear();

}  // namespace Tovra::DriveRecord
