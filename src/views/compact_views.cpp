// -3 and -c: months side by side in the compact form. Each month is first
// gathered as data (its grid, labels, marks and today), then the layout's
// lines are written cell by cell into one text, counted in terminal cells,
// then written.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "almanac/days.hpp"
#include "calendar/calendar.hpp"
#include "views/views.hpp"

namespace zhcal::views {
namespace {

// The cells a UTF-8 text takes: ASCII one, every other character two (only
// digits, spaces and Chinese characters occur here). A character at a time,
// by its first byte: the texts are short, a label or a title.
std::int32_t cells_of(std::string_view utf8) {
  std::int32_t cells = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    cells += byte < 0x80 ? 1 : 2;
    at += byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
  }
  return cells;
}

// -l: each day's label in two characters at most, so that 南方小年 does not
// widen every cell; worded once a day, one after the other in one text.
class short_labels {
 public:
  short_labels() = default;
  explicit short_labels(std::span<const lunar_label> labels) {
    bytes_.reserve(labels.size() * 6);  // most are two characters of three bytes
    for (const lunar_label& label : labels) add(almanac::short_label_text(label));
  }
  [[nodiscard]] std::string_view label(std::int32_t day) const {
    const auto at = static_cast<std::size_t>(day - 1);
    const std::size_t from = at == 0 ? 0 : ends_[at - 1];
    return std::string_view(bytes_).substr(from, ends_[at] - from);
  }
  [[nodiscard]] std::int32_t cells(std::int32_t day) const {
    return cells_[static_cast<std::size_t>(day - 1)];
  }
  [[nodiscard]] std::int32_t widest() const { return widest_; }

 private:
  void add(std::string_view label) {
    bytes_ += label;
    const std::int32_t cells = cells_of(label);
    ends_[count_] = static_cast<std::uint16_t>(bytes_.size());
    cells_[count_++] = static_cast<std::uint8_t>(cells);  // four at most
    widest_ = std::max(widest_, cells);
  }
  std::string bytes_;
  std::array<std::uint16_t, 31> ends_{};
  std::array<std::uint8_t, 31> cells_{};
  std::size_t count_ = 0;
  std::int32_t widest_ = 0;
};

// A month as the compact form shows it; pure data.
struct compact_month {
  std::int32_t year = 0;
  std::int32_t month = 0;
  month_grid grid{};
  bool lunar = false;  // labels holds the 农历 labels
  short_labels labels{};
  bool marked = false;  // marks holds the 休/班 marks
  day_marks marks{};
  std::int32_t today = 0;   // the day in reverse video, 0 for none
  week_column weeks{};      // -W: day 1's day number, by which the rows are numbered
  std::int32_t lead = 0;    // the blank cells before day 1
  std::int32_t height = 0;  // the lines of its block: title, header, each week (and its labels)
};

// The cells the week column takes, with the space after it: "53 ".
constexpr std::int32_t week_width = 3;

// The layout's text as it is written, in UTF-8. Its bytes are stored in
// place, in room that grows by doubling and is never filled first, so that
// a piece costs a copy and not a string's append. The spaces of a line are
// only owed until something follows them: no line ends in a space.
class layout_text {
 public:
  explicit layout_text(std::size_t bytes)
      : bytes_(std::make_unique_for_overwrite<char[]>(bytes)), size_(bytes) {}
  // `utf8`, after the spaces owed; it takes `cells` cells.
  void put(std::string_view utf8, std::int32_t cells) {
    if (utf8.empty()) return;
    const auto owed = static_cast<std::size_t>(width_ - written_);
    char* at = room(owed + utf8.size());
    std::fill_n(at, owed, ' ');
    std::copy_n(utf8.data(), utf8.size(), at + owed);
    width_ += cells;
    written_ = width_;
  }
  void put(std::string_view utf8) { put(utf8, cells_of(utf8)); }
  // Blank cells up to cell `column` of the line, where it is not there yet.
  void pad_to(std::int32_t column) { width_ = std::max(width_, column); }
  // The cells of the line so far.
  [[nodiscard]] std::int32_t width() const { return width_; }
  void end_line() {
    *room(1) = '\n';
    width_ = written_ = 0;
  }
  [[nodiscard]] std::string_view text() const { return {bytes_.get(), used_}; }

