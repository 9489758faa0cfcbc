// -A: a year's holiday periods at a glance, one a line in columns, with
// their make-up days; then the year's working days and where the
// arrangement comes from (its notice, or the law's days until it comes).
#include <algorithm>

#include "calendar/calendar.hpp"
#include "holidays/workdays.hpp"
#include "views/views.hpp"

namespace zhcal::views {
namespace {

// 2月15日(周日), with its year where it is not the year shown; `after` is
// the day before it in the line, whose month and year it need not repeat.
std::string date_text(std::int64_t day, std::int32_t shown, std::optional<std::int64_t> after) {
  const calendar::civil_date d = calendar::civil_from_days(day);
  const auto y = static_cast<std::int32_t>(d.year);
  const std::string_view weekday =
      utf8_text(nth(text::arrangements_weekday_1, calendar::weekday_from_days(day)));
  if (after) {
    const calendar::civil_date a = calendar::civil_from_days(*after);
    if (a.year == d.year && a.month == d.month)
      return console::expand_utf8(text::arrangements_day, {d.day, weekday});
  }
  if (y != shown)
    return console::expand_utf8(text::arrangements_year_date, {y, d.month, d.day, weekday});
  return console::expand_utf8(text::arrangements_date, {d.month, d.day, weekday});
}

struct row {
  std::string name;
  std::string dates;
  std::string count;
  std::string make_up;  // empty where the period has none
};

row row_of(const holidays::period& p, const std::vector<holidays::listed_day>& days,
           std::int32_t shown) {
  row r{std::string(p.name), date_text(p.first, shown, std::nullopt), {}, {}};
  if (p.last != p.first) {
    r.dates += utf8_text(text::arrangements_to);
    r.dates += date_text(p.last, shown, p.first);
  }
  r.count = console::expand_utf8(text::arrangements_count, {p.last - p.first + 1});
  for (const holidays::listed_day& d : days) {
    if (d.what != holidays::kind::work || d.name != p.name) continue;
    r.make_up += r.make_up.empty() ? utf8_text(text::arrangements_make_up)
                                   : utf8_text(text::arrangements_joiner);
    r.make_up += date_text(d.day, shown, std::nullopt);
  }
  return r;
}

// `s` and the spaces that fill it to `width` cells, then two more.
std::string padded(const std::string& s, std::int32_t width, console::encoding enc) {
  return s + std::string(static_cast<std::size_t>(std::max(0, width - cells_of(s, enc)) + 2), ' ');
}

void write_rows(console::io& io, const std::vector<row>& rows) {
  std::array<std::int32_t, 3> widths{};
  for (const row& r : rows) {
    widths[0] = std::max(widths[0], cells_of(r.name, io.enc()));
    widths[1] = std::max(widths[1], cells_of(r.dates, io.enc()));
    widths[2] = std::max(widths[2], cells_of(r.count, io.enc()));
  }
  for (const row& r : rows) {
    std::string line = padded(r.name, widths[0], io.enc()) + padded(r.dates, widths[1], io.enc());
    line += r.make_up.empty() ? r.count : padded(r.count, widths[2], io.enc()) + r.make_up;
    io.write_user_text(line);
    io.write('\n');
  }
}

}  // namespace

bool write_arrangements(console::io& io, const holidays::table& t, std::int32_t shown) {
  const holidays::year_state state = t.state_of(shown);
  const std::vector<holidays::period> periods = t.periods_of(shown);
  if (state == holidays::year_state::unknown && periods.empty()) {
    io.report(text::holidays_not_held, {shown});
    return false;
  }
  const std::vector<holidays::listed_day> days = t.days_of(shown);
  std::vector<row> rows;
  for (const holidays::period& p : periods) rows.push_back(row_of(p, days, shown));
  write_rows(io, rows);
  if (state != holidays::year_state::unknown) {
    const holidays::workdays_answer count = holidays::count_workdays(
        t, calendar::days_from_civil(shown, 1, 1), calendar::days_from_civil(shown, 12, 31));
    if (!count.not_held) {
      io.write(text::arrangements_workdays, {count.value});
      io.write('\n');
    }
  }
  if (state == holidays::year_state::provisional) {
    io.write(text::arrangements_no_notice, {shown});
  } else if (const std::string_view name = t.notice_name(shown); !name.empty()) {
    io.write_user_text(name);
  } else if (state == holidays::year_state::announced) {
    io.write(text::notice_name, {shown});
  } else {
    return true;  // a notice of its own for a day, read by --notice
  }
  io.write('\n');
  return true;
}

}  // namespace zhcal::views
