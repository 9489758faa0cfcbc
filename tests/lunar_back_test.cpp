// Back from a lunar date to a civil day, the month summary, and the command
// line's -L with its lunar MONTH.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "calendar/calendar.hpp"
#include "lunar/lunar.hpp"
#include "options/arguments.hpp"
#include "parse_argv.hpp"

namespace {

using namespace zhcal;
using namespace zhcal::lunar;
using calendar::days_from_civil;

// Every day of 1..9999 leads back to itself through its lunar date, and the
// lookup answers exactly as many lunar dates as there are days: so each
// lunar date the tables hold is reached once, and nothing else is answered.
// On the way: a month's summary holds every term of the month.
TEST(LunarBack, EveryDayOfTheYears1To9999ThereAndBack) {
  std::array<day_info, 31> days{};
  std::int64_t count = 0;
  for (std::int32_t y = first_year; y <= last_year; ++y) {
    for (std::int32_t m = 1; m <= 12; ++m) {
      const auto length = static_cast<std::size_t>(calendar::month_length(y, m));
      const std::span month = std::span(days).first(length);
      month_days(y, m, month);
      std::int32_t terms = 0;
      for (std::size_t i = 0; i < length; ++i) {
        const lunar_date& d = month[i].date;
        const day_lookup back = day_from_lunar(d.year, d.month, d.leap, d.day);
        const std::int64_t civil = days_from_civil(y, m, static_cast<std::int32_t>(i + 1));
        ASSERT_EQ(back.fault, lunar_fault::none) << y << '-' << m << '-' << i + 1;
        ASSERT_EQ(back.day, civil) << y << '-' << m << '-' << i + 1;
        terms += month[i].solar_term != term::none;
        ++count;
      }
      const month_summary summary = summarize(month);
      ASSERT_EQ(summary.term_count, terms) << y << '-' << m;
      EXPECT_EQ(summary.first, month.front().date);
      EXPECT_EQ(summary.last, month.back().date);
    }
  }
  std::int64_t answered = 0;
  for (std::int32_t y = 0; y <= last_year; ++y) {
    std::int32_t leaps = 0;
    for (std::int32_t m = 1; m <= 12; ++m) {
      for (const bool leap : {false, true}) {
        for (std::int32_t d = 1; d <= 30; ++d)
          answered += day_from_lunar(y, m, leap, d).fault == lunar_fault::none;
        leaps += leap && day_from_lunar(y, m, leap, 1).fault == lunar_fault::none;
      }
    }
    if (supported(y)) {
      ASSERT_EQ(leaps, leap_month_of(y) != 0 ? 1 : 0) << y;
    }
  }
  EXPECT_EQ(answered, count);
}

TEST(LunarBack, LeapMonthsOfKnownYears) {
  const struct {
    std::int32_t year, leap_month;
    std::int32_t first_y, first_m, first_d;  // the leap month's 初一
  } cases[] = {
      {2020, 4, 2020, 5, 23},
      {2023, 2, 2023, 3, 22},
      {2025, 6, 2025, 7, 25},
      {2033, 11, 2033, 12, 22},  // 闰冬月, in the lunar year 2033
  };
  for (const auto& c : cases) {
    EXPECT_EQ(leap_month_of(c.year), c.leap_month) << c.year;
    const day_lookup first = day_from_lunar(c.year, c.leap_month, true, 1);
    EXPECT_EQ(first.fault, lunar_fault::none) << c.year;
    EXPECT_EQ(first.day, days_from_civil(c.first_y, c.first_m, c.first_d)) << c.year;
  }
  EXPECT_EQ(leap_month_of(2024), 0);
  EXPECT_EQ(leap_month_of(2026), 0);
  // 2025: 六月 of 30 days, 闰六月 of 29; 七月初一 is 08-23.
  EXPECT_EQ(lunar_month_length(2025, 6, false), 30);
  EXPECT_EQ(lunar_month_length(2025, 6, true), 29);
  EXPECT_EQ(lunar_month_length(2025, 5, true), 0);
  EXPECT_EQ(day_from_lunar(2025, 7, false, 1).day, days_from_civil(2025, 8, 23));
  // The lunar year is the one whose 正月 begins in that Gregorian year: its
  // 腊月 may end in the next. (2025's 腊月 has 29 days.)
  EXPECT_EQ(day_from_lunar(2025, 12, false, 29).day, days_from_civil(2026, 2, 16));
  EXPECT_EQ(day_from_lunar(2025, 12, false, 30).fault, lunar_fault::short_month);
  EXPECT_EQ(day_from_lunar(2026, 1, false, 1).day, days_from_civil(2026, 2, 17));
}

TEST(LunarBack, FaultsInTheirOrder) {
  const struct {
    std::int32_t year, month;
    bool leap;
    std::int32_t day;
    lunar_fault fault;
  } cases[] = {
      {2025, 13, false, 1, lunar_fault::no_such_month},
      {2025, 0, true, 1, lunar_fault::no_such_month},
      {99999, 13, false, 31, lunar_fault::no_such_month},  // month first
      {2025, 1, false, 0, lunar_fault::no_such_day},
      {2025, 1, false, 31, lunar_fault::no_such_day},
      {10000, 1, false, 1, lunar_fault::out_of_range},
      {-1, 12, false, 1, lunar_fault::out_of_range},
      {0, 10, false, 1, lunar_fault::out_of_range},    // lunar year 0's 十月 lies in the year 0
      {10000, 5, true, 1, lunar_fault::out_of_range},  // range before leap
      {2025, 5, true, 1, lunar_fault::no_such_leap},
      {2024, 12, true, 1, lunar_fault::no_such_leap},
      {2025, 6, true, 30, lunar_fault::short_month},
      {9999, 12, false, 29, lunar_fault::out_of_range},  // in January of 10000
      {0, 12, false, 30, lunar_fault::none},             // 0001-02-09, the eve of lunar year 1
      {9999, 11, false, 1, lunar_fault::none},
  };
  for (const auto& c : cases) {
    const day_lookup got = day_from_lunar(c.year, c.month, c.leap, c.day);
    EXPECT_EQ(got.fault, c.fault) << c.year << ' ' << c.month << (c.leap ? " leap " : " ") << c.day;
  }
  EXPECT_EQ(day_from_lunar(0, 12, false, 30).day, days_from_civil(1, 2, 9));
  EXPECT_EQ(day_of(1, 2, 10).date, (lunar_date{1, 1, false, 1}));
}

// A lunar birthday in a year without its leap month or its 三十.
TEST(LunarBack, CustomaryFallbacks) {
  const auto day = [](std::int32_t y, std::int32_t m, bool leap, std::int32_t d) {
    return day_from_lunar_customary(y, m, leap, d);
  };
  EXPECT_EQ(day(2025, 5, true, 10).day, day_from_lunar(2025, 5, false, 10).day);
  EXPECT_EQ(day(2025, 6, true, 30).day, day_from_lunar(2025, 6, true, 29).day);
  EXPECT_EQ(day(2025, 6, false, 30).day, day_from_lunar(2025, 6, false, 30).day);
  // Both at once: 2026 has no leap month, and its 四月 has 29 days.
  ASSERT_EQ(lunar_month_length(2026, 4, false), 29);
  EXPECT_EQ(day(2026, 4, true, 30).day, day_from_lunar(2026, 4, false, 29).day);
  EXPECT_EQ(day(2025, 13, false, 1).fault, lunar_fault::no_such_month);
  EXPECT_EQ(day(10000, 1, false, 1).fault, lunar_fault::out_of_range);
}

TEST(LunarSummary, AcrossANewYearAndALeapMonth) {
  const month_summary january = month_summary_of(2025, 1);
  EXPECT_EQ(january.first, (lunar_date{2024, 12, false, 2}));
  EXPECT_EQ(january.last, (lunar_date{2025, 1, false, 3}));
  ASSERT_EQ(january.term_count, 2);
  EXPECT_EQ(january.terms[0].name, term::xiaohan);
  EXPECT_EQ(january.terms[0].day, 5);
  EXPECT_EQ(january.terms[1].name, term::dahan);
  EXPECT_EQ(january.terms[1].day, 20);
  const month_summary august = month_summary_of(2025, 8);
  EXPECT_EQ(august.first, (lunar_date{2025, 6, true, 8}));
  EXPECT_EQ(august.last, (lunar_date{2025, 7, false, 9}));
  ASSERT_EQ(august.term_count, 2);
  EXPECT_EQ(august.terms[0].name, term::liqiu);
  EXPECT_EQ(august.terms[1].day, 23);
  EXPECT_EQ(month_summary_of(10000, 1).first.day, 0);
  EXPECT_EQ(month_summary_of(2025, 13).first.day, 0);
}

using testing_argv::parse;

constexpr const char* leap_six_utf8 =
    "\xe9\x97\xb0"
    "6";
constexpr const char* leap_six_gbk =
    "\xc8\xf2"
    "6";

TEST(LunarArguments, MonthForms) {
  using console::encoding;
  const struct {
    const char* arg;
    encoding enc;
    bool ok;
    std::int32_t number;
    bool leap;
  } cases[] = {
      {"6", encoding::utf8, true, 6, false},
      {"r6", encoding::gbk, true, 6, true},
      {leap_six_utf8, encoding::utf8, true, 6, true},
      {leap_six_gbk, encoding::gbk, true, 6, true},
      {leap_six_gbk, encoding::utf8, true, 6, true},  // Windows' argv in a UTF-8 console
      {"r13", encoding::utf8, true, 13, true},        // the range is the lookup's
      {"r-1", encoding::utf8, true, -1, true},
      {"r", encoding::utf8, false, 0, false},
      {"\xe9\x97\xb0", encoding::utf8, false, 0, false},
      {"rr6", encoding::utf8, false, 0, false},
      {"R6", encoding::utf8, true, 6, true},
      {"6r", encoding::utf8, false, 0, false},
      {"\xe9\x97", encoding::utf8, false, 0, false},  // half a 闰
  };
  for (const auto& c : cases) {
    const auto got = console::parse_lunar_month(c.arg, c.enc);
    ASSERT_EQ(got.has_value(), c.ok) << c.arg;
    if (!got) continue;
    EXPECT_EQ(got->number, c.number) << c.arg;
    EXPECT_EQ(got->leap, c.leap) << c.arg;
  }
}

TEST(LunarArguments, FromLunarTakesThreeNumbers) {
  using console::mode;
  const struct {
    std::initializer_list<const char*> args;
    mode what;
    bool leap;
    text error;
  } cases[] = {
      {{"-L", "2025", "8", "15"}, mode::from_lunar, false, text::see_help},
      {{"2025", "--from-lunar", "r6", "1"}, mode::from_lunar, true, text::see_help},
      {{"2025", leap_six_utf8, "1", "-L"}, mode::from_lunar, true, text::see_help},
      {{"-lL", "2025", "6", "1"}, mode::from_lunar, false, text::see_help},
      {{"-L"}, mode::usage_error, false, text::from_lunar_needs_three},
      {{"-L", "2025", "6"}, mode::usage_error, false, text::from_lunar_needs_three},
      {{"-L", "1", "2", "3", "4"}, mode::usage_error, false, text::too_many_numbers},
      {{"-L", "2025", "R6", "1"}, mode::from_lunar, true, text::see_help},
      // A MONTH that is no lunar month says what one may be, with -L before or after it.
      {{"-L", "2025", "x6", "1"}, mode::usage_error, false, text::lunar_month_syntax},
      {{"-L", "2025", "\xe9\x97\xb0", "1"}, mode::usage_error, false, text::lunar_month_syntax},
      {{"2025", "6r", "1", "-L"}, mode::usage_error, false, text::lunar_month_syntax},
      {{"2025", "6r", "1"}, mode::usage_error, false, text::not_an_int32},
      {{"-L", "r2025", "6", "1"}, mode::usage_error, false, text::not_an_int32},  // MONTH only
      {{"-L", "2025", "6", "r1"}, mode::usage_error, false, text::not_an_int32},
      {{"-L", "2025", "r6", "-h"}, mode::help, true, text::see_help},
      // Without -L a leap MONTH is the usage error it always was, whatever follows.
      {{"2025", "r6", "1"}, mode::usage_error, true, text::not_an_int32},
      {{"2025", "r6", "-h"}, mode::usage_error, true, text::not_an_int32},
      {{"2025", "r6", "1", "2"}, mode::usage_error, true, text::not_an_int32},
      {{"2025", "r6", "-x"}, mode::usage_error, true, text::not_an_int32},
  };
  for (const auto& c : cases) {
    const console::arguments got = parse(c.args);
    const std::string shown =
        testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end()));
    EXPECT_EQ(got.what, c.what) << shown;
    if (c.what == mode::usage_error) {
      EXPECT_EQ(got.error, c.error) << shown;
      if (c.leap) {
        EXPECT_EQ(got.culprit, "r6") << shown;
      }
    } else {
      EXPECT_EQ(got.leap_month, c.leap) << shown;
    }
  }
  EXPECT_EQ(parse({"-L", "2025", "r6", "1"}).numbers, (std::array<std::int32_t, 3>{2025, 6, 1}));
  EXPECT_EQ(parse({"-L", "2025", leap_six_gbk, "1"}, console::encoding::gbk).what,
            console::mode::from_lunar);
}

}  // namespace
