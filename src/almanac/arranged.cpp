/*
 * Pairs a day's facts with the table's answer for it, which is asked for only once the null check
 * and knows have passed.
 */
#include "almanac/arranged.hpp"

namespace zhcal::almanac {

std::optional<holidays::day_answer> arrangement_on(const holidays::table* table,
                                                   const calendar::day& day) {
  if (table == nullptr || !holidays::knows(*table, day)) return std::nullopt;
  return holidays::answer_of(*table, day);
}

arranged_day facts_with(const holidays::table* table, const calendar::day& day) {
  return {facts_of(day), arrangement_on(table, day)};
}

}  // namespace zhcal::almanac
