// The year view, the month view and the date query: each prompts, reads its
// numbers, and writes its text.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "console/io.hpp"

namespace zhcal::views {

// The month view's last accepted input, kept from one call to the next.
inline std::int32_t year = 0;
inline std::int32_t month = 0;

struct month_grid {
  std::int32_t first_weekday;  // 0 (Sunday) to 6
  std::int32_t days;           // 28 to 31
};

// The grid of a month by the shared month table, whose February the caller has set.
month_grid grid_of(std::int32_t shown_year, std::int32_t shown_month);

// Seven tab-ended cells a row, Sunday first; a line feed after each Saturday.
// The text lives in static storage: there are only 28 shapes of month.
std::string_view render_grid(const month_grid& grid);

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

void print_year(console::io& io);
void print_year_month(console::io& io);
void print(console::io& io);  // the date query

}  // namespace zhcal::views
