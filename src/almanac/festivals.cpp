#include "almanac/festivals.hpp"

#include <algorithm>
#include <limits>

#include "almanac/days.hpp"
#include "almanac/pillars.hpp"
#include "calendar/calendar.hpp"
#include "holidays/holidays.hpp"
#include "lunar/months.hpp"

namespace zhcal::almanac {
namespace {

constexpr std::int32_t sunday = 0;
constexpr std::int32_t thursday = 4;

struct weekday_rule {
  std::int32_t month, weekday, n;
  more_festival name;
};
constexpr std::array<weekday_rule, 3> weekday_rules{{
    {5, sunday, 2, more_festival::mothers_day},
    {6, sunday, 3, more_festival::fathers_day},
    {11, thursday, 4, more_festival::thanksgiving},
}};

struct lunar_rule {
  std::int8_t month, day;
  more_festival name;
};
constexpr std::array<lunar_rule, 4> lunar_rules{{
    {3, 3, more_festival::shangsi},
    {10, 1, more_festival::hanyi},
    {10, 15, more_festival::xiayuan},
    {12, 24, more_festival::southern_xiaonian},
}};
// The lunar months that have one, a bit each: most days need no look at the rules.
constexpr std::uint32_t lunar_rule_months = [] {
  std::uint32_t months = 0;
  for (const lunar_rule& r : lunar_rules) months |= 1U << r.month;
  return months;
}();

void add(more_festivals& out, more_festival name) {
  out.names[static_cast<std::size_t>(out.count++)] = name;
}

}  // namespace

month_festivals month_festivals_of(std::int32_t year, std::int32_t month) {
  month_festivals out;
  for (const weekday_rule& r : weekday_rules)
    if (r.month == month) out = {nth_weekday(year, r.month, r.weekday, r.n), r.name, 0, false};
  // 清明 falls on 04-04 .. 04-06 in our years, and as early as 03-31 after
  // 9000 (the calendar year drifts from the Sun's): sought in March and April,
  // 寒食 the day before, from February on.
  if (month >= 2 && month <= 4 && lunar::supported(year)) {
    const std::int64_t qingming = holidays::qingming_day(year);
    const std::int32_t in = calendar::civil_from_days(qingming).month;
    out.hanshi = qingming - 1;
    out.has_hanshi = in == 3 || in == 4;
  }
  return out;
}

more_festivals more_festivals_in(const month_festivals& month, std::int64_t day,
                                 const lunar::day_info& info) {
  more_festivals out;
  if (month.by_weekday_name != more_festival::none && month.by_weekday == day)
    add(out, month.by_weekday_name);
  if (month.has_hanshi && month.hanshi == day) add(out, more_festival::hanshi);
  if (info.date.day != 0 && !info.date.leap && (lunar_rule_months >> info.date.month & 1U) != 0)
    for (const lunar_rule& r : lunar_rules)
      if (r.month == info.date.month && r.day == info.date.day) add(out, r.name);
  return out;
}

more_festivals more_festivals_on(std::int64_t day, const lunar::day_info& info) {
  const calendar::civil_date date = calendar::civil_from_days(day);
  return more_festivals_in(month_festivals_of(static_cast<std::int32_t>(date.year), date.month),
                           day, info);
}

more_festivals more_festivals_of(std::int64_t day) {
  const calendar::civil_date date = calendar::civil_from_days(day);
  lunar::day_info info = lunar::no_day;
  if (supported_day(day))
    info = lunar::day_of(static_cast<std::int32_t>(date.year), date.month, date.day);
  return more_festivals_on(day, info);
}

namespace {

// Lies before any supported day, so next_public_holiday skips it as already past.
constexpr std::int64_t no_such_day = std::numeric_limits<std::int64_t>::min();

// The seven's own days in a year 1 .. 9999, in the enum's order; 清明, 端午
// and 中秋, which need a term or the lunar year's months, only where they may
// be the first on or after `from` (no_such_day else): 清明 falls in March or
// April, 端午 120 days or more after 春节 (four months of 29 days, and four),
// 中秋 217 (seven, and fourteen).
std::array<std::int64_t, 7> holiday_days(std::int32_t year, std::int64_t from) {
  const auto lunar_day = [year](std::int32_t month, std::int32_t day) {
    const lunar::day_lookup found = lunar::day_from_lunar(year, month, false, day);
    return found.fault == lunar::lunar_fault::none ? found.day : no_such_day;
  };
  std::array<std::int64_t, 7> days{calendar::days_from_civil(year, 1, 1),
                                   lunar::new_year_day(year),
                                   no_such_day,
                                   calendar::days_from_civil(year, 5, 1),
                                   no_such_day,
                                   no_such_day,
                                   calendar::days_from_civil(year, 10, 1)};
  std::int64_t first = std::numeric_limits<std::int64_t>::max();
  for (const std::int64_t d : days)
    if (d >= from) first = std::min(first, d);
  if (calendar::days_from_civil(year, 3, 1) <= first) days[2] = holidays::qingming_day(year);
  if (days[1] + 120 <= first) days[4] = lunar_day(5, 5);
  if (days[1] + 217 <= first) days[5] = lunar_day(8, 15);
  return days;
}

}  // namespace

std::optional<next_holiday> next_public_holiday(std::int64_t day) {
  if (!supported_day(day)) return std::nullopt;
  const auto year = static_cast<std::int32_t>(calendar::civil_from_days(day).year);
  next_holiday next{public_holiday::none, public_holiday::none,
                    std::numeric_limits<std::int64_t>::max(), 0};
  const std::array<std::int64_t, 7> days = holiday_days(year, day);
  for (std::size_t i = 0; i < days.size(); ++i) {
    const auto name = static_cast<public_holiday>(i);
    if (days[i] < day || days[i] > next.day) continue;
    if (days[i] == next.day) {
      next.also = name;
    } else {
      next = {name, public_holiday::none, days[i], 0};
    }
  }
  // After this year's last, next year's 元旦.
  if (next.name == public_holiday::none)
    next = {public_holiday::yuandan, public_holiday::none,
            calendar::days_from_civil(year + 1, 1, 1), 0};
  next.days_until = next.day - day;
  return next;
}

}  // namespace zhcal::almanac
