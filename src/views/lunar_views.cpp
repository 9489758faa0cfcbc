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

// One week: its day cells, a line feed, its label cells; a line feed after
// those too when the week runs to Saturday. `first` is the day in Sunday's
// cell (0 or below for the cells before day 1).
void write_week(console::io& io, const lunar_grid& grid, std::int32_t first,
                const day_marks* marks) {
  const std::int32_t last = std::min(first + 6, grid.plain.days);
  for (std::int32_t day = first; day <= last; ++day) {
    if (day >= 1) write_day_cell(io, day, marks);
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

lunar_grid lunar_grid_of(std::int32_t shown_year, std::int32_t shown_month) {
  lunar_grid grid{grid_of(shown_year, shown_month), {}};
  std::array<lunar::day_info, 31> days{};
  const auto count = static_cast<std::size_t>(grid.plain.days);
  lunar::month_days(shown_year, shown_month, std::span(days).first(count));
  for (std::size_t i = 0; i < count; ++i) grid.labels[i] = label_of(days[i]);
  return grid;
}

void write_lunar_grid(console::io& io, const lunar_grid& grid, const day_marks* marks) {
  const std::int32_t days = std::clamp(grid.plain.days, 0, 31);
  const std::int32_t lead = std::clamp(grid.plain.first_weekday, 0, 6);
  for (std::int32_t first = 1 - lead; first <= days; first += 7) write_week(io, grid, first, marks);
}

void write_lunar_date(console::io& io, std::int32_t y, std::int32_t m, std::int32_t d) {
  if (!lunar::supported(y)) {
    io.write_line(text::lunar_out_of_range);
    return;
  }
  const lunar::day_info info = lunar::day_of(y, m, d);
  const lunar::lunar_date& date = info.date;
  io.write(text::lunar_date_line);
  io.write(nth(text::stem_1, lunar::stem_of(date.year)));
  io.write(nth(text::branch_1, lunar::branch_of(date.year)));
  io.write(text::lunar_year_open);
  io.write(nth(text::animal_1, lunar::branch_of(date.year)));
  io.write(text::lunar_year_close);
  write_label(io, {date.leap, nth(text::lunar_month_1, date.month - 1)});
  io.write(nth(text::lunar_day_1, date.day - 1));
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

}  // namespace zhcal::views
