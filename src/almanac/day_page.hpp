// A day's page of the 黄历, the way a printed one lays it out: its entries
// (值神 and 黄道 or 黑道, 建除, 星宿, 纳音, 冲煞, 彭祖百忌), the 候, the 星座, the
// moon's phase where one falls, sunrise and sunset at a place and the 时辰.
// The facts are gathered once (day_page_of) and worded here, in UTF-8, in
// lines of at most 80 columns. Pure.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "almanac/facts.hpp"
#include "almanac/huangli.hpp"
#include "almanac/pillars.hpp"
#include "calendar/day.hpp"
#include "lunar/moon_phases.hpp"
#include "lunar/sun_rise_set.hpp"
#include "options/place.hpp"

namespace zhcal::almanac {

struct day_page {
  std::int64_t day = 0;  // days since 1970-01-01
  ganzhi day_ganzhi{};   // the day pillar
  std::int32_t jianchu = 0;
  std::int32_t zhishen = 0;
  bool huangdao = false;
  std::int32_t xiu = 0;
  std::int32_t nayin = 0;
  ganzhi chong{};
  direction sha = direction::east;
  pentad hou{};
  std::int32_t sign = 0;
  std::optional<lunar::phase_event> phase;
  lunar::sun_day sun{};
};

// The page of a day of the years 1 .. 9999 at a place; nullopt outside them.
std::optional<day_page> day_page_of(std::int64_t day, const console::place& at);
// The same with the moon's phases of a span that holds the day already found
// (moon_phases_in), for the many days of a month.
std::optional<day_page> day_page_of(std::int64_t day, const console::place& at,
                                    std::span<const lunar::phase_event> phases);
// The same from a day's facts, whose pillars and date are found already.
std::optional<day_page> day_page_of(const day_facts& f, const console::place& at,
                                    std::span<const lunar::phase_event> phases);

// The moon's phases of `wanted` whose civil day lies in first .. last, in
// order: the fronts' one door to them.
std::vector<lunar::phase_event> moon_phases_in(calendar::day first, calendar::day last,
                                               lunar::phase_mask wanted = lunar::all_phases);

// Sunrise and sunset as the page gives them: each the minute of the civil
// clock, rounded, of the first rising and setting in the day, and the time
// the Sun is up in the day from those minutes (so that 07:36 to 17:05 is
// 9:29, as the reader reckons it).
struct sun_minutes {
  std::optional<std::int32_t> rise;  // 0 .. 1439
  std::optional<std::int32_t> set;
  std::int32_t up_minutes = 0;  // 0 .. 1440
};
sun_minutes sun_minutes_of(const lunar::sun_day& sun, std::int64_t day);

// Its lines, without their line feeds:
//   值神:司命(黄道日) 建除:开 星宿:角木蛟 纳音:杨柳木
//   冲鼠(壬子) 煞北 彭祖百忌:壬不泱水更难提防 午不苫盖屋主更张
//   物候:水泉动(冬至三候) 星座:摩羯座
//   月相:望(北京时间20:27)                (only on the day of a phase)
//   日出07:36 日落17:05 昼长9小时29分
//   时辰:早子时庚子 丑时辛丑 ... 午时丙午
//        未时丁未 ... 亥时辛亥 晚子时壬子
// With a minute of the day (0 .. 1439), the one 时辰 under way in place of
// the twelve: 时辰:午时(丙午).
std::vector<std::string> page_lines(const day_page& page, std::int32_t minute = -1);

// "水泉动(冬至三候)": a 候 and its place among the term's three.
std::string hou_text(const pentad& hou);

// "午时(丙午)", "早子时(甲子)": the 时辰 under way at a minute of the day.
std::string shichen_text(ganzhi day, std::int32_t minute);

}  // namespace zhcal::almanac
