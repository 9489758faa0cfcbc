// Gregorian calendar arithmetic on a count of days since 1970-01-01.
//
// Everything here is constexpr integer arithmetic that is exact for every
// signed 32-bit year; no state.
#pragma once

#include <array>
#include <cstdint>

namespace zhcal::calendar {

// Division and remainder rounding toward negative infinity.
constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) noexcept {
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}
constexpr std::int64_t floor_mod(std::int64_t a, std::int64_t b) noexcept {
  return a - floor_div(a, b) * b;
}

// 1 for a leap year, 0 for a common year.
constexpr std::int32_t judgement(std::int32_t year) noexcept {
  if (year % 400 == 0) return 1;
  if (year % 100 == 0) return 0;
  return (year & 3) == 0 ? 1 : 0;  // two's complement: -4 & 3 == 0, -1 & 3 == 3
}

// Length of a month of a given year, by the leap rule (not the shared table).
constexpr std::int32_t month_length(std::int32_t year, std::int32_t month) noexcept {
  constexpr std::array<std::int32_t, 12> common{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 ? 28 + judgement(year) : common[static_cast<std::size_t>(month - 1)];
}

enum class date_fault : std::uint8_t { none, no_such_month, no_such_day };
// Whether the date exists, February by the year's leap rule.
constexpr date_fault fault_of(std::int32_t y, std::int32_t m, std::int32_t d) noexcept {
  if (m < 1 || m > 12) return date_fault::no_such_month;
  if (d < 1 || d > month_length(y, m)) return date_fault::no_such_day;
  return date_fault::none;
}
static_assert(fault_of(2025, 2, 29) == date_fault::no_such_day &&
              fault_of(2024, 2, 29) == date_fault::none &&
              fault_of(2025, 13, 1) == date_fault::no_such_month);

// Days since 1970-01-01 of a proleptic Gregorian date. Defined (no overflow)
// for every 32-bit argument; meaningful for valid dates.
constexpr std::int64_t days_from_civil(std::int32_t year, std::int32_t month,
                                       std::int32_t day) noexcept {
  const std::int64_t y = std::int64_t{year} - (month <= 2);                 // March-based year
  const std::int64_t era = floor_div(y, 400);                               // [-5368710, 5368709]
  const std::int64_t yoe = y - era * 400;                                   // [0, 399]
  const std::int64_t mp = month > 2 ? month - 3 : std::int64_t{month} + 9;  // [0, 11]
  const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;                    // [0, 365]
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;           // [0, 146096]
  return era * 146097 + doe - 719468;
}

struct civil_date {
  std::int64_t year;  // wider than the input years: the day after 2147483647-12-31 exists
  std::int32_t month;
  std::int32_t day;
  friend constexpr bool operator==(const civil_date&, const civil_date&) = default;
};

// Inverse of days_from_civil.
constexpr civil_date civil_from_days(std::int64_t z) noexcept {
  z += 719468;
  const std::int64_t era = floor_div(z, 146097);
  const std::int64_t doe = z - era * 146097;                                       // [0, 146096]
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // [0, 365]
  const std::int64_t mp = (5 * doy + 2) / 153;                                     // [0, 11]
  const auto day = static_cast<std::int32_t>(doy - (153 * mp + 2) / 5 + 1);        // [1, 31]
  const auto month = static_cast<std::int32_t>(mp < 10 ? mp + 3 : mp - 9);         // [1, 12]
  return {yoe + era * 400 + (month <= 2), month, day};
}

// 0 for Sunday to 6 for Saturday; day 0 (1970-01-01) was a Thursday.
constexpr std::int32_t weekday_from_days(std::int64_t z) noexcept {
  return static_cast<std::int32_t>(floor_mod(z + 4, 7));
}

// A Saturday or a Sunday.
constexpr bool is_weekend(std::int64_t z) noexcept { return weekday_from_days(z) % 6 == 0; }

// Proleptic Gregorian weekday of a date, 0 for Sunday. Arguments are not validated.
constexpr std::int32_t show_week(std::int32_t year, std::int32_t month, std::int32_t day) noexcept {
  return weekday_from_days(days_from_civil(year, month, day));
}

static_assert(days_from_civil(1970, 1, 1) == 0);
static_assert(weekday_from_days(0) == 4 && !is_weekend(0) && is_weekend(2) && is_weekend(3));
static_assert(month_length(2000, 2) == 29 && month_length(2100, 2) == 28);
static_assert(civil_from_days(days_from_civil(-2147483648, 1, 1)) == civil_date{-2147483648, 1, 1});

// Seconds since 1970-01-01 UTC by the system clock.
std::int64_t system_seconds();

// The civil date of an instant, seconds since 1970-01-01 UTC, on a clock that
// runs `offset_seconds` ahead of UTC (the local time zone's offset).
constexpr civil_date date_at(std::int64_t unix_seconds, std::int64_t offset_seconds) noexcept {
  return civil_from_days(floor_div(unix_seconds + offset_seconds, 86400));
}
static_assert(date_at(-1, 0) == civil_date{1969, 12, 31} && date_at(16 * 3600, 8 * 3600).day == 2);

// Days between two days, never negative; exact for every pair of the 32-bit
// years' days (each lies within about +-7.8e11, so the difference cannot overflow).
constexpr std::int64_t distance(std::int64_t a, std::int64_t b) noexcept {
  return a < b ? b - a : a - b;
}

}  // namespace zhcal::calendar
