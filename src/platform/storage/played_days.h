// The calendar that the daily rewards, missions and limits count by: the device's local date, except that a date
// earlier than the latest day the store has seen counts as that day. A clock set back, or a journey west across
// time zones, so brings back no day that has already been played.
#pragma once

#include <string>

#include "platform/core/calendar.h"

namespace Tovra::PlayedDays {

inline constexpr const char* kLatestDayKey = "Calendar_LatestDay";  // "yyyy-MM-dd"

// Today's date as the game counts it; a later device date becomes the latest day seen, saved with the next save.
DateTime Now();
inline std::string Today(std::string_view pattern = "yyyy-MM-dd") { return Now().ToText(pattern); }
// Of two stored days, whether `day` comes before today; a day that cannot be read always does.
bool IsBeforeToday(std::string_view day);

}  // namespace Tovra::PlayedDays
