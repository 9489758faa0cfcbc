// The instant of a solar term as the calendars give it: to the minute, the
// seconds dropped, by the clock of the civil day (Beijing time, before 1929
// Beijing's local mean time).
#pragma once

#include <cstdint>
#include <optional>

#include "calendar/day.hpp"
#include "lunar/lunar.hpp"
#include "lunar/months.hpp"

namespace zhcal::almanac {

// The civil time at which term `t` begins, where it begins on `day` (days since
// 1970-01-01, of the years 1 .. 9999); nullopt where it does not.
std::optional<lunar::civil_time> term_instant(const calendar::day& day, lunar::term t);

// The UTC minute (minutes since 1970-01-01 UTC) of the instant of term `t`
// that begins on `day` (of the years 1 .. 9999): the instant with its seconds
// dropped, as the civil minute is; nullopt where it does not begin on `day`.
std::optional<std::int64_t> term_utc_minute(const calendar::day& day, lunar::term t);
// The same where the term's civil time `at` is known (term_instant's).
std::optional<std::int64_t> term_utc_minute(const calendar::day& day, lunar::term t,
                                            const lunar::civil_time& at);

// The civil day of term `t` of Gregorian year `year`'s table (0 .. 10000).
std::int64_t term_day(std::int32_t year, lunar::term t);

}  // namespace zhcal::almanac
