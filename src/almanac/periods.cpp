/*
 * Derives the first days of the counted periods from the civil days of three solar terms, then
 * places a day among them. period_year_of gathers one year's starts, counted_day_in only compares
 * and divides against them, and counted_day_of does both for a single day.
 */
#include "almanac/periods.hpp"

#include "almanac/days.hpp"
#include "almanac/pillars.hpp"
#include "calendar/calendar.hpp"
#include "lunar/lunar.hpp"
#include "lunar/months.hpp"

namespace zhcal::almanac {
namespace {

constexpr std::int32_t geng = 6;  // 庚, the seventh stem

// The first 庚 day on or after `day`.
constexpr std::int64_t first_geng_from(std::int64_t day) {
  // floor_mod keeps the step from going negative once the stem is past 庚: stem 7 gives -1 mod 10 =
  // 9, where % would step back a day.
  return day + calendar::floor_mod(geng - day_pillar(day).stem(), 10);  // + 0 .. 9
}
static_assert(first_geng_from(calendar::days_from_civil(2023, 6, 21)) ==
              calendar::days_from_civil(2023, 6, 21));  // 庚辰 itself

std::int64_t term_day(std::int32_t year, lunar::term t) {
  return lunar::kept_term_day(year, static_cast<std::int32_t>(t));
}

constexpr std::int32_t nine_length = 9;
constexpr std::int32_t nines = 9;
constexpr std::int32_t fu_length = 10;

}  // namespace

sanfu sanfu_of(std::int32_t year) {
  const std::int64_t chufu = first_geng_from(term_day(year, lunar::term::xiazhi)) + 20;
  return {chufu, chufu + fu_length, first_geng_from(term_day(year, lunar::term::liqiu))};
}

std::int64_t shujiu_of(std::int32_t year) { return term_day(year, lunar::term::dongzhi); }

counted_day counted_day_of(std::int64_t day) {
  // Checked before the year is narrowed to 32 bits and its terms are looked up.
  if (!supported_day(day)) return {};
  return counted_day_in(
      day, period_year_of(static_cast<std::int32_t>(calendar::civil_from_days(day).year)));
}

period_year period_year_of(std::int32_t year) {
  return {year, shujiu_of(year - 1), shujiu_of(year), sanfu_of(year)};
}

counted_day counted_day_in(std::int64_t day, const period_year& y) {
  // The nines of this year's 冬至, or those of last year's running into this one.
  for (const std::int64_t from : {y.nines, y.nines_before}) {
    const std::int64_t since = day - from;  // days
    // A day 22 days on gives 22 / 9 + 1 = 3 and 22 % 9 + 1 = 5, the fifth day of the third nine;
    // 81 is already outside.
    if (since >= 0 && since < nines * nine_length)
      return {period_kind::nine, static_cast<std::int32_t>(since / nine_length) + 1,
              static_cast<std::int32_t>(since % nine_length) + 1};
  }
  const sanfu& fu = y.fu;
  const auto at = [day](std::int32_t number, std::int64_t first) {
    return counted_day{period_kind::fu, number, static_cast<std::int32_t>(day - first) + 1};
  };
  if (day < fu.chufu || day >= fu.mofu + fu_length) return {};
  if (day < fu.zhongfu) return at(1, fu.chufu);
  // 中伏 has no length of its own: it runs until 末伏 begins, in 2023 from 07-21 to 08-09, twenty
  // days.
  if (day < fu.mofu) return at(2, fu.zhongfu);
  return at(3, fu.mofu);
}

}  // namespace zhcal::almanac
