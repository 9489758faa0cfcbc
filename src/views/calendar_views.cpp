#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>

#include "almanac/days.hpp"
#include "almanac/festivals.hpp"
#include "almanac/week.hpp"
#include "almanac/wording.hpp"
#include "calendar/calendar.hpp"
#include "calendar/clock.hpp"
#include "views/views.hpp"

namespace zhcal::views {
namespace {

// A month's cells are a prefix of those of the 31-day month that starts on
// the same weekday, so seven texts rendered at compile time serve every month.
struct full_month {
  std::array<char, 96> bytes{};       // 6 leading cells, 31 days, 5 line feeds: 95 bytes
  std::array<std::size_t, 32> end{};  // end[d]: length of the text up to day d's cell
};

constexpr full_month render_full_month(std::int32_t first_weekday) {
  full_month m;
  std::size_t at = 0;
  std::int32_t column = 0;
  auto end_cell = [&] {
    m.bytes[at++] = '\t';
    if (++column == 7) {
      m.bytes[at++] = '\n';
      column = 0;
    }
  };
  for (std::int32_t i = 0; i < first_weekday; ++i) end_cell();
  m.end[0] = at;
  for (std::int32_t day = 1; day <= 31; ++day) {
    if (day >= 10) m.bytes[at++] = static_cast<char>('0' + day / 10);
    m.bytes[at++] = static_cast<char>('0' + day % 10);
    end_cell();
    m.end[static_cast<std::size_t>(day)] = at;
  }
  return m;
}

constexpr std::size_t bounded(std::int32_t v, std::int32_t max) {
  return static_cast<std::size_t>(v < 0 ? 0 : v > max ? max : v);
}

constexpr std::array<full_month, 7> full_months = [] {
  std::array<full_month, 7> all{};
  for (std::int32_t w = 0; w < 7; ++w) all[static_cast<std::size_t>(w)] = render_full_month(w);
  return all;
}();

// The day of the shown month that is marked as today; 0 for none.
std::int32_t marked_day(options opt, std::int32_t shown_year, std::int32_t shown_month) {
  const bool holds = opt.today.year == shown_year && opt.today.month == shown_month;
  return opt.mark && holds ? opt.today.day : 0;
}

// Where day `day`'s number starts in the text of a plain grid, and its length.
struct cell {
  std::size_t at;
  std::size_t length;
};
cell cell_of(const month_grid& grid, std::int32_t day) {
  const full_month& m = full_months[bounded(leading_cells(grid), 6)];
  return {m.end[static_cast<std::size_t>(day - 1)], day >= 10 ? 2U : 1U};
}

// `text` with the number at `c` in reverse video, written around it: the
// cached text itself stays as it is. Kept text is handed over in place.
void write_spliced(console::io& io, std::string_view text, cell c, bool kept) {
  const std::string_view before = text.substr(0, c.at);
  const std::string_view after = text.substr(c.at + c.length);
  if (kept)
    io.write_kept(before);
  else
    io.write(before);
  io.mark_on();
  io.write(text.substr(c.at, c.length));
  io.mark_off();
  if (kept)
    io.write_kept(after);
  else
    io.write(after);
}

// -W: the month's first day, by which its rows are numbered.
week_column weeks_of(options opt, std::int32_t shown_year, std::int32_t shown_month) {
  if (!opt.week_numbers) return std::nullopt;
  return calendar::days_from_civil(shown_year, shown_month, 1);
}

// A plain grid with its week column, day `marked` (0 for none) in reverse video.
void write_week_grid(console::io& io, const month_grid& grid, std::int64_t day_one,
                     std::int32_t marked) {
  const std::string text = week_grid_text(grid, day_one, grid.days + 1);
  if (marked < 1 || marked > grid.days) {
    io.write(text);
    return;
  }
  const cell c{week_grid_text(grid, day_one, marked).size(), marked >= 10 ? 2U : 1U};
  write_spliced(io, text, c, false);
}

// The week header; the plain one, of every grid but with -W or Chinese
// weekdays, straight from its text.
void write_week_header(console::io& io, options opt) {
  if (!opt.week_numbers && !opt.chinese_weekdays)
    io.write(week_header(opt.monday));
  else
    io.write(week_header(io.enc(), opt));
}

// A month's grid, with its summary and lunar rows when they are asked for
// and the year has them, its days' marks when there is a table to mark them
// by, and day `marked` (0 for none) in reverse video; with `note`, the
// table's note on the year after the 农历 lines, before the week header.
void write_grid(console::io& io, std::int32_t shown_year, std::int32_t shown_month, bool lunar,
                options opt, const holidays::table* marks_by, std::int32_t marked, bool note) {
  const bool monday = opt.monday;
  day_marks marks{};
  if (marks_by != nullptr) marks = marks_of(*marks_by, shown_year, shown_month);
  const day_marks* with = marks_by != nullptr ? &marks : nullptr;
  const week_column weeks = weeks_of(opt, shown_year, shown_month);
  if (!lunar) {
    if (note) write_holiday_note(io, marks_by, shown_year);
    write_week_header(io, opt);
    const month_grid grid = grid_of(shown_year, shown_month, monday);
    if (with != nullptr)
      write_marked_grid(io, grid, marks, marked, weeks);
    else if (weeks)
      write_week_grid(io, grid, *weeks, marked);
    else if (marked >= 1 && marked <= grid.days)
      write_spliced(io, render_grid(grid), cell_of(grid, marked), false);
    else
      io.write(render_grid(grid));
    return;
  }
  const lunar_grid grid = lunar_grid_of(shown_year, shown_month, monday);
  io.write(summary_lines(grid.summary, io.enc()));
  if (note) write_holiday_note(io, marks_by, shown_year);
  write_week_header(io, opt);
  write_lunar_grid(io, grid, with, marked, weeks);
}

// Whether the lunar rows are drawn; a year without them says so under its banner.
bool lunar_rows(console::io& io, std::int32_t shown_year, options opt) {
  if (!opt.lunar) return false;
  if (almanac::supported_year(shown_year)) return true;
  io.write_line(text::lunar_out_of_range);
  return false;
}

// Below its banner, a year's text depends only on the weekday of its January 1
// and on whether it is a leap year: fourteen shapes, each rendered once for
// each encoding and first day of the week, and kept for the whole run, since
// an io hands a body over only at its next flush.
std::string render_year_body(const console::io& io, std::int32_t shown, options opt) {
  std::string body;
  for (std::int32_t m = 1; m <= 12; ++m) {
    body += io.expand(text::year_month_banner, {m});
    body += week_header(io.enc(), opt);
    const month_grid grid = grid_of(shown, m, opt.monday);
    if (opt.week_numbers)
      body += week_grid_text(grid, calendar::days_from_civil(shown, m, 1), grid.days + 1);
    else
      body += render_grid(grid);
    body += "\n\n\n";
  }
  return body;
}

// With -W, which of the three weeks (1, 52 or 53) January's first row
// belongs to: 1 to 3, the rest of the year's weeks following from its shape;
// 0 without the week column.
std::size_t first_week_kind(std::int32_t shown, options opt) {
  if (!opt.week_numbers) return 0;
  const month_grid january = grid_of(shown, 1, opt.monday);
  const std::int64_t first = calendar::days_from_civil(shown, 1, 1) - leading_cells(january);
  const std::int32_t week = almanac::row_week(first, !opt.monday).week;
  return week == 1 ? 1U : week == 52 ? 2U : 3U;
}

// The text of every month of `shown`.
std::string_view year_body_of(const console::io& io, std::int32_t shown, options opt) {
  // By encoding, then the header's language and first day of the week, then
  // shape, then the week column's first week.
  static std::array<std::array<std::array<std::array<std::string, 4>, 14>, 4>, 2> bodies;
  const auto shape =
      static_cast<std::size_t>(calendar::show_week(shown, 1, 1) + 7 * calendar::judgement(shown));
  const std::size_t header = (opt.chinese_weekdays ? 2U : 0U) + (opt.monday ? 1U : 0U);
  std::string& body =
      bodies[static_cast<std::size_t>(io.enc())][header][shape][first_week_kind(shown, opt)];
  if (body.empty()) body = render_year_body(io, shown, opt);
  return body;
}

// The kept text of every month of `shown`, today's number spliced out of it
// in the year that holds today.
void write_year_body(console::io& io, std::int32_t shown, options opt) {
  const std::string_view body = year_body_of(io, shown, opt);
  const std::int32_t m = opt.today.month;
  const bool holds = m >= 1 && m <= 12 && marked_day(opt, shown, m) >= 1;
  const month_grid grid = holds ? grid_of(shown, m, opt.monday) : month_grid{};
  if (!holds || opt.today.day > grid.days) {
    io.write_kept(body);
    return;
  }
  // Each month's grid follows its banner and the week header.
  const std::string banner = io.expand(text::year_month_banner, {m});
  cell c = cell_of(grid, opt.today.day);
  if (opt.week_numbers)
    c.at = week_grid_text(grid, calendar::days_from_civil(shown, m, 1), opt.today.day).size();
  c.at += body.find(banner) + banner.size() + week_header(io.enc(), opt).size();
  write_spliced(io, body, c, true);
}

// "今天放假:春节(第3天,至2月23日)": today's place in its period.
void write_day_off(console::io& io, const holidays::period& p, std::int64_t today) {
  const calendar::civil_date last = calendar::civil_from_days(p.last);
  io.write(text::today_day_off);
  io.write_user_text(p.name);
  io.write(text::today_day_off_of, {today - p.first + 1, last.month, last.day});
  io.write('\n');
}

}  // namespace

day_date local_today(std::int64_t unix_seconds, calendar::zone_fn zone) {
  const calendar::civil_date d = calendar::civil_from_days(calendar::today(unix_seconds, zone));
  return {static_cast<std::int32_t>(d.year), d.month, d.day};
}

void write_today(console::io& io, options opt) {
  const day_date t = opt.today;
  write_month(io, t.year, t.month, opt);
  // The month view ends in a blank line already when its last week is full.
  const month_grid grid = grid_of(t.year, t.month, opt.monday);
  if ((leading_cells(grid) + grid.days) % 7 != 0) io.write('\n');
  io.write(text::today_line, {t.year, t.month, t.day});
  io.write_line(nth(text::weekday_1, calendar::show_week(t.year, t.month, t.day)));
  const std::int64_t today = calendar::days_from_civil(t.year, t.month, t.day);
  write_anniversaries_of(io, today, opt.anniversaries);
  if (opt.lunar) write_lunar_date(io, t.year, t.month, t.day);
  std::optional<holidays::period> off;
  if (opt.holidays != nullptr) {
    off = holidays::period_holding(*opt.holidays, today);
    if (off)
      write_day_off(io, *off, today);
    else
      write_holiday_line(io, *opt.holidays, calendar::day(today));
  }
  // Within a period, the next holiday is the one after it.
  auto next = almanac::next_public_holiday(off ? off->last + 1 : today);
  if (next) {
    next->days_until = next->day - today;
    io.write_user_text(almanac::next_holiday_text(*next));
    io.write('\n');
  }
  if (opt.page) write_day_page(io, today, *opt.page, opt.minute_now);
}

month_grid grid_of(std::int32_t shown_year, std::int32_t shown_month, bool monday) {
  return {calendar::show_week(shown_year, shown_month, 1),
          calendar::month_length(shown_year, shown_month), monday};
}

std::string_view week_header(bool monday) {
  return monday ? "Mon\tTue\tWed\tThu\tFri\tSat\tSun\n" : "Sun\tMon\tTue\tWed\tThu\tFri\tSat\n";
}

std::string_view render_grid(const month_grid& grid) {
  // Out-of-shape grids are bounded, so that every index stays in the tables.
  const std::size_t lead = bounded(leading_cells(grid), 6);
  const std::size_t days = bounded(grid.days, 31);
  return {full_months[lead].bytes.data(), full_months[lead].end[days]};
}

std::string week_cell(const week_column& weeks, const month_grid& grid, std::int32_t first) {
  if (!weeks) return {};
  const std::int64_t row_first = *weeks + first - 1;
  return std::to_string(almanac::row_week(row_first, !grid.monday).week) + '\t';
}

std::string week_grid_text(const month_grid& grid, std::int64_t day_one, std::int32_t upto) {
  const std::int32_t lead = std::clamp(leading_cells(grid), 0, 6);
  const std::int32_t days = std::clamp(grid.days, 0, 31);
  std::string text;
  for (std::int32_t i = 0; i < lead + days; ++i) {
    const std::int32_t day = i - lead + 1;
    if (i % 7 == 0) text += week_cell(day_one, grid, day);
    if (day == upto) break;
    if (day >= 1) text += std::to_string(day);
    text += i % 7 == 6 ? "\t\n" : "\t";
  }
  return text;
}

std::string week_header(console::encoding enc, options opt) {
  std::string header;
  if (opt.week_numbers) {
    const std::string_view ready = console::ready_text(text::week_column, enc);
    header =
        ready.empty() ? console::encode(utf8_text(text::week_column), enc) : std::string(ready);
    header += '\t';
  }
  if (!opt.chinese_weekdays) return header + std::string(week_header(opt.monday));
  for (std::int32_t i = 0; i < 7; ++i) {
    const text name = nth(text::tui_weekday_1, opt.monday ? (i + 1) % 7 : i);
    const std::string_view ready = console::ready_text(name, enc);
    header += ready.empty() ? console::encode(utf8_text(name), enc) : std::string(ready);
    header += i < 6 ? '\t' : '\n';
  }
  return header;
}

bool read_all(console::io& io, std::span<std::int32_t> values) {
  for (std::int32_t& value : values) {
    const auto read = io.read_int32();
    if (!read) return false;
    value = *read;
  }
  return true;
}

void write_year(console::io& io, std::int32_t shown_year, options opt) {
  io.write(text::year_banner, {shown_year});
  const bool lunar = lunar_rows(io, shown_year, opt);
  const holidays::table* marks_by = opt.holidays;
  write_holiday_note(io, marks_by, shown_year);
  io.write('\n');
  if (!lunar && marks_by == nullptr) {
    write_year_body(io, shown_year, opt);
    return;
  }
  for (std::int32_t m = 1; m <= 12; ++m) {
    io.write(text::year_month_banner, {m});
    write_grid(io, shown_year, m, lunar, opt, marks_by, marked_day(opt, shown_year, m), false);
    io.write("\n\n\n");
  }
}

void write_month(console::io& io, std::int32_t shown_year, std::int32_t shown_month, options opt) {
  io.write(text::month_banner, {shown_year, shown_month});
  const bool lunar = lunar_rows(io, shown_year, opt);
  write_grid(io, shown_year, shown_month, lunar, opt, opt.holidays,
             marked_day(opt, shown_year, shown_month), true);
  io.write('\n');
}

void print_year(console::io& io, dialogue& state, options opt) {
  io.write(text::year_prompt);
  std::array<std::int32_t, 1> input{};
  read_numbers(io, text::year_prompt, input);
  state.set_february(input[0]);
  write_year(io, input[0], opt);
}

void print_year_month(console::io& io, dialogue& state, options opt) {
  io.write(text::month_prompt);
  std::array<std::int32_t, 2> input{};
  for (;;) {
    read_numbers(io, text::month_prompt, input);
    if (input[1] >= 1 && input[1] <= 12) break;
    io.write_line(text::month_wrong);
    io.write(text::month_prompt);
  }
  state.year = input[0];
  state.month = input[1];
  state.set_february(state.year);
  write_month(io, state.year, state.month, opt);
}

}  // namespace zhcal::views
