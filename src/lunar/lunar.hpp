// The Chinese lunisolar calendar (农历) by the modern rules, for the
// Gregorian years 1 to 9999: lunar dates, the 24 solar terms and the
// traditional festivals of each day. Pure, but for a cache of computed years.
#pragma once

#include <cstdint>
#include <span>

namespace zhcal::lunar {

constexpr std::int32_t first_year = 1;
constexpr std::int32_t last_year = 9999;
constexpr bool supported(std::int32_t gregorian_year) {
  return gregorian_year >= first_year && gregorian_year <= last_year;
}

struct lunar_date {
  std::int32_t year;  // the Gregorian year in which this lunar year's 正月初一 falls
  std::int8_t month;  // 1 (正月) to 12 (腊月)
  bool leap;          // a leap month (闰), numbered like the month before it
  std::int8_t day;    // 1 to 30
  friend constexpr bool operator==(const lunar_date&, const lunar_date&) = default;
};

// The 24 solar terms in the order of the Gregorian year: term i is the Sun at
// apparent longitude 285 + 15 i degrees (mod 360); 冬至 (270) is the last.
// A Gregorian year holds the 24 once each, but after 8880 some begin or end
// on a 小寒 (the calendar year drifts from the Sun's) and hold 23 or 25.
enum class term : std::uint8_t {
  xiaohan,
  dahan,
  lichun,
  yushui,
  jingzhe,
  chunfen,
  qingming,
  guyu,
  lixia,
  xiaoman,
  mangzhong,
  xiazhi,
  xiaoshu,
  dashu,
  liqiu,
  chushu,
  bailu,
  qiufen,
  hanlu,
  shuangjiang,
  lidong,
  xiaoxue,
  daxue,
  dongzhi,
  none
};

// Never in a leap month, but chuxi: the last day of the lunar year, the eve
// of 正月初一, even when it ends a leap 腊月 (110 times in 1..9999 by these
// rules, never in 1901-2100); 腊八 and 小年 keep to the ordinary 腊月.
enum class festival : std::uint8_t {
  chunjie,
  yuanxiao,
  longtaitou,
  duanwu,
  qixi,
  zhongyuan,
  zhongqiu,
  chongyang,
  laba,
  xiaonian,
  chuxi,
  none
};

struct day_info {
  lunar_date date;
  term solar_term;  // term::none on most days
  festival feast;   // festival::none on most days
};

// What a day gets that has no lunar date here: day 0.
constexpr day_info no_day{{0, 0, false, 0}, term::none, festival::none};

// Every day of a Gregorian month of a supported year: out.size() must be the
// month's length. A year's new moons and terms are computed once and kept.
// Out of contract, nothing is undefined: a year out of range or a month not
// in 1..12 gets no_day everywhere, and a span of another size gets the days
// that fit, then no_day.
void month_days(std::int32_t year, std::int32_t month, std::span<day_info> out);
// One day; no_day for a date that does not exist or a year out of range.
day_info day_of(std::int32_t year, std::int32_t month, std::int32_t day);

// The 60-year cycle: 甲子 in 4 and 1984. stem 0..9 (甲..癸), branch 0..11 (子..亥);
// the branch also names the zodiac animal (鼠..猪).
constexpr std::int32_t stem_of(std::int32_t lunar_year) {
  return ((lunar_year - 4) % 10 + 10) % 10;
}
constexpr std::int32_t branch_of(std::int32_t lunar_year) {
  return ((lunar_year - 4) % 12 + 12) % 12;
}
static_assert(stem_of(1984) == 0 && branch_of(1984) == 0);
static_assert(stem_of(2026) == 2 && branch_of(2026) == 6);  // 丙午, the horse

}  // namespace zhcal::lunar

namespace zhcal::lunar {

// The minute of its day (0 to 1439, by the clock that sets the civil days:
// Beijing time, before 1929 Beijing's mean time) at which solar term `t`
// begins on `day` (days since 1970-01-01); -1 when it does not begin then.
std::int32_t term_minute(std::int64_t day, term t);

}  // namespace zhcal::lunar
