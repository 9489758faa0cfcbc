// The year view, the month view and the date query. print_* prompt and read
// their numbers in the dialogue, then write the view as write_* does for
// given numbers, which the command line calls directly.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/anniversaries.hpp"
#include "almanac/arranged.hpp"
#include "almanac/day_page.hpp"
#include "almanac/wording.hpp"
#include "calendar/clock.hpp"
#include "calendar/day.hpp"
#include "text/io.hpp"

namespace zhcal::holidays {
struct workdays_answer;
}

namespace zhcal::views {

// A date as the views show it.
struct day_date {
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
};

// How the views are drawn, the same for every view of a run.
struct options {
  // -l: the 农历, its solar terms and festivals too.
  bool lunar = false;
  // -M: weeks start on Monday.
  bool monday = false;
  // -H: the holiday arrangements of this run (holidays::load), or none.
  const holidays::table* holidays = nullptr;
  // Whether `today` is marked (reverse video) in the grid that holds it;
  // `today` is the local date, set by whoever sets `mark`, and by -t.
  bool mark = false;
  day_date today{};
  // --chinese-weekdays (weekday-names = chinese): the grids' header 日 … 六
  // and the date query's weekday 星期二, in the menu's views.
  bool chinese_weekdays = false;
  // today = local, and always on the command line: the date query counts
  // from the local date, not UTC's.
  bool local_today = false;
  // -3 and -c: the terminal cells a line may take (console::output_columns).
  std::int32_t columns = 80;
  // The user's anniversaries (the anniversaries file), for -t.
  std::span<const almanac::anniversary> anniversaries{};
  // -W (week-numbers = yes): a first column 周 with each row's ISO week.
  bool week_numbers = false;
  // -Y (huangli = yes): the day's page, its sunrise and sunset at this place.
  std::optional<console::place> page{};
  // -t: the local clock's minute of the day (0 .. 1439), for the 时辰 under way.
  std::int32_t minute_now = -1;
  // agenda-hou = yes: -a lists each 候's first day.
  bool agenda_hou = false;
};

// The date in `zone` (the platform's local time zone) at an instant in
// seconds since 1970-01-01 UTC, its year held to the 32-bit range.
day_date local_today(std::int64_t unix_seconds, calendar::zone_fn zone);

struct month_grid {
  std::int32_t first_weekday;  // 0 (Sunday) to 6
  std::int32_t days;           // 28 to 31
  bool monday = false;         // weeks start on Monday, end on Sunday
};

// The grid of a month of a year, February by the year's leap rule.
month_grid grid_of(std::int32_t shown_year, std::int32_t shown_month, bool monday = false);

// The blank cells before day 1, 0 to 6: day 1's column, Sunday or Monday first.
constexpr std::int32_t leading_cells(const month_grid& grid) {
  const std::int32_t weekday = std::clamp(grid.first_weekday, 0, 6);  // out-of-shape grids too
  return grid.monday ? (weekday + 6) % 7 : weekday;
}

// The column header of a grid: "Sun\t…\tSat\n", or Monday to Sunday.
std::string_view week_header(bool monday);
// The header in `enc` as opt asks: week_header, or "日\t…\t六\n"; with
// opt.week_numbers after "周\t".
std::string week_header(console::encoding enc, options opt);

// -W: the first day (days since 1970-01-01) of the month whose rows are
// numbered; a grid without a week column has none.
using week_column = std::optional<std::int64_t>;
// The week cell of the row whose first cell is day `first` of the month
// (0 or below for a cell before day 1): its ISO week and a tab.
std::string week_cell(const week_column& weeks, const month_grid& grid, std::int32_t first);
// A plain grid's text with its week column, up to day `upto`'s number
// (days + 1 for all of it): its prefix's length is where that number starts.
std::string week_grid_text(const month_grid& grid, std::int64_t day_one, std::int32_t upto);

// The date query's today at an instant in seconds since 1970-01-01 UTC: its
// UTC date, or with opt.local_today its date in `zone` (the platform's local
// time zone).
calendar::day query_today(std::int64_t unix_seconds, options opt, calendar::zone_fn zone);

// Seven tab-ended cells a row; a line feed after each week's last day
// (Saturday, or Sunday when weeks start on Monday). The text lives in static
// storage: there are only 28 shapes of month.
std::string_view render_grid(const month_grid& grid);

// A day's label in a lunar grid: the almanac's one rule.
using almanac::label_of;
using almanac::lunar_label;

// A month grid with each day's lunar label, and its summary; for supported years only.
struct lunar_grid {
  month_grid plain;
  std::array<lunar_label, 31> labels;
  lunar::month_summary summary{};  // a default, so that grids built by hand need not name it
};
lunar_grid lunar_grid_of(std::int32_t shown_year, std::int32_t shown_month, bool monday = false);

// Each day's 休/班 mark in a month grid, kind::none where the day is not listed.
using day_marks = std::array<holidays::kind, 31>;
day_marks marks_of(const holidays::table& t, std::int32_t shown_year, std::int32_t shown_month);

// A day cell's number (in reverse video when it is today's), then its mark
// (休 or 班) if it has one.
void write_day_cell(console::io& io, std::int32_t day, const day_marks* marks, bool today = false);

// Under a view's banner (after its 农历 lines), with -H: the line that says
// what is not known of `shown_year`, if anything.
void write_holiday_note(console::io& io, const holidays::table* t, std::int32_t shown_year);

// A plain grid's cells as render_grid lays them out, each day with its mark;
// day `today` (0 for none) in reverse video.
void write_marked_grid(console::io& io, const month_grid& grid, const day_marks& marks,
                       std::int32_t today = 0, const week_column& weeks = {});

// Each week's day row, then its label row of the same shape: a tab after each
// cell, a line feed after the week's last day's. A last week that stops short
// of it ends its day row as the plain grid does, then a line feed, then its
// labels. With `marks`, each day's number is followed by its mark; day
// `marked` (0 for none) is in reverse video.
// With `weeks`, each day row starts with its week cell, each label row with a tab.
void write_lunar_grid(console::io& io, const lunar_grid& grid, const day_marks* marks = nullptr,
                      std::int32_t marked = 0, const week_column& weeks = {});

// A month's two summary lines in `enc`, each ended by a line feed:
// "农历:" the lunar dates of its first and last day, joined by "至", the
// lunar year named before the first and again before the last where it
// differs; "节气:" each term and its day ("立秋7日"), one space between.
// Pure: the month view, the year view and a full-screen calendar share it.
std::string summary_lines(const lunar::month_summary& summary, console::encoding enc);

// The date query's lunar lines: the lunar date, then the solar term and the
// festival on the days that have one; one line for years outside 1 to 9999.
void write_lunar_date(console::io& io, std::int32_t y, std::int32_t m, std::int32_t d);

// Reads values.size() numbers; false as soon as one read fails.
bool read_all(console::io& io, std::span<std::int32_t> values);

// Reads N numbers. A failed read drops the rest of its line, says so, writes
// `prompt` again and starts over; `values` changes only once all N are read.
template <std::size_t N>
void read_numbers(console::io& io, text prompt, std::array<std::int32_t, N>& values) {
  std::array<std::int32_t, N> read{};
  while (!read_all(io, read)) {
    io.discard_line();
    io.write_line(text::not_a_number);
    io.write(prompt);
  }
  values = read;
}

// The dialogue's own state, kept from one choice to the next for as long as
// its menu runs (the menu holds it; nothing else reads it): the month table
// as the year last read left it, by which a date typed is judged; the date
// query's today, set before each query; the month view's last input.
struct dialogue {
  std::array<std::int32_t, 12> day_of_month{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  calendar::day today{0};
  std::int32_t year = 0;
  std::int32_t month = 0;
  void set_february(std::int32_t y) noexcept { day_of_month[1] = 28 + calendar::judgement(y); }
};

void print_year(console::io& io, dialogue& state, options opt = {});
void print_year_month(console::io& io, dialogue& state, options opt = {});
void print(console::io& io, dialogue& state, options opt = {});  // the date query

// From the "=…年=…" banner line to the end of the view.
void write_year(console::io& io, std::int32_t shown_year, options opt);
// From the banner line to the end; `shown_month` is 1 to 12.
void write_month(console::io& io, std::int32_t shown_year, std::int32_t shown_month, options opt);

// The compact form (-3, -c): each month's title, the header 日 … 六 and its
// weeks in cells of one width, months side by side, as many across as fit
// opt.columns (at least one). -3: the months before and after `shown_month`
// too; -c: the twelve months of a year, or one month alone.
void write_three(console::io& io, std::int32_t shown_year, std::int32_t shown_month, options opt);
void write_compact_year(console::io& io, std::int32_t shown_year, options opt);
void write_compact_month(console::io& io, std::int32_t shown_year, std::int32_t shown_month,
                         options opt);

// -t: the month view of opt.today's month, a blank line, then today's date
// and weekday, with -l its lunar lines, with -H its arrangement, and the
// next public holiday's own day (or today's) for the years 1 .. 9999.
void write_today(console::io& io, options opt);
// "今天:妈妈70岁生日", one line for each anniversary on the day, in the list's order.
void write_anniversaries_of(console::io& io, std::int64_t day,
                            std::span<const almanac::anniversary> list);

// -a: from opt.today on, `days` days (1 .. console::agenda_most_days), one
// line for each day with something on it: the date, the weekday, how far
// (今天, 3天后), then its festivals, its term with the minute, the 伏 or nine
// that begins on it, with opt.holidays the first day of a holiday period
// with its last and a make-up day, and opt.anniversaries. Under the note of
// each year whose arrangements are not all known.
void write_agenda(console::io& io, std::int32_t days, options opt);

// -Y: the day's page (almanac::page_lines) of a day of the years 1 .. 9999
// at a place, nothing for others; with a minute (-t) the 时辰 under way in
// place of the day's twelve.
void write_day_page(console::io& io, std::int64_t day, const console::place& at,
                    std::int32_t minute = -1);

// The holiday line, the weekday line, the distance line (to `today`) and a
// blank line, for a date that exists.
void write_date(console::io& io, calendar::day date, calendar::day today, options opt);

// The date query's holiday line for a date that exists: 放假:NAME (with
// (法定假日) for a statutory day), 调休上班:NAME, 工作日 or 周末 (with
// (YYYY年调休安排尚未公布) in a provisional year); 放假安排:尚无YYYY年的数据 for
// a day the table does not know. Returns the answer, nullopt for such a day.
std::optional<holidays::day_answer> write_holiday_line(console::io& io, const holidays::table& t,
                                                       const calendar::day& day);

// The cells a text of the texts or of the data (UTF-8) takes on a console of `enc`.
std::int32_t cells_of(std::string_view utf8, console::encoding enc);

// -A: the holiday periods of a year by `t`, one a line (its name, its days,
// 共N天 and its 调休上班 days), then 全年工作日N天 and the notice's name, or
// for a year without one the note that only the law's days are listed. False,
// once 放假安排:尚无YYYY年的数据 is reported, for a year the table does not know.
bool write_arrangements(console::io& io, const holidays::table& t, std::int32_t year);

// --add-workdays and --count-workdays: the answer's value on its line (a
// day as 2026-02-24, or a number), after the warning on standard error where
// it is provisional. False, once 放假安排:尚无YYYY年的数据 is reported, for
// a year the table does not hold.
bool write_workdays(console::io& io, const holidays::workdays_answer& a, bool as_day);

}  // namespace zhcal::views
