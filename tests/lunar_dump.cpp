// Prints what zhcal's lunar module makes of a range of Gregorian years, for
// lunar_reference.py to compare with another ephemeris.
//   lunar_dump days FIRST LAST    one line a day: date, lunar year, month,
//                                 leap (0/1), day, term index or -, festival index or -
//   lunar_dump events FIRST LAST  the new moons and the 24 terms around those
//                                 years: "N jd_ut day" and "T year i jd_ut day", where
//                                 day is the civil day (days since 1970-01-01)
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "calendar/calendar.hpp"
#include "lunar/astronomy.hpp"
#include "lunar/lunar.hpp"
#include "lunar/months.hpp"

namespace {

using namespace zhcal;

void print_index(std::uint8_t value, std::uint8_t none) {
  if (value == none) {
    std::printf(" -");
  } else {
    std::printf(" %d", value);
  }
}

void print_days(std::int32_t first, std::int32_t last) {
  std::array<lunar::day_info, 31> month{};
  for (std::int32_t y = first; y <= last; ++y) {
    for (std::int32_t m = 1; m <= 12; ++m) {
      const auto length = static_cast<std::size_t>(calendar::month_length(y, m));
      lunar::month_days(y, m, std::span(month).first(length));
      for (std::size_t d = 0; d < length; ++d) {
        const lunar::day_info& i = month[d];
        std::printf("%04d-%02d-%02zu %d %d %d %d", y, m, d + 1, i.date.year, i.date.month,
                    i.date.leap ? 1 : 0, i.date.day);
        print_index(static_cast<std::uint8_t>(i.solar_term),
                    static_cast<std::uint8_t>(lunar::term::none));
        print_index(static_cast<std::uint8_t>(i.feast),
                    static_cast<std::uint8_t>(lunar::festival::none));
        std::printf("\n");
      }
    }
  }
}

void print_event(double jd_tt) {
  const double jd_ut = lunar::ut_from_tt(jd_tt);
  std::printf(" %.8f %lld\n", jd_ut, static_cast<long long>(lunar::civil_day(jd_ut)));
}

// New moons from two months before the first year to two months after the
// last, and the terms of the years around them.
void print_events(std::int32_t first, std::int32_t last) {
  const double from =
      lunar::unix_epoch_jd + static_cast<double>(calendar::days_from_civil(first, 1, 1)) - 60;
  const double to =
      lunar::unix_epoch_jd + static_cast<double>(calendar::days_from_civil(last, 12, 31)) + 60;
  for (std::int64_t k = lunar::lunation_near(from); k <= lunar::lunation_near(to); ++k) {
    std::printf("N");
    print_event(lunar::new_moon_tt(k));
  }
  for (std::int32_t y = first - 1; y <= last + 1; ++y) {
    for (std::int32_t i = 0; i < 24; ++i) {
      std::printf("T %d %d", y, i);
      print_event(lunar::term_tt(y, i));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: lunar_dump days|events FIRST LAST\n");
    return 2;
  }
  const std::string_view what = argv[1];
  const auto first = static_cast<std::int32_t>(std::atoi(argv[2]));
  const auto last = static_cast<std::int32_t>(std::atoi(argv[3]));
  if (what == "days") {
    print_days(first, last);
  } else if (what == "events") {
    print_events(first, last);
  } else {
    std::fprintf(stderr, "lunar_dump: no such listing: %s\n", argv[1]);
    return 2;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
