#include <algorithm>
#include <array>

#include "lunar/lunar.hpp"
#include "views/views.hpp"

namespace zhcal::views {
namespace {

constexpr std::int32_t index_of(auto e) { return static_cast<std::int32_t>(e); }

void write_label(console::io& io, const lunar_label& label) {
  if (label.leap) io.write(text::lunar_leap);
  io.write(label.name);
}

// A lunar date's texts, one put(text) each: "乙巳年(蛇年)" where asked, then
// its month ("闰" first for a leap one) and its day.
template <class Put>
void put_date(Put&& put, const lunar::lunar_date& date, bool with_year) {
  if (with_year) {
    put(nth(text::stem_1, lunar::stem_of(date.year)));
    put(nth(text::branch_1, lunar::branch_of(date.year)));
    put(text::lunar_year_open);
    put(nth(text::animal_1, lunar::branch_of(date.year)));
    put(text::lunar_year_close);
  }
  if (date.leap) put(text::lunar_leap);
  put(nth(text::lunar_month_1, date.month - 1));
  put(nth(text::lunar_day_1, date.day - 1));
}

// One week: its day cells, a line feed, its label cells; a line feed after
// those too when the week runs to its last day. `first` is the day in the
// week's first cell (0 or below for the cells before day 1); day `marked` is
// in reverse video.
void write_week(console::io& io, const lunar_grid& grid, std::int32_t first, const day_marks* marks,
                std::int32_t marked) {
  const std::int32_t last = std::min(first + 6, grid.plain.days);
  for (std::int32_t day = first; day <= last; ++day) {
    if (day >= 1) write_day_cell(io, day, marks, day == marked);
    io.write('\t');
  }
  io.write('\n');
  for (std::int32_t day = first; day <= last; ++day) {
    if (day >= 1) write_label(io, grid.labels[static_cast<std::size_t>(day - 1)]);
    io.write('\t');
  }
  if (last == first + 6) io.write('\n');
}

}  // namespace

lunar_label label_of(const lunar::day_info& info) {
  if (info.feast != lunar::festival::none)
    return {false, nth(text::festival_1, index_of(info.feast))};
  if (info.solar_term != lunar::term::none)
    return {false, nth(text::solar_term_1, index_of(info.solar_term))};
  if (info.date.day == 1) return {info.date.leap, nth(text::lunar_month_1, info.date.month - 1)};
  return {false, nth(text::lunar_day_1, info.date.day - 1)};
}

lunar_grid lunar_grid_of(std::int32_t shown_year, std::int32_t shown_month, bool monday) {
  lunar_grid grid{grid_of(shown_year, shown_month, monday), {}, {}};
  std::array<lunar::day_info, 31> days{};
  const auto count = static_cast<std::size_t>(grid.plain.days);
  lunar::month_days(shown_year, shown_month, std::span(days).first(count));
  for (std::size_t i = 0; i < count; ++i) grid.labels[i] = label_of(days[i]);
  grid.summary = lunar::summarize(std::span(days).first(count));
  return grid;
}

void write_lunar_grid(console::io& io, const lunar_grid& grid, const day_marks* marks,
                      std::int32_t marked) {
  const std::int32_t days = std::clamp(grid.plain.days, 0, 31);
  const std::int32_t lead = leading_cells(grid.plain);
  for (std::int32_t first = 1 - lead; first <= days; first += 7)
    write_week(io, grid, first, marks, marked);
}

void write_lunar_date(console::io& io, std::int32_t y, std::int32_t m, std::int32_t d) {
  if (!lunar::supported(y)) {
    io.write_line(text::lunar_out_of_range);
    return;
  }
  const lunar::day_info info = lunar::day_of(y, m, d);
  io.write(text::lunar_date_line);
  put_date([&io](text t) { io.write(t); }, info.date, true);
  io.write('\n');
  if (info.solar_term != lunar::term::none) {
    io.write(text::solar_term_line);
    io.write_line(nth(text::solar_term_1, index_of(info.solar_term)));
  }
  if (info.feast != lunar::festival::none) {
    io.write(text::festival_line);
    io.write_line(nth(text::festival_1, index_of(info.feast)));
  }
}

std::string summary_lines(const lunar::month_summary& summary, console::encoding enc) {
  std::string lines;
  if (summary.first.day == 0) return lines;
  const auto put = [&lines, enc](text t) {
    const std::string_view ready = console::ready_text(t, enc);
    lines += ready.empty() ? console::encode(utf8_text(t), enc) : std::string(ready);
  };
  put(text::lunar_date_line);
  put_date(put, summary.first, true);
  put(text::summary_to);
  put_date(put, summary.last, summary.last.year != summary.first.year);
  lines += '\n';
  put(text::solar_term_line);
  for (std::int32_t i = 0; i < summary.term_count; ++i) {
    const lunar::month_term& term = summary.terms[static_cast<std::size_t>(i)];
    if (i > 0) lines += ' ';
    put(nth(text::solar_term_1, index_of(term.name)));
    lines += std::to_string(term.day);
    put(text::summary_day);
  }
  lines += '\n';
  return lines;
}

std::string lunar_fault_text(lunar::lunar_fault fault, std::int32_t y, std::int32_t m, bool leap,
                             std::int32_t d) {
  std::string out;
  switch (fault) {
    case lunar::lunar_fault::no_such_month:
      return console::expand_utf8(text::lunar_no_such_month, {m});
    case lunar::lunar_fault::no_such_day:
      return console::expand_utf8(text::lunar_no_such_day, {d});
    case lunar::lunar_fault::no_such_leap:
      out = console::expand_utf8(text::lunar_no_leap, {y});
      out += utf8_text(nth(text::lunar_month_1, m - 1));
      return out;
    case lunar::lunar_fault::short_month:
      out = console::expand_utf8(text::lunar_short_month, {y});
      if (leap) out += utf8_text(text::lunar_leap);
      out += utf8_text(nth(text::lunar_month_1, m - 1));
      out += utf8_text(text::lunar_has_no);
      out += utf8_text(nth(text::lunar_day_1, d - 1));
      return out;
    case lunar::lunar_fault::out_of_range:
    case lunar::lunar_fault::none:
      break;
  }
  return std::string(utf8_text(text::lunar_lookup_out_of_range));
}

}  // namespace zhcal::views
