#include "almanac/arranged.hpp"

namespace zhcal::almanac {

std::optional<holidays::day_answer> arrangement_on(const holidays::table* table, std::int64_t day) {
  if (table == nullptr || !holidays::knows(*table, day)) return std::nullopt;
  return holidays::answer_of(*table, day);
}

holidays::kind mark_on(const holidays::table* table, std::int64_t day) {
  return table != nullptr ? table->mark_of(day).what : holidays::kind::none;
}

namespace {

// Whether a day is a 休 day of the holiday `name`.
bool off_for(const holidays::table& t, std::int64_t day, std::string_view name) {
  const holidays::mark m = t.mark_of(day);
  return m.what == holidays::kind::off && m.name == name;
}

}  // namespace

arrangement_start arrangement_starting(const holidays::table& table, std::int64_t day) {
  const holidays::mark m = table.mark_of(day);
  if (m.what == holidays::kind::work) return {m.what, m.name, day};
  if (m.what != holidays::kind::off || off_for(table, day - 1, m.name)) return {};
  std::int64_t last = day;
  while (off_for(table, last + 1, m.name)) ++last;
  return {m.what, m.name, last};
}

arranged_day facts_with(const holidays::table* table, const calendar::day& day) {
  return {facts_of(day), arrangement_on(table, day.number())};
}

}  // namespace zhcal::almanac
