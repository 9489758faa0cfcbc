/*
 * Writes a month as week rows with lunar labels under the day numbers, and the lunar lines of a
 * single date. lunar_grid_of fetches the month's facts once and fills the labels and summary from
 * them; write_lunar_grid then cuts the grid into weeks, and write_week passes twice over the same
 * days so that numbers and labels share columns. write_lunar_date likewise takes one set of facts
 * for the day and skips the lines that have nothing to show.
 */
#include <algorithm>
#include <array>

#include "almanac/days.hpp"
#include "almanac/facts.hpp"
#include "almanac/wording.hpp"
#include "calendar/calendar.hpp"
#include "views/views.hpp"

namespace zhcal::views {
namespace {

constexpr std::int32_t index_of(auto e) { return static_cast<std::int32_t>(e); }

void write_label(console::io& io, const lunar_label& label) {
  if (label.leap) io.write(text::lunar_leap);
  io.write(label.name);
}

// One week: its day cells, a line feed, its label cells; a line feed after
// those too when the week runs to its last day. `first` is the day in the
// week's first cell (0 or below for the cells before day 1); day `marked` is
// in reverse video.
void write_week(console::io& io, const lunar_grid& grid, std::int32_t first, const day_marks* marks,
                std::int32_t marked, const week_column& weeks) {
  // Cuts the last week at the month's end: in a 30-day month, a week starting on day 29 runs to
  // min(35, 30) = 30.
  const std::int32_t last = std::min(first + 6, grid.plain.days);
  if (weeks) io.write(week_cell(weeks, grid.plain, first));
  for (std::int32_t day = first; day <= last; ++day) {
    // A cell before day 1 writes no number but still gets its tab, which keeps day 1 in its
    // weekday's column.
    if (day >= 1) write_day_cell(io, day, marks, day == marked);
    io.write('\t');
  }
  io.write('\n');
  // An empty cell under the week number, without which the labels would sit one column to the left
  // of their days.
  if (weeks) io.write('\t');
  for (std::int32_t day = first; day <= last; ++day) {
    if (day >= 1) write_label(io, grid.labels[static_cast<std::size_t>(day - 1)]);
    io.write('\t');
  }
  // False for a week cut short by the month's end, so the grid then ends without a line feed after
  // its labels.
  if (last == first + 6) io.write('\n');
}

// The day's traditional festivals (传统节日:) or its festivals of the
// Gregorian year (节日:), one space between, where it has any.
void write_festival_line(console::io& io, const almanac::day_facts& f, bool solar) {
  // Collected before anything is written, so that a day without matching names gets no heading
  // either.
  std::string names;
  const auto add = [&names](text name) {
    if (!names.empty()) names += ' ';
    names += utf8_text(name);
  };
  if (!solar && f.traditional != lunar::festival::none)
    add(nth(text::festival_1, index_of(f.traditional)));
  for (std::int32_t i = 0; i < f.more.count; ++i) {
    const almanac::more_festival name = f.more.names[static_cast<std::size_t>(i)];
    // The two calls, with `solar` false and true, split the further festivals between the two
    // lines, each name landing on exactly one.
    if (almanac::solar_festival(name) == solar) add(almanac::festival_name(name));
  }
  if (names.empty()) return;
  io.write(solar ? text::more_festival_line : text::festival_line);
  io.write_user_text(names);
  io.write('\n');
}

}  // namespace

lunar_grid lunar_grid_of(std::int32_t shown_year, std::int32_t shown_month, bool monday) {
  const almanac::month_label_facts facts = almanac::month_label_facts_of(shown_year, shown_month);
  lunar_grid grid{grid_of(shown_year, shown_month, monday), {}, facts.summary};
  // Entry i is day i + 1; entries past the month's length stay empty.
  for (std::size_t i = 0; i < static_cast<std::size_t>(facts.length); ++i)
    grid.labels[i] = label_of(facts.days[i]);
  return grid;
}

void write_lunar_grid(console::io& io, const lunar_grid& grid, const day_marks* marks,
                      std::int32_t marked, const week_column& weeks) {
  const std::int32_t days = std::clamp(grid.plain.days, 0, 31);
  const std::int32_t lead = leading_cells(grid.plain);
  // Starts at or before day 1 so that each step of 7 lands on a row's first cell: with three blank
  // cells the rows start at -2, 5, 12, 19 and 26.
  for (std::int32_t first = 1 - lead; first <= days; first += 7)
    write_week(io, grid, first, marks, marked, weeks);
}

void write_lunar_date(console::io& io, std::int32_t y, std::int32_t m, std::int32_t d) {
  // Must come before the facts are read, since the lunar date and the pillars are dereferenced
  // below without a check of their own.
  if (!almanac::supported_year(y)) {
    io.write_line(text::lunar_out_of_range);
    return;
  }
  const almanac::day_facts f = almanac::facts_of(calendar::day::of(y, m, d));
  io.write(text::lunar_date_line);
  io.write_user_text(almanac::lunar_date_text(*f.lunar, almanac::lunar_form::with_animal));
  io.write('\n');
  io.write(text::pillars_line);
  io.write_user_text(almanac::pillars_text(*f.ganzhi));
  io.write('\n');
  if (f.term != lunar::term::none) {
    io.write(text::solar_term_line);
    io.write(nth(text::solar_term_1, index_of(f.term)));
    // The term's name stands alone when the facts carry no time for it.
    if (f.term_at) io.write_user_text(almanac::term_time_text(*f.term_at));
    io.write('\n');
  }
  write_festival_line(io, f, false);
  write_festival_line(io, f, true);
  if (f.period.kind != almanac::period_kind::none) {
    io.write(f.period.kind == almanac::period_kind::nine ? text::nine_line : text::fu_line);
    io.write_user_text(almanac::counted_day_text(f.period));
    io.write('\n');
  }
}

std::string summary_lines(const lunar::month_summary& summary, console::encoding enc) {
  // A first day of 0 means there is no summary to word; the result is then empty, without even the
  // line feeds.
  if (summary.first.day == 0) return {};
  std::string lines = console::encode(almanac::lunar_range_text(summary), enc);
  lines += '\n';
  lines += console::encode(almanac::month_terms_text(summary), enc);
  lines += '\n';
  return lines;
}

}  // namespace zhcal::views