 private:
  char* room(std::size_t n) {
    if (size_ - used_ < n) {
      const std::size_t size = std::max(2 * size_, used_ + n);
      std::unique_ptr<char[]> more = std::make_unique_for_overwrite<char[]>(size);
      std::copy_n(bytes_.get(), used_, more.get());
      bytes_ = std::move(more);
      size_ = size;
    }
    char* at = bytes_.get() + used_;
    used_ += n;
    return at;
  }
  std::unique_ptr<char[]> bytes_;
  std::size_t size_;
  std::size_t used_ = 0;
  std::int32_t width_ = 0;
  std::int32_t written_ = 0;  // the cells before the spaces owed
};

// The width of every cell of a layout: two for a number or a weekday's
// name, two more for 休/班, and as wide as the widest label.
std::int32_t cell_width(std::span<const compact_month> months) {
  std::int32_t width = 2;
  for (const compact_month& m : months) {
    if (m.marked) width = std::max(width, 4);
    if (m.lunar) width = std::max(width, m.labels.widest());
  }
  return width;
}

// The cells a month's block takes: its seven columns and the week column.
std::int32_t block_width_of(const compact_month& m, std::int32_t width) {
  return 7 * width + 6 + (m.weeks ? week_width : 0);
}

// Where the block's cells start on a line: seven, one space apart, each
// `width` cells wide.
struct block_columns {
  std::int32_t start;  // the block's first cell
  std::int32_t width;
  [[nodiscard]] std::int32_t cell(const compact_month& m, std::int32_t i) const {
    return start + (m.weeks ? week_width : 0) + i * (width + 1);
  }
};

// A cell of the week column: a week number or 周, right-aligned in two cells.
void week_column_cell(layout_text& out, std::int32_t start, std::string_view cell) {
  const std::int32_t cells = cells_of(cell);
  out.pad_to(start + week_width - 1 - cells);
  out.put(cell, cells);
}

void write_title(layout_text& out, const compact_month& m, std::int32_t start,
                 std::int32_t block_width) {
  static constexpr console::format_text<2> title = text::tui_month_title;
  // Made once, then measured and written: the title with two numbers of a
  // signed 32-bit year and a month at most.
  std::array<char, 64> bytes{};
  static_assert(utf8_text(title.id).size() + 2 * 11 <= bytes.size());
  std::size_t size = 0;
  const console::arg args[] = {m.year, m.month};
  console::format(utf8_text(title.id), args, [&](std::string_view piece) {
    size += piece.copy(bytes.data() + size, bytes.size() - size);
  });
  const std::string_view name(bytes.data(), size);
  const std::int32_t cells = cells_of(name);
  out.pad_to(start + std::max(0, (block_width - cells) / 2));
  out.put(name, cells);
}

// A day's number right-aligned in two cells from `column`, in reverse video
// when it is today's.
void write_number(layout_text& out, std::int32_t day, std::int32_t column, bool today) {
  const std::array<char, 2> digits{static_cast<char>('0' + day / 10),
                                   static_cast<char>('0' + day % 10)};
  const std::string_view number = std::string_view(digits.data(), 2).substr(day < 10 ? 1 : 0);
  out.pad_to(column + 2 - static_cast<std::int32_t>(number.size()));
  if (today) out.put("\x1b[7m", 0);
  out.put(number, static_cast<std::int32_t>(number.size()));
  if (today) out.put("\x1b[27m", 0);
}

// What every month of a layout shows alike, made once: the header 日 … 六,
// and the cells of days 1 to 31 as a day without a mark that is not today
// has them (its number right-aligned in two cells, then blank ones), one
// after the other, so that a week's run of such days is one cut of it.
class layout_cells {
 public:
  layout_cells(std::int32_t width, bool monday)
      : width_(width),
        plain_days_(static_cast<std::size_t>(31 * (width + 1)), ' '),
        header_(static_cast<std::size_t>(7 * (width + 3))) {
    for (std::int32_t day = 1; day <= 31; ++day) {
      const auto at = static_cast<std::size_t>((day - 1) * (width + 1));
      if (day >= 10) plain_days_[at] = static_cast<char>('0' + day / 10);
      plain_days_[at + 1] = static_cast<char>('0' + day % 10);
    }
    for (std::int32_t i = 0; i < 7; ++i) {
      header_.pad_to(i * (width + 1));
      header_.put(utf8_text(nth(text::tui_weekday_1, monday ? (i + 1) % 7 : i)));
    }
  }
  [[nodiscard]] std::string_view header() const { return header_.text(); }
  [[nodiscard]] std::int32_t header_cells() const { return header_.width(); }
  // The cells of days `from` to `to`, up to the last one's number: ASCII, a
  // byte a cell.
  [[nodiscard]] std::string_view plain_days(std::int32_t from, std::int32_t to) const {
    const auto cell = static_cast<std::size_t>(width_ + 1);
    return std::string_view(plain_days_)
        .substr(static_cast<std::size_t>(from - 1) * cell,
                static_cast<std::size_t>(to - from) * cell + 2);
  }

