#include "holidays/workdays.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "calendar/calendar.hpp"

namespace zhcal::holidays {
namespace {

std::int32_t year_of(std::int64_t day) {
  return static_cast<std::int32_t>(calendar::civil_from_days(day).year);
}
std::int64_t first_of(std::int32_t year) { return calendar::days_from_civil(year, 1, 1); }
std::int64_t last_of(std::int32_t year) { return calendar::days_from_civil(year, 12, 31); }

// Monday to Friday before `day`, counted from the Monday 1970-01-05 (day 4);
// negative before it.
std::int64_t weekdays_before(std::int64_t day) {
  const std::int64_t k = day - 4;
  return 5 * calendar::floor_div(k, 7) + std::min<std::int64_t>(calendar::floor_mod(k, 7), 5);
}

// Counts working days a stretch of one year at a time; the span's record of
// what it reached (provisional years, the year not held) is kept here.
class counter {
 public:
  explicit counter(const table& t) : t_(t), listed_(t.days()) {}

  // Whether a day is one the table answers for; the first that is not ends the span.
  bool known(std::int64_t day) {
    if (knows(t_, calendar::day(day))) return true;
    answer_.not_held = year_of(day);
    return false;
  }
  // answer_of's is_working, from the day's mark alone: a marked day is worked
  // where it is 班, an unmarked one from Monday to Friday.
  bool working(std::int64_t day) const {
    const kind k = t_.mark_of(day).what;
    return k == kind::work || (k == kind::none && !calendar::is_weekend(day));
  }

  // Notes that the span reached `year`; false, once noted, for a year the
  // table does not know as a whole (its days are then asked one by one).
  bool whole_year(std::int32_t year) {
    const year_state s = t_.state_of(year);
    if (s == year_state::provisional) {
      if (!answer_.provisional) answer_.provisional = year_span{year, year};
      answer_.provisional->first = std::min(answer_.provisional->first, year);
      answer_.provisional->last = std::max(answer_.provisional->last, year);
    }
    return s != year_state::unknown;
  }

  // The working days of first..last, within one year the table knows: the
  // week's, corrected by the days that are marked.
  std::int64_t working_in(std::int64_t first, std::int64_t last) {
    std::int64_t n = weekdays_before(last + 1) - weekdays_before(first);
    for (const std::int64_t day : marked_in(first, last))
      n += static_cast<std::int64_t>(working(day)) -
           static_cast<std::int64_t>(!calendar::is_weekend(day));
    return n;
  }

  // The working days of first..last in a year the table does not know as a
  // whole; false at the first day it does not know.
  bool walk_count(std::int64_t first, std::int64_t last, std::int64_t& n) {
    for (std::int64_t day = first; day <= last; ++day) {
      if (!known(day)) return false;
      n += static_cast<std::int64_t>(working(day));
    }
    return true;
  }

  workdays_answer& answer() { return answer_; }

 private:
  // The days of first..last that may be marked: the listed ones and, after
  // the built-in data, the law's; each once.
  std::vector<std::int64_t> marked_in(std::int64_t first, std::int64_t last) {
    std::vector<std::int64_t> days;
    auto at = std::lower_bound(listed_.begin(), listed_.end(), first,
                               [](const listed_day& d, std::int64_t day) { return d.day < day; });
    for (; at != listed_.end() && at->day <= last; ++at) days.push_back(at->day);
    const std::int32_t year = year_of(first);
    for (const listed_day& d : law(year))
      if (d.day >= first && d.day <= last) days.push_back(d.day);
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
  }
  // A year's law days, kept: a count asks for the same year twice at most.
  const std::vector<listed_day>& law(std::int32_t year) {
    if (kept_.first != year) kept_ = {year, t_.law_days(year)};
    return kept_.second;
  }

  const table& t_;
  std::vector<listed_day> listed_;
  std::pair<std::int32_t, std::vector<listed_day>> kept_{0, {}};
  workdays_answer answer_;
};

// Steps from `cursor` towards `edge` (both in one year, cursor included) to
// the `left`-th working day; returns it, or nullopt with `left` lessened by
// the stretch's working days (or a day not known, noted in c).
std::optional<std::int64_t> walk_to(counter& c, std::int64_t cursor, std::int64_t edge,
                                    std::int64_t& left) {
  const std::int64_t step = edge >= cursor ? 1 : -1;
  for (std::int64_t day = cursor;; day += step) {
    if (!c.known(day)) return std::nullopt;
    if (c.working(day) && --left == 0) return day;
    if (day == edge) return std::nullopt;
  }
}

}  // namespace

workdays_answer add_workdays(const table& t, std::int64_t day, std::int32_t n) {
  counter c(t);
  c.whole_year(year_of(day));
  // `day` itself is not counted, so the table need not know it: a count may
  // start on any day before the days it counts.
  const std::int64_t step = n > 0 ? 1 : -1;
  std::int64_t left = n > 0 ? std::int64_t{n} : -std::int64_t{n};  // -INT32_MIN fits
  std::int64_t cursor = day + step;
  while (left > 0) {
    const std::int32_t year = year_of(cursor);
    const std::int64_t edge = step > 0 ? last_of(year) : first_of(year);
    if (c.whole_year(year)) {
      const std::int64_t n_year = c.working_in(std::min(cursor, edge), std::max(cursor, edge));
      if (n_year < left) {
        left -= n_year;
        cursor = edge + step;
        continue;
      }
    }
    if (const auto found = walk_to(c, cursor, edge, left)) {
      c.answer().value = *found;
      return c.answer();
    }
    if (c.answer().not_held) return c.answer();
    cursor = edge + step;
  }
  c.answer().value = day;
  return c.answer();
}

workdays_answer count_workdays(const table& t, std::int64_t from, std::int64_t to) {
  counter c(t);
  std::int64_t n = 0;
  for (std::int32_t year = year_of(from);; ++year) {
    const std::int64_t first = std::max(from, first_of(year));
    const std::int64_t last = std::min(to, last_of(year));
    if (c.whole_year(year))
      n += c.working_in(first, last);
    else if (!c.walk_count(first, last, n))
      return c.answer();
    if (last == to) break;
  }
  c.answer().value = n;
  return c.answer();
}

}  // namespace zhcal::holidays
