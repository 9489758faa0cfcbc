/*
 * Asks for a date until one exists, then writes its holiday, weekday and distance lines, followed
 * by whichever lunar lines, arrangement and day page the options turn on. print counts the
 * distance from state.today, which it only reads, so that field has to be set before the call.
 * write_date needs no dialogue and works from any existing date.
 */
#include <algorithm>
#include <array>
#include <string_view>

#include "almanac/facts.hpp"
#include "calendar/calendar.hpp"
#include "text/fixed_text.hpp"
#include "views/views.hpp"

namespace zhcal::views {
namespace {

constexpr std::array<fixed_text<10>, 7> weekday_names{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};

// Reads dates until one exists by the month table, whose February follows
// the year typed (a month outside 1 .. 12 is refused before it is read).
void read_date(console::io& io, dialogue& state, std::array<std::int32_t, 3>& date) {
  for (;;) {
    read_numbers(io, text::date_prompt, date);
    const auto [y, m, d] = date;
    // Has to run before the day check, which reads February's length from the table: 2023 2 29 is
    // refused against 28. A refused date still leaves its year's February in the state.
    state.set_february(y);
    io.write('\n');
    // Tested first because m - 1 indexes twelve entries; month 13 would read index 12.
    if (m < 1 || m > 12)
      io.write(text::no_such_month, {m});
    else if (d < 1 || d > state.day_of_month[static_cast<std::size_t>(m - 1)])
      io.write(text::no_such_day, {m, d});
    else
      return;
  }
}

}  // namespace

calendar::day query_today(std::int64_t unix_seconds, options opt, calendar::zone_fn zone) {
  return calendar::day(calendar::today(unix_seconds, opt.local_today ? zone : calendar::utc));
}

void print(console::io& io, dialogue& state, options opt) {
  // Written once here; read_numbers repeats it only after a failed read, not after a date that
  // doesn't exist.
  io.write(text::date_prompt);
  std::array<std::int32_t, 3> date{};
  read_date(io, state, date);
  io.write('\n');
  write_date(io, calendar::day::of(date[0], date[1], date[2]), state.today, opt);
}

void write_date(console::io& io, calendar::day date, calendar::day today, options opt) {
  const auto y = static_cast<std::int32_t>(date.year());
  const std::int32_t m = date.month();
  const std::int32_t d = date.day_of_month();
  const std::int32_t w = date.weekday();
  io.write(almanac::solar_holiday_of(m, d));
  io.write('\n');
  io.write(text::week_line, {y, m, d});
  if (opt.chinese_weekdays)
    io.write(nth(text::weekday_1, w));
  else
    io.write(weekday_names[static_cast<std::size_t>(w)]);
  io.write('\n');
  io.write(text::distance_line, {calendar::distance(date.number(), today.number())});
  if (opt.lunar) write_lunar_date(io, y, m, d);
  if (opt.holidays != nullptr) write_holiday_line(io, *opt.holidays, date);
  if (opt.page) write_day_page(io, date.number(), *opt.page);
  io.write('\n');
}

}  // namespace zhcal::views
