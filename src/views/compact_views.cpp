// -3 and -c: months side by side in the compact form. Each month is first
// gathered as data (its grid, labels, marks and today), then laid out as
// lines of cells counted in terminal cells, then written.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "almanac/days.hpp"
#include "calendar/calendar.hpp"
#include "views/views.hpp"

namespace zhcal::views {
namespace {

// A month as the compact form shows it; pure data.
struct compact_month {
  std::int32_t year = 0;
  std::int32_t month = 0;
  month_grid grid{};
  bool lunar = false;  // labels holds the 农历 labels
  std::array<lunar_label, 31> labels{};
  bool marked = false;  // marks holds the 休/班 marks
  day_marks marks{};
  std::int32_t today = 0;  // the day in reverse video, 0 for none
  week_column weeks{};     // -W: day 1's day number, by which the rows are numbered
};

// The cells the week column takes, with the space after it: "53 ".
constexpr std::int32_t week_width = 3;

// One line of text in UTF-8, with its width in terminal cells; the mark's
// escape sequences take no cell.
struct line {
  std::string bytes;
  std::int32_t width = 0;
};

// The cells a UTF-8 text takes: ASCII one, every other character two (only
// digits, spaces and Chinese characters occur here).
std::int32_t cells_of(std::string_view utf8) {
  std::int32_t cells = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80)
      ++cells;
    else if (byte >= 0xC0)
      cells += 2;
  }
  return cells;
}

void append(line& l, std::string_view utf8) {
  l.bytes += utf8;
  l.width += cells_of(utf8);
}

void pad_to(line& l, std::int32_t width) {
  if (l.width < width) l.bytes.append(static_cast<std::size_t>(width - l.width), ' ');
  l.width = std::max(l.width, width);
}

// Of a month whose days are marked.
std::string_view mark_text(const compact_month& m, std::int32_t day) {
  const std::optional<text> mark = almanac::mark_word(m.marks[static_cast<std::size_t>(day - 1)]);
  return mark ? utf8_text(*mark) : std::string_view{};
}

// The width of every cell of a layout: two for a number or a weekday's
// name, two more for 休/班, and as wide as the widest (short) label.
std::int32_t cell_width(const std::vector<compact_month>& months) {
  std::int32_t width = 2;
  for (const compact_month& m : months) {
    if (m.marked) width = std::max(width, 4);
    if (!m.lunar) continue;
    for (std::int32_t d = 0; d < m.grid.days; ++d)
      width = std::max(width,
                       cells_of(almanac::short_label_text(m.labels[static_cast<std::size_t>(d)])));
  }
  return width;
}

// A day's cell, appended: its number right-aligned in two cells (in reverse
// video when it is today's), then its mark.
void day_cell(line& row, const compact_month& m, std::int32_t day) {
  const bool today = day == m.today;
  if (day < 10) row.bytes += ' ';
  if (today) row.bytes += "\x1b[7m";
  if (day >= 10) row.bytes += static_cast<char>('0' + day / 10);
  row.bytes += static_cast<char>('0' + day % 10);
  row.width += 2;
  if (today) row.bytes += "\x1b[27m";
  if (m.marked) append(row, mark_text(m, day));
}

// Its label in two characters at most, so that 南方小年 does not widen every cell.
void label_cell(line& row, const compact_month& m, std::int32_t day) {
  append(row, almanac::short_label_text(m.labels[static_cast<std::size_t>(day - 1)]));
}

// Seven cells one space apart, each padded to `width`: the days from `first`
// (those outside the month empty), or `cell` for each column.
template <class Cell>
line row_of(std::int32_t width, Cell&& cell) {
  line row;
  row.bytes.reserve(static_cast<std::size_t>(7 * (width + 1)) * 2);
  for (std::int32_t i = 0; i < 7; ++i) {
    if (i > 0) {
      row.bytes += ' ';
      ++row.width;
    }
    cell(row, i);
    pad_to(row, (i + 1) * (width + 1) - 1);
  }
  return row;
}

