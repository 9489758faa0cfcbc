// How the lunar module turns instants into civil days and finds a year's
// terms; shared with the tools that compare it against another ephemeris.
#pragma once

#include <cstdint>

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

// The instant (JD TT) at which the Sun reaches 285 + 15 i degrees in the
// Gregorian year `year` (i: 0 小寒 .. 23 冬至; year: 0 .. 10000).
double term_tt(std::int32_t year, std::int32_t i);

}  // namespace zhcal::lunar