 private:
  std::int32_t width_;
  std::string plain_days_;
  layout_text header_;
};

void write_header(layout_text& out, const compact_month& m, block_columns at,
                  const layout_cells& cells) {
  if (m.weeks) week_column_cell(out, at.start, utf8_text(text::week_column));
  out.pad_to(at.cell(m, 0));
  out.put(cells.header(), cells.header_cells());
}

// 休 or 班, where the arrangements mark the day.
std::optional<text> mark_of(const compact_month& m, std::int32_t day) {
  if (!m.marked) return std::nullopt;
  return almanac::mark_word(m.marks[static_cast<std::size_t>(day - 1)]);
}

// Whether a day's cell is as layout_cells has it: without a mark, not today.
bool plain(const compact_month& m, std::int32_t day) { return day != m.today && !mark_of(m, day); }

// The week whose first cell is day `first` (0 or below for a cell before
// day 1): its week number, then its days, each run of plain days in one
// piece and the others a cell each (the number, then the mark).
void write_days(layout_text& out, const compact_month& m, std::int32_t first, block_columns at,
                const layout_cells& cells) {
  if (m.weeks) {
    const std::string week = week_cell(m.weeks, m.grid, first);
    week_column_cell(out, at.start, std::string_view(week).substr(0, week.find('\t')));
  }
  const std::int32_t to = std::min(first + 6, m.grid.days);
  for (std::int32_t day = std::max(first, 1); day <= to;) {
    const std::int32_t column = at.cell(m, day - first);
    if (!plain(m, day)) {
      write_number(out, day, column, day == m.today);
      if (const std::optional<text> mark = mark_of(m, day)) out.put(utf8_text(*mark));
      ++day;
      continue;
    }
    std::int32_t last = day;
    while (last < to && plain(m, last + 1)) ++last;
    const std::string_view run = cells.plain_days(day, last);
    out.pad_to(column);
    out.put(run, static_cast<std::int32_t>(run.size()));
    day = last + 1;
  }
}

// The labels under the days of that week.
void write_labels(layout_text& out, const compact_month& m, std::int32_t first, block_columns at) {
  const std::int32_t to = std::min(first + 6, m.grid.days);
  for (std::int32_t day = std::max(first, 1); day <= to; ++day) {
    out.pad_to(at.cell(m, day - first));
    out.put(m.labels.label(day), m.labels.cells(day));
  }
}

// Line `row` of a month's block, from cell `at.start`.
void write_block_line(layout_text& out, const compact_month& m, std::int32_t row, block_columns at,
                      const layout_cells& cells, std::int32_t block_width) {
  if (row == 0) return write_title(out, m, at.start, block_width);
  if (row == 1) return write_header(out, m, at, cells);
  const std::int32_t lines_a_week = m.lunar ? 2 : 1;
  const std::int32_t first = 1 - m.lead + 7 * ((row - 2) / lines_a_week);
  if ((row - 2) % lines_a_week == 0)
    write_days(out, m, first, at, cells);
  else
    write_labels(out, m, first, at);
}

// Blocks of cells `width` wide side by side, two spaces apart, `across` a
// row, a blank line between rows; no line ends in a space.
layout_text render_layout(std::span<const compact_month> months, std::int32_t width,
                          std::int32_t across) {
  layout_text out(months.size() * 256);  // a plain month takes about 170 bytes
  if (months.empty()) return out;
  const std::int32_t block_width = block_width_of(months.front(), width);
  const layout_cells cells(width, months.front().grid.monday);
  for (std::size_t first = 0; first < months.size(); first += static_cast<std::size_t>(across)) {
    const std::span<const compact_month> band =
        months.subspan(first, std::min(months.size() - first, static_cast<std::size_t>(across)));
    if (first > 0) out.end_line();
    std::int32_t height = 0;
    for (const compact_month& m : band) height = std::max(height, m.height);
    for (std::int32_t row = 0; row < height; ++row) {
      for (std::size_t b = 0; b < band.size(); ++b) {
        const block_columns at{static_cast<std::int32_t>(b) * (block_width + 2), width};
        if (row < band[b].height) write_block_line(out, band[b], row, at, cells, block_width);
      }
      out.end_line();
    }
  }
  return out;
}

// As many months across as fit `columns`, at least one, at most `most`.
std::int32_t across_of(std::span<const compact_month> months, std::int32_t width,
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
  c.lead = leading_cells(c.grid);
  if (lunar) {
    const lunar_grid g = lunar_grid_of(y, m, opt.monday);
    c.lunar = true;
    c.labels = short_labels(std::span(g.labels).first(static_cast<std::size_t>(c.grid.days)));
  }
  if (marks_by != nullptr) {
    c.marked = true;
    c.marks = marks_of(*marks_by, y, m);
  }
  if (opt.mark && opt.today.year == y && opt.today.month == m) c.today = opt.today.day;
  if (opt.week_numbers) c.weeks = calendar::days_from_civil(y, m, 1);
  c.height = 2 + (c.lead + c.grid.days + 6) / 7 * (c.lunar ? 2 : 1);
  return c;
}

struct year_month {
  std::int32_t year;
  std::int32_t month;
};

// The months, each once with its year's notes: the 农历 and the arrangements
// a year lacks are said once, before the layout.
std::vector<compact_month> gather_all(console::io& io, std::span<const year_month> shown,
                                      options opt) {
  std::vector<compact_month> months;
  months.reserve(shown.size());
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

void write_layout(console::io& io, std::span<const year_month> shown, options opt,
                  std::int32_t most) {
  const std::vector<compact_month> months = gather_all(io, shown, opt);
  const std::int32_t width = cell_width(months);
  const layout_text utf8 =
      render_layout(months, width, across_of(months, width, opt.columns, most));
  io.write(console::encode(utf8.text(), io.enc()));
}

}  // namespace

void write_three(console::io& io, std::int32_t shown_year, std::int32_t shown_month, options opt) {
  std::array<year_month, 3> shown{};
  std::size_t count = 0;
  for (std::int32_t step = -1; step <= 1; ++step) {
    // The months before and after, across a year's end; none beyond the
    // 32-bit years.
    const std::int64_t index = std::int64_t{shown_year} * 12 + (shown_month - 1) + step;
    const std::int64_t y = index >= 0 ? index / 12 : (index - 11) / 12;
    if (y < std::numeric_limits<std::int32_t>::min() ||
        y > std::numeric_limits<std::int32_t>::max())
      continue;
    shown[count++] = {static_cast<std::int32_t>(y), static_cast<std::int32_t>(index - y * 12 + 1)};
  }
  write_layout(io, std::span(shown).first(count), opt, 3);
}

void write_compact_year(console::io& io, std::int32_t shown_year, options opt) {
  std::array<year_month, 12> shown{};
  for (std::int32_t m = 1; m <= 12; ++m) shown[static_cast<std::size_t>(m - 1)] = {shown_year, m};
  write_layout(io, shown, opt, 12);
}

void write_compact_month(console::io& io, std::int32_t shown_year, std::int32_t shown_month,
                         options opt) {
  const std::array<year_month, 1> shown{{{shown_year, shown_month}}};
  write_layout(io, shown, opt, 1);
}

}  // namespace zhcal::views
