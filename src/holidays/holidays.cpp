#include "holidays/holidays.hpp"

#include <algorithm>
#include <iterator>

#include "calendar/calendar.hpp"
#include "holidays/built_in_table.hpp"

namespace zhcal::holidays {
namespace {

constexpr std::string_view new_year_name = "元旦";

bool earlier(const listed_day& a, const listed_day& b) { return a.day < b.day; }
constexpr auto built_in_before = [](const built_in_day& d, std::int64_t day) {
  return d.day < day;
};

// The notice years of days, ascending, each once.
std::vector<std::int32_t> years_of(const std::vector<listed_day>& days) {
  std::vector<std::int32_t> years;
  for (const listed_day& d : days) years.push_back(notice_year(d.day, d.name));
  std::sort(years.begin(), years.end());
  years.erase(std::unique(years.begin(), years.end()), years.end());
  return years;
}

bool has(const std::vector<std::int32_t>& sorted, std::int32_t year) {
  return std::binary_search(sorted.begin(), sorted.end(), year);
}

const listed_day* find(const std::vector<listed_day>& days, std::int64_t day) {
  const auto at =
      std::lower_bound(days.begin(), days.end(), listed_day{day, kind::none, {}}, earlier);
  return at != days.end() && at->day == day ? &*at : nullptr;
}

std::vector<std::int32_t> both(const std::vector<std::int32_t>& a,
                               const std::vector<std::int32_t>& b) {
  std::vector<std::int32_t> years;
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(years));
  return years;
}

// A notice's days lie in its year or in the December before it.
std::int64_t notice_first(std::int32_t year) { return calendar::days_from_civil(year - 1, 12, 1); }
std::int64_t notice_last(std::int32_t year) { return calendar::days_from_civil(year, 12, 31); }

}  // namespace

std::int32_t notice_year(std::int64_t day, std::string_view name) {
  const calendar::civil_date date = calendar::civil_from_days(day);
  const auto year = static_cast<std::int32_t>(date.year);  // the data's years are 4 digits
  return date.month == 12 && name == new_year_name ? year + 1 : year;
}

table::table(std::vector<listed_day> days, std::shared_ptr<const std::string> storage)
    : overlay_(std::move(days)), overlay_years_(years_of(overlay_)), years_(overlay_years_) {
  if (storage) storage_.push_back(std::move(storage));
}

bool table::holds(std::int32_t year) const { return has(years_, year); }

// A built-in day that the overlay leaves in place.
std::optional<listed_day> table::base_day(std::int64_t day) const {
  const auto at = std::lower_bound(base_.begin(), base_.end(), day, built_in_before);
  if (at == base_.end() || at->day != day) return std::nullopt;
  const listed_day d{day, at->what, built_in_names[at->name]};
  if (has(overlay_years_, notice_year(d.day, d.name)) || find(overlay_, day) != nullptr)
    return std::nullopt;
  return d;
}

mark table::mark_of(std::int64_t day) const {
  if (const listed_day* d = find(overlay_, day)) return {d->what, d->name};
  if (const auto d = base_day(day)) return {d->what, d->name};
  return {};
}

std::vector<listed_day> table::days_of(std::int32_t year) const {
  std::vector<listed_day> out;
  const std::int64_t first = notice_first(year);
  const std::int64_t last = notice_last(year);
  if (has(overlay_years_, year)) {
    auto at = std::lower_bound(overlay_.begin(), overlay_.end(), listed_day{first, kind::none, {}},
                               earlier);
    for (; at != overlay_.end() && at->day <= last; ++at)
      if (notice_year(at->day, at->name) == year) out.push_back(*at);
    return out;
  }
  if (!has(base_years_, year)) return out;
  // Only the built-in entries in the window, not every day of it; each day
  // once, as base_day answers for the first entry of a day.
  auto at = std::lower_bound(base_.begin(), base_.end(), first, built_in_before);
  for (std::int64_t previous = first - 1; at != base_.end() && at->day <= last; ++at) {
    if (at->day == previous) continue;
    previous = at->day;
    const auto d = base_day(at->day);
    if (d && notice_year(d->day, d->name) == year) out.push_back(*d);
  }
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

std::vector<listed_day> table::days() const {
  std::vector<listed_day> out = overlay_;
  for (const built_in_day& b : base_)
    if (const auto d = base_day(b.day)) out.push_back(*d);
  std::sort(out.begin(), out.end(), earlier);
  return out;
}

const table& built_in() {
  static const table t = [] {
    table built;
    built.base_ = built_in_days;
    built.base_years_.assign(built_in_years.begin(), built_in_years.end());
    built.years_ = built.base_years_;
    return built;
  }();
  return t;
}

table merge(const table& base, const table& user) {
  table merged;
  merged.base_ = base.base_;
  merged.base_years_ = base.base_years_;
  // The base's own overlay, less what the user's replaces, under the user's days.
  merged.overlay_ = user.overlay_;
  for (const listed_day& d : base.overlay_)
    if (!has(user.overlay_years_, notice_year(d.day, d.name)) &&
        find(user.overlay_, d.day) == nullptr)
      merged.overlay_.push_back(d);
  std::sort(merged.overlay_.begin(), merged.overlay_.end(), earlier);
  merged.overlay_years_ = both(base.overlay_years_, user.overlay_years_);
  merged.years_ = both(base.years_, user.years_);
  merged.storage_ = base.storage_;
  merged.storage_.insert(merged.storage_.end(), user.storage_.begin(), user.storage_.end());
  return merged;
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
