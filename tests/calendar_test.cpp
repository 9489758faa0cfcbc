#include "calendar/calendar.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/clock.hpp"
#include "calendar/day.hpp"

namespace {

using namespace zhcal::calendar;
constexpr std::int32_t min_year = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t max_year = std::numeric_limits<std::int32_t>::max();

TEST(Calendar, LeapYears) {
  const struct {
    std::int32_t year, leap;
  } cases[] = {{1900, 0}, {2000, 1}, {2019, 0}, {2020, 1}, {2100, 0},     {0, 1},
               {-4, 1},   {-1, 0},   {-100, 0}, {-400, 1}, {min_year, 1}, {max_year, 0}};
  for (auto c : cases) EXPECT_EQ(judgement(c.year), c.leap) << c.year;
}

TEST(Calendar, Weekdays) {
  const struct {
    std::int32_t y, m, d, weekday;
  } cases[] = {
      {2019, 1, 11, 5},      {2000, 1, 1, 6}, {2000, 2, 1, 2}, {2000, 2, 29, 2},
      {1900, 1, 1, 1},       {2019, 5, 4, 6}, {2400, 3, 1, 3}, {1970, 1, 1, 4},
      {1, 1, 1, 1},          {0, 1, 1, 6},    {-1, 3, 1, 1},   {min_year, 1, 1, 2},
      {max_year, 12, 31, 2},
  };
  for (auto c : cases)
    EXPECT_EQ(show_week(c.y, c.m, c.d), c.weekday) << c.y << '-' << c.m << '-' << c.d;
}

// Zeller's congruence with truncating division, the classic formula, which
// is right from year 1 on; the day-count weekday must agree with it there.
std::int32_t zeller(std::int32_t year, std::int32_t month, std::int32_t day) {
  std::int64_t y = year, m = month;
  if (m < 3) {
    y -= 1;
    m += 12;
  }
  const std::int64_t w =
      y % 100 + y % 100 / 4 + y / 100 / 4 - 2 * (y / 100) + 26 * (m + 1) / 10 + day - 1;
  return static_cast<std::int32_t>(w >= 0 ? w % 7 : (w % 7 + 7) % 7);
}

TEST(Calendar, WeekdayAgreesWithZellerFromYearOne) {
  for (std::int32_t y = 1; y <= 4000; ++y)
    for (std::int32_t m = 1; m <= 12; ++m)
      for (std::int32_t d = 1; d <= month_length(y, m); ++d)
        ASSERT_EQ(show_week(y, m, d), zeller(y, m, d)) << y << '-' << m << '-' << d;
}

// Month lengths by the plain rule, independent of the code under test.
std::int32_t plain_month_length(std::int32_t y, std::int32_t m) {
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 ? 28 + leap : (m == 4 || m == 6 || m == 9 || m == 11) ? 30 : 31;
}

// A 400-year cycle is 146097 days, a whole number of weeks, so January 1 of a
// year 2000 + 400k is day 10957 + 146097k and, like 2000-01-01, a Saturday.
constexpr std::int64_t cycle_start_day(std::int32_t year) {
  return 10957 + (std::int64_t{year} - 2000) / 400 * 146097;
}
constexpr std::int32_t saturday = 6;

// Walks every day of the years [first, last) with a plain calendar counter,
// from an anchor computed apart from the code under test, and checks the day
// number, the date of each next day number and the weekday step against it.
// Returns the first disagreement, or an empty string; a tight loop, so that
// two million years stay quick even under the sanitizers.
std::string sweep_day_numbers(std::int32_t first, std::int32_t last) {
  std::int64_t z = cycle_start_day(first);
  std::int32_t weekday = saturday;
  for (std::int32_t y = first; y < last; ++y) {
    for (std::int32_t m = 1; m <= 12; ++m) {
      const std::int32_t length = plain_month_length(y, m);
      if (month_length(y, m) != length)
        return "month_length " + std::to_string(y) + '-' + std::to_string(m);
      for (std::int32_t d = 1; d <= length; ++d) {
        const day t(z);
        if (days_from_civil(y, m, d) != z || !(civil_from_days(z) == civil_date{y, m, d}) ||
            weekday_from_days(z) != weekday || t.year() != y || t.month() != m ||
            t.day_of_month() != d || t.weekday() != weekday || day::of(y, m, d) != t ||
            t + 1 != day(z + 1) || t - day(z - 1) != 1)
          return std::to_string(y) + '-' + std::to_string(m) + '-' + std::to_string(d);
        ++z;
        weekday = weekday == 6 ? 0 : weekday + 1;
      }
    }
  }
  if (z != cycle_start_day(last) || weekday != saturday) return "the walk ends off its anchor";
  return {};
}

// Years -1000000 to 1000399 in twenty slices that run as separate tests.
class SweepEveryDay : public testing::TestWithParam<std::int32_t> {};
constexpr std::int32_t sweep_slice = 100000;  // a whole number of 400-year cycles

TEST_P(SweepEveryDay, DayNumbersDatesAndWeekdays) {
  const std::int32_t first = GetParam();
  const std::int32_t last = first + sweep_slice + (first + sweep_slice == 1000000 ? 400 : 0);
  EXPECT_EQ(sweep_day_numbers(first, last), "");
}

INSTANTIATE_TEST_SUITE_P(Calendar, SweepEveryDay, testing::Range(-1000000, 1000000, sweep_slice));

// show_week on every day of years -2000 to 4000, walked from a Saturday.
TEST(Calendar, ShowWeekEveryDay) {
  std::int32_t weekday = saturday;  // -2000-01-01, ten cycles before 2000-01-01
  for (std::int32_t y = -2000; y <= 4000; ++y)
    for (std::int32_t m = 1; m <= 12; ++m)
      for (std::int32_t d = 1; d <= plain_month_length(y, m); ++d) {
        if (show_week(y, m, d) != weekday) {
          FAIL() << y << '-' << m << '-' << d << ": " << show_week(y, m, d) << ", not " << weekday;
        }
        weekday = weekday == 6 ? 0 : weekday + 1;
      }
}

// The ISO text against the C library's printf of the same fields.
TEST(Calendar, IsoTextOfDays) {
  const auto printf_iso = [](const civil_date& d, const char* form) {
    std::array<char, 64> buf{};
    const long long year = d.year;
    const char* sign = year < 0 ? "-" : year > 9999 ? "+" : "";
    std::snprintf(buf.data(), buf.size(), form, sign, year < 0 ? -year : year, d.month, d.day);
    return std::string(buf.data());
  };
  for (const std::int64_t z :
       {std::int64_t{0}, std::int64_t{-1}, days_from_civil(0, 1, 1), days_from_civil(-1, 12, 31),
        days_from_civil(9999, 12, 31), days_from_civil(10000, 1, 1), days_from_civil(44, 3, 15),
        days_from_civil(min_year, 1, 1), days_from_civil(max_year, 12, 31) + 1}) {
    const day t(z);
    EXPECT_EQ(iso_of(t).str(), printf_iso(t.civil(), "%s%04lld-%02d-%02d")) << z;
    EXPECT_EQ(iso_of(t, iso_form::basic).str(), printf_iso(t.civil(), "%s%04lld%02d%02d")) << z;
  }
}

TEST(Calendar, DayNumbersAtTheEndsOfTheYearRange) {
  EXPECT_EQ(days_from_civil(2000, 3, 1), 11017);
  EXPECT_EQ(days_from_civil(1969, 12, 31), -1);
  // 2^32 years hold 2^32 * 365 days plus one leap day per 4 years, less the
  // century years, plus the 400th years; the range starts on a multiple of 400.
  const std::int64_t years = std::int64_t{1} << 32;
  const std::int64_t leap_days = years / 4 - years / 100 + years / 400;
  EXPECT_EQ(days_from_civil(max_year, 12, 31) - days_from_civil(min_year, 1, 1) + 1,
            years * 365 + leap_days);
  EXPECT_EQ(civil_from_days(days_from_civil(max_year, 12, 31) + 1),
            (civil_date{std::int64_t{max_year} + 1, 1, 1}));
}

// A month's walk steps each day's date on: the same day as converting its
// number afresh, over the leap rule's whole cycle and at the range's ends.
TEST(Calendar, DayNextIsTheConvertedDay) {
  const auto walk = [](day d, std::int64_t days) {
    for (std::int64_t i = 0; i < days; ++i, d = d.next()) {
      const day fresh(d.number() + 1);
      ASSERT_EQ(d.next().civil(), fresh.civil()) << d.number();
      ASSERT_EQ(d.next().weekday(), fresh.weekday()) << d.number();
    }
  };
  walk(day::of(1600, 1, 1), 146097 * 2);
  walk(day::of(min_year, 1, 1), 800);
  walk(day::of(max_year, 1, 1), 366);
}

TEST(Calendar, TodayFromSeconds) {
  const struct {
    std::int64_t seconds;
    std::int32_t y, m, d;
  } cases[] = {{0, 1970, 1, 1},
               {-1, 1969, 12, 31},
               {86399, 1970, 1, 1},
               {1547208000, 2019, 1, 11},
               {951782400, 2000, 2, 29},
               {std::numeric_limits<std::int64_t>::max(), max_year, 12, 31},
               {std::numeric_limits<std::int64_t>::min(), min_year, 1, 1}};
  for (auto c : cases) {
    const civil_date today = civil_from_days(zhcal::calendar::today(c.seconds, utc));
    EXPECT_EQ(today, (civil_date{c.y, c.m, c.d})) << c.seconds;
  }
}

// GNU date, an implementation apart, names the UTC date and weekday of a few
// hundred instants over the years it accepts: -2147481748 (its struct tm
// limit) to the top of the 32-bit range. One run of date reads them all.
#ifndef _WIN32  // the oracle runs where the tests are built, not under Wine
TEST(Calendar, AgreesWithGnuDate) {
  constexpr std::int64_t lowest = -67768040609740800;  // -2147481748-01-01T00:00:00Z
  constexpr std::int64_t highest = 67767976233532799;  // 2147483647-12-31T23:59:59Z
  std::vector<std::int64_t> instants{lowest, highest, -1, 0, 951782400, -62167219200, -62167219201};
  constexpr int spread = 300;
  for (int i = 0; i <= spread; ++i) instants.push_back(lowest + (highest - lowest) / spread * i);
  std::mt19937_64 rng(20190111);
  for (int i = 0; i < 100; ++i)
    instants.push_back(std::uniform_int_distribution<std::int64_t>(lowest, highest)(rng));

  const std::string list = testing::TempDir() + "zhcal_gnu_date_" + std::to_string(::getpid());
  {
    std::ofstream out(list);
    for (std::int64_t s : instants) out << '@' << s << '\n';
  }
  FILE* date = ::popen(("date -u -f '" + list + "' '+%Y %m %d %w'").c_str(), "r");
  ASSERT_NE(date, nullptr);
  std::string text;
  for (int c; (c = std::fgetc(date)) != EOF;) text.push_back(static_cast<char>(c));
  const int status = ::pclose(date);
  std::remove(list.c_str());
  ASSERT_EQ(status, 0) << text;

  std::istringstream lines(text);
  for (std::int64_t s : instants) {
    std::int64_t y = 0;
    std::int32_t m = 0, d = 0, w = -1;
    ASSERT_TRUE(lines >> y >> m >> d >> w) << "no answer for @" << s;
    const std::int64_t z = floor_div(s, 86400);
    ASSERT_EQ(civil_from_days(z), (civil_date{y, m, d})) << '@' << s;
    const auto year = static_cast<std::int32_t>(y);
    EXPECT_EQ(days_from_civil(year, m, d), z) << '@' << s;
    EXPECT_EQ(show_week(year, m, d), w) << '@' << s;
  }
}
#endif

// The distance from a date to today's, both as dates.
std::int64_t distance_of(const std::int32_t today[3], std::int32_t y, std::int32_t m,
                         std::int32_t d) {
  return distance(days_from_civil(y, m, d), days_from_civil(today[0], today[1], today[2]));
}

TEST(Calendar, DistanceCases) {
  const struct {
    std::int32_t today[3], date[3];
    std::int64_t days;
  } cases[] = {
      {{2019, 1, 1}, {2018, 12, 31}, 1},    {{2019, 12, 31}, {2020, 1, 1}, 1},
      {{2020, 2, 28}, {2020, 3, 1}, 2},     {{2019, 2, 28}, {2019, 3, 1}, 1},
      {{2019, 1, 11}, {2019, 1, 1}, 10},    {{2019, 1, 11}, {2019, 4, 1}, 80},
      {{2019, 3, 15}, {2016, 3, 15}, 1095}, {{2019, 3, 15}, {2021, 3, 15}, 731},
      {{2021, 6, 1}, {2020, 1, 1}, 517},    {{2021, 6, 1}, {2022, 1, 1}, 214},
      {{2019, 5, 4}, {2019, 5, 4}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(distance_of(c.today, c.date[0], c.date[1], c.date[2]), c.days)
        << c.date[0] << '-' << c.date[1] << '-' << c.date[2];
  }
}

// The distance summed year by year and month by month, as the dialogue has
// always defined it; the day-number difference must match it exactly.
std::int64_t summed_distance(std::int32_t y, std::int32_t m, std::int32_t d, std::int32_t cy,
                             std::int32_t cm, std::int32_t cd) {
  auto year_length = [](std::int32_t year) { return 365 + judgement(year); };
  auto months = [](std::int32_t year, std::int32_t from, std::int32_t to) {
    std::int64_t sum = 0;
    for (std::int32_t k = from; k <= to; ++k) sum += month_length(year, k);
    return sum;
  };
  if (y == cy) {
    if (m == cm) return d > cd ? d - cd : cd - d;
    if (m < cm) return month_length(y, m) - d + months(y, m + 1, cm - 1) + cd;
    return month_length(y, cm) - cd + months(y, cm + 1, m - 1) + d;
  }
  if (y > cy) return summed_distance(cy, cm, cd, y, m, d);
  std::int64_t sum = 0;
  for (std::int32_t k = y + 1; k < cy; ++k) sum += year_length(k);
  return sum + months(y, m + 1, 12) + month_length(y, m) - d + months(cy, 1, cm - 1) + cd;
}

TEST(Calendar, DistanceEqualsTheSummation) {
  std::mt19937 rng(20190111);
  auto random_date = [&rng](std::int32_t lo, std::int32_t hi, std::int32_t out[3]) {
    out[0] = std::uniform_int_distribution<std::int32_t>(lo, hi)(rng);
    out[1] = std::uniform_int_distribution<std::int32_t>(1, 12)(rng);
    out[2] = std::uniform_int_distribution<std::int32_t>(1, month_length(out[0], out[1]))(rng);
  };
  for (int i = 0; i < 3000; ++i) {
    std::int32_t today[3], date[3];
    // Mostly near each other, including same-year and same-month pairs; some far apart.
    random_date(1900, 2100, today);
    const std::int32_t span = i % 3 == 0 ? 3 : i % 3 == 1 ? 400 : 50000;
    random_date(today[0] - span, today[0] + span, date);
    if (i % 10 == 0) date[0] = today[0];
    ASSERT_EQ(distance_of(today, date[0], date[1], date[2]),
              summed_distance(date[0], date[1], date[2], today[0], today[1], today[2]));
  }
}

TEST(Calendar, DistanceAcrossTheWholeYearRange) {
  const std::int32_t today[3] = {2019, 1, 11};
  const std::int64_t to_end = distance_of(today, max_year, 12, 31);
  const std::int64_t to_start = distance_of(today, min_year, 1, 1);
  EXPECT_EQ(to_end, days_from_civil(max_year, 12, 31) - days_from_civil(2019, 1, 11));
  EXPECT_GT(to_end, std::int64_t{std::numeric_limits<std::int32_t>::max()});
  const std::int32_t first[3] = {min_year, 1, 1};
  EXPECT_EQ(distance_of(first, max_year, 12, 31), to_end + to_start);
}

}  // namespace
