// The 黄历's entries of a civil day, each from its day pillar, its month's
// branch (the month by the civil day of its 节, as the 干支 have it) or its
// place in a fixed cycle; the 七十二候 from the terms, the 星座 by fixed dates,
// and the 时辰 of the day with their pillars. Their names are in
// texts/huangli_tables.hpp and texts/texts.hpp. Pure.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "almanac/pillars.hpp"
#include "calendar/calendar.hpp"
#include "lunar/lunar.hpp"

namespace zhcal::almanac {

// 建除十二值星, 0 建, 1 除, 2 满, 3 平, 4 定, 5 执, 6 破, 7 危, 8 成, 9 收,
// 10 开, 11 闭: 建 on the day whose branch is the month's, then on in the order
// of the day branches.
constexpr std::int32_t jianchu_of(ganzhi day, ganzhi month) {
  return static_cast<std::int32_t>(calendar::floor_mod(day.branch() - month.branch(), 12));
}

// 值神 (黄道黑道十二神), 0 青龙, 1 明堂, 2 天刑, 3 朱雀, 4 金匮, 5 天德, 6 白虎,
// 7 玉堂, 8 天牢, 9 玄武, 10 司命, 11 勾陈, in the order of the day branches:
// 青龙 on 申 in 子 and 午 months, two branches on for each month after (戌 in
// 丑 and 未, 子 in 寅 and 申, ... 午 in 巳 and 亥).
constexpr std::int32_t zhishen_of(ganzhi day, ganzhi month) {
  const std::int32_t qinglong = (8 + 2 * (month.branch() % 6)) % 12;
  return static_cast<std::int32_t>(calendar::floor_mod(day.branch() - qinglong, 12));
}
// 黄道: 青龙, 明堂, 金匮, 天德, 玉堂, 司命; the other six are 黑道.
constexpr bool huangdao(std::int32_t zhishen) {
  return zhishen == 0 || zhishen == 1 || zhishen == 4 || zhishen == 5 || zhishen == 7 ||
         zhishen == 10;
}
static_assert(zhishen_of(ganzhi{8}, ganzhi{0}) == 0 && zhishen_of(ganzhi{6}, ganzhi{53}) == 0);

// The pillar a day 冲: its branch plus six, its stem plus four (甲子 冲 戊午,
// the horse); its animal is the branch's.
constexpr ganzhi chong_of(ganzhi day) {
  return {static_cast<std::int32_t>((day.index + 54) % 60)};  // +4 in stems, +6 in branches
}
static_assert(chong_of(ganzhi{0}) == ganzhi{54});  // 戊午

// 煞: the direction of the day branch's group, 0 东 (巳酉丑), 1 南 (申子辰),
// 2 西 (亥卯未), 3 北 (寅午戌).
enum class direction : std::uint8_t { east, south, west, north };
constexpr direction sha_of(ganzhi day) {
  constexpr std::array<direction, 4> by_group{direction::south, direction::east, direction::north,
                                              direction::west};  // branch % 4: 申子辰, 巳酉丑, ...
  return by_group[static_cast<std::size_t>(day.branch() % 4)];
}

// 纳音 of a pillar: the row of huangli_tables::nayin, one for each pair.
constexpr std::int32_t nayin_of(ganzhi g) { return g.index / 2; }

// 二十八宿: one a day in an unbroken cycle, 0 角 .. 27 轸; 1949-10-01 a 氐 (2) day.
constexpr std::int64_t di_day = calendar::days_from_civil(1949, 10, 1);
constexpr std::int32_t xiu_of(std::int64_t day) {
  return static_cast<std::int32_t>(calendar::floor_mod(day - di_day + 2, 28));
}

// 七十二候: the term under way on a day and which of its three 候 (0 初候
// from the term's civil day, 1 二候 from its 6th, 2 三候 from its 11th day to
// the eve of the next term). For the days of the years 1 .. 9999.
struct pentad {
  lunar::term term = lunar::term::none;
  std::int32_t third = 0;      // 0 .. 2
  std::int64_t first_day = 0;  // the 候's own first day
  friend constexpr bool operator==(const pentad&, const pentad&) = default;
};
std::optional<pentad> pentad_of(std::int64_t day);

// The 星座 of a month and day: 0 水瓶 (from 1-20) .. 11 摩羯 (from 12-22 to 1-19),
// the rows of huangli_tables::signs.
std::int32_t sign_of(std::int32_t month, std::int32_t day);

// 时辰: 13 spans of the civil day, each with its pillar. 0 早子 (00:00-00:59)
// with the day's 子 hour; 1 丑 (01:00-02:59) .. 11 亥 (21:00-22:59); 12 晚子
// (23:00-23:59) with the next day's 子 hour. The hours' stems by 甲己还加甲:
// the 子 hour of a 甲 or 己 day is 甲子. The day's pillar stays the civil day's.
struct shichen {
  std::int32_t branch;        // 0 子 .. 11 亥 (12, 晚子, is 子 again)
  std::int32_t first_minute;  // of the day
  std::int32_t last_minute;
  ganzhi pillar;
};
constexpr std::int32_t shichen_count = 13;
constexpr shichen shichen_of(ganzhi day, std::int32_t span) {
  const std::int32_t zi_stem = span == 12 ? (day.stem() + 1) % 5 * 2 : day.stem() % 5 * 2;
  const std::int32_t branch = span % 12;
  const std::int32_t stem = (zi_stem + branch) % 10;
  // The pillar stem + 10 k whose branch is `branch` (the two have one parity).
  const std::int32_t k = (5 * ((branch - stem) / 2) % 6 + 6) % 6;
  const std::int32_t first = span == 0 ? 0 : span == 12 ? 23 * 60 : (2 * span - 1) * 60;
  const std::int32_t last = span == 0 ? 59 : span == 12 ? 1439 : first + 119;
  return {branch, first, last, ganzhi{stem + 10 * k}};
}
static_assert(shichen_of(ganzhi{0}, 0).pillar == ganzhi{0});    // 甲日 子时: 甲子
static_assert(shichen_of(ganzhi{0}, 6).pillar == ganzhi{6});    // 甲日 午时: 庚午
static_assert(shichen_of(ganzhi{0}, 12).pillar == ganzhi{12});  // 甲日 晚子: 乙日的丙子
static_assert(shichen_of(ganzhi{9}, 11).pillar == ganzhi{59});  // 癸日 亥时: 癸亥
// The span (0 .. 12) under way at a minute of the civil day (0 .. 1439).
constexpr std::int32_t shichen_at(std::int32_t minute) {
  return minute < 60 ? 0 : minute >= 23 * 60 ? 12 : (minute / 60 + 1) / 2;
}
static_assert(shichen_at(0) == 0 && shichen_at(60) == 1 && shichen_at(179) == 1 &&
              shichen_at(180) == 2 && shichen_at(22 * 60 + 59) == 11 && shichen_at(1380) == 12);

}  // namespace zhcal::almanac
