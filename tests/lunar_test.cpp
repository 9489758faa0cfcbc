#include "lunar/lunar.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "calendar/calendar.hpp"
#include "lunar/astronomy.hpp"
#include "lunar/months.hpp"

namespace {

using namespace zhcal::lunar;
using zhcal::calendar::days_from_civil;
using zhcal::calendar::month_length;

struct ymd {
  std::int32_t y, m, d;
};

// Known facts, each checked against python3-ephem by the modern rules.
TEST(LunarFacts, SpringFestivalAndItsEve) {
  const struct {
    ymd chunjie;
    std::int8_t eve_day;  // 腊月廿九 or 三十
  } cases[] = {{{1901, 2, 19}, 30}, {{1985, 2, 20}, 30}, {{2000, 2, 5}, 29},
               {{2023, 1, 22}, 30}, {{2024, 2, 10}, 30}, {{2025, 1, 29}, 29},
               {{2026, 2, 17}, 29}, {{2033, 1, 31}, 30}, {{2034, 2, 19}, 30}};
  for (const auto& c : cases) {
    const auto [y, m, d] = c.chunjie;
    const day_info first = day_of(y, m, d);
    EXPECT_EQ(first.date, (lunar_date{y, 1, false, 1})) << y;
    EXPECT_EQ(first.feast, festival::chunjie) << y;
    const auto eve = zhcal::calendar::civil_from_days(days_from_civil(y, m, d) - 1);
    const day_info last = day_of(y, eve.month, eve.day);
    EXPECT_EQ(last.date, (lunar_date{y - 1, 12, false, c.eve_day})) << y;
    EXPECT_EQ(last.feast, festival::chuxi) << y;
  }
}

// 正月初一 from its few new moons and terms is the whole 岁's, in every year:
// each asked first, before the year's tables are kept, then from them.
TEST(LunarFacts, NewYearFromItsFewMonthsIsTheWholeYears) {
  std::int32_t leap_before = 0;  // years whose 正月 follows a leap 冬月 or 腊月
  for (std::int32_t y = zhcal::lunar::first_year; y <= zhcal::lunar::last_year; ++y) {
    const std::int64_t few = zhcal::lunar::new_year_day(y);
    const zhcal::lunar::day_lookup whole = zhcal::lunar::day_from_lunar(y, 1, false, 1);
    ASSERT_EQ(whole.fault, zhcal::lunar::lunar_fault::none) << y;
    ASSERT_EQ(few, whole.day) << y;
    ASSERT_EQ(zhcal::lunar::new_year_day(y), whole.day) << y;  // kept now
    const std::int32_t leap = zhcal::lunar::leap_month_of(y - 1);
    leap_before += leap == 11 || leap == 12;
  }
  EXPECT_GT(leap_before, 10);  // the fourth month's case is met, not only the third's
}

// The leap months whose lunar year is `year`, by scanning its Gregorian year
// and the next (a leap 冬月 or 腊月 ends in it).
std::vector<std::int32_t> leap_months_of(std::int32_t year) {
  std::vector<std::int32_t> found;
  for (std::int32_t y = year; y <= year + 1; ++y)
    for (std::int32_t m = 1; m <= 12; ++m)
      for (std::int32_t d = 1; d <= month_length(y, m); ++d) {
        const lunar_date date = day_of(y, m, d).date;
        if (date.leap && date.day == 1 && date.year == year) found.push_back(date.month);
      }
  return found;
}

TEST(LunarFacts, LeapMonths) {
  const struct {
    std::int32_t year;
    std::vector<std::int32_t> leap;
  } cases[] = {{2017, {6}}, {2020, {4}}, {2023, {2}}, {2024, {}},
               {2025, {6}}, {2026, {}},  {2033, {11}}};
  for (const auto& c : cases) EXPECT_EQ(leap_months_of(c.year), c.leap) << c.year;
}

TEST(LunarFacts, TermDays) {
  const struct {
    ymd day;
    term t;
  } cases[] = {{{2025, 2, 3}, term::lichun},  {{2025, 7, 7}, term::xiaoshu},
               {{2025, 7, 22}, term::dashu},  {{2025, 12, 21}, term::dongzhi},
               {{2026, 1, 5}, term::xiaohan}, {{2026, 12, 22}, term::dongzhi}};
  for (const auto& c : cases) {
    const auto [y, m, d] = c.day;
    EXPECT_EQ(day_of(y, m, d).solar_term, c.t) << y << '-' << m << '-' << d;
    EXPECT_EQ(day_of(y, m, d - 1).solar_term, term::none) << y << '-' << m << '-' << d;
    EXPECT_EQ(day_of(y, m, d + 1).solar_term, term::none) << y << '-' << m << '-' << d;
  }
}

TEST(LunarFacts, WinterSolstice2026IsBingwuYearDongyueFourteenth) {
  const day_info i = day_of(2026, 12, 22);
  EXPECT_EQ(i.date, (lunar_date{2026, 11, false, 14}));
  EXPECT_EQ(i.solar_term, term::dongzhi);
  EXPECT_EQ(i.feast, festival::none);
  EXPECT_EQ(stem_of(i.date.year), 2);    // 丙
  EXPECT_EQ(branch_of(i.date.year), 6);  // 午, the horse
}

// The grid of July 2025: 六月初七 on the 1st, 闰六月初一 on the 25th.
TEST(LunarFacts, July2025) {
  std::array<day_info, 31> days{};
  month_days(2025, 7, days);
  for (std::size_t i = 0; i < days.size(); ++i) {
    const bool leap = i >= 24;
    const auto day = static_cast<std::int8_t>(leap ? i - 23 : i + 7);
    EXPECT_EQ(days[i].date, (lunar_date{2025, 6, leap, day})) << "July " << i + 1;
    const term t = i == 6 ? term::xiaoshu : i == 21 ? term::dashu : term::none;
    EXPECT_EQ(days[i].solar_term, t) << "July " << i + 1;
    EXPECT_EQ(days[i].feast, festival::none) << "July " << i + 1;
  }
}

TEST(LunarCivilDay, BeijingTimeFrom1929AndLocalMeanTimeBefore) {
  const auto jd = [](std::int32_t y, std::int32_t m, std::int32_t d, double hours_ut) {
    return unix_epoch_jd + static_cast<double>(days_from_civil(y, m, d)) + hours_ut / 24;
  };
  const struct {
    double jd_ut;
    ymd civil;
  } cases[] = {
      {jd(1928, 12, 30, 16 + 10 / 60.0), {1928, 12, 30}},  // 23:55:40 LMT
      {jd(1928, 12, 30, 16 + 20 / 60.0), {1928, 12, 31}},  // 00:05:40 LMT
      {jd(1928, 12, 31, 15 + 59 / 60.0), {1928, 12, 31}},  // 23:44:40 LMT, 23:59 UTC+8
      {jd(1928, 12, 31, 16 + 1 / 60.0), {1929, 1, 1}},     // 00:01 UTC+8
      {jd(2057, 9, 27, 15 + 59 / 60.0), {2057, 9, 27}},
      {jd(2057, 9, 27, 16 + 1 / 60.0), {2057, 9, 28}},
      {jd(1, 1, 1, 16 + 20 / 60.0), {1, 1, 2}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(civil_day(c.jd_ut), days_from_civil(c.civil.y, c.civil.m, c.civil.d))
        << c.civil.y << '-' << c.civil.m << '-' << c.civil.d;
}

// Term days come from the rough instant where it is far from midnight: it
// must stay within its stated error of the real one, for every term it serves.
TEST(LunarTerms, RoughInstantsStayWithinTheirBound) {
  for (std::int32_t y = 0; y <= 10000; ++y) {
    const double bound = rough_term_error_days(y);
    for (std::int32_t i = 0; i < 24; ++i) {
      const double error = std::fabs(rough_term_tt(y, i) - term_tt(y, i));
      ASSERT_LT(error, bound) << y << " term " << i << ": " << error * 1440 << " min";
    }
  }
}

// A term's minute comes from the quick solve wherever no minute's edge lies
// within its bound of it: the bound must hold for every term of every year,
// at every stage of the step (the last stage's is the step's own; the
// others add the amplitudes of the terms they lack).
TEST(LunarTerms, QuickInstantsStayWithinTheirBound) {
  for (std::int32_t y = 0; y <= 10000; ++y) {
    for (std::int32_t i = 0; i < 24; ++i) {
      const double full = term_tt(y, i);
      quick_sun_longitude quick(term_degrees(i), rough_term_tt(y, i));
      int stage = 1;
      do {
        const double error = std::fabs(quick.jd_tt() - full);
        ASSERT_LT(error, quick.error_days())
            << y << " term " << i << " stage " << stage << ": " << error * 86400 << " s";
        ++stage;
      } while (quick.next_stage());
    }
  }
}

// And so the minute is the full solve's, to the last term of the range
// where it is shown.
TEST(LunarTerms, CivilTimeIsTheFullSolvesMinute) {
  for (std::int32_t y = 1901; y <= 2100; ++y) {
    for (std::int32_t i = 0; i < 24; ++i) {
      const civil_time full = civil_time_of(ut_from_tt(term_tt(y, i)));
      const civil_time quick = term_civil_time(y, i);
      ASSERT_EQ(quick.day, full.day) << y << " term " << i;
      ASSERT_EQ(quick.minute, full.minute) << y << " term " << i;
      ASSERT_EQ(quick.beijing_time, full.beijing_time) << y << " term " << i;
    }
  }
}

// A term's day comes from the rough instant, else from the quick solve,
// else from the full one: always the full solve's, in every year.
TEST(LunarTerms, DayIsTheFullSolvesDay) {
  for (std::int32_t y = 0; y <= 10000; ++y)
    for (std::int32_t i = 0; i < 24; ++i)
      ASSERT_EQ(term_day(y, i), civil_day(ut_from_tt(term_tt(y, i)))) << y << " term " << i;
}

TEST(LunarNewMoons, RoughInstantsStayWithinTheirBound) {
  const auto jd = [](std::int32_t y) {
    return unix_epoch_jd + static_cast<double>(days_from_civil(y, 1, 1));
  };
  for (std::int64_t k = lunation_near(jd(0)); k <= lunation_near(jd(10001)); ++k) {
    const double error = std::fabs(rough_new_moon_tt(k) - new_moon_tt(k));
    ASSERT_LT(error, rough_new_moon_error_days(k)) << "lunation " << k << ": " << error * 1440;
  }
}

// The coarse stage of a new moon's solve must stay within its stated error
// of the full solve, for every new moon whose day it may decide; the full
// stage then gives the full solve's instant.
TEST(LunarNewMoons, CoarseSolveStaysWithinItsBound) {
  const auto jd = [](std::int32_t y) {
    return unix_epoch_jd + static_cast<double>(days_from_civil(y, 1, 1));
  };
  for (std::int64_t k = lunation_near(jd(0)); k <= lunation_near(jd(10001)); ++k) {
    const double full = new_moon_tt(k);
    new_moon_solve solve(rough_new_moon_tt(k));
    const double error = std::fabs(solve.jd_tt() - full);
    ASSERT_LT(error, solve.error_days()) << "lunation " << k << ": " << error * 86400 << " s";
    solve.complete();
    ASSERT_EQ(solve.jd_tt(), full) << "lunation " << k;
  }
}

// A new moon's day comes from the largest terms of the rough instant, else
// from all of them, else from the coarse solve, else from the full one:
// always the full solve's.
TEST(LunarNewMoons, DayIsTheFullSolvesDay) {
  const auto jd = [](std::int32_t y) {
    return unix_epoch_jd + static_cast<double>(days_from_civil(y, 1, 1));
  };
  for (std::int64_t k = lunation_near(jd(0)); k <= lunation_near(jd(10001)); ++k)
    ASSERT_EQ(new_moon_day(k), civil_day(ut_from_tt(new_moon_tt(k)))) << "lunation " << k;
}

TEST(LunarContract, DatesWithoutAnAnswerGetNoDay) {
  const ymd cases[] = {{0, 12, 31},  {10000, 1, 1}, {2025, 2, 29}, {2025, 13, 1},
                       {2025, 0, 1}, {2025, 4, 31}, {2025, 1, 0},  {-2147483647 - 1, 1, 1}};
  for (auto [y, m, d] : cases)
    EXPECT_EQ(day_of(y, m, d).date, no_day.date) << y << '-' << m << '-' << d;
  std::array<day_info, 31> days{};
  days.fill({{1, 1, false, 1}, term::dahan, festival::laba});
  month_days(10000, 1, days);
  for (const auto& i : days) EXPECT_EQ(i.date, no_day.date);
  month_days(2025, 13, days);
  for (const auto& i : days) EXPECT_EQ(i.date, no_day.date);
}

TEST(LunarContract, SpanOfAnotherSizeGetsTheDaysThatFit) {
  std::array<day_info, 40> longer{};
  month_days(2025, 2, longer);
  for (std::int32_t d = 1; d <= 40; ++d) {
    const day_info expected = d <= 28 ? day_of(2025, 2, d) : no_day;
    const day_info& got = longer[static_cast<std::size_t>(d - 1)];
    EXPECT_EQ(got.date, expected.date) << d;
    EXPECT_EQ(got.solar_term, expected.solar_term) << d;
  }
  std::array<day_info, 3> shorter{};
  month_days(2025, 2, shorter);
  EXPECT_EQ(shorter[2].date, day_of(2025, 2, 3).date);
  EXPECT_EQ(shorter[2].solar_term, term::lichun);
  month_days(2025, 2, {});  // an empty span is no fault either
}

bool is_new_year(const lunar_date& d) { return d.month == 1 && !d.leap && d.day == 1; }

// Consecutive days: the next day of the month, or day 1 of the next month
// after a month of 29 or 30 days; that month is a leap repeat of the last
// number or the next number, and 正月 starts the next lunar year.
testing::AssertionResult follows(const lunar_date& a, const lunar_date& b) {
  if (b.year == a.year && b.month == a.month && b.leap == a.leap && b.day == a.day + 1)
    return testing::AssertionSuccess();
  if (b.day != 1) return testing::AssertionFailure() << "day " << +b.day << " after " << +a.day;
  if (a.day != 29 && a.day != 30) return testing::AssertionFailure() << +a.day << "-day month";
  const bool repeat = b.leap && !a.leap && b.month == a.month;
  const bool next = !b.leap && b.month == a.month % 12 + 1;
  if (!repeat && !next)
    return testing::AssertionFailure() << "month " << +b.month << " after " << +a.month;
  if (b.year != a.year + (is_new_year(b) ? 1 : 0)) return testing::AssertionFailure() << "year";
  return testing::AssertionSuccess();
}

// Walks every day in order, checking each day against the one before, each
// Gregorian year's terms and each lunar year's months.
class walk {
 public:
  void year(std::int32_t y) {
    std::array<day_info, 31> days{};
    std::int32_t terms = 0;
    for (std::int32_t m = 1; m <= 12; ++m) {
      const auto length = static_cast<std::size_t>(month_length(y, m));
      month_days(y, m, std::span(days).first(length));
      for (std::size_t d = 0; d < length; ++d) {
        day(y, days[d]);
        if (days[d].solar_term == term::none) continue;
        const auto t = static_cast<std::int32_t>(days[d].solar_term);
        EXPECT_TRUE(last_term_ < 0 || t == (last_term_ + 1) % 24) << y << "-" << m << ": " << t;
        last_term_ = t;
        ++terms;
      }
    }
    // 24, but for a year beginning or ending on 小寒's day: the terms keep
    // the Sun's year, and 小寒 nears Jan 1 as the centuries pass.
    EXPECT_TRUE(terms == 24 || (y > 8000 && (terms == 23 || terms == 25))) << y << ": " << terms;
  }

 private:
  void day(std::int32_t y, const day_info& today) {
    const lunar_date& d = today.date;
    ASSERT_TRUE(d.year == y || d.year == y - 1) << y;
    if (had_day_) {
      ASSERT_TRUE(follows(yesterday_.date, d)) << y;
      EXPECT_EQ(yesterday_.feast == festival::chuxi, is_new_year(d)) << y;
    }
    if (is_new_year(d)) new_year(y, today);
    if (d.day == 1) ++months_, leaps_ += d.leap;
    EXPECT_FALSE(d.leap && today.feast != festival::none && today.feast != festival::chuxi) << y;
    EXPECT_TRUE(today.solar_term != term::dongzhi || (d.month == 11 && !d.leap)) << y;
    const auto t = static_cast<std::int32_t>(today.solar_term);  // 中气: the odd ones
    EXPECT_FALSE(d.leap && today.solar_term != term::none && t % 2 == 1) << y << " term " << t;
    yesterday_ = today;
    had_day_ = true;
  }

  void new_year(std::int32_t y, const day_info& today) {
    EXPECT_EQ(today.date.year, y);
    EXPECT_EQ(today.feast, festival::chunjie) << y;
    if (counted_) {
      EXPECT_TRUE(months_ == 12 || months_ == 13) << y - 1 << ": " << months_ << " months";
      EXPECT_EQ(leaps_, months_ - 12) << y - 1;
    }
    counted_ = true;
    months_ = leaps_ = 0;
  }

  day_info yesterday_ = no_day;
  std::int32_t last_term_ = -1;
  bool had_day_ = false;
  bool counted_ = false;  // a whole lunar year is behind
  std::int32_t months_ = 0;
  std::int32_t leaps_ = 0;
};

TEST(LunarProperties, EveryDayOfTheYears1To9999) {
  walk w;
  for (std::int32_t y = first_year; y <= last_year && !testing::Test::HasFailure(); ++y) w.year(y);
}

// Random dates, as the date query asks them, agree with the month views.
TEST(LunarProperties, DayOfAgreesWithMonthDaysAcrossTheCache) {
  std::uint32_t seed = 12345;
  std::array<day_info, 31> days{};
  for (int n = 0; n < 200; ++n) {
    seed = seed * 1103515245u + 12345u;
    const auto y = static_cast<std::int32_t>(1 + seed % 9999);
    const auto m = static_cast<std::int32_t>(1 + (seed >> 16) % 12);
    const auto length = static_cast<std::size_t>(month_length(y, m));
    month_days(y, m, std::span(days).first(length));
    const auto d = static_cast<std::int32_t>(1 + (seed >> 8) % length);
    const day_info one = day_of(y, m, d);
    const day_info& many = days[static_cast<std::size_t>(d - 1)];
    EXPECT_EQ(one.date, many.date) << y << '-' << m << '-' << d;
    EXPECT_EQ(one.solar_term, many.solar_term) << y << '-' << m << '-' << d;
    EXPECT_EQ(one.feast, many.feast) << y << '-' << m << '-' << d;
  }
}

// A year's months 1 .. 10 come from its own 岁 alone until a later month
// asks for the next one too: October, each of whose days is the same either
// way, in every year.
TEST(LunarProperties, OctoberWithoutTheNextSuiIsTheWholeYears) {
  std::array<day_info, 31> alone{};
  std::array<day_info, 31> whole{};
  std::array<day_info, 31> december{};
  for (std::int32_t y = zhcal::lunar::first_year; y <= zhcal::lunar::last_year; ++y) {
    month_days(y, 10, alone);
    month_days(y, 12, december);
    month_days(y, 10, whole);
    for (std::size_t i = 0; i < alone.size(); ++i) {
      ASSERT_EQ(alone[i].date, whole[i].date) << y << "-10-" << i + 1;
      ASSERT_EQ(alone[i].solar_term, whole[i].solar_term) << y << "-10-" << i + 1;
      ASSERT_EQ(alone[i].feast, whole[i].feast) << y << "-10-" << i + 1;
    }
  }
}

}  // namespace
