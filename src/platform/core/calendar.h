// The device's local date and time of day.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Tovra {

// A reading of the local wall clock.
struct DateTime {
  int64_t seconds = 0;  // since 1970-01-01 00:00 on that clock

  static DateTime Of(int year, int month, int day, int hour = 0, int minute = 0);
  // Reads "yyyy-MM-dd"; nothing for any other text or an impossible date.
  static std::optional<DateTime> ParseDate(std::string_view text);

  int64_t DayNumber() const;
  DateTime AddDays(int days) const { return {seconds + int64_t{days} * 86400}; }
  // Replaces yyyy, MM, dd, HH, mm and ss.
  std::string ToText(std::string_view pattern = "yyyy-MM-dd") const;
};

namespace Calendar {
// Replaces the system clock.
void SetSource(std::function<DateTime()> source);
DateTime Now();
inline std::string Today() { return Now().ToText(); }
}  // namespace Calendar

}  // namespace Tovra
