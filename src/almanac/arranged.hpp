// A day's facts with its arrangement beside them: what a front asks of a day
// whose 休/班 it shows, so that none asks the holidays' table itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "almanac/facts.hpp"
#include "holidays/holidays.hpp"

namespace zhcal::almanac {

// The arrangement of `day` by `table` (null: none known); nullopt where the
// table does not know the day's year.
std::optional<holidays::day_answer> arrangement_on(const holidays::table* table,
                                                   const calendar::day& day);

// The day's 休 or 班 mark by `table` (kind none where it is null or leaves the
// day to the week).
inline holidays::kind mark_on(const holidays::table* table, std::int64_t day) {
  return table != nullptr ? table->mark_of(day).what : holidays::kind::none;
}

// What the arrangements begin on a day, as a list of days names it: a run of
// 休 days of one holiday, from its first day (to `last`), or a make-up day
// (`last` that day); kind none on any other day.
struct arrangement_start {
  holidays::kind what = holidays::kind::none;
  std::string_view name;  // the holiday's
  std::int64_t last = 0;
};
// Inline: -a asks it of every day it lists.
inline arrangement_start arrangement_starting(const holidays::table& table, std::int64_t day) {
  const auto off_for = [&table](std::int64_t d, std::string_view name) {
    const holidays::mark m = table.mark_of(d);
    return m.what == holidays::kind::off && m.name == name;
  };
  const holidays::mark m = table.mark_of(day);
  if (m.what == holidays::kind::work) return {m.what, m.name, day};
  if (m.what != holidays::kind::off || off_for(day - 1, m.name)) return {};
  std::int64_t last = day;
  while (off_for(last + 1, m.name)) ++last;
  return {m.what, m.name, last};
}

struct arranged_day {
  day_facts facts;
  std::optional<holidays::day_answer> arrangement;  // as arrangement_on gives it
};
arranged_day facts_with(const holidays::table* table, const calendar::day& day);

}  // namespace zhcal::almanac
