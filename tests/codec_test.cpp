// The codec: the characters of UTF-8 and GBK bytes, the one rule for bad
// bytes, and the cells each character takes.
#include "text/codec.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace zhcal;
using console::encoding;

static_assert(console::cell_width(U'中') == 2 && console::cell_width(U'a') == 1);

TEST(Codec, CellsOfCharacters) {
  const struct {
    char32_t c;
    std::int32_t utf8;  // on a UTF-8 terminal
    std::int32_t gbk;   // on a GBK console
  } cases[] = {
      {U'a', 1, 1},          {U'\a', 1, 1},      // a control: shown as one '?'
      {U'\u0085', 1, 2},                         // C1 as well
      {U'\u00A8', 1, 2},                         // ¨: narrow in Unicode, two cells in GBK
      {U'\u00AD', 1, 2},                         // the soft hyphen shows
      {U'中', 2, 2},         {U'\u3000', 2, 2},  // the ideographic space, full width
      {U'\uFF01', 2, 2},                         // ！ full-width forms
      {U'\uFF61', 1, 2},                         // ｡ half-width forms
      {U'\uAC00', 2, 2},                         // Hangul syllable
      {U'\u1160', 0, 2},      // a conjoining Hangul vowel joins the syllable before
      {U'\U0001F600', 2, 2},  // 😀
      {U'\U0001F389', 2, 2},  // 🎉
      {U'\U0001F1E8', 2, 2},  // a regional indicator: Emoji_Presentation, not W
      {U'\u2764', 1, 2},      // ❤ is text by default
      {U'\u0301', 0, 2},      // a combining acute accent
      {U'\u20DD', 0, 2},      // an enclosing circle (Me)
      {U'\u302A', 0, 2},      // a wide combining mark still has no cell of its own
      {U'\u200B', 0, 2},      // zero width space
      {U'\u200D', 0, 2},      // zero width joiner
      {U'\uFE0F', 0, 2},      // variation selector 16
      {U'\U000E0100', 0, 2},  // a variation selector beyond the BMP
      {U'\u0600', 1, 2},      // a prepended concatenation mark shows
      {U'\U00020000', 2, 2}, {U'\U0003FFFD', 2, 2},  // unassigned in plane 3: wide all the same
      {U'\uFFFD', 1, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(console::cell_width(c.c), c.utf8) << std::hex << static_cast<std::uint32_t>(c.c);
    EXPECT_EQ(console::cell_width(c.c, encoding::utf8), c.utf8);
    EXPECT_EQ(console::cell_width(c.c, encoding::gbk), c.gbk);
    EXPECT_EQ(console::widest_cells(c.c), std::max(c.utf8, c.gbk));
  }
}

// The search finds every range of the table at both its ends, and what lies
// just outside one that no neighbour touches is one cell.
TEST(Codec, EveryRangeOfTheWidthTableIsFound) {
  const auto& table = console::width_table;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto& r = table[i];
    const auto at = [](char32_t c) { return testing::Message() << std::hex << std::uint32_t{c}; };
    EXPECT_EQ(console::cell_width(r.first), r.cells) << at(r.first);
    EXPECT_EQ(console::cell_width(r.last), r.cells) << at(r.last);
    if (i > 0) {
      ASSERT_LT(table[i - 1].last, r.first);  // sorted, apart
      if (table[i - 1].last + 1 < r.first) {
        EXPECT_EQ(console::cell_width(r.first - 1), 1) << at(r.first - 1);
      }
    }
    if (i + 1 < table.size() && r.last + 1 < table[i + 1].first) {
      EXPECT_EQ(console::cell_width(r.last + 1), 1) << at(r.last + 1);
    }
  }
}

