#include "holidays/holidays.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "calendar/calendar.hpp"
#include "holidays/built_in_table.hpp"
#include "lunar/lunar.hpp"

namespace zhcal::holidays {
namespace {

// Compared byte for byte with the names in the data, so the spelling here and there must stay the
// same.
constexpr std::string_view new_year_name = "元旦";

bool earlier(const listed_day& a, const listed_day& b) { return a.day < b.day; }
constexpr auto built_in_before = [](const built_in_day& d, std::int64_t day) {
  return d.day < day;
};

bool has(const std::vector<std::int32_t>& sorted, std::int32_t year) {
  return std::binary_search(sorted.begin(), sorted.end(), year);
}

// Null when the day is not listed. The pointer goes into `days`, so it lasts only while that
// vector is unchanged.
const listed_day* find(const std::vector<listed_day>& days, std::int64_t day) {
  const auto at =
      std::lower_bound(days.begin(), days.end(), listed_day{day, kind::none, {}}, earlier);
  return at != days.end() && at->day == day ? &*at : nullptr;
}

std::vector<std::int32_t> both(const std::vector<std::int32_t>& a,
                               const std::vector<std::int32_t>& b) {
  std::vector<std::int32_t> years;
  years.reserve(a.size() + b.size());
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(years));
  return years;
}

std::int32_t year_of(std::int64_t day) {
  return static_cast<std::int32_t>(calendar::civil_from_days(day).year);
}

// The base's years, then the ones marked complete, each once.
std::vector<std::int32_t> announced(std::int32_t first, std::int32_t last,
                                    const std::vector<std::int32_t>& complete) {
  // Every -w and -H start builds this: its room made once.
  std::vector<std::int32_t> base;
  if (last != 0) base.reserve(static_cast<std::size_t>(last - first + 1));
  for (std::int32_t y = first; last != 0 && y <= last; ++y) base.push_back(y);
  return complete.empty() ? base : both(base, complete);
}

// A notice's days lie in its year or in the December before it.
std::int64_t notice_first(std::int32_t year) { return calendar::days_from_civil(year - 1, 12, 1); }
std::int64_t notice_last(std::int32_t year) { return calendar::days_from_civil(year, 12, 31); }

}  // namespace

std::int32_t notice_year(std::int64_t day, std::string_view name) {
  const calendar::civil_date date = calendar::civil_from_days(day);
  const auto year = static_cast<std::int32_t>(date.year);  // the data's years are 4 digits
  // 9999's December stays in 9999: no year after it is shown or exported.
  return date.month == 12 && name == new_year_name && year < 9999 ? year + 1 : year;
}

table::table(std::vector<listed_day> days, std::vector<std::int32_t> complete,
             std::shared_ptr<const std::string> storage,
             std::vector<std::string_view> complete_names)
    : overlay_(std::move(days)),
      complete_(std::move(complete)),
      complete_names_(std::move(complete_names)),
      years_(complete_) {
  if (complete_names_.size() != complete_.size()) complete_names_.assign(complete_.size(), {});
  if (storage) storage_.push_back(std::move(storage));
}

// With no base (last_ is 0) no year comes after it, so a table made from a file alone has no
// statutory days.
bool table::after_base(std::int32_t year) const {
  return last_ != 0 && year > last_ && year <= lunar::last_year;
}

year_state table::state_of(std::int32_t year) const {
  // Tested first, so a later year that the user marks complete is announced, not provisional. Its
  // statutory days still count, because mark_of asks after_base and not this state.
  if (has(years_, year)) return year_state::announced;
  return after_base(year) ? year_state::provisional : year_state::unknown;
}

// A built-in day that the overlay leaves in place.
std::optional<listed_day> table::base_day(std::int64_t day) const {
  const auto at = std::lower_bound(base_.begin(), base_.end(), day, built_in_before);
  if (at == base_.end() || at->day != day || find(overlay_, day) != nullptr) return std::nullopt;
  return listed_day{day, at->what, built_in_names[at->name], source::notice};
}

std::vector<listed_day> table::law_days(std::int32_t year) const {
  if (!after_base(year)) return {};
  // What the law owes only stands until the year's notice says where.
  return statutory_days(year, state_of(year) == year_state::provisional);
}

mark table::mark_of(std::int64_t day) const {
  if (const listed_day* d = find(overlay_, day)) return {d->what, d->name, d->from};
  if (const auto d = base_day(day)) return {d->what, d->name, d->from};
  const std::int32_t year = year_of(day);
  if (!after_base(year)) return {};
  // A grid asks for every day of a year in turn; the law's days of a year
  // differ between tables only by whether it is provisional. Plain static: the
  // program has one thread, and a thread_local would bind a thread-exit hook
  // at every start. Never destroyed, so that no run pays for it at its end.
  struct kept_days {
    std::int32_t year = 0;
    bool provisional = false;
    std::vector<listed_day> days;
  };
  static kept_days& kept = *new kept_days;
  const bool provisional = state_of(year) == year_state::provisional;
  if (kept.year != year || kept.provisional != provisional)
    kept = {year, provisional, law_days(year)};
  if (const listed_day* d = find(kept.days, day)) return {d->what, d->name, d->from, d->owed};
  return {};
}

