// The 干支 of a civil day: its year, month and day pillars. The day runs the
// sixty-cycle without a break; the month changes at each 节, every other term
// from 小寒 (小寒, 立春, 惊蛰, ... 大雪), and the year at 立春, from the civil
// day (Beijing time, before 1929 Beijing's mean time) on which the term falls.
#pragma once

#include <cstdint>
#include <optional>

#include "almanac/days.hpp"
#include "calendar/calendar.hpp"
#include "calendar/day.hpp"

namespace zhcal::almanac {

// A place in the sixty-cycle: 0 甲子, 1 乙丑, ... 59 癸亥.
struct ganzhi {
  std::int32_t index = 0;                                                     // 0 .. 59
  [[nodiscard]] constexpr std::int32_t stem() const { return index % 10; }    // 甲 .. 癸: 0 .. 9
  [[nodiscard]] constexpr std::int32_t branch() const { return index % 12; }  // 子 .. 亥: 0 .. 11
  friend constexpr bool operator==(const ganzhi&, const ganzhi&) = default;
};

// 1949-10-01 was a 甲子日.
constexpr std::int64_t jiazi_day = calendar::days_from_civil(1949, 10, 1);

// The day pillar of any day (days since 1970-01-01), of any 32-bit year.
constexpr ganzhi day_pillar(std::int64_t day) {
  return {static_cast<std::int32_t>(calendar::floor_mod(day - jiazi_day, 60))};
}
static_assert(day_pillar(0) == ganzhi{17});  // 1970-01-01, 辛巳
static_assert(day_pillar(calendar::days_from_civil(2000, 1, 7)) == ganzhi{0});

// The year pillar of a 干支 year that begins at the 立春 of Gregorian `year`:
// 甲子 in 4 and 1984, as lunar::stem_of and branch_of count.
constexpr ganzhi year_pillar(std::int64_t year) {
  return {static_cast<std::int32_t>(calendar::floor_mod(year - 4, 60))};
}

struct pillars {
  ganzhi year;
  ganzhi month;
  ganzhi day;
  friend constexpr bool operator==(const pillars&, const pillars&) = default;
};

// The three pillars of a supported day; nullopt outside them
// (day_pillar alone answers there).
std::optional<pillars> pillars_of(std::int64_t day);

// The 节 are counted without a break: jie 12 y + j is the j-th of Gregorian
// year y's table (j 0 小寒, 1 立春, ... 11 大雪), term 2 j of lunar::term.
// Its civil day, for y in 0 .. 10000.
std::int64_t jie_day(std::int64_t jie);
// The latest 节 on or before a day of the years 1 .. 9999.
std::int64_t jie_on_or_before(const calendar::day& day);

// The pillars that follow from that 节: the month of 节 12 y + j (寅 for j 1)
// and the year, which begins with 立春 (j 1).
constexpr ganzhi month_pillar_of_jie(std::int64_t jie) {
  // 立春 of 1984 (jie 23809) begins 丙寅月 (2): 甲己之年丙作首.
  return {static_cast<std::int32_t>(calendar::floor_mod(jie - 47, 60))};
}
constexpr ganzhi year_pillar_of_jie(std::int64_t jie) {
  return year_pillar(calendar::floor_div(jie - 1, 12));
}
static_assert(month_pillar_of_jie(12 * 1984 + 1) == ganzhi{2});
static_assert(year_pillar_of_jie(12 * 1984) == ganzhi{59});  // 小寒 of 1984: still 癸亥年
static_assert(month_pillar_of_jie(12 * 1984) == ganzhi{1});  // 乙丑月, the last of 癸亥年

}  // namespace zhcal::almanac
