// Which cars the player owns and has selected. A car is its index in the one ordered list of cars.
#pragma once

#include "platform/scene/scene.h"
#include "platform/storage/prefs.h"

namespace Tovra::Cars {

inline constexpr const char* kSelectedKey = "SelectedCarIndex";

inline std::string OwnedKey(int index) { return Format("CarUnlocked_{0}", index); }
inline bool IsOwned(int index) { return Prefs::GetFlag(OwnedKey(index)); }
// Also a car that was only looked at on the stand.
inline int Selected() { return Prefs::GetInt(kSelectedKey); }
inline int SelectedIfOwned() { return IsOwned(Selected()) ? Selected() : 0; }

// Both save the store.
inline void Grant(int index) {
  Prefs::SetFlag(OwnedKey(index), true);
  Prefs::Save();
}
inline void Select(int index) {
  Prefs::SetInt(kSelectedKey, index);
  Prefs::Save();
}

// The name under which a car's own values are stored.
inline std::string CleanName(std::string_view name) { return Trim(ReplaceAll(name, "(Clone)", "")); }

}  // namespace Tovra::Cars
