// The Chinese lunisolar calendar (农历) by the modern rules, for the
// Gregorian years 1 to 9999: lunar dates, the 24 solar terms and the
// traditional festivals of each day. Pure, but for a cache of computed years.
#pragma once

#include <array>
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
// month's length. The new moons and terms its days need are solved once and
// kept, with the others of their 岁 as later days need them.
// Out of contract, nothing is undefined: a year out of range or a month not
// in 1..12 gets no_day everywhere, and a span of another size gets the days
// that fit, then no_day.
void month_days(std::int32_t year, std::int32_t month, std::span<day_info> out);
// One day; no_day for a date that does not exist or a year out of range.
day_info day_of(std::int32_t year, std::int32_t month, std::int32_t day);

// Back from a lunar date to a civil day. The lunar year is numbered as in
// lunar_date; its months before 正月 of the next year (冬月, 腊月, a leap
// one among them) are its own. Only dates whose civil day lies in 1..9999 are
// answered, so of lunar year 0 only the days of its 冬月 and 腊月 in the year 1.
enum class lunar_fault : std::uint8_t {
  none,
  no_such_month,  // the month is not 1 .. 12
  no_such_day,    // the day is not 1 .. 30
  no_such_leap,   // the lunar year has no leap month of that number
  short_month,    // day 30 of a 29-day month
  out_of_range,   // the civil day (or the whole lunar year) is outside 1 .. 9999
};

struct day_lookup {
  std::int64_t day = 0;  // days since 1970-01-01, where fault is none
  lunar_fault fault = lunar_fault::none;
};

// The civil day of a lunar date, from the same kept 岁 as day_of. Faults
// are checked in this order: month, day, the lunar year's range, leap, length,
// the civil day's range.
day_lookup day_from_lunar(std::int32_t lunar_year, std::int32_t month, bool leap, std::int32_t day);

// 正月初一 of a lunar year 1 .. 9999: day_from_lunar(lunar_year, 1, false, 1)'s
// day, from the few new moons and terms it needs (a fifth of its 岁's, for
// the next 春节 of -t).
std::int64_t new_year_day(std::int32_t lunar_year);

// The same with the customary fallbacks for a date that recurs each year (a
// lunar birthday): a missing leap month is the ordinary month of its number,
// and 三十 of a 29-day month is its 廿九. Faults: month, day and range only.
day_lookup day_from_lunar_customary(std::int32_t lunar_year, std::int32_t month, bool leap,
                                    std::int32_t day);

// The number of days (29 or 30) of a lunar month; 0 where the lunar year has no
// such month, or where its first day lies outside 1 .. 9999.
std::int32_t lunar_month_length(std::int32_t lunar_year, std::int32_t month, bool leap);

// The number (1 .. 12) of the leap month of a lunar year 1 .. 9999; 0 where it
// has none, and outside those years.
std::int32_t leap_month_of(std::int32_t lunar_year);

// What a Gregorian month's grid hides behind its labels: the lunar dates of its
// first and last day, and every solar term in it with its day of the month.
struct month_term {
  term name = term::none;
  std::int8_t day = 0;  // 1 .. 31
};
struct month_summary {
  lunar_date first{};  // day 0 for a month without lunar dates
  lunar_date last{};
  std::int32_t term_count = 0;        // 1 to 3 (3 only where the drift of far years brings it)
  std::array<month_term, 3> terms{};  // in order of their days
};

// The summary of the days of one Gregorian month, as month_days fills them.
month_summary summarize(std::span<const day_info> days);
// The summary of a month of a supported year; first.day == 0 otherwise.
month_summary month_summary_of(std::int32_t year, std::int32_t month);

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
