#include "holidays/holidays.hpp"

#include <algorithm>
#include <iterator>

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

table::table(std::vector<listed_day> days, std::vector<std::int32_t> years,
             std::shared_ptr<const std::string> storage)
    : days_(std::move(days)), years_(std::move(years)), storage_(std::move(storage)) {}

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
    return table(std::move(days), {built_in_years.begin(), built_in_years.end()}, {});
  }();
  return t;
}

table merge(const table& base, const table& user) {
  // Both are sorted by date: one pass takes the user's days, and the base's
  // but those of a notice year the user holds or on a date the user lists.
  // Only days from the December before a user's year to its end can belong
  // to it, so notice_year is asked of those alone.
  std::vector<listed_day> days;
  days.reserve(base.days().size() + user.days().size());
  struct span_of_days {
    std::int64_t first, last;
  };
  std::vector<span_of_days> spans;  // by date, as the years are sorted
  for (const std::int32_t y : user.years())
    spans.push_back(
        {calendar::days_from_civil(y - 1, 12, 1), calendar::days_from_civil(y, 12, 31)});
  auto span = spans.begin();
  auto replaced = [&](const listed_day& d) {  // asked in date order
    for (; span != spans.end() && span->last < d.day; ++span) {
    }
    return span != spans.end() && span->first <= d.day && user.holds(notice_year(d.day, d.name));
  };
  auto b = base.days().begin();
  for (const listed_day& u : user.days()) {
    for (; b != base.days().end() && b->day <= u.day; ++b)
      if (b->day != u.day && !replaced(*b)) days.push_back(*b);
    days.push_back(u);
  }
  for (; b != base.days().end(); ++b)
    if (!replaced(*b)) days.push_back(*b);
  std::vector<std::int32_t> years;
  std::set_union(base.years().begin(), base.years().end(), user.years().begin(), user.years().end(),
                 std::back_inserter(years));
  return table(std::move(days), std::move(years), user.storage());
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
