#include "holidays/holidays.hpp"

#include <algorithm>

#include "calendar/calendar.hpp"
#include "holidays/built_in_table.hpp"

namespace zhcal::holidays {
namespace {

constexpr std::string_view new_year_name = "元旦";

bool earlier(const listed_day& a, const listed_day& b) { return a.day < b.day; }

// The notice years of sorted days, ascending, each once.
std::vector<std::int32_t> years_of(const std::vector<listed_day>& days) {
  std::vector<std::int32_t> years;
  for (const listed_day& d : days) years.push_back(notice_year(d.day, d.name));
  std::sort(years.begin(), years.end());
  years.erase(std::unique(years.begin(), years.end()), years.end());
  return years;
}

}  // namespace

std::int32_t notice_year(std::int64_t day, std::string_view name) {
  const calendar::civil_date date = calendar::civil_from_days(day);
  const auto year = static_cast<std::int32_t>(date.year);  // the data's years are 4 digits
  return date.month == 12 && name == new_year_name ? year + 1 : year;
}

table::table(std::vector<listed_day> days, std::shared_ptr<const std::string> storage)
    : days_(std::move(days)), years_(years_of(days_)), storage_(std::move(storage)) {}

bool table::holds(std::int32_t year) const {
  return std::binary_search(years_.begin(), years_.end(), year);
}

mark table::mark_of(std::int64_t day) const {
  const auto at =
      std::lower_bound(days_.begin(), days_.end(), listed_day{day, kind::none, {}}, earlier);
  if (at == days_.end() || at->day != day) return {};
  return {at->what, at->name};
}

std::vector<listed_day> table::days_of(std::int32_t year) const {
  std::vector<listed_day> out;
  // A notice's days lie in its year or in the December before it.
  const std::int64_t from = calendar::days_from_civil(year - 1, 12, 1);
  const std::int64_t to = calendar::days_from_civil(year, 12, 31);
  auto at = std::lower_bound(days_.begin(), days_.end(), listed_day{from, kind::none, {}}, earlier);
  for (; at != days_.end() && at->day <= to; ++at)
    if (notice_year(at->day, at->name) == year) out.push_back(*at);
  return out;
}

std::vector<period> table::periods_of(std::int32_t year) const {
  std::vector<period> out;
  for (const listed_day& d : days_of(year)) {
    if (d.what != kind::off) continue;
    if (!out.empty() && out.back().last + 1 == d.day && out.back().name == d.name)
      out.back().last = d.day;
    else
      out.push_back({d.day, d.day, d.name});
  }
  return out;
}

const table& built_in() {
  static const table t = [] {
    std::vector<listed_day> days;
    days.reserve(built_in_days.size());
    for (const built_in_day& d : built_in_days)
      days.push_back({d.day, d.what, built_in_names[d.name]});
    return table(std::move(days));
  }();
  return t;
}

table merge(const table& base, const table& user) {
  std::vector<listed_day> days = user.days();
  for (const listed_day& d : base.days())
    if (!user.holds(notice_year(d.day, d.name)) && user.mark_of(d.day).what == kind::none)
      days.push_back(d);
  std::sort(days.begin(), days.end(), earlier);
  return table(std::move(days), user.storage());
}

bool knows(const table& t, std::int64_t day) {
  return t.mark_of(day).what != kind::none ||
         t.holds(static_cast<std::int32_t>(calendar::civil_from_days(day).year));
}

day_answer answer_of(const table& t, std::int64_t day) {
  const mark m = t.mark_of(day);
  if (m.what == kind::off) return {answer::day_off, m.name};
  if (m.what == kind::work) return {answer::make_up_day, m.name};
  const std::int32_t w = calendar::weekday_from_days(day);
  return {w == 0 || w == 6 ? answer::weekend : answer::working_day, {}};
}

}  // namespace zhcal::holidays
