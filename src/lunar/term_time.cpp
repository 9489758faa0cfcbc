/*
 * Takes a term's instant from TT through UT to civil time, given whole or as a minute of one day.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include "lunar/astronomy.hpp"
#include "lunar/lunar.hpp"
#include "lunar/months.hpp"
#include "lunar/numeric.hpp"

namespace zhcal::lunar {

civil_time term_civil_time(std::int32_t year, std::int32_t i) {
  // The full computation runs only when the quick one returns nothing.
  if (const auto quick = quick_term_time(i, kept_rough_term_tt(year, i), true)) return *quick;
  return civil_time_of(ut_from_tt(term_tt(year, i)));
}

std::int32_t term_minute(std::int64_t day, term t) {
  if (t == term::none) return -1;
  const auto i = static_cast<std::int32_t>(t);
  const std::int64_t year = calendar::civil_from_days(day).year;
  // A term of one year's table may begin in a neighbouring Gregorian year.
  for (const std::int64_t table : {year, year + 1, year - 1}) {
    if (table < 0 || table > last_year + 1) continue;
    const auto y = static_cast<std::int32_t>(table);
    if (term_day(y, i) != day) continue;
    const double offset = day >= beijing_time_from ? beijing_time_offset : beijing_lmt_offset;
    // In days: 0.75 past midnight becomes 0.75 * 1440 = minute 1080, 18:00.
    const double since_midnight =
        ut_from_tt(term_tt(y, i)) - unix_epoch_jd + offset - static_cast<double>(day);
    const std::int64_t minute = floor_of(since_midnight * 1440);
    // term_day has settled the day, so a result just outside it is held to its edge and a negative
    // one can't pass for the -1 of no term.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(minute, 0, 1439));
  }
  return -1;
}

}  // namespace zhcal::lunar
