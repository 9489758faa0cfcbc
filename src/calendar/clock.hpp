// The clock and the zone by which a run says what day today is: one rule for
// the dialogue (UTC), the views and the full screen (the local zone).
#pragma once

#include <algorithm>
#include <cstdint>

#include "calendar/calendar.hpp"

namespace zhcal::calendar {

using clock_fn = std::int64_t (*)();  // seconds since 1970-01-01 UTC
// A zone: how far its clock runs ahead of UTC at an instant, in seconds.
using zone_fn = std::int64_t (*)(std::int64_t unix_seconds);

constexpr std::int64_t utc(std::int64_t /*unix_seconds*/) { return 0; }

// Today's day (days since 1970-01-01) by the clock's reading in the zone,
// held to the days of the signed 32-bit years, which every view can show.
inline std::int64_t today(std::int64_t clock_seconds, zone_fn zone) {
  // Far beyond any year shown, but kept where adding the offset cannot overflow.
  constexpr std::int64_t far = std::int64_t{1} << 60;
  const std::int64_t seconds = std::clamp(clock_seconds, -far, far);
  return std::clamp(floor_div(seconds + zone(seconds), 86400), days_from_civil(INT32_MIN, 1, 1),
                    days_from_civil(INT32_MAX, 12, 31));
}

}  // namespace zhcal::calendar
