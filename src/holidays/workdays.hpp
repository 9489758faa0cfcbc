// Working days counted: the days -w answers 0 for (is_working), over spans
// of any length within the years a table knows. Whole stretches of a year
// are counted by the week's arithmetic and its marked days, not day by day,
// so that thousands of years take milliseconds.
#pragma once

#include <cstdint>
#include <optional>

#include "holidays/holidays.hpp"

namespace zhcal::holidays {

// The provisional years a span reached, first and last (not every year
// between need be provisional: a user's file may announce one).
struct year_span {
  std::int32_t first;
  std::int32_t last;
};

struct workdays_answer {
  std::int64_t value = 0;                // a day (calendar::days_from_civil) or a count
  std::optional<std::int32_t> not_held;  // a year reached that the table does not know; no value
  std::optional<year_span> provisional;  // the answer follows the provisional rule there
};

// The day `n` working days after `day` (before it for a negative n; `day`
// itself for 0), `day` not counted. Every day after `day` up to the answer
// must be one the table knows (knows()), `day` itself may be any; the first
// year where one is not is not_held, which a count that leaves the table's
// years always reaches.
workdays_answer add_workdays(const table& t, std::int64_t day, std::int32_t n);

// The working days from `from` to `to`, both included; from <= to. Every day
// between must be one the table knows, as above.
workdays_answer count_workdays(const table& t, std::int64_t from, std::int64_t to);

}  // namespace zhcal::holidays
