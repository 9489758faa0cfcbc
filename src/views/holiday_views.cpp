// The holiday arrangements in the views: 休/班 after a day's number in the
// grids, and the date query's (and -w's) one line.
#include <algorithm>

#include "almanac/arranged.hpp"
#include "calendar/calendar.hpp"
#include "views/views.hpp"

namespace zhcal::views {

// Entry i holds day i + 1. A 30-day month fills entries 0 to 29 and leaves entry 30 at its initial
// value.
day_marks marks_of(const holidays::table& t, std::int32_t shown_year, std::int32_t shown_month) {
  day_marks marks{};
  const std::int64_t first = calendar::days_from_civil(shown_year, shown_month, 1);
  const auto days = static_cast<std::size_t>(calendar::month_length(shown_year, shown_month));
  for (std::size_t i = 0; i < days; ++i)
    marks[i] = almanac::mark_on(&t, first + static_cast<std::int64_t>(i));
  return marks;
}

void write_day_cell(console::io& io, std::int32_t day, const day_marks* marks, bool today) {
  if (today) io.mark_on();
  io.write_number(day);
  // Reverse video ends before the mark, so only the number is highlighted.
  if (today) io.mark_off();
  // The number is already out by now, so a null `marks` or a day outside the array still gets its
  // bare number.
  if (marks == nullptr || day < 1 || day > 31) return;
  if (const std::optional<text> mark =
          almanac::mark_word((*marks)[static_cast<std::size_t>(day - 1)]))
    io.write(*mark);
}

void write_marked_grid(console::io& io, const month_grid& grid, const day_marks& marks,
                       std::int32_t today, const week_column& weeks) {
  const std::int32_t lead = leading_cells(grid);
  // Holds the day loop inside the 31 entries of `marks`, even for a grid built by hand.
  const std::int32_t days = std::clamp(grid.days, 0, 31);
  std::int32_t column = 0;
  // Before a row's first cell, its week cell (none without `weeks`).
  auto start_cell = [&](std::int32_t day) {
    if (column == 0) io.write(week_cell(weeks, grid, day));
  };
  auto end_cell = [&] {
    io.write('\t');
    // Only a seventh cell ends the row, so a last week that stops short gets no line feed here.
    if (++column == 7) {
      io.write('\n');
      column = 0;
    }
  };
  for (std::int32_t i = 0; i < lead; ++i) {
    // Counts up to day 0 just before day 1: with three blank cells the days passed are -2, -1 and
    // 0, and the week cell is worked out from the first of them.
    start_cell(i - lead + 1);
    end_cell();
  }
  for (std::int32_t day = 1; day <= days; ++day) {
    start_cell(day);
    write_day_cell(io, day, &marks, day == today);
    end_cell();
  }
}

void write_holiday_note(console::io& io, const holidays::table* t, std::int32_t shown_year) {
  if (t == nullptr) return;
  const holidays::year_state state = t->state_of(shown_year);
  // A fully announced year needs no note; a provisional one gets the statutory-only text and any
  // other state the not-held text.
  if (state == holidays::year_state::announced) return;
  io.write(console::runtime_text{state == holidays::year_state::provisional
                                     ? text::holidays_statutory_only
                                     : text::holidays_not_held},
           {shown_year});
  io.write('\n');
}

std::optional<holidays::day_answer> write_holiday_line(console::io& io, const holidays::table& t,
                                                       const calendar::day& day) {
  const auto y = static_cast<std::int32_t>(day.year());
  const std::optional<holidays::day_answer> a = almanac::arrangement_on(&t, day);
  // The line is written in this case too; nullopt only tells the caller that there is no answer to
  // use.
  if (!a) {
    io.write(text::holidays_not_held, {y});
    io.write('\n');
    return std::nullopt;
  }
  io.write_user_text(almanac::arrangement_text(*a, y));
  io.write('\n');
  return a;
}

}  // namespace zhcal::views
