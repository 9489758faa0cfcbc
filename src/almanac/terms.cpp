#include "almanac/terms.hpp"

#include "almanac/days.hpp"
#include "calendar/calendar.hpp"

namespace zhcal::almanac {

std::optional<lunar::civil_time> term_instant(std::int64_t day, lunar::term t) {
  if (t == lunar::term::none || !supported_day(day)) return std::nullopt;
  const std::int64_t year = calendar::civil_from_days(day).year;
  // Term t of the day's year; but where the far years' drift has moved a
  // 小寒 across the new year, of the year before or after.
  for (const std::int64_t table : {year, year + 1, year - 1}) {
    const lunar::civil_time at =
        lunar::term_civil_time(static_cast<std::int32_t>(table), static_cast<std::int32_t>(t));
    if (at.day == day) return at;
  }
  return std::nullopt;
}

std::int64_t term_day(std::int32_t year, lunar::term t) {
  return lunar::term_day(year, static_cast<std::int32_t>(t));
}

}  // namespace zhcal::almanac
