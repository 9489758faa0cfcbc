// The full-screen calendar's frames: the state and the day facts in, cells
// out. Pure but for the month it keeps from one frame to the next.
#pragma once

#include <array>
#include <cstdint>

#include "almanac/anniversaries.hpp"
#include "almanac/arranged.hpp"
#include "almanac/day_page.hpp"
#include "almanac/wording.hpp"
#include "screen/frame.hpp"
#include "screen/state.hpp"

namespace zhcal::screen {

// The layout: seven columns of cell_columns; the smallest terminal it fits.
constexpr std::int32_t cell_columns = 9;
constexpr std::int32_t min_columns = 7 * cell_columns;
constexpr std::int32_t min_rows = 20;

struct look_options {
  bool colour = false;        // red weekends and 休, blue 班
  bool monday = false;        // weeks from Monday to Sunday (-M)
  bool lunar = true;          // the 农历 rows, range, terms and festivals (off by --no-lunar)
  bool week_numbers = false;  // the week column at the start (-W); the state's w toggles it
  // The user's anniversaries: a * after a day's number, their texts in its details.
  std::span<const almanac::anniversary> anniversaries{};
  bool page = false;  // the day's 黄历 at the start (-Y); y toggles it
  console::place place = console::default_place();  // its sunrise and sunset
};

// With the week column, the days' cells narrow so that the sheet keeps its
// width: the column takes what seven cells give up.
constexpr std::int32_t week_cell_columns = 8;
constexpr std::int32_t week_columns = min_columns - 7 * week_cell_columns;

// One of the 42 days of a month's six weeks, Sunday (or Monday) first.
struct grid_day {
  std::int64_t day;  // days since 1970-01-01
  std::int32_t number;
  bool in_month;
  bool has_label;  // the year has a 农历 here
  almanac::lunar_label label;
  holidays::kind mark;  // 休 or 班, none where the day is not listed
};

// The six weeks on screen for a month, with its title line.
struct month_sheet {
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::array<grid_day, 42> days{};
  std::string title;  // UTF-8: the month and its 农历 range
  std::string terms;  // UTF-8: its solar terms and their days; empty outside 1..9999
};
// `arrangements` may be null: no 休 or 班 then. Weeks start on Monday where
// `monday` says so; without `lunar` no day has a label, and the title and
// the terms line say nothing of the 农历.
month_sheet sheet_of(std::int32_t year, std::int32_t month,
                     const holidays::table* arrangements = nullptr, bool monday = false,
                     bool lunar = true);

// The selected day's facts, in the order the details lines show them: with
// `arrangements`, after the 农历 the day's 放假/调休上班/工作日/周末, or
// that its year is not held yet (for the years after the last one held up to
// the year after today's; nothing for years before the first or beyond that).
// Without `lunar`, no 农历, term, further festival, 三伏/数九 or 干支
// (which comes last, the first field left out where the lines are full).
std::vector<std::string> details_of(std::int64_t day, std::int64_t today,
                                    const holidays::table* arrangements = nullptr,
                                    bool lunar = true,
                                    std::span<const almanac::anniversary> anniversaries = {});

// The key line under the calendar: the key table's words, one space between.
std::string key_line();
// The help screen's column of what the keys do, after the indented keys.
constexpr std::int32_t help_what_column = 22;

class renderer {
 public:
  explicit renderer(look_options looks, const holidays::table* arrangements = nullptr)
      : looks_(looks), arrangements_(arrangements) {}
  // The whole frame of the state, at the frame's size.
  void draw(const state& s, frame& f);

 private:
  void draw_calendar(const state& s, frame& f, std::int32_t left);
  void draw_bottom(const state& s, frame& f, std::int32_t left);
  static void draw_help(frame& f, std::int32_t left);
  // The week column: 周, then each row's ISO week.
  void draw_weeks(const month_sheet& m, frame& f, std::int32_t left) const;
  const month_sheet& sheet(std::int32_t year, std::int32_t month);
  look_options looks_;
  const holidays::table* arrangements_;
  month_sheet sheet_;
};

}  // namespace zhcal::screen
