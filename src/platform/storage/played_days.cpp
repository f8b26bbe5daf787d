/*
 * Both functions compare day numbers, and Now also moves the stored latest day forward, so merely
 * asking about a day can change Prefs.
 */
#include "platform/storage/played_days.h"

#include "platform/storage/prefs.h"

namespace Tovra {

DateTime PlayedDays::Now() {
  const DateTime device = Calendar::Now();
  const std::optional<DateTime> latest = DateTime::ParseDate(Prefs::GetString(kLatestDayKey));
  if (latest && device.DayNumber() < latest->DayNumber()) return *latest;
  if (!latest || device.DayNumber() > latest->DayNumber()) Prefs::SetString(kLatestDayKey, device.ToText());
  return device;
}

bool PlayedDays::IsBeforeToday(std::string_view day) {
  const std::optional<DateTime> date = DateTime::ParseDate(day);
  // An unreadable day ends the test here, so Now is not called and the store stays untouched.
  return !date || date->DayNumber() < Now().DayNumber();
}

}  // namespace Tovra
