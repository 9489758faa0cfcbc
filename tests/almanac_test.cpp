// The almanac's facts of a day: the 干支 by their cycles and rules, 三伏 and
// 数九 at published dates, the further festivals, the next public holiday, ISO
// weeks of grid rows, the term instant and the wording. almanac_reference.py
// compares them day by day with PyEphem and Python's calendar.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "almanac/arranged.hpp"
#include "almanac/facts.hpp"
#include "almanac/festivals.hpp"
#include "almanac/periods.hpp"
#include "almanac/pillars.hpp"
#include "almanac/terms.hpp"
#include "almanac/week.hpp"
#include "almanac/wording.hpp"
#include "calendar/calendar.hpp"
#include "lunar/lunar.hpp"
#include "lunar/months.hpp"

namespace {

using namespace zhcal;
using almanac::ganzhi;

std::int64_t day(std::int32_t y, std::int32_t m, std::int32_t d) {
  return calendar::days_from_civil(y, m, d);
}

// The sixty-cycle's index of a stem and a branch written as text, "甲子" .. "癸亥".
ganzhi named(std::string_view name) {
  for (std::int32_t n = 0; n < 60; ++n)
    if (almanac::ganzhi_name({n}) == name) return {n};
  ADD_FAILURE() << "no such 干支: " << name;
  return {};
}

TEST(Almanac, DayPillarRunsTheCycleFromItsFixedPointOverYears1To9999) {
  const std::int64_t fixed = day(1949, 10, 1);
  std::int32_t expected = 0;  // 甲子
  for (std::int64_t d = fixed; d <= almanac::last_day; ++d, expected = (expected + 1) % 60)
    ASSERT_EQ(almanac::day_pillar(d).index, expected) << d;
  expected = 59;
  for (std::int64_t d = fixed - 1; d >= almanac::first_day; --d, expected = (expected + 59) % 60)
    ASSERT_EQ(almanac::day_pillar(d).index, expected) << d;
  for (const std::int64_t d : {almanac::first_day, fixed, almanac::last_day})
    EXPECT_EQ(almanac::pillars_of(d)->day, almanac::day_pillar(d));
}

TEST(Almanac, DayPillarOfEveryThirtyTwoBitYear) {
  // 60 days after any day, the same pillar; the ends of the range are in it.
  for (const std::int64_t d : {day(-2147483647 - 1, 1, 1), day(2147483647, 12, 31)}) {
    const ganzhi g = almanac::day_pillar(d);
    EXPECT_TRUE(g.index >= 0 && g.index < 60);
    EXPECT_EQ(almanac::day_pillar(d > 0 ? d - 60 : d + 60), g);
    EXPECT_EQ(almanac::day_pillar(d > 0 ? d - 1 : d + 1).index, (g.index + (d > 0 ? 59 : 1)) % 60);
  }
  EXPECT_FALSE(almanac::pillars_of(almanac::first_day - 1));
  EXPECT_FALSE(almanac::pillars_of(almanac::last_day + 1));
}

TEST(Almanac, PillarsOfKnownDays) {
  struct known {
    std::int64_t day;
    std::string_view year, month;
  };
  const std::array<known, 6> cases{{
      {day(1949, 10, 1), "己丑", "癸酉"},  // a 甲子日
      {day(2025, 12, 20), "乙巳", "戊子"},
      {day(2026, 2, 3), "乙巳", "己丑"},  // the day before 立春: still 乙巳年
      {day(2026, 2, 4), "丙午", "庚寅"},  // 立春 at 04:02
      {day(2026, 2, 17), "丙午", "庚寅"},
      {day(1984, 2, 4), "甲子", "丙寅"},  // 立春 of a 甲子年, at 23:19
  }};
  for (const known& k : cases) {
    const almanac::pillars p = almanac::pillars_of(k.day).value();
    EXPECT_EQ(p.year, named(k.year)) << k.day;
    EXPECT_EQ(p.month, named(k.month)) << k.day;
  }
  EXPECT_EQ(almanac::pillars_of(day(1949, 10, 1))->day, named("甲子"));
}

// At every 节 of the years 1 .. 9999 (the drift of the far years included) the
// month pillar moves on by one, the year pillar too where the 节 is 立春; between
// them nothing changes; and each 寅月 takes its stem by 甲己之年丙作首.
TEST(Almanac, PillarsChangeAtEachJieByTheRhyme) {
  constexpr std::array<std::int32_t, 10> yin_stem{2, 4, 6, 8, 0, 2, 4, 6, 8, 0};
  std::int64_t previous = almanac::jie_day(12 * 1);
  almanac::pillars since = almanac::pillars_of(previous).value();  // those of its day
  for (std::int64_t jie = 12 * 1 + 1; jie < 12 * 10000; ++jie) {
    const std::int64_t d = almanac::jie_day(jie);
    ASSERT_GT(d, previous + 25) << jie;
    const almanac::pillars before = almanac::pillars_of(d - 1).value();
    const almanac::pillars on = almanac::pillars_of(d).value();
    ASSERT_EQ(since.month, before.month) << jie;
    ASSERT_EQ(since.year, before.year) << jie;
    ASSERT_EQ(on.month.index, (before.month.index + 1) % 60) << jie;
    const bool lichun = jie % 12 == 1;
    ASSERT_EQ(on.year.index, (before.year.index + (lichun ? 1 : 0)) % 60) << jie;
    if (lichun) {
      ASSERT_EQ(on.month.branch(), 2) << jie;  // 寅
      ASSERT_EQ(on.month.stem(), yin_stem[static_cast<std::size_t>(on.year.stem())]) << jie;
    }
    previous = d;
    since = on;
  }
}

TEST(Almanac, SanfuAsPublished) {
  struct known {
    std::int32_t year;
    std::array<std::int64_t, 3> first_days;
  };
  const std::array<known, 3> cases{{
      {2023, {day(2023, 7, 11), day(2023, 7, 21), day(2023, 8, 10)}},  // 夏至 a 庚 day
      {2024, {day(2024, 7, 15), day(2024, 7, 25), day(2024, 8, 14)}},  // 中伏 of 20 days
      {2025, {day(2025, 7, 20), day(2025, 7, 30), day(2025, 8, 9)}},
  }};
  for (const known& k : cases) {
    const almanac::sanfu fu = almanac::sanfu_of(k.year);
    EXPECT_EQ(fu.chufu, k.first_days[0]) << k.year;
    EXPECT_EQ(fu.zhongfu, k.first_days[1]) << k.year;
    EXPECT_EQ(fu.mofu, k.first_days[2]) << k.year;
  }
}

TEST(Almanac, CountedDays) {
  using almanac::period_kind;
  struct known {
    std::int64_t day;
    almanac::counted_day expected;
  };
  const std::array<known, 12> cases{{
      {day(2025, 12, 21), {period_kind::nine, 1, 1}},  // 冬至
      {day(2025, 12, 20), {}},
      {day(2026, 1, 9), {period_kind::nine, 3, 2}},  // across the new year
      {day(2026, 3, 11), {period_kind::nine, 9, 9}},
      {day(2026, 3, 12), {}},
      {day(2024, 7, 14), {}},
      {day(2024, 7, 15), {period_kind::fu, 1, 1}},
      {day(2024, 7, 25), {period_kind::fu, 2, 1}},
      {day(2024, 8, 13), {period_kind::fu, 2, 20}},
      {day(2024, 8, 14), {period_kind::fu, 3, 1}},
      {day(2024, 8, 23), {period_kind::fu, 3, 10}},
      {day(2024, 8, 24), {}},
  }};
  for (const known& k : cases) EXPECT_EQ(almanac::counted_day_of(k.day), k.expected) << k.day;
  EXPECT_TRUE(almanac::counted_day_of(day(2024, 8, 14)).first_day());
  EXPECT_FALSE(almanac::counted_day_of(day(2024, 8, 15)).first_day());
  // 数九 of year 0 runs into the year 1; nothing is known before it.
  EXPECT_EQ(almanac::counted_day_of(almanac::first_day).kind, period_kind::nine);
  EXPECT_EQ(almanac::counted_day_of(almanac::first_day - 1), almanac::counted_day{});
}

TEST(Almanac, MoreFestivals) {
  using almanac::more_festival;
  struct known {
    std::int64_t day;
    std::array<more_festival, 2> names;  // none where fewer
  };
  constexpr more_festival none = more_festival::none;
  const std::array<known, 11> cases{{
      {day(2026, 5, 10), {more_festival::mothers_day, none}},
      {day(2026, 5, 3), {none, none}},
      {day(2026, 6, 21), {more_festival::fathers_day, none}},
      {day(2026, 11, 26), {more_festival::thanksgiving, none}},
      {day(2026, 4, 4), {more_festival::hanshi, none}},  // 清明 on 04-05
      {day(2025, 4, 3), {more_festival::hanshi, none}},  // 清明 on 04-04
      {day(2026, 4, 19), {more_festival::shangsi, none}},
      {day(2026, 11, 9), {more_festival::hanyi, none}},
      {day(2026, 11, 23), {more_festival::xiayuan, none}},
      {day(2027, 1, 31), {more_festival::southern_xiaonian, none}},
      {day(2027, 1, 30), {none, none}},  // 小年 (北方) is lunar::festival's
  }};
  for (const known& k : cases) {
    const almanac::more_festivals f = almanac::more_festivals_of(k.day);
    const std::int32_t count = k.names[0] == none ? 0 : (k.names[1] == none ? 1 : 2);
    ASSERT_EQ(f.count, count) << k.day;
    for (std::int32_t i = 0; i < count; ++i)
      EXPECT_EQ(f.names[static_cast<std::size_t>(i)], k.names[static_cast<std::size_t>(i)]);
  }
  // 寒食 by the 清明 term of every year, also where it falls in March (9288).
  for (std::int32_t y = 1; y <= 9999; ++y) {
    const std::int64_t qingming =
        lunar::term_day(y, static_cast<std::int32_t>(lunar::term::qingming));
    ASSERT_EQ(almanac::more_festivals_on(qingming - 1, lunar::no_day).names[0],
              more_festival::hanshi)
        << y;
    ASSERT_EQ(almanac::more_festivals_on(qingming, lunar::no_day).count, 0) << y;
  }
  EXPECT_EQ(calendar::civil_from_days(lunar::term_day(9288, 6)).month, 3);
  // Beyond the 农历's years only the weekday ones are known.
  EXPECT_EQ(almanac::more_festivals_of(day(10000, 5, 14)).names[0], more_festival::mothers_day);
  EXPECT_EQ(almanac::more_festivals_of(day(10000, 4, 1)).count, 0);
}

TEST(Almanac, NextPublicHoliday) {
  using almanac::public_holiday;
  struct known {
    std::int64_t from;
    public_holiday name, also;
    std::int64_t day;
  };
  constexpr public_holiday none = public_holiday::none;
  const std::array<known, 9> cases{{
      {day(2026, 1, 1), public_holiday::yuandan, none, day(2026, 1, 1)},  // the day itself
      {day(2026, 1, 2), public_holiday::chunjie, none, day(2026, 2, 17)},
      {day(2026, 2, 18), public_holiday::qingming, none, day(2026, 4, 5)},
      {day(2026, 4, 6), public_holiday::laodong, none, day(2026, 5, 1)},
      {day(2026, 5, 2), public_holiday::duanwu, none, day(2026, 6, 19)},
      {day(2026, 6, 20), public_holiday::zhongqiu, none, day(2026, 9, 25)},
      {day(2026, 9, 26), public_holiday::guoqing, none, day(2026, 10, 1)},
      {day(2020, 9, 2), public_holiday::zhongqiu, public_holiday::guoqing, day(2020, 10, 1)},
      {day(9999, 12, 31), public_holiday::yuandan, none, day(10000, 1, 1)},
  }};
  for (const known& k : cases) {
    const almanac::next_holiday next = almanac::next_public_holiday(k.from).value();
    EXPECT_EQ(next.name, k.name) << k.from;
    EXPECT_EQ(next.also, k.also) << k.from;
    EXPECT_EQ(next.day, k.day) << k.from;
    EXPECT_EQ(next.days_until, k.day - k.from) << k.from;
  }
  // 中秋 after 国庆 (2025-10-06): 国庆节 first.
  EXPECT_EQ(almanac::next_public_holiday(day(2025, 9, 1))->name, public_holiday::guoqing);
  EXPECT_EQ(almanac::next_public_holiday(day(2025, 10, 2))->name, public_holiday::zhongqiu);
  EXPECT_FALSE(almanac::next_public_holiday(almanac::last_day + 1));
}

TEST(Almanac, RowWeeks) {
  using almanac::iso_week;
  // 2026-12-27 is a Sunday: its Sunday-first row holds 12-28 .. 01-02, of week 53;
  // the Monday-first row from 12-28 is week 53 too, and 2027-01-04 begins week 1.
  EXPECT_EQ(almanac::row_week(day(2026, 12, 27), true), (iso_week{2026, 53}));
  EXPECT_EQ(almanac::row_week(day(2026, 12, 28), false), (iso_week{2026, 53}));
  EXPECT_EQ(almanac::row_week(day(2027, 1, 3), true), (iso_week{2027, 1}));
  EXPECT_EQ(almanac::row_week(day(2027, 1, 4), false), (iso_week{2027, 1}));
  // A Sunday-first row is not its Sunday's week, which is the week before.
  EXPECT_EQ(almanac::iso_week_of(day(2027, 1, 3)), (iso_week{2026, 53}));
  // The ends of the 32-bit years: the last Thursday lies in the year after.
  EXPECT_EQ(almanac::iso_week_of(day(2147483647, 12, 31)).year, 2147483648LL);
  EXPECT_EQ(almanac::iso_week_of(day(-2147483647 - 1, 1, 1)).week > 0, true);
}

TEST(Almanac, TermInstantAsTheExportWritesIt) {
  const std::optional<lunar::civil_time> lichun =
      almanac::term_instant(calendar::day(day(2025, 2, 3)), lunar::term::lichun);
  ASSERT_TRUE(lichun);
  EXPECT_EQ(lichun->minute, 22 * 60 + 10);
  EXPECT_TRUE(lichun->beijing_time);
  EXPECT_FALSE(almanac::term_instant(calendar::day(day(2025, 2, 4)), lunar::term::lichun));
  EXPECT_FALSE(almanac::term_instant(calendar::day(day(2025, 2, 3)), lunar::term::none));
  // Before 1929 by Beijing's mean time.
  const std::optional<lunar::civil_time> early =
      almanac::term_instant(calendar::day(lunar::term_day(1900, 2)), lunar::term::lichun);
  ASSERT_TRUE(early);
  EXPECT_FALSE(early->beijing_time);
  // The same minute as lunar::term_minute, which the full screen shows.
  for (std::int32_t y : {1, 1928, 1929, 2025, 9999})
    for (std::int32_t i = 0; i < 24; ++i) {
      const std::int64_t d = lunar::term_day(y, i);
      const auto t = static_cast<lunar::term>(i);
      EXPECT_EQ(almanac::term_instant(calendar::day(d), t).value().minute, lunar::term_minute(d, t))
          << y << i;
    }
}

TEST(Almanac, Wording) {
  EXPECT_EQ(almanac::pillars_text(almanac::pillars_of(day(2025, 12, 20)).value()),
            "乙巳年 戊子月 癸亥日");
  EXPECT_EQ(almanac::counted_day_text({almanac::period_kind::nine, 3, 5}), "三九第5天");
  EXPECT_EQ(almanac::counted_day_text({almanac::period_kind::fu, 2, 13}), "中伏第13天");
  EXPECT_EQ(almanac::counted_day_text({}), "");
  EXPECT_EQ(utf8_text(almanac::period_name({almanac::period_kind::fu, 3, 1})), "末伏");
  EXPECT_EQ(utf8_text(almanac::festival_name(almanac::more_festival::southern_xiaonian)),
            "南方小年");
  EXPECT_EQ(utf8_text(almanac::festival_name(almanac::more_festival::mothers_day)), "母亲节");
  EXPECT_EQ(utf8_text(almanac::holiday_name(almanac::public_holiday::guoqing)), "国庆节");
  EXPECT_EQ(utf8_text(almanac::holiday_name(almanac::public_holiday::yuandan)), "元旦");
  const lunar::lunar_date leap{2025, 6, true, 16};
  EXPECT_EQ(almanac::lunar_date_text(leap, almanac::lunar_form::with_animal),
            "乙巳年(蛇年)闰六月十六");
  EXPECT_EQ(almanac::lunar_date_text(leap, almanac::lunar_form::with_year), "乙巳年闰六月十六");
  EXPECT_EQ(almanac::lunar_date_text(leap, almanac::lunar_form::month_day), "闰六月十六");
}

// A day's facts gather the almanac's answers: 2025-12-21, 冬至 (its instant
// that of term_instant) on 乙巳年冬月初二, 一九's first day, ISO week 51 of 2025.
TEST(Almanac, FactsOfADay) {
  const almanac::day_facts f = almanac::facts_of(calendar::day(day(2025, 12, 21)));
  EXPECT_EQ(f.weekday, 0);
  EXPECT_EQ(f.week, (almanac::iso_week{2025, 51}));
  ASSERT_TRUE(f.lunar);
  EXPECT_EQ(*f.lunar, (lunar::lunar_date{2025, 11, false, 2}));
  EXPECT_EQ(f.term, lunar::term::dongzhi);
  ASSERT_TRUE(f.term_at);
  EXPECT_EQ(f.term_at->minute, almanac::term_instant(calendar::day(f.day), f.term)->minute);
  EXPECT_EQ(f.ganzhi, almanac::pillars_of(f.day));
  EXPECT_EQ(f.period, (almanac::counted_day{almanac::period_kind::nine, 1, 1}));
  EXPECT_EQ(f.solar_holiday, text::not_a_holiday);
  EXPECT_EQ(almanac::facts_of(calendar::day(day(2025, 12, 25))).solar_holiday, text::christmas);
  EXPECT_EQ(almanac::facts_of(calendar::day(day(2025, 5, 11))).more.names[0],
            almanac::more_festival::mothers_day);
  // Outside 1 .. 9999 the civil facts only; the weekday festivals still.
  const almanac::day_facts far = almanac::facts_of(calendar::day(day(10000, 5, 14)));
  EXPECT_FALSE(far.lunar || far.ganzhi || far.term_at);
  EXPECT_EQ(far.more.names[0], almanac::more_festival::mothers_day);
  // A month's days are the days' own facts.
  const almanac::month_facts m = almanac::month_facts_of(2025, 12);
  EXPECT_EQ(m.length, 31);
  EXPECT_EQ(m.days[20].term_at->minute, f.term_at->minute);
  EXPECT_EQ(m.summary.first, (lunar::lunar_date{2025, 10, false, 12}));
  EXPECT_EQ(almanac::month_facts_of(2100, 2).length, 28);
}

// The arrangement beside the facts, as the built-in 2026 has it: a period
// named on its first day with its last, a make-up day on its own, nothing
// inside a period, on a plain day or without a table.
TEST(Almanac, ArrangementBesideTheFacts) {
  const holidays::table& t = holidays::built_in();
  const struct {
    std::int64_t day;
    holidays::kind what;
    std::string_view name;
    std::int64_t last;
  } cases[] = {
      {day(2026, 2, 15), holidays::kind::off, "春节", day(2026, 2, 23)},
      {day(2026, 2, 16), holidays::kind::none, "", 0},
      {day(2026, 2, 14), holidays::kind::work, "春节", day(2026, 2, 14)},
      {day(2026, 1, 1), holidays::kind::off, "元旦", day(2026, 1, 3)},
      {day(2026, 3, 10), holidays::kind::none, "", 0},
  };
  for (const auto& c : cases) {
    const almanac::arrangement_start got = almanac::arrangement_starting(t, c.day);
    EXPECT_EQ(got.what, c.what) << c.day;
    EXPECT_EQ(got.name, c.name) << c.day;
    EXPECT_EQ(got.last, c.last) << c.day;
  }
  const almanac::arranged_day with = almanac::facts_with(&t, calendar::day(day(2026, 2, 16)));
  ASSERT_TRUE(with.arrangement.has_value());
  EXPECT_EQ(with.arrangement->what, holidays::answer::day_off);
  EXPECT_EQ(almanac::mark_word(with.arrangement->what), text::holiday_mark_off);
  EXPECT_EQ(with.facts.day, day(2026, 2, 16));
  EXPECT_FALSE(almanac::facts_with(nullptr, calendar::day(day(2026, 2, 16))).arrangement);
  EXPECT_EQ(almanac::mark_on(nullptr, day(2026, 2, 14)), holidays::kind::none);
  EXPECT_EQ(almanac::mark_word(almanac::mark_on(&t, day(2026, 2, 14))), text::holiday_mark_work);
  EXPECT_EQ(almanac::mark_word(holidays::kind::none), std::nullopt);
}

}  // namespace
