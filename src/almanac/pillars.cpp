#include "almanac/pillars.hpp"

#include "almanac/days.hpp"
#include "lunar/months.hpp"

namespace zhcal::almanac {

std::int64_t jie_day(std::int64_t jie) {
  const auto year = static_cast<std::int32_t>(calendar::floor_div(jie, 12));  // 0 .. 10000
  const auto term = static_cast<std::int32_t>(2 * calendar::floor_mod(jie, 12));
  return lunar::kept_term_day(year, term);
}

std::int64_t jie_on_or_before(const calendar::day& d) {
  const calendar::civil_date& date = d.civil();
  const std::int64_t day = d.number();
  // Each Gregorian month holds about one 节, its own; the drift of far years
  // can move one across the month's edge, so the guess is checked both ways.
  std::int64_t jie = 12 * date.year + date.month - 1;
  while (jie_day(jie) > day) --jie;
  while (jie_day(jie + 1) <= day) ++jie;
  return jie;
}

std::optional<pillars> pillars_of(std::int64_t day) {
  if (!supported_day(day)) return std::nullopt;
  const std::int64_t jie = jie_on_or_before(calendar::day(day));
  return pillars{year_pillar_of_jie(jie), month_pillar_of_jie(jie), day_pillar(day)};
}

}  // namespace zhcal::almanac
