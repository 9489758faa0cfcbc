// The days off that the law fixes in every year, by zhcal's own 农历 and
// terms: what a year after the last notice built in is known to hold.
#include <algorithm>

#include "calendar/calendar.hpp"
#include "holidays/holidays.hpp"
#include "lunar/lunar.hpp"

namespace zhcal::holidays {
// The 清明 term's day is 04-04 to 04-06 in these centuries, drifting a day
// earlier every three thousand years or so.
std::int64_t qingming_day(std::int32_t year) {
  const std::int64_t first = calendar::days_from_civil(year, 3, 28);
  for (std::int64_t day = first; day < first + 14; ++day) {
    const calendar::civil_date d = calendar::civil_from_days(day);
    if (lunar::day_of(year, d.month, d.day).solar_term == lunar::term::qingming) return day;
  }
  return 0;  // not reached in the 农历's years
}

namespace {

std::int64_t lunar_day(std::int32_t year, std::int32_t month, std::int32_t day) {
  return lunar::day_from_lunar(year, month, false, day).day;
}

}  // namespace

std::vector<listed_day> statutory_days(std::int32_t year) {
  std::vector<listed_day> out;
  if (!lunar::supported(year)) return out;
  auto add = [&out](std::int64_t first, std::int32_t days, std::string_view name) {
    for (std::int32_t i = 0; i < days; ++i)
      out.push_back({first + i, kind::off, name, source::statutory});
  };
  add(calendar::days_from_civil(year, 1, 1), 1, "元旦");
  add(lunar_day(year, 1, 1) - 1, 4, "春节");  // 除夕 and 正月初一 to 初三
  add(qingming_day(year), 1, "清明节");
  add(calendar::days_from_civil(year, 5, 1), 2, "劳动节");
  add(lunar_day(year, 5, 5), 1, "端午节");
  const std::int64_t national = calendar::days_from_civil(year, 10, 1);
  const std::int64_t mid_autumn = lunar_day(year, 8, 15);
  if (mid_autumn >= national && mid_autumn < national + 3) {
    add(national, 3, "中秋节、国庆节");
  } else {
    add(mid_autumn, 1, "中秋节");
    add(national, 3, "国庆节");
  }
  std::sort(out.begin(), out.end(),
            [](const listed_day& a, const listed_day& b) { return a.day < b.day; });
  return out;
}

}  // namespace zhcal::holidays
