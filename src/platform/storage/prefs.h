// The key-value store that holds all of the player's state. Reads come from memory; a key that holds another
// type reads as the fallback. Changes reach the disk with Save, on pause and on quitting.
#pragma once

#include <limits>
#include <string>
#include <string_view>

namespace Tovra::Prefs {

// Throws when the folder is unusable or another game has it open. A damaged file is set aside.
void Open(const std::string& folder);

bool Has(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);  // never infinite or not-a-number
std::string GetString(std::string_view key, std::string_view fallback = "");
// A stored count that must lie within [least, most]. It is read from an integer, or from a text or real that holds
// a whole number; anything else, or a number outside the range, is damaged and reads as the fallback, as a missing
// key does, so that no damaged count can pay or allow more than the game gives.
int GetCount(std::string_view key, int least, int most, int fallback = 0);
inline constexpr int kMostCount = std::numeric_limits<int>::max();
// An amount, such as a time, within [least, most]; otherwise the fallback.
float GetAmount(std::string_view key, float least, float most, float fallback = 0);
// True when the key holds exactly 1.
inline bool GetFlag(std::string_view key, bool fallback = false) { return GetInt(key, fallback ? 1 : 0) == 1; }

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
inline void SetFlag(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
// Adds to a stored integer, saturating, and returns the new value; a text that holds a whole number counts as it.
int AddInt(std::string_view key, int amount);

void Delete(std::string_view key);
void DeleteAll();

// Writes every change in one transaction. A failure is logged, keeps the old data and is tried again next time.
bool Save();
// Nothing more reaches the disk in this run.
void Seal();

// While one lives, a Save only notes that one is due, and the last to end saves once: all that a step changes,
// such as a price, its experience points and what it bought, then reaches the disk in one write or not at all.
class SaveTogether {
 public:
  SaveTogether();
  ~SaveTogether();
  SaveTogether(const SaveTogether&) = delete;
  SaveTogether& operator=(const SaveTogether&) = delete;
};

}  // namespace Tovra::Prefs
