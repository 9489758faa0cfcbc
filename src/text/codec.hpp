// The one codec: the characters of a text in an encoding, one rule for the
// bytes that make none, and the cells each character takes on a console.
// An encoding more is a case of next_character and of cell_width.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "text/gbk_table.hpp"
#include "text/width_table.hpp"

namespace zhcal::console {

enum class encoding : std::uint8_t { gbk, utf8 };
constexpr std::array<encoding, 2> all_encodings{encoding::gbk, encoding::utf8};

// What a bad byte stands for, and what the console shows for it and for a
// control character: an ASCII '?', one cell in every console (U+FFFD is
// two in some).
constexpr char32_t replacement = U'\uFFFD';
constexpr char32_t shown_for_bad = U'?';
// The code point of a GBK character that the texts' table does not hold:
// it is a character of two bytes, but which one is not known here.
constexpr char32_t unknown_gbk = 0x110000;

struct character {
  std::string_view bytes;  // its own bytes: one for a bad byte
  char32_t code_point = replacement;
  bool bad = true;  // the byte starts no character: it stands for one replacement
  // Bad only because the text ends too soon: the bytes to its end start a
  // character that more bytes may finish (a key still arriving).
  bool cut = false;
};

namespace detail {

constexpr character bad_byte(std::string_view bytes, bool cut) {
  return {bytes.substr(0, 1), replacement, true, cut};
}

constexpr bool continues(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The least and the most second byte after a UTF-8 lead: those bounds keep
// out overlongs, surrogates and what lies beyond U+10FFFF.
constexpr std::array<unsigned char, 2> second_range(unsigned char lead) {
  if (lead == 0xE0) return {0xA0, 0xBF};
  if (lead == 0xED) return {0x80, 0x9F};
  if (lead == 0xF0) return {0x90, 0xBF};
  if (lead == 0xF4) return {0x80, 0x8F};
  return {0x80, 0xBF};
}

constexpr character next_utf8(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {bytes.substr(0, 1), lead, false};
  if (lead < 0xC2 || lead > 0xF4) return bad_byte(bytes, false);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  const auto [least, most] = second_range(lead);
  char32_t c = lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i == bytes.size()) return bad_byte(bytes, true);
    const auto next = static_cast<unsigned char>(bytes[i]);
    if (i == 1 ? next < least || next > most : !continues(next)) return bad_byte(bytes, false);
    c = (c << 6) | (next & 0x3Fu);
  }
  return {bytes.substr(0, length), c, false};
}

// The code point of a GBK pair, where the texts' table holds it.
constexpr char32_t gbk_code_point(std::uint16_t pair) {
  const auto* found = std::find_if(gbk_table.begin(), gbk_table.end(),
                                   [pair](const gbk_pair& p) { return p.gbk == pair; });
  return found == gbk_table.end() ? unknown_gbk : found->code_point;
}

// A lead 0x81-0xFE and a trail 0x40-0xFE but 0x7F; ASCII is one byte.
constexpr character next_gbk(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {bytes.substr(0, 1), lead, false};
  if (lead == 0x80 || lead == 0xFF) return bad_byte(bytes, false);
  if (bytes.size() == 1) return bad_byte(bytes, true);
  const auto trail = static_cast<unsigned char>(bytes[1]);
  if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return bad_byte(bytes, false);
  return {bytes.substr(0, 2), gbk_code_point(static_cast<std::uint16_t>(lead << 8 | trail)), false};
}

}  // namespace detail

// The character at the start of `bytes` (not empty) in `enc`.
constexpr character next_character(std::string_view bytes, encoding enc) {
  switch (enc) {
    case encoding::gbk:
      return detail::next_gbk(bytes);
    case encoding::utf8:
      return detail::next_utf8(bytes);
  }
  return detail::bad_byte(bytes, false);
}

// The characters of a text, for a range-for.
class characters {
 public:
  constexpr characters(std::string_view text, encoding enc) : text_(text), enc_(enc) {}

