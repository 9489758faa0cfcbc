/*
 * Turns the calendar's state into cells. renderer::draw chooses between a notice that the terminal
 * is too small, the help, and the calendar with its bottom line. The calendar takes its 42 days
 * from sheet_of, kept for one month at a time, and the text below them from details_of or
 * page_fields_of, as a list of fields that draw_calendar wraps into rows. Columns are counted from
 * `left`, which centres a block of min_columns; the calendar's fixed rows rely on draw having
 * turned smaller frames away.
 */
#include "screen/render.hpp"

#include <algorithm>

#include "almanac/arranged.hpp"
#include "almanac/days.hpp"
#include "almanac/facts.hpp"
#include "almanac/week.hpp"
#include "almanac/wording.hpp"

namespace zhcal::screen {
namespace {

constexpr std::int32_t index_of(auto e) { return static_cast<std::int32_t>(e); }

struct civil_month {
  std::int32_t year;
  std::int32_t month;
};

// The month before (-1) or after (+1); its year may be outside 32 bits only
// for months whose facts are never looked up (no 农历 there).
civil_month neighbour(std::int32_t year, std::int32_t month, std::int32_t step) {
  // Counting months in one 64-bit index lets the year roll over by itself: January 2024 with step
  // -1 gives 24287, which is year 2023 with 11 left over, so month 12.
  const std::int64_t index = std::int64_t{year} * 12 + (month - 1) + step;
  return {static_cast<std::int32_t>(
              std::clamp<std::int64_t>(calendar::floor_div(index, 12), INT32_MIN, INT32_MAX)),
          static_cast<std::int32_t>(calendar::floor_mod(index, 12) + 1)};
}

void fill_month(month_sheet& sheet, std::size_t from, std::size_t to, civil_month m,
                std::int32_t first_number) {
  // A month that starts in the first column has no days before it, and its neighbour's facts need
  // no lookup.
  if (from == to) return;
  const almanac::month_label_facts facts = almanac::month_label_facts_of(m.year, m.month);
  for (std::size_t i = from; i < to; ++i) {
    // Numbers run on from first_number: 29 with three cells gives 29, 30 and 31. facts.days counts
    // from 0, hence n - 1.
    const auto n = static_cast<std::size_t>(first_number) + (i - from);
    const almanac::label_facts& f = facts.days[n - 1];
    grid_day& d = sheet.days[i];
    d.number = static_cast<std::int32_t>(n);
    // A lunar day of 0 means the day has no lunar date. The label is then only filler, so
    // has_label must be tested before it is used.
    d.has_label = f.info.date.day != 0;
    d.label = d.has_label ? almanac::label_of(f)
                          : almanac::lunar_label{false, text::lunar_leap, text::lunar_day_1};
  }
}

// A day's label as its cell of `step` columns has room for, the cell's first
// column left to the brackets: the full one where a column stays free before
// the next cell's label, else its short form (南方小年 beside the week column).
std::string label_within(const almanac::lunar_label& label, std::int32_t step,
                         console::encoding enc) {
  // A label of four wide characters takes 8 columns: it fits a step of 9 (8 <= 8) but not a step
  // of 8 (8 > 7).
  std::string full = almanac::label_text(label);
  return width_of(full, enc) <= step - 1 ? full : almanac::short_label_text(label);
}

// Red for weekends and days off, blue for the weekend days made working days.
std::uint8_t colour_of(holidays::kind mark, bool weekend) {
  // Tested before the weekend, so that a Saturday made a working day is blue and not red.
  if (mark == holidays::kind::work) return blue;
  return mark == holidays::kind::off || weekend ? red : plain;
}

}  // namespace

month_sheet sheet_of(std::int32_t year, std::int32_t month, const holidays::table* arrangements,
                     bool monday, bool lunar) {
  month_sheet sheet;
  sheet.year = year;
  sheet.month = month;
  const std::int64_t first = calendar::days_from_civil(year, month, 1);
  const std::int32_t weekday = calendar::weekday_from_days(first);
  // The number of cells before the 1st. A month starting on a Sunday (weekday 0) has a lead of 0
  // with Sunday first, and (0 + 6) % 7 = 6 with Monday first.
  const std::int32_t lead = monday ? (weekday + 6) % 7 : weekday;
  const std::int32_t length = calendar::month_length(year, month);
  // The widest case, a lead of 6 and 31 days, needs 37 cells, so the month always fits in the 42
  // and some days of the next one follow.
  for (std::size_t i = 0; i < sheet.days.size(); ++i) {
    grid_day& d = sheet.days[i];
    d.day = first - lead + static_cast<std::int64_t>(i);
    d.in_month = d.day >= first && d.day < first + length;
    d.mark = almanac::mark_on(arrangements, d.day);
  }
  const auto lead_cells = static_cast<std::size_t>(lead);
  const auto end = lead_cells + static_cast<std::size_t>(length);
  const civil_month before = neighbour(year, month, -1);
  const std::int32_t before_length = calendar::month_length(before.year, before.month);
  // With a lead of 3 after a month of 31 days, the numbers start at 31 - 3 + 1 = 29.
  fill_month(sheet, 0, lead_cells, before, before_length - lead + 1);
  fill_month(sheet, lead_cells, end, {year, month}, 1);
  fill_month(sheet, end, sheet.days.size(), neighbour(year, month, 1), 1);

  sheet.title = console::expand_utf8(text::tui_month_title, {year, month});
  // fill_month has set the labels whatever `lunar` says. Clearing the flag is enough, as
  // draw_calendar tests it before it reads a label.
  if (!lunar) {
    for (grid_day& d : sheet.days) d.has_label = false;
    return sheet;
  }
  sheet.title += "  ";
  // The summary is asked for only in supported years; elsewhere the title says that the year is
  // out of range, and the terms stay empty.
  if (almanac::supported_year(year)) {
    // The month view's two summary lines: 农历 on the title's line, the terms under it.
    const lunar::month_summary summary = almanac::month_summary_of(year, month);
    sheet.title += almanac::lunar_range_text(summary);
    sheet.terms = almanac::month_terms_text(summary);
  } else {
    sheet.title += utf8_text(text::lunar_out_of_range);
  }
  return sheet;
}

// 放假:春节, 调休上班:春节, 工作日 or 周末, as the date query words them;
// 放假安排:尚无2003年的数据 for a day of the years 1 to 9999 that the
// arrangements do not know; of the years beyond, nothing is said.
std::string arrangement_of(const holidays::table& t, std::int64_t day, std::int64_t year) {
  // An empty result tells details_of to add no field.
  const std::optional<holidays::day_answer> a = almanac::arrangement_on(&t, calendar::day(day));
  if (!a)
    return almanac::supported_day(day) ? console::expand_utf8(text::holidays_not_held, {year}) : "";
  return almanac::arrangement_text(*a, static_cast<std::int32_t>(year));
}

std::vector<std::string> details_of(std::int64_t day, std::int64_t today,
                                    const holidays::table* arrangements, bool lunar,
                                    std::span<const almanac::anniversary> anniversaries) {
  const almanac::day_facts f = almanac::facts_of(calendar::day(day));
  const calendar::civil_date date = f.date;
  std::vector<std::string> fields;
  // The order of these pushes is the order on screen, and when the rows run out the fields at the
  // end are lost.
  fields.push_back(console::expand_utf8(text::tui_date, {date.year, date.month, date.day}));
  fields.emplace_back(utf8_text(nth(text::weekday_1, f.weekday)));
  // A day without a lunar date gets the out-of-range words in the same place; with `lunar` off,
  // neither field is added.
  if (lunar && f.lunar) {
    fields.emplace_back(utf8_text(text::tui_lunar_prefix));
    fields.back() += almanac::lunar_date_text(*f.lunar, almanac::lunar_form::with_year);
  } else if (lunar) {
    fields.emplace_back(utf8_text(text::lunar_out_of_range));
  }
  if (arrangements != nullptr) {
    std::string line = arrangement_of(*arrangements, day, date.year);
    if (!line.empty()) fields.push_back(std::move(line));
  }
  fields.push_back(almanac::distance_text(day, today));
  for (const almanac::occurrence& o : almanac::anniversaries_on(day, anniversaries))
    fields.push_back(almanac::anniversary_text(o));
  if (lunar && f.term != lunar::term::none) {
    std::string term(utf8_text(text::solar_term_line));
    term += utf8_text(nth(text::solar_term_1, index_of(f.term)));
    if (f.term_at) {
      term += ' ';
      term += almanac::term_clock_text(*f.term_at);
    }
    fields.push_back(term);
  }
  if (lunar && f.traditional != lunar::festival::none) {
    fields.emplace_back(utf8_text(text::festival_line));
    fields.back() += utf8_text(nth(text::festival_1, index_of(f.traditional)));
  }
  for (std::int32_t i = 0; lunar && i < f.more.count; ++i)
    fields.emplace_back(
        utf8_text(almanac::festival_name(f.more.names[static_cast<std::size_t>(i)])));
  if (lunar && f.period.kind != almanac::period_kind::none) {
    fields.emplace_back(
        utf8_text(f.period.kind == almanac::period_kind::nine ? text::nine_line : text::fu_line));
    fields.back() += almanac::counted_day_text(f.period);
  }
  // Not tied to `lunar`: this holiday is shown even when the lunar facts are off.
  if (f.solar_holiday != text::not_a_holiday) fields.emplace_back(utf8_text(f.solar_holiday));
  // The 干支 last: the one dropped where the lines are full.
  if (lunar && f.ganzhi) fields.push_back(almanac::pillars_text(*f.ganzhi));
  return fields;
}

namespace {

// The day's page (almanac::page_lines) as fields for the details' rows, an
// empty field where a line of the page ends; none outside the years 1 .. 9999.
std::vector<std::string> page_fields_of(std::int64_t day, const console::place& at) {
  std::vector<std::string> fields;
  const std::optional<almanac::day_page> page = almanac::day_page_of(day, at);
  if (!page) return fields;
  for (const std::string& line : almanac::page_lines(*page)) {
    for (std::size_t from = 0; from < line.size();) {
      // After the last space find() gives npos, which min() turns into the line's end; `from` then
      // passes the size and the loop ends.
      const std::size_t end = std::min(line.find(' ', from), line.size());
      // Two spaces in a row give end == from. Nothing is pushed then, because draw_calendar takes
      // an empty field for a line break.
      if (end > from) fields.push_back(line.substr(from, end - from));
      from = end + 1;
    }
    fields.emplace_back();
  }
  return fields;
}

}  // namespace

const month_sheet& renderer::sheet(std::int32_t year, std::int32_t month) {
  // Month 0 marks a sheet not yet filled. Year and month suffice as the key, since the looks and
  // the arrangements are set at construction. The returned reference shows another month once a
  // later call asks for one.
  if (sheet_.month == 0 || sheet_.year != year || sheet_.month != month)
    sheet_ = sheet_of(year, month, arrangements_, looks_.monday, looks_.lunar);
  return sheet_;
}

void renderer::draw_calendar(const state& s, frame& f, std::int32_t left) {
  const calendar::civil_date date = selected_date(s);
  const month_sheet& m = sheet(static_cast<std::int32_t>(date.year), date.month);
  f.put(0, left, m.title, bold, left + min_columns);
  f.put(1, left, m.terms, plain, left + min_columns);
  // Column c's weekday, 0 for Sunday.
  const auto weekday_of = [this](std::int32_t c) { return (c + (looks_.monday ? 1 : 0)) % 7; };
  const auto weekend = [&](std::int32_t c) { return weekday_of(c) == 0 || weekday_of(c) == 6; };
  // With week numbers, 7 columns go to the weeks and 7 * 8 = 56 to the days, which is 63 as with 7
  // * 9.
  const std::int32_t first = s.week_numbers ? left + week_columns : left;
  const std::int32_t step = s.week_numbers ? week_cell_columns : cell_columns;
  if (s.week_numbers) draw_weeks(m, f, left);
  for (std::int32_t c = 0; c < 7; ++c) {
    const std::uint8_t look = looks_.colour && weekend(c) ? red : plain;
    f.put(2, first + c * step + 1, utf8_text(nth(text::tui_weekday_1, weekday_of(c))), look);
  }
  for (std::size_t i = 0; i < m.days.size(); ++i) {
    const grid_day& d = m.days[i];
    const auto column = static_cast<std::int32_t>(i % 7);
    const std::int32_t x = first + column * step;
    // A week takes two rows, numbers above labels: the first week rows 3 and 4, the sixth 13 and
    // 14. Row 15 stays blank before the details at 16.
    const std::int32_t row = 3 + 2 * static_cast<std::int32_t>(i / 7);
    std::uint8_t look = d.in_month ? plain : dim;
    if (looks_.colour) look |= colour_of(d.mark, weekend(column));
    const bool selected = d.day == s.selected;
    // Counted from x, the brackets take columns 0 and 5, the number 1 and 2, the mark starts at 3
    // and the star is at 6. The padding keeps one-digit numbers aligned.
    std::string number = d.number < 10 ? " " : "";
    number += std::to_string(d.number);
    f.put(row, x + 1, number, look);
    if (const std::optional<text> mark = almanac::mark_word(d.mark))
      f.put(row, x + 3, utf8_text(*mark), look);
    if (!almanac::anniversaries_on(d.day, looks_.anniversaries).empty())
      f.put(row, x + 6, "*", look);
    if (d.has_label) f.put(row + 1, x + 1, label_within(d.label, step, f.enc()), look);
    // The four columns are the number and the mark. restyle() adds to the look, so a day that is
    // both today and selected is reversed, bold and underlined.
    if (d.day == s.today) f.restyle(row, x + 1, 4, reverse);
    if (selected) {
      f.put(row, x, "[", bold);
      f.put(row, x + 5, "]", bold);
      f.restyle(row, x + 1, 4, bold | underline);
    }
  }
  std::int32_t row = 16;
  std::int32_t column = left;
  // The fields may run to the frame's edge, beyond the calendar's own width.
  const std::int32_t right = f.columns();
  // The page takes every row above the key line; the details three.
  const std::int32_t last_row = s.page ? f.rows() - 2 : 18;
  const std::vector<std::string> fields =
      s.page ? page_fields_of(s.selected, looks_.place)
             : details_of(s.selected, s.today, arrangements_, looks_.lunar, looks_.anniversaries);
  for (const std::string& field : fields) {
    const std::int32_t width = width_of(field, f.enc());
    // With left 0, right 63 and column 60, a field of width 2 just fits (60 + 1 + 2 = 63) and one
    // of width 3 wraps. A field at the start of a row is never wrapped; put() cuts it at the edge
    // if it is too wide.
    if (field.empty() || (column > left && column + 1 + width > right)) {
      if (++row > last_row) break;
      column = left;
      if (field.empty()) continue;
    }
    if (column > left) ++column;
    column = f.put(row, column, field);
  }
}

void renderer::draw_weeks(const month_sheet& m, frame& f, std::int32_t left) const {
  f.put(2, left + 1, utf8_text(text::week_column), dim);
  for (std::size_t week = 0; week < m.days.size() / 7; ++week) {
    // The first day of each row decides its number, and the flag tells row_week whether that day
    // is a Sunday.
    const std::int32_t number = almanac::row_week(m.days[week * 7].day, !looks_.monday).week;
    std::string text = number < 10 ? " " : "";
    text += std::to_string(number);
    f.put(3 + 2 * static_cast<std::int32_t>(week), left + 1, text, dim);
  }
}

void renderer::draw_bottom(const state& s, frame& f, std::int32_t left) {
  const std::int32_t row = f.rows() - 1;
  // The prompt comes before a message, so that typed input stays visible; the message then goes
  // two columns after it.
  if (s.now == mode::go_date || s.now == mode::go_lunar) {
    std::int32_t column =
        f.put(row, left,
              utf8_text(s.now == mode::go_date ? text::tui_go_prompt : text::tui_lunar_prompt));
    column = f.put(row, column, s.input);
    // Only the prompt sets a cursor; for a frame without one the painter hides it.
    f.cursor = position{row, column};
    if (!s.message.empty()) f.put(row, column + 2, s.message, looks_.colour ? red : bold);
    return;
  }
  if (!s.message.empty()) {
    f.put(row, left, s.message, looks_.colour ? red : bold);
    return;
  }
  f.put(row, left, key_line(), dim);
}

std::string key_line() {
  std::string line;
  for (const binding& b : bindings()) {
    if (b.brief == no_words) continue;
    if (!line.empty()) line += ' ';
    line += utf8_text(b.brief);
  }
  return line;
}

// The title, a line for each key table's row with help words, then how the
// prompt line is edited and how the help is left; a blank line between.
void renderer::draw_help(frame& f, std::int32_t left) {
  f.put(0, left, utf8_text(text::tui_help_title));
  std::int32_t row = 2;
  for (const binding& b : bindings()) {
    if (b.help == no_words) continue;
    const std::string_view line = utf8_text(b.help);
    // A help text holds the keys, a tab, and what they do; the two parts go in separate columns so
    // that the explanations line up.
    const std::size_t tab = line.find('\t');
    f.put(row, left + 2, line.substr(0, tab));
    // put() ignores rows outside the frame, so on a low terminal the last lines are dropped.
    f.put(row++, left + help_what_column, line.substr(tab + 1));
  }
  f.put(row + 1, left, utf8_text(text::tui_help_prompt));
  f.put(row + 3, left, utf8_text(text::tui_help_back));
}

void renderer::draw(const state& s, frame& f) {
  if (f.columns() < min_columns || f.rows() < min_rows) {
    const std::string line = console::expand_utf8(text::tui_too_small, {min_columns, min_rows});
    const std::int32_t width = width_of(line, f.enc());
    // A notice wider than the frame starts at column 0 and is cut at the right; from a negative
    // column put() would write nothing.
    f.put(f.rows() / 2, std::max((f.columns() - width) / 2, 0), line);
    return;
  }
  // A terminal of 80 columns gives (80 - 63) / 2 = 8.
  const std::int32_t left = (f.columns() - min_columns) / 2;
  if (s.now == mode::help) return draw_help(f, left);
  draw_calendar(s, f, left);
  draw_bottom(s, f, left);
}

}  // namespace zhcal::screen
