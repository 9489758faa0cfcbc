// The days whose facts the almanac knows in full: those of the years 1 ..
// 9999, where the 农历 and the terms are computed.
#pragma once

#include <cstdint>

#include "calendar/calendar.hpp"
#include "lunar/lunar.hpp"

namespace zhcal::almanac {

constexpr std::int64_t first_day = calendar::days_from_civil(lunar::first_year, 1, 1);
constexpr std::int64_t last_day = calendar::days_from_civil(lunar::last_year, 12, 31);

constexpr bool supported_day(std::int64_t day) { return day >= first_day && day <= last_day; }
constexpr bool supported_year(std::int32_t year) { return lunar::supported(year); }

}  // namespace zhcal::almanac
