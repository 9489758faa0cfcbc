/*
 * Lays UTF-8 text out in a grid of cells and turns such grids into terminal escape sequences.
 * frame::put settles what each cell shows, so that the painter can write cells as they stand; put
 * and width_of pass characters through the same left_out and shown, which keeps measured and
 * written widths equal. The painter repaints a whole frame or compares two row by row, and either
 * way span moves the cursor once and then writes glyphs. Rows and columns count from 0 until
 * move_to.
 */
#include "screen/frame.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "text/codec.hpp"

namespace zhcal::screen {
namespace {

// A character of no cells (a combining mark, a joiner, a variation
// selector): a cell holds one character, so it is left out on every console.
bool left_out(const console::character& c) {
  // A bad byte is kept whatever its width, because shown() gives it a visible character.
  return !c.bad && console::cell_width(c.code_point) == 0;
}

// What a cell shows for a character of UTF-8 text: never a control, nor a
// character the console cannot show (a GBK console lacks many of the user's).
char32_t shown(const console::character& c, console::encoding enc) {
  if (c.bad || console::is_control(c.code_point)) return console::shown_for_bad;
  if (enc == console::encoding::gbk && c.code_point >= 0x80 &&
      console::gbk_character(c.bytes).empty())
    return console::shown_for_bad;
  return c.code_point;
}

void append_number(std::string& out, std::int32_t n) {
  // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room.
  std::array<char, 12> buf{};
  out.append(buf.data(), std::to_chars(buf.data(), buf.data() + buf.size(), n).ptr);
}

void move_to(std::string& out, std::int32_t row, std::int32_t column) {
  out += "\x1b[";
  // The terminal counts from 1: cell (0, 0) is sent as 1;1.
  append_number(out, row + 1);
  out += ';';
  append_number(out, column + 1);
  out += 'H';
}

void set_look(std::string& out, std::uint8_t look) {
  // The leading 0 drops the look before it, so looks never pile up; bold with red gives 0;1;31.
  out += "\x1b[0";
  constexpr std::array<std::pair<std::uint8_t, std::string_view>, 6> codes{
      {{dim, ";2"}, {bold, ";1"}, {underline, ";4"}, {reverse, ";7"}, {red, ";31"}, {blue, ";34"}}};
  for (const auto& [bit, code] : codes)
    if ((look & bit) != 0) out += code;
  out += 'm';
}

void show_cursor(std::string& out, const std::optional<position>& cursor) {
  if (!cursor) {
    out += "\x1b[?25l";
    return;
  }
  move_to(out, cursor->row, cursor->column);
  out += "\x1b[?25h";
}

}  // namespace

std::int32_t width_of(char32_t c, console::encoding enc) { return console::cell_width(c, enc); }

std::int32_t width_of(std::string_view utf8, console::encoding enc) {
  std::int32_t width = 0;
  for (const console::character& c : console::characters(utf8, console::encoding::utf8))
    if (!left_out(c)) width += width_of(shown(c, enc), enc);
  return width;
}

// cells_ is sized from the clamped members, which works because columns_ and rows_ are declared
// before it. A size of 0 by 0 becomes one cell.
frame::frame(std::int32_t columns, std::int32_t rows, console::encoding enc)
    : columns_(std::clamp(columns, 1, max_columns)),
      rows_(std::clamp(rows, 1, max_rows)),
      enc_(enc),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) {}

// No range check here: put() keeps row and column inside the grid.
void frame::set(std::int32_t row, std::int32_t column, cell c) {
  cells_[static_cast<std::size_t>(row * columns_ + column)] = c;
}

