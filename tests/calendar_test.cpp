#include "calendar/calendar.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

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

// Walks every day of years -100000 to 100000 with a plain calendar counter
// and checks the day number, its inverse and the weekday step against it.
TEST(Calendar, SweepEveryDay) {
  std::int32_t y = -100000, m = 1, d = 1;
  std::int64_t z = days_from_civil(y, m, d);
  std::int32_t weekday = show_week(y, m, d);
  while (y <= 100000) {
    ASSERT_EQ(days_from_civil(y, m, d), z);
    ASSERT_EQ(civil_from_days(z), (civil_date{y, m, d}));
    ASSERT_EQ(weekday_from_days(z), weekday);
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    const std::int32_t length = m == 2                                    ? 28 + leap
                                : (m == 4 || m == 6 || m == 9 || m == 11) ? 30
                                                                          : 31;
    ASSERT_EQ(month_length(y, m), length);
    if (++d > length) {
      d = 1;
      if (++m > 12) {
        m = 1;
        ++y;
      }
    }
    ++z;
    weekday = (weekday + 1) % 7;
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
    get_current_time(c.seconds);
    EXPECT_EQ(current_year, c.y) << c.seconds;
    EXPECT_EQ(current_month, c.m) << c.seconds;
    EXPECT_EQ(current_day, c.d) << c.seconds;
  }
}

void set_today(std::int32_t y, std::int32_t m, std::int32_t d) {
  current_year = y;
  current_month = m;
  current_day = d;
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
    set_today(c.today[0], c.today[1], c.today[2]);
    EXPECT_EQ(year_before_sumdays(c.date[0], c.date[1], c.date[2]), c.days)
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
    set_today(today[0], today[1], today[2]);
    ASSERT_EQ(year_before_sumdays(date[0], date[1], date[2]),
              summed_distance(date[0], date[1], date[2], today[0], today[1], today[2]));
  }
}

TEST(Calendar, DistanceAcrossTheWholeYearRange) {
  set_today(2019, 1, 11);
  const std::int64_t to_end = year_before_sumdays(max_year, 12, 31);
  const std::int64_t to_start = year_before_sumdays(min_year, 1, 1);
  EXPECT_EQ(to_end, days_from_civil(max_year, 12, 31) - days_from_civil(2019, 1, 11));
  EXPECT_GT(to_end, std::int64_t{std::numeric_limits<std::int32_t>::max()});
  set_today(min_year, 1, 1);
  EXPECT_EQ(year_before_sumdays(max_year, 12, 31), to_end + to_start);
}

TEST(Calendar, FebruaryFollowsTheLastYearShown) {
  set_february(2020);
  EXPECT_EQ(day_of_month[1], 29);
  set_february(2019);
  EXPECT_EQ(day_of_month[1], 28);
  set_february(2100);
  EXPECT_EQ(day_of_month[1], 28);
}

}  // namespace
