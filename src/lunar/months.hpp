// How the lunar module turns instants into civil days and finds a year's
// terms; shared with the tools that compare it against another ephemeris.
#pragma once

#include <cstdint>
#include <optional>

#include "calendar/calendar.hpp"

namespace zhcal::lunar {

constexpr double unix_epoch_jd = 2440587.5;  // 1970-01-01 00:00 UT

// Beijing time (UTC+8) rules the civil day from 1929-01-01 on; before, the
// local mean time of Beijing, 116°25′ E, that is UTC+7:45:40.
constexpr std::int64_t beijing_time_from = calendar::days_from_civil(1929, 1, 1);
constexpr double beijing_time_offset = 8.0 / 24;        // days
constexpr double beijing_lmt_offset = 27940.0 / 86400;  // days: 116.41667° / 15° per hour

// The civil day (days since 1970-01-01) holding an instant of UT. The last
// day of 1928 ends at 00:00 UTC+8, 14 min 20 s short of its LMT midnight.
std::int64_t civil_day(double jd_ut);
// The civil clock's reading of an instant of UT, to the minute: its civil day
// (as civil_day), the minute of that day (0 .. 1439, the seconds dropped) and
// whether the clock is Beijing time or still the local mean time.
struct civil_time {
  std::int64_t day;
  std::int32_t minute;
  bool beijing_time;
};
civil_time civil_time_of(double jd_ut);

// Term i (0 小寒 .. 23 冬至) of `year` (0 .. 10000) is the Sun at 285 + 15 i
// degrees, the next time after 冬至 of year - 1: its instant (JD TT) ...
constexpr std::int32_t term_degrees(std::int32_t i) { return (285 + 15 * i) % 360; }
static_assert(term_degrees(0) == 285 && term_degrees(23) == 270);
double term_tt(std::int32_t year, std::int32_t i);
// ... its civil day ...
std::int64_t term_day(std::int32_t year, std::int32_t i);
// ... and its civil time, always that of term_tt's instant: from the quicker
// solve of the Sun where no minute's edge lies within its error.
civil_time term_civil_time(std::int32_t year, std::int32_t i);
// That quicker solve from the term's rough instant: the civil time at its
// first stage whose error holds no edge of a day (and, to_the_minute, of a
// minute); none where even the last stage's holds one.
std::optional<civil_time> quick_term_time(std::int32_t i, double rough_tt, bool to_the_minute);
// The civil day of a lunation's new moon.
std::int64_t new_moon_day(std::int64_t lunation);

// Those days come from rough instants wherever no midnight lies within their
// error, and from the exact ones elsewhere. The rough instants (JD TT): the
// mean Sun with the equation of the centre, and the mean new moon with its
// main periodic terms (astronomy.hpp); the bounds on their distance from the exact ones
// (days) grow with the distance from 2000, where the series part ways.
double rough_term_tt(std::int32_t year, std::int32_t i);
double rough_term_error_days(std::int32_t year);
// The same instant as the cached tables keep it (computed with its year's
// tables where they are not kept): the same value, without computing it again.
double kept_rough_term_tt(std::int32_t year, std::int32_t i);
// term_day's answer, from the cached tables of its 岁 where they are kept:
// for the many days of a month or a year, which keep them.
std::int64_t kept_term_day(std::int32_t year, std::int32_t i);
double rough_new_moon_error_days(std::int64_t lunation);

}  // namespace zhcal::lunar