template <class Cell>
line week_row(const compact_month& m, std::int32_t first, std::int32_t width, Cell&& cell) {
  return row_of(width, [&](line& row, std::int32_t i) {
    const std::int32_t day = first + i;
    if (day >= 1 && day <= m.grid.days) cell(row, m, day);
  });
}

// A row after its week column's cell (a week number or 周 right-aligned in
// two cells, or nothing on a label row); the row alone without the column.
line after_week(const compact_month& m, std::string_view cell, line row) {
  if (!m.weeks) return row;
  line out;
  append(out, cell);
  out.bytes.insert(0, static_cast<std::size_t>(std::max(0, week_width - 1 - out.width)), ' ');
  out.width = std::max(out.width, week_width - 1);
  append(out, " ");
  out.bytes += row.bytes;
  out.width += row.width;
  return out;
}

line title_of(const compact_month& m, std::int32_t block_width) {
  line title;
  const std::string name = console::expand_utf8(text::tui_month_title, {m.year, m.month});
  const std::int32_t left = std::max(0, (block_width - cells_of(name)) / 2);
  title.bytes.assign(static_cast<std::size_t>(left), ' ');
  title.width = left;
  append(title, name);
  return title;
}

line header_of(bool monday, std::int32_t width) {
  return row_of(width, [monday](line& row, std::int32_t i) {
    append(row, utf8_text(nth(text::tui_weekday_1, monday ? (i + 1) % 7 : i)));
  });
}

// The cells a month's block takes: its seven columns and the week column.
std::int32_t block_width_of(const compact_month& m, std::int32_t width) {
  return 7 * width + 6 + (m.weeks ? week_width : 0);
}

// A month's lines: its title, the header, then each week (and its labels).
std::vector<line> block_of(const compact_month& m, std::int32_t width) {
  std::vector<line> lines;
  lines.reserve(14);
  lines.push_back(title_of(m, block_width_of(m, width)));
  lines.push_back(after_week(m, utf8_text(text::week_column), header_of(m.grid.monday, width)));
  for (std::int32_t first = 1 - leading_cells(m.grid); first <= m.grid.days; first += 7) {
    const std::string week = m.weeks ? week_cell(m.weeks, m.grid, first) : std::string();
    const std::string_view number = std::string_view(week).substr(0, week.find('\t'));
    lines.push_back(after_week(m, number, week_row(m, first, width, day_cell)));
    if (m.lunar) lines.push_back(after_week(m, {}, week_row(m, first, width, label_cell)));
  }
  return lines;
}

void trim_end(std::string& s) { s.erase(s.find_last_not_of(' ') + 1); }

// Blocks of cells `width` wide side by side, two spaces apart, `across` a row, a blank line between
// rows; no line ends in a space.
std::string render_layout(const std::vector<compact_month>& months, std::int32_t width,
                          std::int32_t across) {
  const std::int32_t block_width = months.empty() ? 0 : block_width_of(months.front(), width);
  std::string out;
  for (std::size_t first = 0; first < months.size(); first += static_cast<std::size_t>(across)) {
    const std::size_t last = std::min(months.size(), first + static_cast<std::size_t>(across));
    std::vector<std::vector<line>> blocks;
    std::size_t height = 0;
    for (std::size_t i = first; i < last; ++i) {
      blocks.push_back(block_of(months[i], width));
      height = std::max(height, blocks.back().size());
    }
    if (first > 0) out += '\n';
    line joined;  // one row of lines at a time, in the same room
    for (std::size_t row = 0; row < height; ++row) {
      joined.bytes.clear();
      joined.width = 0;
      for (std::size_t b = 0; b < blocks.size(); ++b) {
        if (b > 0) append(joined, "  ");
        if (row < blocks[b].size()) {
          joined.bytes += blocks[b][row].bytes;
          joined.width += blocks[b][row].width;
        }
        pad_to(joined, static_cast<std::int32_t>(b + 1) * (block_width + 2) - 2);
      }
      trim_end(joined.bytes);
      out += joined.bytes;
      out += '\n';
    }
  }
  return out;
}