std::int32_t frame::put(std::int32_t row, std::int32_t column, std::string_view utf8,
                        std::uint8_t look, std::int32_t limit) {
  if (row < 0 || row >= rows_ || column < 0) return column;
  const std::int32_t end = limit < 0 ? columns_ : std::min(limit, columns_);
  for (const console::character& ch : console::characters(utf8, console::encoding::utf8)) {
    if (left_out(ch)) continue;
    const char32_t c = shown(ch, enc_);
    const std::int32_t w = width_of(c, enc_);
    // A wide character with one column left ends the text, even if a narrower one follows it.
    if (column + w > end) break;
    // A wide character that is overwritten in part leaves a blank.
    if (at(row, column).width == 0 && column > 0) set(row, column - 1, cell{});
    if (column + w < columns_ && at(row, column + w).width == 0) set(row, column + w, cell{});
    set(row, column, {c, static_cast<std::uint8_t>(w), look});
    // The right half has width 0, by which span() and row_text() skip it: the left half already
    // covers both columns.
    if (w == 2) set(row, column + 1, {U' ', 0, look});
    column += w;
  }
  return column;
}

void frame::restyle(std::int32_t row, std::int32_t column, std::int32_t width, std::uint8_t look) {
  if (row < 0 || row >= rows_) return;
  // Bits are only added, so a red cell that is then reversed stays red.
  for (std::int32_t c = std::max(column, 0); c < std::min(column + width, columns_); ++c)
    cells_[static_cast<std::size_t>(row * columns_ + c)].look |= look;
}

std::string frame::row_text(std::int32_t row) const {
  std::string out;
  for (std::int32_t c = 0; c < columns_; ++c)
    if (at(row, c).width != 0) console::append_utf8(out, at(row, c).ch);
  return out;
}

void painter::glyph(std::string& out, const cell& c) {
  if (enc_ == console::encoding::utf8 || c.ch < 0x80) {
    console::append_utf8(out, c.ch);
    return;
  }
  auto [it, added] = gbk_.try_emplace(c.ch);
  if (added) {
    std::string utf8;
    console::append_utf8(utf8, c.ch);
    it->second = console::gbk_character(utf8);  // put() let in only what GBK has
  }
  out += it->second;
}

void painter::span(std::string& out, const frame& now, std::int32_t row, std::int32_t from,
                   std::int32_t to) {
  move_to(out, row, from);
  // -1 equals no look, so the first cell of a span sets its own and nothing carries over from the
  // span before.
  std::int32_t look = -1;
  for (std::int32_t column = from; column <= to; ++column) {
    const cell& c = now.at(row, column);
    if (c.width == 0) continue;
    if (c.look != look) {
      set_look(out, c.look);
      look = c.look;
    }
    glyph(out, c);
  }
}

std::string painter::full(const frame& now) {
  std::string out = "\x1b[0m\x1b[H\x1b[2J";
  for (std::int32_t row = 0; row < now.rows(); ++row) {
    // Trailing default cells are blank after the clear and need no bytes; a blank with a look
    // differs from cell{} and is written.
    std::int32_t last = now.columns() - 1;
    while (last >= 0 && now.at(row, last) == cell{}) --last;
    if (last >= 0) span(out, now, row, 0, last);
  }
  out += "\x1b[0m";
  show_cursor(out, now.cursor);
  return out;
}

std::string painter::changes(const frame& old, const frame& now) {
  std::string out;
  for (std::int32_t row = 0; row < now.rows(); ++row) {
    std::int32_t from = 0;
    std::int32_t to = now.columns() - 1;
    while (from <= to && old.at(row, from) == now.at(row, from)) ++from;
    // The row differs at `from`, so the search from the right stops there at the latest and needs
    // no bound.
    if (from > to) continue;
    while (old.at(row, to) == now.at(row, to)) --to;
    // Whole characters of both frames: a wide one is written from its left half.
    while (from > 0 && (old.at(row, from).width == 0 || now.at(row, from).width == 0)) --from;
    while (to + 1 < now.columns() &&
           (old.at(row, to + 1).width == 0 || now.at(row, to + 1).width == 0))
      ++to;
    span(out, now, row, from, to);
  }
  // A cursor that moved, appeared or vanished is written even where no cell changed.
  if (out.empty() && old.cursor == now.cursor) return out;
  out += "\x1b[0m";
  show_cursor(out, now.cursor);
  return out;
}

}  // namespace zhcal::screen
