#include "almanac/terms.hpp"

#include "almanac/days.hpp"
#include "calendar/calendar.hpp"
#include "lunar/astronomy.hpp"
#include "lunar/numeric.hpp"

namespace zhcal::almanac {

namespace {

// The year whose table has term `t` begin on `day`: the day's year; but where
// the far years' drift has moved a 小寒 across the new year, the year before
// or after. `begins(y)` says whether year y's term `t` begins on `day`.
template <typename Begins>
std::optional<std::int32_t> table_year_of(const calendar::day& day, Begins begins) {
  const std::int64_t year = day.year();
  for (const std::int64_t table : {year, year + 1, year - 1})
    if (begins(static_cast<std::int32_t>(table))) return static_cast<std::int32_t>(table);
  return std::nullopt;
}

}  // namespace

std::optional<lunar::civil_time> term_instant(const calendar::day& day, lunar::term t) {
  if (t == lunar::term::none || !supported_day(day.number())) return std::nullopt;
  const auto i = static_cast<std::int32_t>(t);
  lunar::civil_time at{};
  const auto begins = [&](std::int32_t y) {
    at = lunar::term_civil_time(y, i);
    return at.day == day.number();
  };
  if (!table_year_of(day, begins)) return std::nullopt;
  return at;
}

std::optional<std::int64_t> term_utc_minute(const calendar::day& day, lunar::term t,
                                            const lunar::civil_time& at) {
  // Beijing time is UTC+8 to the second, so its minute is the UTC minute.
  if (at.beijing_time) return at.day * 1440 + at.minute - 8 * 60;
  // Beijing's mean time, UTC+7:45:40, moves the minute's edges: the UTC
  // minute is taken from the instant itself, its seconds dropped too.
  const auto i = static_cast<std::int32_t>(t);
  const auto y = table_year_of(
      day, [&](std::int32_t table) { return lunar::term_day(table, i) == day.number(); });
  if (!y) return std::nullopt;
  const double ut_days = lunar::ut_from_tt(lunar::term_tt(*y, i)) - lunar::unix_epoch_jd;
  return lunar::floor_of(ut_days * 1440);  // the C library's would load libm at every start
}

std::optional<std::int64_t> term_utc_minute(const calendar::day& day, lunar::term t) {
  const std::optional<lunar::civil_time> at = term_instant(day, t);
  if (!at) return std::nullopt;
  return term_utc_minute(day, t, *at);
}

std::int64_t term_day(std::int32_t year, lunar::term t) {
  return lunar::term_day(year, static_cast<std::int32_t>(t));
}

}  // namespace zhcal::almanac