// As many months across as fit `columns`, at least one, at most `most`.
std::int32_t across_of(const std::vector<compact_month>& months, std::int32_t width,
                       std::int32_t columns, std::int32_t most) {
  const std::int32_t block_width = months.empty() ? 0 : block_width_of(months.front(), width);
  // In 64 bits: a terminal as wide as INT32_MAX is only the widest layout.
  const std::int64_t fit = (std::int64_t{std::max(columns, 0)} + 2) / (block_width + 2);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(fit, 1, std::max(most, 1)));
}

compact_month gather(std::int32_t y, std::int32_t m, options opt, const holidays::table* marks_by,
                     bool lunar) {
  compact_month c;
  c.year = y;
  c.month = m;
  c.grid = grid_of(y, m, opt.monday);
  if (lunar) {
    const lunar_grid g = lunar_grid_of(y, m, opt.monday);
    c.lunar = true;
    c.labels = g.labels;
  }
  if (marks_by != nullptr) {
    c.marked = true;
    c.marks = marks_of(*marks_by, y, m);
  }
  if (opt.mark && opt.today.year == y && opt.today.month == m) c.today = opt.today.day;
  if (opt.week_numbers) c.weeks = calendar::days_from_civil(y, m, 1);
  return c;
}

struct year_month {
  std::int32_t year;
  std::int32_t month;
};

// The months, each once with its year's notes: the 农历 and the arrangements
// a year lacks are said once, before the layout.
std::vector<compact_month> gather_all(console::io& io, const std::vector<year_month>& shown,
                                      options opt) {
  std::vector<compact_month> months;
  std::int32_t noted = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const std::int32_t y = shown[i].year;
    const bool first_of_year = i == 0 || noted != y;
    noted = y;
    const bool lunar = opt.lunar && almanac::supported_year(y);
    if (first_of_year && opt.lunar && !lunar) io.write_line(text::lunar_out_of_range);
    if (first_of_year) write_holiday_note(io, opt.holidays, y);
    months.push_back(gather(y, shown[i].month, opt, opt.holidays, lunar));
  }
  return months;
}

void write_layout(console::io& io, const std::vector<year_month>& shown, options opt,
                  std::int32_t most) {
  const std::vector<compact_month> months = gather_all(io, shown, opt);
  const std::int32_t width = cell_width(months);
  const std::string utf8 =
      render_layout(months, width, across_of(months, width, opt.columns, most));
  io.write(console::encode(utf8, io.enc()));
}

}  // namespace

void write_three(console::io& io, std::int32_t shown_year, std::int32_t shown_month, options opt) {
  std::vector<year_month> shown;
  for (std::int32_t step = -1; step <= 1; ++step) {
    // The months before and after, across a year's end; none beyond the
    // 32-bit years.
    const std::int64_t index = std::int64_t{shown_year} * 12 + (shown_month - 1) + step;
    const std::int64_t y = index >= 0 ? index / 12 : (index - 11) / 12;
    if (y < std::numeric_limits<std::int32_t>::min() ||
        y > std::numeric_limits<std::int32_t>::max())
      continue;
    shown.push_back({static_cast<std::int32_t>(y), static_cast<std::int32_t>(index - y * 12 + 1)});
  }
  write_layout(io, shown, opt, 3);
}

void write_compact_year(console::io& io, std::int32_t shown_year, options opt) {
  std::vector<year_month> shown;
  for (std::int32_t m = 1; m <= 12; ++m) shown.push_back({shown_year, m});
  write_layout(io, shown, opt, 12);
}

void write_compact_month(console::io& io, std::int32_t shown_year, std::int32_t shown_month,
                         options opt) {
  write_layout(io, {{shown_year, shown_month}}, opt, 1);
}

}  // namespace zhcal::views