std::vector<listed_day> table::days_of(std::int32_t year) const {
  // The candidates: the entries in the notice's window, and the year's
  // statutory days; each then as mark_of answers for it.
  const std::int64_t first = notice_first(year);
  const std::int64_t last = notice_last(year);
  std::vector<std::int64_t> candidates;
  auto at = std::lower_bound(overlay_.begin(), overlay_.end(), listed_day{first, kind::none, {}},
                             earlier);
  for (; at != overlay_.end() && at->day <= last; ++at) candidates.push_back(at->day);
  auto base_at = std::lower_bound(base_.begin(), base_.end(), first, built_in_before);
  for (; base_at != base_.end() && base_at->day <= last; ++base_at)
    candidates.push_back(base_at->day);
  for (const listed_day& d : law_days(year)) candidates.push_back(d.day);
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  std::vector<listed_day> out;
  for (const std::int64_t day : candidates) {
    const mark m = mark_of(day);
    if (m.what != kind::none && notice_year(day, m.name) == year)
      out.push_back({day, m.what, m.name, m.from, m.owed});
  }
  return out;
}

namespace {

// Whether the days between `last` and `day` are all a weekend that follows
// the week: the law's days leave it unmarked, yet it joins them (a Saturday's
// 清明 and its owed Monday are one period of three days).
bool weekend_between(const table& t, std::int64_t last, std::int64_t day) {
  if (day - last > 3) return false;
  for (std::int64_t d = last + 1; d < day; ++d)
    if (t.mark_of(d).what != kind::none || !calendar::is_weekend(d)) return false;
  return true;
}

}  // namespace

std::vector<period> table::periods_of(std::int32_t year) const {
  std::vector<period> out;
  for (const listed_day& d : days_of(year)) {
    if (d.what != kind::off) continue;
    if (!out.empty() && out.back().name == d.name && weekend_between(*this, out.back().last, d.day))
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
  // base_day has already left out the dates the overlay holds, so only a date repeated within one
  // layer is dropped here.
  out.erase(std::unique(out.begin(), out.end(),
                        [](const listed_day& a, const listed_day& b) { return a.day == b.day; }),
            out.end());
  return out;
}

std::string_view table::notice_name(std::int32_t year) const {
  const auto at = std::lower_bound(complete_.begin(), complete_.end(), year);
  if (at == complete_.end() || *at != year) return {};
  return complete_names_[static_cast<std::size_t>(at - complete_.begin())];
}

// Read from the ends of built_in_years, which must therefore be ascending; announced() counts
// every year in between.
std::int32_t built_in_first() { return built_in_years.front(); }
std::int32_t built_in_last() { return built_in_years.back(); }

const table& built_in() {
  // Made once and never destroyed: it lives until the process ends, and a
  // destructor would cost every run that reads it a registration and a call.
  static const table& t = *new table([] {
    table built;
    built.base_ = built_in_days;
    built.first_ = built_in_first();
    built.last_ = built_in_last();
    built.years_ = announced(built.first_, built.last_, {});
    return built;
  }());
  return t;
}

table law_after(std::int32_t year) {
  table law;
  law.first_ = year;
  law.last_ = year;
  return law;
}

table merge(const table& base, const table& user) {
  table merged;
  merged.base_ = base.base_;
  merged.first_ = base.first_;
  merged.last_ = base.last_;
  // The base's own overlay under the user's days.
  merged.overlay_ = user.overlay_;
  for (const listed_day& d : base.overlay_)
    if (find(user.overlay_, d.day) == nullptr) merged.overlay_.push_back(d);
  std::sort(merged.overlay_.begin(), merged.overlay_.end(), earlier);
  merged.complete_ = both(base.complete_, user.complete_);
  for (const std::int32_t y : merged.complete_) {
    const std::string_view name = user.notice_name(y);
    merged.complete_names_.push_back(name.empty() ? base.notice_name(y) : name);
  }
  merged.years_ = announced(merged.first_, merged.last_, merged.complete_);
  merged.storage_ = base.storage_;
  merged.storage_.insert(merged.storage_.end(), user.storage_.begin(), user.storage_.end());
  return merged;
}

bool knows(const table& t, const calendar::day& day) {
  return t.mark_of(day.number()).what != kind::none ||
         t.state_of(static_cast<std::int32_t>(day.year())) != year_state::unknown;
}

std::optional<period> period_holding(const table& t, std::int64_t day) {
  const mark m = t.mark_of(day);
  if (m.what != kind::off) return std::nullopt;
  for (const period& p : t.periods_of(notice_year(day, m.name)))
    if (p.first <= day && day <= p.last) return p;
  return std::nullopt;
}

day_answer answer_of(const table& t, const calendar::day& day) {
  const mark m = t.mark_of(day.number());
  if (m.what == kind::off) return {answer::day_off, m.name, m.from, false, m.owed};
  if (m.what == kind::work) return {answer::make_up_day, m.name, m.from, false};
  const std::int32_t w = day.weekday();
  const bool provisional =
      t.state_of(static_cast<std::int32_t>(day.year())) == year_state::provisional;
  return {w == 0 || w == 6 ? answer::weekend : answer::working_day, {}, source::week, provisional};
}

}  // namespace zhcal::holidays
