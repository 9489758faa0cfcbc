// A screen's worth of character cells, and the bytes that bring a terminal
// from one frame to the next. Widths are counted in the console's encoding
// (console::cell_width): a GBK console shows every character beyond ASCII
// two columns wide, a UTF-8 one the East Asian wide characters and the emoji.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/io.hpp"

namespace zhcal::screen {

// Attributes of a cell, combined as bits.
enum style : std::uint8_t {
  plain = 0,
  dim = 1,
  bold = 2,
  underline = 4,
  reverse = 8,
  red = 16,
  blue = 32,
};

struct cell {
  char32_t ch = U' ';
  std::uint8_t width = 1;  // 0: the right half of the wide character before it
  std::uint8_t look = plain;
  friend bool operator==(const cell&, const cell&) = default;
};

// The columns a character takes.
std::int32_t width_of(char32_t c, console::encoding enc);
// The columns a UTF-8 text takes, as frame::put writes it.
std::int32_t width_of(std::string_view utf8, console::encoding enc);

struct position {
  std::int32_t row;
  std::int32_t column;
  friend bool operator==(const position&, const position&) = default;
};

// The largest frame: a terminal may report up to 65535 columns and rows, far
// more cells than memory holds; beyond these the screen stays blank.
constexpr std::int32_t max_columns = 1000;
constexpr std::int32_t max_rows = 500;

class frame {
 public:
  // At least one cell, at most max_columns by max_rows.
  frame(std::int32_t columns, std::int32_t rows, console::encoding enc);

  [[nodiscard]] std::int32_t columns() const { return columns_; }
  [[nodiscard]] std::int32_t rows() const { return rows_; }
  [[nodiscard]] console::encoding enc() const { return enc_; }
  [[nodiscard]] const cell& at(std::int32_t row, std::int32_t column) const {
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
  }
  // Writes UTF-8 text from (row, column) on, in the given look; stops before
  // the first character that would reach `limit` or the right edge, so that
  // nothing is ever cut in the middle of a character. The column after it.
  // A control character or a byte that is not UTF-8 becomes '?', and so
  // does, in a GBK frame, a character that GBK lacks (text from the user's
  // data); a character of no width (a combining mark) is left out.
  std::int32_t put(std::int32_t row, std::int32_t column, std::string_view utf8,
                   std::uint8_t look = plain, std::int32_t limit = -1);
  // Adds `look` to `width` cells from (row, column) on.
  void restyle(std::int32_t row, std::int32_t column, std::int32_t width, std::uint8_t look);
  // The row as text, each wide character once, for tests and size checks.
  [[nodiscard]] std::string row_text(std::int32_t row) const;

  // Where the terminal's cursor is shown, if anywhere.
  std::optional<position> cursor;

 private:
  void set(std::int32_t row, std::int32_t column, cell c);
  std::int32_t columns_;
  std::int32_t rows_;
  console::encoding enc_;
  std::vector<cell> cells_;
};

// Turns frames into terminal bytes, remembering the GBK bytes of the
// characters it has written.
class painter {
 public:
  explicit painter(console::encoding enc) : enc_(enc) {}
  // The whole frame on a cleared screen.
  std::string full(const frame& now);
  // Only what differs from `old` (a frame of the same size); empty when
  // nothing does.
  std::string changes(const frame& old, const frame& now);

 private:
  void span(std::string& out, const frame& now, std::int32_t row, std::int32_t from,
            std::int32_t to);
  void glyph(std::string& out, const cell& c);
  console::encoding enc_;
  std::unordered_map<char32_t, std::string> gbk_;
};

}  // namespace zhcal::screen