// The characters of `bytes` as text: a code point and its length, "bad" for
// a bad byte, "cut" for one cut short by the end, "gbk" for a GBK
// character the texts' table lacks.
std::string decoded(std::string_view bytes, encoding enc) {
  std::string out;
  std::size_t length = 0;
  for (const console::character& c : console::characters(bytes, enc)) {
    EXPECT_EQ(c.bytes.data(), bytes.data() + length);  // each starts where the last ended
    length += c.bytes.size();
    if (!out.empty()) out += ' ';
    if (c.bad) {
      EXPECT_EQ(c.bytes.size(), 1u);
      EXPECT_EQ(c.code_point, console::replacement);
      out += c.cut ? "cut" : "bad";
      continue;
    }
    std::ostringstream text;
    if (c.code_point == console::unknown_gbk)
      text << "gbk";
    else
      text << std::hex << std::uppercase << static_cast<std::uint32_t>(c.code_point);
    text << ':' << c.bytes.size();
    out += text.str();
  }
  EXPECT_EQ(length, bytes.size());
  return out;
}

TEST(Codec, Utf8Characters) {
  const struct {
    std::string_view bytes;
    std::string_view characters;
  } cases[] = {
      {"a\xE4\xB8\xAD\xF0\x9F\x98\x80", "61:1 4E2D:3 1F600:4"},  // a中😀
      {"\x7F\xC2\x80\xC2\xA8\xEF\xBF\xBD", "7F:1 80:2 A8:2 FFFD:3"},
      {"\xDF\xBF\xE0\xA0\x80\xF4\x8F\xBF\xBF", "7FF:2 800:3 10FFFF:4"},  // the edges
      {"\x80", "bad"},                                                   // a lone trail byte
      {"\xBF\xBFx", "bad bad 78:1"},
      {"\xC0\xAF", "bad bad"},                  // overlong '/'
      {"\xC1\xBF", "bad bad"},                  // overlong
      {"\xE0\x9F\xBF", "bad bad bad"},          // overlong in three bytes
      {"\xF0\x8F\xBF\xBF", "bad bad bad bad"},  // overlong in four
      {"\xED\xA0\x80", "bad bad bad"},          // a surrogate
      {"\xED\xBF\xBF", "bad bad bad"},
      {"\xED\x9F\xBF", "D7FF:3"},               // just below them
      {"\xF4\x90\x80\x80", "bad bad bad bad"},  // beyond U+10FFFF
      {"\xF5\x80\x80\x80", "bad bad bad bad"},
      {"\xFE\xFF", "bad bad"},
      {"\xE4\xB8", "cut bad"},  // cut short at the end: more may come
      {"\xF0\x9F\x98", "cut bad bad"},
      {"\xE4", "cut"},
      {"\xE4\xB8x\xE4\xB8\xAD", "bad bad 78:1 4E2D:3"},  // cut short before another character
      {"\xE4x", "bad 78:1"},
      {"\xF0\x9F\x98\x41", "bad bad bad 41:1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(decoded(c.bytes, encoding::utf8), c.characters) << testing::PrintToString(c.bytes);
}

TEST(Codec, GbkCharacters) {
  const struct {
    std::string_view bytes;
    std::string_view characters;
  } cases[] = {
      {"q\xC8\xF2", "71:1 95F0:2"},         // q闰: 闰 from the texts' table
      {"\xB6\xA6", "gbk:2"},                // 鼎: a character the table lacks
      {"\x81\x40\xFE\xFE", "gbk:2 gbk:2"},  // the corners of the code space
      {"\x80", "bad"},
      {"\xFF", "bad"},
      {"\x81\x7F", "bad 7F:1"},  // a trail byte that is none stays what it is
      {"\x81\x20", "bad 20:1"},
      {"\x81\x30\x81\x30", "bad 30:1 bad 30:1"},  // GB18030's four bytes are not GBK
      {"\xC8\xFF", "bad bad"},
      {"\xC8", "cut"},
      {"\xC8\xF2\xC8", "95F0:2 cut"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(decoded(c.bytes, encoding::gbk), c.characters) << testing::PrintToString(c.bytes);
}

TEST(Codec, AppendsUtf8) {
  for (const char32_t c : {U'a', U'\u00A8', U'\u07FF', U'\u0800', U'中', U'\uFFFD', U'\U00010000',
                           U'\U0001F600', U'\U0010FFFF'}) {
    std::string bytes;
    console::append_utf8(bytes, c);
    const console::character back = console::next_character(bytes, encoding::utf8);
    EXPECT_FALSE(back.bad);
    EXPECT_EQ(back.code_point, c);
    EXPECT_EQ(back.bytes.size(), bytes.size());
  }
}

}  // namespace
