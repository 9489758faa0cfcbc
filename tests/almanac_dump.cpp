// Prints what zhcal's almanac makes of a range of Gregorian years, for
// almanac_reference.py to compare with PyEphem and Python's own calendar.
//   almanac_dump days FIRST LAST   one line a day: date, the year, month and day
//                                  pillars (0..59), the counted period (- or
//                                  nine|fu NUMBER DAY), the further festivals (- or
//                                  indices joined by ","), the next public holiday
//                                  (index, second index or -, its date)
//   almanac_dump terms FIRST LAST  each term of those years' tables: year, index,
//                                  civil date, minute of the day, B (Beijing time) or L
//   almanac_dump weeks FIRST LAST  the ISO week of every day: date, ISO year, week
//   almanac_dump edges FIRST LAST  the same for 12-20 .. 01-10 around each new year
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "almanac/festivals.hpp"
#include "almanac/periods.hpp"
#include "almanac/pillars.hpp"
#include "almanac/terms.hpp"
#include "almanac/week.hpp"
#include "calendar/calendar.hpp"
#include "lunar/months.hpp"

namespace {

using namespace zhcal;

void print_date(std::int64_t day) {
  const calendar::civil_date d = calendar::civil_from_days(day);
  std::printf("%04lld-%02d-%02d", static_cast<long long>(d.year), d.month, d.day);
}

void print_period(const almanac::counted_day& c) {
  if (c.kind == almanac::period_kind::none) {
    std::printf(" -");
  } else {
    std::printf(" %s %d %d", c.kind == almanac::period_kind::nine ? "nine" : "fu", c.number, c.day);
  }
}

void print_festivals(const almanac::more_festivals& f) {
  std::printf(f.count == 0 ? " -" : " ");
  for (std::int32_t i = 0; i < f.count; ++i)
    std::printf(i == 0 ? "%d" : ",%d", static_cast<int>(f.names[static_cast<std::size_t>(i)]));
}

void print_days(std::int32_t first, std::int32_t last) {
  const std::int64_t end = calendar::days_from_civil(last + 1, 1, 1);
  for (std::int64_t day = calendar::days_from_civil(first, 1, 1); day < end; ++day) {
    const almanac::pillars p = almanac::pillars_of(day).value();
    print_date(day);
    std::printf(" %d %d %d", p.year.index, p.month.index, p.day.index);
    print_period(almanac::counted_day_of(day));
    print_festivals(almanac::more_festivals_of(day));
    const almanac::next_holiday next = almanac::next_public_holiday(day).value();
    std::printf(" %d ", static_cast<int>(next.name));
    if (next.also == almanac::public_holiday::none) {
      std::printf("- ");
    } else {
      std::printf("%d ", static_cast<int>(next.also));
    }
    print_date(next.day);
    std::printf("\n");
  }
}

void print_terms(std::int32_t first, std::int32_t last) {
  for (std::int32_t y = first; y <= last; ++y) {
    for (std::int32_t i = 0; i < 24; ++i) {
      const std::int64_t day = lunar::term_day(y, i);
      const lunar::civil_time at =
          almanac::term_instant(calendar::day(day), static_cast<lunar::term>(i)).value();
      std::printf("%d %d ", y, i);
      print_date(at.day);
      std::printf(" %d %c\n", at.minute, at.beijing_time ? 'B' : 'L');
    }
  }
}

void print_week(std::int64_t day) {
  const almanac::iso_week w = almanac::iso_week_of(day);
  print_date(day);
  std::printf(" %lld %d\n", static_cast<long long>(w.year), w.week);
}

void print_weeks(std::int32_t first, std::int32_t last) {
  const std::int64_t end = calendar::days_from_civil(last + 1, 1, 1);
  for (std::int64_t day = calendar::days_from_civil(first, 1, 1); day < end; ++day) print_week(day);
}

void print_edges(std::int32_t first, std::int32_t last) {
  for (std::int32_t y = first; y <= last; ++y) {
    const std::int64_t from = calendar::days_from_civil(y, 12, 20);
    const std::int64_t to = calendar::days_from_civil(y + 1, 1, 10);
    for (std::int64_t day = from; day <= to; ++day) print_week(day);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: almanac_dump days|terms|weeks|edges FIRST LAST\n");
    return 2;
  }
  const std::string_view what = argv[1];
  const auto first = static_cast<std::int32_t>(std::atoi(argv[2]));
  const auto last = static_cast<std::int32_t>(std::atoi(argv[3]));
  if (what == "days") {
    print_days(first, last);
  } else if (what == "terms") {
    print_terms(first, last);
  } else if (what == "weeks") {
    print_weeks(first, last);
  } else if (what == "edges") {
    print_edges(first, last);
  } else {
    std::fprintf(stderr, "almanac_dump: no such listing: %s\n", argv[1]);
    return 2;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
