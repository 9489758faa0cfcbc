#include <array>
#include <string_view>

#include "calendar/calendar.hpp"
#include "views/views.hpp"

namespace zhcal::views {
namespace {

struct holiday {
  std::int32_t month;
  std::int32_t day;
  text name;
};

constexpr std::array<holiday, 14> holidays{{
    {1, 1, text::new_year},
    {2, 14, text::valentines},
    {3, 8, text::womens_day},
    {3, 12, text::arbor_day},
    {4, 1, text::april_fools},
    {4, 5, text::tomb_sweeping},
    {5, 1, text::labor_day},
    {5, 4, text::youth_day},
    {6, 1, text::childrens_day},
    {8, 1, text::army_day},
    {9, 10, text::teachers_day},
    {10, 1, text::national_day},
    {10, 31, text::halloween},
    {12, 25, text::christmas},
}};

constexpr std::array<std::string_view, 7> weekday_names{
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Reads dates until one exists; the table's February follows the year typed.
void read_date(console::io& io, std::array<std::int32_t, 3>& date) {
  for (;;) {
    read_numbers(io, text::date_prompt, date);
    const auto [y, m, d] = date;
    calendar::set_february(y);
    io.write('\n');
    switch (fault_of(y, m, d)) {
      case date_fault::no_such_month:
        io.write(text::no_such_month, {m});
        break;
      case date_fault::no_such_day:
        io.write(text::no_such_day, {m, d});
        break;
      case date_fault::none:
        return;
    }
  }
}

}  // namespace

text holiday_of(std::int32_t m, std::int32_t d) {
  for (const holiday& h : holidays)
    if (h.month == m && h.day == d) return h.name;
  return text::not_a_holiday;
}

date_fault fault_of(std::int32_t y, std::int32_t m, std::int32_t d) {
  if (m < 1 || m > 12) return date_fault::no_such_month;
  if (d < 1 || d > calendar::month_length(y, m)) return date_fault::no_such_day;
  return date_fault::none;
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
  io.write(holiday_of(m, d));
  io.write('\n');
  io.write(text::week_line, {y, m, d});
  io.write(weekday_names[static_cast<std::size_t>(w)]);
  io.write('\n');
  io.write(text::distance_line, {calendar::year_before_sumdays(y, m, d)});
  if (opt.lunar) write_lunar_date(io, y, m, d);
  if (opt.holidays != nullptr) write_holiday_line(io, *opt.holidays, y, m, d);
  io.write('\n');
}

}  // namespace zhcal::views
