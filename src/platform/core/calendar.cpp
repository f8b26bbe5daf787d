/*
 * Converts between calendar dates and one count of seconds, and reads the local clock. Of builds
 * the count, DayNumber and ToText take it apart again, and ParseDate uses both directions to check
 * its input. Now prefers a source held in per-game state, so a replaced clock lasts until that
 * state ends.
 */
#include "platform/core/calendar.h"

#include <chrono>
#include <ctime>

#include "platform/core/per_game.h"
#include "platform/core/text.h"

namespace Tovra {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

struct WallClock {
  std::function<DateTime()> source;
};

}  // namespace

// The clock time is added without a range check, so hour 25 lands at 01:00 on the next day.
DateTime DateTime::Of(int year, int month, int day, int hour, int minute) {
  const std::chrono::sys_days date = std::chrono::year(year) / month / day;
  return {date.time_since_epoch().count() * kSecondsPerDay + int64_t{hour} * 3600 + int64_t{minute} * 60};
}

std::optional<DateTime> DateTime::ParseDate(std::string_view text) {
  if (text.size() != 10) return std::nullopt;
  // A field that is not a number reads as 0 and is left for the comparison below to refuse.
  const auto number = [&](size_t at, size_t digits) { return int(ParseInt(text.substr(at, digits)).value_or(0)); };
  const DateTime date = Of(number(0, 4), number(5, 2), number(8, 2));
  // Writing the date back catches wrong separators and days past the month's end: 2023-02-30 comes
  // back as 2023-03-02 and is refused.
  return date.ToText() == text ? std::optional(date) : std::nullopt;
}

// Division rounds towards zero, so a negative remainder takes one more day off: -1 second is day
// -1, and so is -86400.
int64_t DateTime::DayNumber() const { return seconds / kSecondsPerDay - (seconds % kSecondsPerDay < 0 ? 1 : 0); }

std::string DateTime::ToText(std::string_view pattern) const {
  const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(DayNumber()))};
  // Never negative, because DayNumber rounds down.
  const int64_t ofDay = seconds - DayNumber() * kSecondsPerDay;
  std::string text = ReplaceAll(pattern, "yyyy", Format("{0:0000}", int(date.year())));
  for (const auto& [field, value] : {std::pair<const char*, int64_t>{"MM", unsigned(date.month())},
                                     {"dd", unsigned(date.day())},
                                     {"HH", ofDay / 3600},
                                     {"mm", ofDay / 60 % 60},
                                     {"ss", ofDay % 60}}) {
    text = ReplaceAll(text, field, Format("{0:00}", value));
  }
  return text;
}

void Calendar::SetSource(std::function<DateTime()> source) { PerGame<WallClock>().source = std::move(source); }

DateTime Calendar::Now() {
  if (const auto& source = PerGame<WallClock>().source) return source();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Adding the offset from UTC turns the system's count into seconds on the local clock.
  return {now + local.tm_gmtoff};
}

}  // namespace Tovra
