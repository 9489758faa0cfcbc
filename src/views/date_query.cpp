#include <algorithm>
#include <array>
#include <string_view>

#include "almanac/facts.hpp"
#include "calendar/calendar.hpp"
#include "views/views.hpp"

namespace zhcal::views {
namespace {

constexpr std::array<std::string_view, 7> weekday_names{
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Reads dates until one exists; the table's February follows the year typed.
void read_date(console::io& io, std::array<std::int32_t, 3>& date) {
  for (;;) {
    read_numbers(io, text::date_prompt, date);
    const auto [y, m, d] = date;
    calendar::set_february(y);
    io.write('\n');
    switch (calendar::fault_of(y, m, d)) {
      case calendar::date_fault::no_such_month:
        io.write(text::no_such_month, {m});
        break;
      case calendar::date_fault::no_such_day:
        io.write(text::no_such_day, {m, d});
        break;
      case calendar::date_fault::none:
        return;
    }
  }
}

}  // namespace

void set_query_today(std::int64_t unix_seconds, options opt, calendar::zone_fn zone) {
  // Far beyond any date shown, but kept where adding the offset cannot overflow.
  constexpr std::int64_t far = std::int64_t{1} << 60;
  const std::int64_t seconds = std::clamp(unix_seconds, -far, far);
  calendar::get_current_time(opt.local_today ? seconds + zone(seconds) : seconds);
}

void print(console::io& io, options opt) {
  io.write(text::date_prompt);
  std::array<std::int32_t, 3> date{};
  read_date(io, date);
  io.write('\n');
  write_date(io, date[0], date[1], date[2], opt);
}

void write_date(console::io& io, std::int32_t y, std::int32_t m, std::int32_t d, options opt) {
  const std::int32_t w = calendar::show_week(y, m, d);
  io.write(almanac::solar_holiday_of(m, d));
  io.write('\n');
  io.write(text::week_line, {y, m, d});
  if (opt.chinese_weekdays)
    io.write(nth(text::weekday_1, w));
  else
    io.write(weekday_names[static_cast<std::size_t>(w)]);
  io.write('\n');
  io.write(text::distance_line, {calendar::year_before_sumdays(y, m, d)});
  if (opt.lunar) write_lunar_date(io, y, m, d);
  if (opt.holidays != nullptr) write_holiday_line(io, *opt.holidays, y, m, d);
  if (opt.page) write_day_page(io, calendar::days_from_civil(y, m, d), *opt.page);
  io.write('\n');
}

}  // namespace zhcal::views
