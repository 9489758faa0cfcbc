#include <array>
#include <charconv>

#include "calendar/calendar.hpp"
#include "views/views.hpp"

namespace zhcal::views {
namespace {

constexpr std::string_view week_header = "Sun\tMon\tTue\tWed\tThu\tFri\tSat\n";

void write_month(console::io& io, const month_grid& grid) {
  std::string cells;
  render_grid(grid, cells);
  io.write(week_header);
  io.write(cells);
}

}  // namespace

month_grid grid_of(std::int32_t shown_year, std::int32_t shown_month) {
  return {calendar::show_week(shown_year, shown_month, 1),
          calendar::day_of_month[static_cast<std::size_t>(shown_month - 1)]};
}

void render_grid(const month_grid& grid, std::string& out) {
  std::int32_t cell = 1;
  auto end_cell = [&] {
    out.push_back('\t');
    if (cell++ % 7 == 0) out.push_back('\n');
  };
  for (std::int32_t i = 0; i < grid.first_weekday; ++i) end_cell();
  for (std::int32_t day = 1; day <= grid.days; ++day) {
    std::array<char, 2> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), day).ptr;
    out.append(digits.data(), end);
    end_cell();
  }
}

bool read_all(console::io& io, std::span<std::int32_t> values) {
  for (std::int32_t& value : values) {
    const auto read = io.read_int32();
    if (!read) return false;
    value = *read;
  }
  return true;
}

void print_year(console::io& io) {
  io.write(text::year_prompt);
  std::array<std::int32_t, 1> input{};
  read_numbers(io, text::year_prompt, input);
  const std::int32_t shown = input[0];
  io.write(text::year_banner, {shown});
  io.write('\n');
  calendar::set_february(shown);
  for (std::int32_t m = 1; m <= 12; ++m) {
    io.write(text::year_month_banner, {m});
    write_month(io, grid_of(shown, m));
    io.write("\n\n\n");
  }
}

void print_year_month(console::io& io) {
  io.write(text::month_prompt);
  std::array<std::int32_t, 2> input{};
  for (;;) {
    read_numbers(io, text::month_prompt, input);
    if (input[1] >= 1 && input[1] <= 12) break;
    io.write_line(text::month_wrong);
    io.write(text::month_prompt);
  }
  year = input[0];
  month = input[1];
  io.write(text::month_banner, {year, month});
  calendar::set_february(year);
  write_month(io, grid_of(year, month));
  io.write('\n');
}

}  // namespace zhcal::views
