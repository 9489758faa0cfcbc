// The 黄历's entries by the rules of data/huangli/README.md, as properties of
// every day of 1901-2100 wherever a rule reaches across days: 建除 and 值神
// against the month's branch counted from the 节 here, the 星宿 against the
// weekday, the 候 against the terms' days, the 时辰 against the rhyme.
#include "almanac/huangli.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "almanac/pillars.hpp"
#include "calendar/calendar.hpp"
#include "lunar/months.hpp"
#include "texts/huangli_tables.hpp"

namespace {

using namespace zhcal;
using almanac::ganzhi;

const std::int64_t first_day = calendar::days_from_civil(1901, 1, 1);
const std::int64_t last_day = calendar::days_from_civil(2100, 12, 31);

// The month's branch of a day, from its 节 alone: 小寒 begins 丑, 立春 寅, ...
std::int32_t month_branch(std::int64_t day) {
  return static_cast<std::int32_t>(
      (calendar::floor_mod(almanac::jie_on_or_before(calendar::day(day)), 12) + 1) % 12);
}

TEST(Huangli, JianchuIsJianOnTheMonthsBranchAndRepeatsOnEachJiesDay) {
  std::int32_t jie_days = 0;
  for (std::int64_t d = first_day; d <= last_day; ++d) {
    const almanac::pillars p = almanac::pillars_of(d).value();
    const std::int32_t value = almanac::jianchu_of(p.day, p.month);
    ASSERT_EQ(value == 0, p.day.branch() == month_branch(d)) << d;
    const almanac::pillars before = almanac::pillars_of(d - 1).value();
    const std::int32_t previous = almanac::jianchu_of(before.day, before.month);
    const bool jie = almanac::jie_day(almanac::jie_on_or_before(calendar::day(d))) == d;
    jie_days += jie ? 1 : 0;
    ASSERT_EQ(value, jie ? previous : (previous + 1) % 12) << d;
  }
  EXPECT_EQ(jie_days, 12 * 200);
}

TEST(Huangli, ZhishenStartsQinglongByTheMonthAndHasSixHuangdaoInTwelveDays) {
  // 青龙's day branch in the months 子 .. 亥.
  constexpr std::array<std::int32_t, 12> qinglong{8, 10, 0, 2, 4, 6, 8, 10, 0, 2, 4, 6};
  std::int32_t runs = 0;
  for (std::int64_t d = first_day; d <= last_day; ++d) {
    const almanac::pillars p = almanac::pillars_of(d).value();
    const std::int32_t value = almanac::zhishen_of(p.day, p.month);
    const auto start = qinglong[static_cast<std::size_t>(month_branch(d))];
    ASSERT_EQ(value, calendar::floor_mod(p.day.branch() - start, 12)) << d;
    // The twelve days from a 节 hold every 神 once: six 黄道, six 黑道.
    if (almanac::jie_day(almanac::jie_on_or_before(calendar::day(d))) != d) continue;
    std::int32_t bright = 0;
    for (std::int64_t e = d; e < d + 12; ++e) {
      const almanac::pillars q = almanac::pillars_of(e).value();
      bright += almanac::huangdao(almanac::zhishen_of(q.day, q.month)) ? 1 : 0;
    }
    ASSERT_EQ(bright, 6) << d;
    ++runs;
  }
  EXPECT_EQ(runs, 12 * 200);
}

TEST(Huangli, XiuRunsItsCycleWithTheWeekdayOfItsQiyao) {
  EXPECT_EQ(huangli_tables::xiu[static_cast<std::size_t>(
                                    almanac::xiu_of(calendar::days_from_civil(1949, 10, 1)))]
                .name,
            "氐");
  // 角 is a Thursday (木), then 金 Friday, ... 水 Wednesday.
  for (std::int64_t d = first_day; d <= last_day; ++d) {
    const std::int32_t x = almanac::xiu_of(d);
    ASSERT_EQ(almanac::xiu_of(d + 1), (x + 1) % 28) << d;
    ASSERT_EQ(calendar::weekday_from_days(d), (4 + x % 7) % 7) << d;
  }
}

TEST(Huangli, HouChangesOnTheTermsDayAndFiveAndTenDaysAfter) {
  almanac::pentad previous = almanac::pentad_of(first_day - 1).value();
  std::int32_t changes = 0;
  for (std::int32_t y = 1901; y <= 2100; ++y) {
    for (std::int32_t i = 0; i < 24; ++i) {
      const std::int64_t term = lunar::term_day(y, i);
      const std::int64_t next = i < 23 ? lunar::term_day(y, i + 1) : lunar::term_day(y + 1, 0);
      for (std::int64_t d = term; d < next; ++d) {
        const almanac::pentad p = almanac::pentad_of(d).value();
        const std::int32_t third = d < term + 5 ? 0 : d < term + 10 ? 1 : 2;
        ASSERT_EQ(p, (almanac::pentad{static_cast<lunar::term>(i), third, term + 5 * third})) << d;
        changes += p == previous ? 0 : 1;
        previous = p;
      }
    }
  }
  EXPECT_EQ(changes, 72 * 200);
}

TEST(Huangli, ChongShaAndNayinOfThePillars) {
  for (std::int32_t n = 0; n < 60; ++n) {
    const ganzhi g{n};
    const ganzhi c = almanac::chong_of(g);
    EXPECT_EQ(c.stem(), (g.stem() + 4) % 10);
    EXPECT_EQ(c.branch(), (g.branch() + 6) % 12);
    EXPECT_EQ(almanac::chong_of(c).branch(), g.branch());
  }
  // 申子辰 南, 寅午戌 北, 亥卯未 西, 巳酉丑 东, by the day branch.
  using almanac::direction;
  constexpr std::array<direction, 12> sha{direction::south, direction::east,  direction::north,
                                          direction::west,  direction::south, direction::east,
                                          direction::north, direction::west,  direction::south,
                                          direction::east,  direction::north, direction::west};
  for (std::int32_t n = 0; n < 60; ++n)
    EXPECT_EQ(almanac::sha_of({n}), sha[static_cast<std::size_t>(n % 12)]) << n;
  EXPECT_EQ(huangli_tables::nayin[static_cast<std::size_t>(almanac::nayin_of({1}))], "海中金");
  EXPECT_EQ(huangli_tables::nayin[static_cast<std::size_t>(almanac::nayin_of({59}))], "大海水");
  EXPECT_EQ(huangli_tables::nayin[static_cast<std::size_t>(almanac::nayin_of({54}))], "天上火");
}

TEST(Huangli, SignsChangeOnTheirFirstDays) {
  struct sample {
    std::int32_t month, day;
    std::string_view sign;
  };
  for (const sample s : {sample{1, 1, "摩羯"},
                         {1, 19, "摩羯"},
                         {1, 20, "水瓶"},
                         {2, 18, "水瓶"},
                         {2, 19, "双鱼"},
                         {2, 29, "双鱼"},
                         {3, 21, "白羊"},
                         {6, 21, "双子"},
                         {6, 22, "巨蟹"},
                         {12, 21, "射手"},
                         {12, 22, "摩羯"},
                         {12, 31, "摩羯"}})
    EXPECT_EQ(
        huangli_tables::signs[static_cast<std::size_t>(almanac::sign_of(s.month, s.day))].name,
        s.sign)
        << s.month << "-" << s.day;
  // Every day of a leap year: a change only on a first day of the table.
  std::int32_t previous = almanac::sign_of(12, 31);
  for (std::int64_t d = calendar::days_from_civil(2024, 1, 1);
       d <= calendar::days_from_civil(2024, 12, 31); ++d) {
    const calendar::civil_date date = calendar::civil_from_days(d);
    const std::int32_t sign = almanac::sign_of(date.month, date.day);
    const auto& own = huangli_tables::signs[static_cast<std::size_t>(date.month - 1)];
    EXPECT_EQ(sign != previous, date.day == own.day) << d;
    previous = sign;
  }
}

TEST(Huangli, ShichenCoverTheDayWithTheRhymesStems) {
  // 甲己还加甲, 乙庚丙作初, 丙辛从戊起, 丁壬庚子居, 戊癸何方发, 壬子是真途.
  constexpr std::array<std::int32_t, 10> zi_stem{0, 2, 4, 6, 8, 0, 2, 4, 6, 8};
  for (std::int32_t n = 0; n < 60; ++n) {
    const ganzhi day{n};
    std::int32_t next_minute = 0;
    for (std::int32_t span = 0; span < almanac::shichen_count; ++span) {
      const almanac::shichen s = almanac::shichen_of(day, span);
      EXPECT_EQ(s.first_minute, next_minute);
      next_minute = s.last_minute + 1;
      for (const std::int32_t m : {s.first_minute, s.last_minute})
        EXPECT_EQ(almanac::shichen_at(m), span);
      EXPECT_EQ(s.pillar.branch(), span % 12);
      const ganzhi stem_day = span == 12 ? ganzhi{(n + 1) % 60} : day;  // 晚子: the next day's
      EXPECT_EQ(s.pillar.stem(),
                (zi_stem[static_cast<std::size_t>(stem_day.stem())] + span % 12) % 10)
          << n << " " << span;
    }
    EXPECT_EQ(next_minute, 1440);
  }
}

}  // namespace
