// Prints what zhcal's sky makes of a span, for sky_reference.py to compare
// with PyEphem.
//   sky_dump phases FIRST LAST          each phase of those years: its civil
//                                       date, phase (0 朔 .. 3 下弦), JD UT,
//                                       minute of the day, B (Beijing time) or L
//   sky_dump sun LON LAT FIRST LAST N   every N-th civil day of those years at
//                                       the place: date, 1 if the Sun is up at
//                                       its start, then each crossing, JD UT
//                                       and R (rising) or S (setting)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "calendar/calendar.hpp"
#include "lunar/moon_phases.hpp"
#include "lunar/sun_rise_set.hpp"

namespace {

using namespace zhcal;

void print_date(std::int64_t day) {
  const calendar::civil_date d = calendar::civil_from_days(day);
  std::printf("%04lld-%02d-%02d", static_cast<long long>(d.year), d.month, d.day);
}

void print_phases(std::int32_t first, std::int32_t last) {
  const std::int64_t from = calendar::days_from_civil(first, 1, 1);
  const std::int64_t to = calendar::days_from_civil(last + 1, 1, 1) - 1;
  for (const lunar::phase_event& e : lunar::moon_phases_in(from, to)) {
    print_date(e.at.day);
    std::printf(" %d %.8f %d %c\n", static_cast<int>(e.phase), e.jd_ut, e.at.minute,
                e.at.beijing_time ? 'B' : 'L');
  }
}

void print_sun(double lon, double lat, std::int32_t first, std::int32_t last, std::int32_t every) {
  const std::int64_t end = calendar::days_from_civil(last + 1, 1, 1);
  for (std::int64_t day = calendar::days_from_civil(first, 1, 1); day < end; day += every) {
    const lunar::sun_day s = lunar::sun_day_at(day, lon, lat);
    print_date(day);
    std::printf(" %d", s.up_at_start ? 1 : 0);
    for (std::int32_t i = 0; i < s.count; ++i) {
      const lunar::horizon_crossing& c = s.crossings[static_cast<std::size_t>(i)];
      std::printf(" %.8f %c", c.jd_ut, c.rising ? 'R' : 'S');
    }
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view what = argc > 1 ? argv[1] : "";
  if (what == "phases" && argc == 4) {
    print_phases(std::atoi(argv[2]), std::atoi(argv[3]));
  } else if (what == "sun" && argc == 7) {
    print_sun(std::atof(argv[2]), std::atof(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
              std::atoi(argv[6]));
  } else {
    std::fprintf(stderr, "usage: sky_dump phases FIRST LAST | sun LON LAT FIRST LAST N\n");
    return 2;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
