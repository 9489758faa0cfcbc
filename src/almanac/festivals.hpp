// The festivals beside those of lunar::festival: three by the weekday of a
// Gregorian month, one by the 清明 term, four by a fixed lunar date; and the
// seven public holidays' own days.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "calendar/calendar.hpp"
#include "lunar/lunar.hpp"

namespace zhcal::almanac {

// In the order of texts' more_festival_1 run.
enum class more_festival : std::uint8_t {
  mothers_day,        // 母亲节: the second Sunday of May
  fathers_day,        // 父亲节: the third Sunday of June
  thanksgiving,       // 感恩节: the fourth Thursday of November
  hanshi,             // 寒食节: the day before 清明's
  shangsi,            // 上巳节: 三月初三
  hanyi,              // 寒衣节: 十月初一
  xiayuan,            // 下元节: 十月十五
  southern_xiaonian,  // 南方小年: 腊月廿四 (lunar::festival::xiaonian keeps 廿三)
  none
};

// The lunar ones, as lunar::festival's, never in a leap month.
struct more_festivals {
  std::array<more_festival, 3> names{more_festival::none, more_festival::none, more_festival::none};
  std::int32_t count = 0;  // 0 .. 2 in fact: one by the weekday or 寒食, one lunar
};

// The day of `weekday` (0 Sunday .. 6 Saturday) that is the n-th (from 1) of a
// Gregorian month.
constexpr std::int64_t nth_weekday(std::int32_t year, std::int32_t month, std::int32_t weekday,
                                   std::int32_t n) {
  const std::int64_t first = calendar::days_from_civil(year, month, 1);
  return first + calendar::floor_mod(weekday - calendar::weekday_from_days(first), 7) + 7 * (n - 1);
}
static_assert(nth_weekday(2025, 5, 0, 2) == calendar::days_from_civil(2025, 5, 11));

// The further festivals of a day (days since 1970-01-01) whose lunar facts are
// `info` (lunar::day_of's; no_day outside 1 .. 9999, where only the weekday
// festivals are found).
more_festivals more_festivals_on(std::int64_t day, const lunar::day_info& info);
// The same, looking the lunar facts up.
more_festivals more_festivals_of(std::int64_t day);

// What the days of a Gregorian month share: the day of its festival by the
// weekday and that of 寒食, each where the month holds one.
struct month_festivals {
  std::int64_t by_weekday = 0;
  more_festival by_weekday_name = more_festival::none;
  std::int64_t hanshi = 0;
  bool has_hanshi = false;
};
month_festivals month_festivals_of(std::int32_t year, std::int32_t month);
// more_festivals_on for a day of that month, from what it shares.
more_festivals more_festivals_in(const month_festivals& month, std::int64_t day,
                                 const lunar::day_info& info);

// In the order of texts' public_holiday_1 run, which is their order in a year
// (but 中秋节, which may fall after 国庆节, or on it).
enum class public_holiday : std::uint8_t {
  yuandan,   // 元旦, 01-01
  chunjie,   // 春节, 正月初一
  qingming,  // 清明节, the day of the 清明 term
  laodong,   // 劳动节, 05-01
  duanwu,    // 端午节, 五月初五
  zhongqiu,  // 中秋节, 八月十五
  guoqing,   // 国庆节, 10-01
  none
};

struct next_holiday {
  public_holiday name = public_holiday::none;
  public_holiday also = public_holiday::none;  // a second one on the same day (中秋 on 10-01)
  std::int64_t day = 0;                        // days since 1970-01-01
  std::int64_t days_until = 0;                 // 0 on the day itself
};

// The first public holiday's own day on or after `day`, for days of the years
// 1 .. 9999 (the last of 9999 looks to 10000-01-01, 元旦); nullopt outside them.
std::optional<next_holiday> next_public_holiday(std::int64_t day);

}  // namespace zhcal::almanac
