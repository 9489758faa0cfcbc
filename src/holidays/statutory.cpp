// The days off that the law fixes in every year, by zhcal's own 农历 and
// terms, and the days it owes for those that fall on a weekend or on
// another's date: what a year after the last notice built in is known to hold.
#include <algorithm>

#include "calendar/calendar.hpp"
#include "holidays/holidays.hpp"
#include "lunar/lunar.hpp"
#include "lunar/months.hpp"

namespace zhcal::holidays {
// The 清明 term's civil day, from the year's kept terms.
std::int64_t qingming_day(std::int32_t year) {
  return lunar::kept_term_day(year, static_cast<std::int32_t>(lunar::term::qingming));
}

namespace {

std::int64_t lunar_day(std::int32_t year, std::int32_t month, std::int32_t day) {
  return lunar::day_from_lunar(year, month, false, day).day;
}

// A festival's statutory days, and how many of them the law owes a working day for.
struct festival {
  std::int64_t first;
  std::int32_t days;
  std::string_view name;
  std::int32_t shared = 0;  // days that are another festival's too
};

// The festivals of `year` by the law in force then, in the order of the
// year: 11 days from 2008 (春节 除夕 to 初二 until 2013, 初一 to 初三 from
// 2014), 13 from 2025 (春节 除夕 to 初三, 劳动节 2 days). The years before
// 2008 (10 days, 3 of them 劳动节's) are the built-in data's, never asked.
std::vector<festival> festivals_of(std::int32_t year) {
  const std::int64_t spring = lunar_day(year, 1, 1);
  const bool from_2025 = year >= 2025;
  const std::int64_t national = calendar::days_from_civil(year, 10, 1);
  const std::int64_t mid_autumn = lunar_day(year, 8, 15);
  std::vector<festival> out{
      {calendar::days_from_civil(year, 1, 1), 1, "元旦"},
      {year >= 2014 && !from_2025 ? spring : spring - 1, from_2025 ? 4 : 3, "春节"},
      {qingming_day(year), 1, "清明节"},
      {calendar::days_from_civil(year, 5, 1), from_2025 ? 2 : 1, "劳动节"},
      {lunar_day(year, 5, 5), 1, "端午节"},
  };
  if (mid_autumn >= national && mid_autumn < national + 3) {
    out.push_back({national, 3, "中秋节、国庆节", 1});
  } else {
    out.push_back({mid_autumn, 1, "中秋节"});
    out.push_back({national, 3, "国庆节"});
  }
  std::sort(out.begin(), out.end(),
            [](const festival& a, const festival& b) { return a.first < b.first; });
  return out;
}

bool earlier(const listed_day& a, const listed_day& b) { return a.day < b.day; }

std::vector<listed_day> statutory_of(const std::vector<festival>& festivals) {
  std::vector<listed_day> out;
  for (const festival& f : festivals)
    for (std::int32_t i = 0; i < f.days; ++i)
      out.push_back({f.first + i, kind::off, f.name, source::statutory});
  std::sort(out.begin(), out.end(), earlier);
  return out;
}

std::vector<listed_day> owed_of(const std::vector<festival>& festivals) {
  std::vector<listed_day> out;
  std::vector<std::int64_t> off;  // the statutory days, then the owed ones placed
  for (const festival& f : festivals)
    for (std::int32_t i = 0; i < f.days; ++i) off.push_back(f.first + i);
  for (const festival& f : festivals) {
    std::int32_t owed = f.shared;
    for (std::int32_t i = 0; i < f.days; ++i) owed += calendar::is_weekend(f.first + i) ? 1 : 0;
    // On the first working days after the festival's own, in the order of the year.
    for (std::int64_t day = f.first + f.days; owed > 0; ++day) {
      if (calendar::is_weekend(day) || std::find(off.begin(), off.end(), day) != off.end())
        continue;
      out.push_back({day, kind::off, f.name, source::statutory, true});
      off.push_back(day);
      --owed;
    }
  }
  std::sort(out.begin(), out.end(), earlier);
  return out;
}

}  // namespace

std::vector<listed_day> statutory_days(std::int32_t year, bool with_owed) {
  if (!lunar::supported(year)) return {};
  // The festivals once for both: three of them are found through the 农历.
  const std::vector<festival> festivals = festivals_of(year);
  std::vector<listed_day> out = statutory_of(festivals);
  if (!with_owed) return out;
  const std::vector<listed_day> owed = owed_of(festivals);
  out.insert(out.end(), owed.begin(), owed.end());
  std::sort(out.begin(), out.end(), earlier);
  return out;
}

}  // namespace zhcal::holidays