  class iterator {
   public:
    using difference_type = std::ptrdiff_t;
    using value_type = character;
    constexpr iterator() = default;
    constexpr iterator(std::string_view rest, encoding enc) : rest_(rest), enc_(enc) { read(); }
    constexpr const character& operator*() const { return now_; }
    constexpr const character* operator->() const { return &now_; }
    constexpr iterator& operator++() {
      rest_.remove_prefix(now_.bytes.size());
      read();
      return *this;
    }
    constexpr iterator operator++(int) {
      iterator was = *this;
      ++*this;
      return was;
    }
    constexpr bool operator==(std::default_sentinel_t) const { return rest_.empty(); }

   private:
    constexpr void read() {
      if (!rest_.empty()) now_ = next_character(rest_, enc_);
    }
    std::string_view rest_;
    encoding enc_ = encoding::utf8;
    character now_;
  };

  [[nodiscard]] constexpr iterator begin() const { return {text_, enc_}; }
  [[nodiscard]] constexpr std::default_sentinel_t end() const { return {}; }

 private:
  std::string_view text_;
  encoding enc_;
};

// C0, DEL and C1: never written raw to a console, which would obey them.
constexpr bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// The embeddings, overrides and isolates (U+202A-U+202E, U+2066-U+2069),
// which would reorder the text after a name on the terminal's line.
constexpr bool is_bidirectional_control(char32_t c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The marks that show nothing and still move or break the text around them:
// the direction marks (U+200E, U+200F, U+061C), the line and paragraph
// separators, the zero-width space and the byte order mark.
constexpr bool is_hidden_mark(char32_t c) {
  return c == 0x061C || c == 0x200B || c == 0x200E || c == 0x200F || c == 0x2028 || c == 0x2029 ||
         c == 0xFEFF;
}

// The spaces beyond ASCII's (Unicode's White_Space but for the controls):
// U+00A0, U+1680, U+2000-U+200A, U+202F, U+205F and the full-width U+3000.
constexpr bool is_unicode_space(char32_t c) {
  return c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Valid UTF-8 without control characters (C0, DEL, C1, the bidirectional
// ones, the hidden marks): a name from a user's file, written to terminals
// and calendars as it is.
constexpr bool printable_name(std::string_view utf8) {
  for (const character& c : characters(utf8, encoding::utf8))
    if (c.bad || is_control(c.code_point) || is_bidirectional_control(c.code_point) ||
        is_hidden_mark(c.code_point))
      return false;
  return true;
}

// The cells a character takes on a UTF-8 terminal, by the Unicode
// Character Database (width_table.hpp): two for the East Asian wide and
// full-width ones and the emoji, none for a combining mark or an invisible
// format character, one for the rest. A control is shown as shown_for_bad:
// one cell.
constexpr std::int32_t cell_width(char32_t c) {
  if (c < 0x300) return 1;  // ASCII, Latin-1 and the controls: no lookup
  const auto* after =
      std::upper_bound(width_table.begin(), width_table.end(), c,
                       [](char32_t v, const width_range& r) { return v < r.first; });
  if (after == width_table.begin() || c > std::prev(after)->last) return 1;
  return std::prev(after)->cells;
}

// The cells a character that the console can show takes on a console of
// `enc`: a GBK console draws every character beyond ASCII two cells wide.
constexpr std::int32_t cell_width(char32_t c, encoding enc) {
  switch (enc) {
    case encoding::gbk:
      return c < 0x80 ? 1 : 2;
    case encoding::utf8:
      return cell_width(c);
  }
  return 2;
}

// The most cells a character takes on any console, for room kept before
// the console is known.
constexpr std::int32_t widest_cells(char32_t c) {
  std::int32_t most = 0;
  for (const encoding enc : all_encodings) most = std::max(most, cell_width(c, enc));
  return most;
}

// Appends the UTF-8 bytes of `c` (a code point, not a surrogate).
inline void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  const std::size_t length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  constexpr std::array<unsigned char, 5> lead{0, 0, 0xC0, 0xE0, 0xF0};
  out += static_cast<char>(lead[length] | (c >> (6 * (length - 1))));
  for (std::size_t i = length - 1; i > 0; --i)
    out += static_cast<char>(0x80 | ((c >> (6 * (i - 1))) & 0x3F));
}

}  // namespace zhcal::console
