#include <ctime>

#include "calendar/calendar.hpp"
#include "calendar/clock.hpp"

namespace zhcal::calendar {

// Whole seconds: the clock in nanoseconds, as a 64-bit count, ends in 2262.
std::int64_t system_seconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

void get_current_time(std::int64_t unix_seconds) {
  const civil_date today = civil_from_days(calendar::today(unix_seconds, utc));
  current_year = static_cast<std::int32_t>(today.year);
  current_month = today.month;
  current_day = today.day;
}

std::int64_t year_before_sumdays(std::int32_t year, std::int32_t month, std::int32_t day) noexcept {
  // Each day number lies within about +-7.8e11, so the difference cannot overflow.
  const std::int64_t d =
      days_from_civil(year, month, day) - days_from_civil(current_year, current_month, current_day);
  return d < 0 ? -d : d;
}

}  // namespace zhcal::calendar
