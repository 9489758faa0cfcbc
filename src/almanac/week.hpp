// ISO 8601 week numbers: weeks run Monday to Sunday, and a week belongs to
// the year that holds its Thursday (so week 1 holds 01-04).
#pragma once

#include <cstdint>

#include "calendar/calendar.hpp"

namespace zhcal::almanac {

struct iso_week {
  std::int64_t year;  // the ISO year: the civil year, or its neighbour near 01-01
  std::int32_t week;  // 1 .. 53
  friend constexpr bool operator==(const iso_week&, const iso_week&) = default;
};

// Days before a civil date in its year: 0 .. 365. Years of any width, so that
// the Thursday after 2147483647-12-31 has one too.
constexpr std::int32_t days_before(const calendar::civil_date& d) {
  const bool leap = d.year % 4 == 0 && (d.year % 100 != 0 || d.year % 400 == 0);
  const std::int32_t march_on = (153 * (d.month - 3) + 2) / 5 + 59 + (leap ? 1 : 0);  // 59 .. 335
  return (d.month <= 2 ? 31 * (d.month - 1) : march_on) + d.day - 1;
}
static_assert(days_before({2024, 12, 31}) == 365 && days_before({2023, 3, 1}) == 59);

// The ISO week of any day (days since 1970-01-01) of any 32-bit year.
constexpr iso_week iso_week_of(std::int64_t day) {
  const std::int64_t monday_based = calendar::floor_mod(day + 3, 7);  // 0 Monday .. 6 Sunday
  const std::int64_t thursday = day - monday_based + 3;
  const calendar::civil_date t = calendar::civil_from_days(thursday);
  return {t.year, days_before(t) / 7 + 1};
}
static_assert(iso_week_of(calendar::days_from_civil(2021, 1, 3)) == iso_week{2020, 53});
static_assert(iso_week_of(calendar::days_from_civil(2024, 12, 30)) == iso_week{2025, 1});

// The week of a grid's row that begins on `first`: that of its Monday, and
// of a Sunday-first row that of its Thursday (the Monday's week too, but for
// the Sunday that begins the row).
constexpr iso_week row_week(std::int64_t first, bool sunday_first) {
  return iso_week_of(sunday_first ? first + 4 : first);
}

}  // namespace zhcal::almanac
