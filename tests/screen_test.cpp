// The full-screen calendar without a terminal: keys decoded from bytes, the
// state machine fed with keys, frames and the bytes that repaint them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "holidays/holidays.hpp"
#include "lunar/lunar.hpp"
#include "platform/keys.hpp"
#include "screen/frame.hpp"
#include "screen/render.hpp"
#include "screen/state.hpp"
#include "text/codec.hpp"

namespace {

using namespace zhcal;
using console::encoding;
using console::key;
using console::key_kind;

TEST(ScreenKeys, DecodedFromTheBytesATerminalSends) {
  const struct {
    std::string_view bytes;
    encoding enc;
    bool more_may_come;
    key_kind kind;
    std::size_t used;
  } cases[] = {
      {"\x1b[A", encoding::utf8, true, key_kind::up, 3},
      {"\x1b[D\x1b[C", encoding::utf8, true, key_kind::left, 3},
      {"\x1bOB", encoding::utf8, true, key_kind::down, 3},  // keypad application mode
      {"\x1b[5~", encoding::utf8, true, key_kind::page_up, 4},
      {"\x1b[6~", encoding::utf8, true, key_kind::page_down, 4},
      {"\x1b[1;5C", encoding::utf8, true, key_kind::right, 6},  // Ctrl-Right is still right
      {"\x1b[200~", encoding::utf8, true, key_kind::unknown, 6},
      // An Escape alone waits for what may follow, then is one.
      {"\x1b", encoding::utf8, true, key_kind::unknown, 0},
      {"\x1b", encoding::utf8, false, key_kind::escape, 1},
      {"\x1b[1", encoding::utf8, true, key_kind::unknown, 0},
      {"\x1b\x1b[A", encoding::utf8, true, key_kind::escape, 1},  // two Escapes are two
      // Alt and a key, a sequence cut short and a terminal's reports are read
      // whole, however they end, and name nothing: no part is a key of its own.
      {"\x1b[1", encoding::utf8, false, key_kind::unknown, 3},
      {"\x1b[", encoding::utf8, false, key_kind::unknown, 2},
      {"\x1bO", encoding::utf8, false, key_kind::unknown, 2},
      {"\x1bq", encoding::utf8, true, key_kind::unknown, 2},
      {"\x1b\r", encoding::utf8, true, key_kind::unknown, 2},
      {"\x1b\xe9\x97\xb0", encoding::utf8, true, key_kind::unknown, 4},
      {"\x1b\xe9\x97", encoding::utf8, true, key_kind::unknown, 0},
      {"\x1b\xc8\xf2", encoding::gbk, true, key_kind::unknown, 3},
      {"\x1b]11;rgb:0000/0000/0000\aq", encoding::utf8, true, key_kind::unknown, 24},
      {"\x1bP1$r0m\x1b\\q", encoding::utf8, true, key_kind::unknown, 9},
      {"\x1b_Gi=1;OK\x1b\\", encoding::utf8, true, key_kind::unknown, 11},
      {"\x1b]11;rgb:00", encoding::utf8, true, key_kind::unknown, 0},
      {"\x1b]11;rgb:00", encoding::utf8, false, key_kind::unknown, 11},
      {"\x1bP1$r0m\x1b", encoding::utf8, true, key_kind::unknown, 0},
      {"\x1b]", encoding::utf8, false, key_kind::unknown, 2},  // Alt-]
      // Another control byte ends a report short and is a key of its own.
      {"\x1b]0;t\x1b[A", encoding::utf8, true, key_kind::unknown, 5},
      {"\x1b]0;t\x03", encoding::utf8, true, key_kind::unknown, 5},
      {"\x03", encoding::utf8, true, key_kind::interrupt, 1},
      {"\x1a", encoding::utf8, true, key_kind::suspend, 1},
      {"\r", encoding::utf8, true, key_kind::enter, 1},
      {"\x7f", encoding::utf8, true, key_kind::backspace, 1},
      {"\x04", encoding::utf8, true, key_kind::unknown, 1},
      {"q", encoding::gbk, true, key_kind::character, 1},
      // 闰 in each encoding, whole or cut short.
      {"\xe9\x97\xb0", encoding::utf8, true, key_kind::character, 3},
      {"\xe9\x97", encoding::utf8, true, key_kind::unknown, 0},
      {"\xe9\x97", encoding::utf8, false, key_kind::unknown, 1},     // each bad byte a key
      {"\xed\xa0\x80", encoding::utf8, true, key_kind::unknown, 1},  // a surrogate is none
      {"\xc2\x85", encoding::utf8, true, key_kind::unknown, 2},      // a C1 control, whole
      {"\x81\x20", encoding::gbk, true, key_kind::unknown, 1},       // the space stays a key
      {"\xc8\xf2", encoding::gbk, true, key_kind::character, 2},
      {"\xc8", encoding::gbk, true, key_kind::unknown, 0},
      {"\x80", encoding::utf8, true, key_kind::unknown, 1},
  };
  for (const auto& c : cases) {
    key k;
    k.kind = key_kind::unknown;
    const std::size_t used = console::decode_key(c.bytes, c.enc, c.more_may_come, k);
    EXPECT_EQ(used, c.used) << testing::PrintToString(c.bytes);
    if (used > 0) {
      EXPECT_EQ(k.kind, c.kind) << testing::PrintToString(c.bytes);
    }
    if (k.kind == key_kind::character) {
      EXPECT_EQ(k.text, c.bytes.substr(0, used));
    }
  }
}

key named(key_kind kind) { return {kind, {}}; }
key typed(std::string_view text) { return {key_kind::character, std::string(text)}; }

// The keys of a string: each character one key, "\x1b" Escape, "\r" Enter, "\b" Backspace.
std::vector<key> keys_of(std::string_view s) {
  std::vector<key> keys;
  while (!s.empty()) {
    key k;
    const std::size_t used = console::decode_key(s, encoding::utf8, false, k);
    keys.push_back(k);
    s.remove_prefix(used);
  }
  return keys;
}

struct date {
  std::int64_t year;
  std::int32_t month;
  std::int32_t day;
};

screen::state at(date d) {
  screen::state s;
  s.today = calendar::days_from_civil(2026, 12, 24);
  s.selected = calendar::days_from_civil(static_cast<std::int32_t>(d.year), d.month, d.day);
  return s;
}

TEST(ScreenState, KeysMoveTheSelectedDay) {
  const struct {
    date from;
    std::string_view keys;
    date to;
  } cases[] = {
      {{2026, 12, 24}, "l", {2026, 12, 25}},
      {{2026, 12, 31}, "l", {2027, 1, 1}},
      {{2026, 12, 24}, "hhh", {2026, 12, 21}},
      {{2026, 12, 24}, "j", {2026, 12, 31}},
      {{2026, 3, 1}, "k", {2026, 2, 22}},
      // A month on keeps the day where the month has one, else takes its last.
      {{2024, 1, 31}, "]", {2024, 2, 29}},
      {{2025, 1, 31}, "]", {2025, 2, 28}},
      {{2025, 3, 31}, "[", {2025, 2, 28}},
      {{2026, 1, 15}, "[", {2025, 12, 15}},
      {{2024, 2, 29}, "}", {2025, 2, 28}},
      {{2024, 2, 29}, "{", {2023, 2, 28}},
      {{1999, 5, 5}, "t", {2026, 12, 24}},
      // Beyond 9999 (reached by g) every move is free but for the 32-bit ends.
      {{20000, 6, 1}, "}{{", {19999, 6, 1}},
      {{-44, 3, 15}, "]", {-44, 4, 15}},
  };
  for (const auto& c : cases) {
    screen::state s = at(c.from);
    for (const key& k : keys_of(c.keys)) EXPECT_EQ(screen::step(s, k), screen::outcome::stay);
    const auto got = screen::selected_date(s);
    EXPECT_EQ(got.year, c.to.year) << c.keys;
    EXPECT_EQ(got.month, c.to.month) << c.keys;
    EXPECT_EQ(got.day, c.to.day) << c.keys;
    EXPECT_EQ(s.message, "");
  }
  // The arrows and the page keys move as the letters do.
  screen::state s = at({2026, 12, 24});
  for (const key_kind kind : {key_kind::right, key_kind::down, key_kind::page_down, key_kind::left,
                              key_kind::up, key_kind::page_up})
    screen::step(s, named(kind));
  EXPECT_EQ(s.selected, calendar::days_from_civil(2026, 12, 24));
}

TEST(ScreenState, MovesPastTheEndsAreRefusedWithAMessage) {
  const struct {
    date from;
    std::string_view keys;
    std::string_view message;
  } cases[] = {
      {{9999, 12, 31}, "l", "只能移动到公元1年至9999年之内, 其他年份请用 g 跳转"},
      {{9999, 12, 1}, "]", "只能移动到公元1年至9999年之内, 其他年份请用 g 跳转"},
      {{1, 1, 1}, "k", "只能移动到公元1年至9999年之内, 其他年份请用 g 跳转"},
      {{1, 6, 1}, "{", "只能移动到公元1年至9999年之内, 其他年份请用 g 跳转"},
      {{2147483647, 12, 31}, "l", "年份超出32位有符号整数的范围"},
      {{2147483647, 6, 30}, "}", "年份超出32位有符号整数的范围"},
      {{-2147483648, 1, 1}, "[", "年份超出32位有符号整数的范围"},
  };
  for (const auto& c : cases) {
    screen::state s = at(c.from);
    const std::int64_t before = s.selected;
    for (const key& k : keys_of(c.keys)) screen::step(s, k);
    EXPECT_EQ(s.selected, before) << c.keys;
    EXPECT_EQ(s.message, c.message) << c.keys;
    screen::step(s, typed("x"));  // the message lasts one key
    EXPECT_EQ(s.message, "");
  }
}

TEST(ScreenState, TheDatePromptChecksAsTheCommandLineDoes) {
  const struct {
    std::string_view typed;
    std::string_view message;  // empty: accepted
    date to;
  } cases[] = {
      {"2025 7 4", "", {2025, 7, 4}},
      {"  +2024   2  29 ", "", {2024, 2, 29}},
      {"-2147483648 1 1", "", {-2147483648, 1, 1}},
      {"20000 1 1", "", {20000, 1, 1}},
      {"2025-07-04", "", {2025, 7, 4}},
      {"2025-02-29", "2月没有29", {}},
      {"2025-07", "请输入年、月、日三个数", {}},
      {"2025 13 1", "没有13月", {}},
      {"2025 2 29", "2月没有29", {}},
      {"2025 x 1", "不是32位有符号整数: x", {}},
      {"2147483648 1 1", "不是32位有符号整数: 2147483648", {}},
      {"2025 7", "请输入年、月、日三个数", {}},
      {"", "请输入年、月、日三个数", {}},
      {"1 2 3 4", "参数太多: 4", {}},
  };
  for (const auto& c : cases) {
    screen::state s = at({2026, 12, 24});
    screen::step(s, typed("g"));
    ASSERT_EQ(s.now, screen::mode::go_date);
    for (const key& k : keys_of(c.typed)) screen::step(s, k);
    screen::step(s, named(key_kind::enter));
    EXPECT_EQ(s.message, c.message) << c.typed;
    if (c.message.empty()) {
      EXPECT_EQ(s.now, screen::mode::calendar);
      EXPECT_EQ(s.selected, calendar::days_from_civil(static_cast<std::int32_t>(c.to.year),
                                                      c.to.month, c.to.day));
    } else {
      // The prompt stays open with what was typed, to be mended.
      EXPECT_EQ(s.now, screen::mode::go_date);
      EXPECT_EQ(s.input, c.typed);
      EXPECT_EQ(s.selected, calendar::days_from_civil(2026, 12, 24));
    }
  }
}

TEST(ScreenState, TheLunarPromptLooksUpAsMinusLDoes) {
  const struct {
    std::string_view typed;
    std::string_view message;  // empty: accepted
    date to;
  } cases[] = {
      {"2025 闰6 1", "", {2025, 7, 25}},
      {"2025 r6 29", "", {2025, 8, 22}},
      {"2026 8 15", "", {2026, 9, 25}},
      {"2025 12 29", "", {2026, 2, 16}},  // 除夕, in the next Gregorian year
      {"2025 闰5 1", "农历2025年没有闰五月", {}},
      {"2025 r6 30", "农历2025年闰六月没有三十", {}},
      {"2025 13 1", "农历没有13月", {}},
      {"2025 1 31", "农历没有31日", {}},
      {"10000 1 1", "农历仅支持公元1年至9999年", {}},
      {"2025 闰x 1", "农历月份应为1到12, 闰月写作闰6或r6: 闰x", {}},  // as -L says it
      {"2025 R6 1", "", {2025, 7, 25}},
      {"2025 6", "请输入年、月、日三个数", {}},
  };
  for (const auto& c : cases) {
    screen::state s = at({2026, 12, 24});
    screen::step(s, typed("L"));
    ASSERT_EQ(s.now, screen::mode::go_lunar);
    for (const key& k : keys_of(c.typed)) screen::step(s, k);
    screen::step(s, named(key_kind::enter));
    EXPECT_EQ(s.message, c.message) << c.typed;
    const std::int64_t want =
        c.message.empty()
            ? calendar::days_from_civil(static_cast<std::int32_t>(c.to.year), c.to.month, c.to.day)
            : calendar::days_from_civil(2026, 12, 24);
    EXPECT_EQ(s.selected, want) << c.typed;
  }
}

TEST(ScreenState, PromptEditingAndTheWaysOut) {
  screen::state s = at({2026, 12, 24});
  for (const key& k : keys_of("L2025 闰")) screen::step(s, k);
  EXPECT_EQ(s.input, "2025 闰");
  screen::step(s, named(key_kind::backspace));  // a whole character goes
  EXPECT_EQ(s.input, "2025 ");
  for (int i = 0; i < 40; ++i) screen::step(s, typed("9"));
  EXPECT_EQ(s.input.size(), static_cast<std::size_t>(screen::input_columns));
  screen::step(s, named(key_kind::escape));  // cancels the prompt, not the program
  EXPECT_EQ(s.now, screen::mode::calendar);
  EXPECT_EQ(s.input, "");
  // q in a prompt is typed, not obeyed; Ctrl-C and Ctrl-Z are obeyed anywhere.
  screen::step(s, typed("g"));
  EXPECT_EQ(screen::step(s, typed("q")), screen::outcome::stay);
  EXPECT_EQ(screen::step(s, named(key_kind::interrupt)), screen::outcome::interrupt);
  EXPECT_EQ(screen::step(s, named(key_kind::suspend)), screen::outcome::suspend);
  screen::step(s, named(key_kind::escape));
  EXPECT_EQ(screen::step(s, typed("?")), screen::outcome::stay);
  EXPECT_EQ(s.now, screen::mode::help);
  EXPECT_EQ(screen::step(s, typed("q")), screen::outcome::stay);  // leaves the help only
  EXPECT_EQ(s.now, screen::mode::calendar);
  // Esc closes the help too (what names no key does not), and in the
  // calendar does nothing: only q leaves.
  screen::step(s, typed("?"));
  screen::step(s, named(key_kind::unknown));
  EXPECT_EQ(s.now, screen::mode::help);
  EXPECT_EQ(screen::step(s, named(key_kind::escape)), screen::outcome::stay);
  EXPECT_EQ(s.now, screen::mode::calendar);
  EXPECT_EQ(screen::step(s, named(key_kind::escape)), screen::outcome::stay);
  EXPECT_EQ(s.now, screen::mode::calendar);
  EXPECT_EQ(screen::step(s, typed("q")), screen::outcome::quit);
}

TEST(ScreenFrame, CharactersTakeTheirColumnsAndAreNeverCut) {
  // ¨ is one column in UTF-8 but two in a GBK console, as is every character beyond ASCII there.
  EXPECT_EQ(screen::width_of("妇女节¨", encoding::utf8), 7);
  EXPECT_EQ(screen::width_of("妇女节¨", encoding::gbk), 8);
  for (const encoding enc : {encoding::utf8, encoding::gbk}) {
    screen::frame f(5, 2, enc);
    EXPECT_EQ(f.put(0, 0, "a农历"), 5);
    EXPECT_EQ(f.put(1, 0, "农历节"), 4);  // the third would cross the edge: left out whole
    EXPECT_EQ(f.row_text(1), "农历 ");
    EXPECT_EQ(f.put(0, 2, "x"), 3);  // half of 农 overwritten: its other half is blank
    EXPECT_EQ(f.row_text(0), "a x历");
  }
  // A character of the user's data that GBK lacks is one '?' in a GBK frame.
  screen::frame gbk(6, 1, encoding::gbk);
  EXPECT_EQ(gbk.put(0, 0, "春\U0001F600节"), 5);
  EXPECT_EQ(gbk.row_text(0), "春?节 ");
}

std::string times(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The cells a terminal of `enc` gives a frame row's text, by the widths of
// the characters these tests use: CJK, full-width forms and emoji take two
// on a UTF-8 terminal, every character beyond ASCII two on a GBK console.
std::int32_t terminal_cells(std::string_view utf8, encoding enc) {
  std::int32_t cells = 0;
  for (const console::character& c : console::characters(utf8, encoding::utf8)) {
    const char32_t u = c.code_point;
    const bool wide = (u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFF60) ||
                      (u >= 0x1F300 && u <= 0x1FAFF);
    cells += enc == encoding::gbk ? (u < 0x80 ? 1 : 2) : (wide ? 2 : 1);
  }
  return cells;
}

TEST(ScreenFrame, EmojiAndMarksTakeTheCellsATerminalGivesThem) {
  for (const encoding enc : {encoding::utf8, encoding::gbk}) {
    screen::frame f(30, 3, enc);
    const std::string smileys = times("\U0001F600", 20);
    // Fifteen of twenty fit: two cells each, or a '?' each where GBK lacks them.
    EXPECT_EQ(f.put(0, 0, smileys), enc == encoding::utf8 ? 30 : 20);
    // A combining mark and a variation selector are left out; a control and
    // a byte that is not UTF-8 show as '?'.
    EXPECT_EQ(f.put(1, 0, "e\u0301\u2764\uFE0F\a\x80x"), 5);
    EXPECT_EQ(f.row_text(1),
              std::string(enc == encoding::utf8 ? "e\u2764??x" : "e???x") + std::string(25, ' '));
    for (std::int32_t row = 0; row < f.rows(); ++row)
      EXPECT_EQ(terminal_cells(f.row_text(row), enc), f.columns());
  }
}

// Twelve emoji typed at the g prompt and named in the message, and a
// holiday of the user's whose name is emoji, stay inside every row.
TEST(ScreenRender, EmojiNeverPassTheRightEdge) {
  const holidays::table t = std::get<holidays::table>(
      holidays::parse("2026-01-01\t休\t元旦\U0001F389\U0001F389\n2026-01-02\t休\t" +
                      times("\U0001F389", 30) + "\n"));
  for (const encoding enc : {encoding::utf8, encoding::gbk}) {
    for (const date d : {date{2026, 1, 1}, date{2026, 1, 2}}) {
      screen::state s = at(d);
      screen::step(s, typed("g"));
      for (int i = 0; i < 14; ++i) screen::step(s, typed("\U0001F600"));
      screen::frame prompt(screen::min_columns, screen::min_rows, enc);
      screen::renderer draw({}, &t);
      draw.draw(s, prompt);
      screen::step(s, named(key_kind::enter));  // not a number: the message names it
      screen::frame message(screen::min_columns, screen::min_rows, enc);
      draw.draw(s, message);
      for (const screen::frame* f : {&prompt, &message})
        for (std::int32_t row = 0; row < f->rows(); ++row)
          EXPECT_EQ(terminal_cells(f->row_text(row), enc), f->columns()) << f->row_text(row);
      // Twelve fit the prompt's room.
      const std::string twelve = times("\U0001F600", 12);
      EXPECT_EQ(s.input, twelve);
      if (enc == encoding::utf8) {
        EXPECT_NE(message.row_text(message.rows() - 1).find(twelve), std::string::npos);
        EXPECT_NE((prompt.row_text(16) + prompt.row_text(17)).find("\U0001F389\U0001F389"),
                  std::string::npos);
      }
    }
  }
}

TEST(ScreenFrame, TheLargestTerminalIsDrawnInBoundedMemory) {
  // 65535 by 65535, as a terminal may report it: the calendar fits the frame.
  screen::frame f(65535, 65535, encoding::utf8);
  screen::state s;
  s.selected = s.today = calendar::days_from_civil(2026, 12, 24);
  screen::renderer(screen::look_options{}).draw(s, f);
  EXPECT_NE(f.row_text(0).find("2026年12月"), std::string::npos);
  EXPECT_LT(screen::painter(encoding::utf8).full(f).size(), std::size_t{1} << 20);
}

TEST(ScreenFrame, ARepaintWritesOnlyWhatChanged) {
  screen::frame old(10, 3, encoding::gbk);
  old.put(1, 2, "农历");
  screen::frame now = old;
  screen::painter paint(encoding::gbk);
  EXPECT_EQ(paint.changes(old, now), "");
  EXPECT_EQ(paint.full(now).substr(0, 11), "\x1b[0m\x1b[H\x1b[2J");
  now.put(1, 5, "x");  // the right half of 历: the whole character is written again
  EXPECT_EQ(paint.changes(old, now), "\x1b[2;5H\x1b[0m x\x1b[0m\x1b[?25l");
  now = old;
  now.restyle(1, 2, 2, screen::reverse);
  EXPECT_EQ(paint.changes(old, now), "\x1b[2;3H\x1b[0;7m\xc5\xa9\x1b[0m\x1b[?25l");
}

// A terminal that knows the sequences the painter writes (cursor moves,
// attributes, the clear) and draws characters as a terminal of `enc` does,
// two cells for a wide one, half a wide one overwritten leaving a blank.
class model_terminal {
 public:
  model_terminal(std::int32_t columns, std::int32_t rows, encoding enc)
      : columns_(columns),
        enc_(enc),
        cells_(static_cast<std::size_t>(columns * rows), {" ", std::uint8_t{screen::plain}}) {}

  void feed(std::string_view bytes) {
    while (!bytes.empty()) {
      if (bytes[0] == '\x1b') {
        const std::size_t end = bytes.find_first_of("HJmhl", 2);
        sequence(bytes.substr(2, end - 2), bytes[end]);
        bytes.remove_prefix(end + 1);
        continue;
      }
      const auto lead = static_cast<unsigned char>(bytes[0]);
      std::size_t length = 1;
      if (lead >= 0x80)
        length = enc_ == encoding::gbk ? 2 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      const std::string_view glyph = bytes.substr(0, length);
      draw(glyph, enc_ == encoding::gbk ? static_cast<std::int32_t>(length)
                                        : screen::width_of(glyph, encoding::utf8));
      bytes.remove_prefix(length);
    }
  }
  // What a frame shows: each character's bytes and look; "" for a right half.
  static std::vector<std::pair<std::string, std::uint8_t>> of(const screen::frame& f,
                                                              encoding enc) {
    std::vector<std::pair<std::string, std::uint8_t>> cells;
    for (std::int32_t r = 0; r < f.rows(); ++r)
      for (std::int32_t c = 0; c < f.columns(); ++c) {
        const screen::cell& cell = f.at(r, c);
        if (cell.width == 0)
          cells.emplace_back("", std::uint8_t{screen::plain});
        else
          cells.emplace_back(glyph_of(cell.ch, enc), cell.look);
      }
    return cells;
  }
  [[nodiscard]] const auto& cells() const { return cells_; }

 private:
  static std::string glyph_of(char32_t c, encoding enc) {
    std::string utf8;
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
    } else {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
    return enc == encoding::gbk ? console::gbk_character(utf8) : utf8;
  }
  void sequence(std::string_view parameters, char final) {
    if (final == 'J') {
      for (auto& c : cells_) c = {" ", std::uint8_t{screen::plain}};
    } else if (final == 'H') {
      const std::size_t semi = parameters.find(';');
      row_ = semi == std::string_view::npos
                 ? 0
                 : std::stoi(std::string(parameters.substr(0, semi))) - 1;
      column_ = semi == std::string_view::npos
                    ? 0
                    : std::stoi(std::string(parameters.substr(semi + 1))) - 1;
    } else if (final == 'm') {
      constexpr std::array<std::pair<int, std::uint8_t>, 6> codes{{{1, screen::bold},
                                                                   {2, screen::dim},
                                                                   {4, screen::underline},
                                                                   {7, screen::reverse},
                                                                   {31, screen::red},
                                                                   {34, screen::blue}}};
      look_ = screen::plain;
      for (std::size_t at = 0; at < parameters.size();) {
        const std::size_t end = std::min(parameters.find(';', at), parameters.size());
        const int code = std::stoi(std::string(parameters.substr(at, end - at)));
        for (const auto& [number, bit] : codes)
          if (number == code) look_ |= bit;
        at = end + 1;
      }
    }
  }
  auto& at(std::int32_t column) {
    return cells_[static_cast<std::size_t>(row_ * columns_ + column)];
  }
  void draw(std::string_view glyph, std::int32_t width) {
    constexpr std::uint8_t none = screen::plain;
    if (at(column_).first.empty() && column_ > 0) at(column_ - 1) = {" ", none};
    if (column_ + width < columns_ && at(column_ + width).first.empty())
      at(column_ + width) = {" ", none};
    at(column_) = {std::string(glyph), look_};
    if (width == 2) at(column_ + 1) = {"", none};
    column_ += width;
  }
  std::int32_t columns_;
  encoding enc_;
  std::vector<std::pair<std::string, std::uint8_t>> cells_;
  std::int32_t row_ = 0;
  std::int32_t column_ = 0;
  std::uint8_t look_ = screen::plain;
};

TEST(ScreenFrame, RepaintsBringTheTerminalToTheNextFrame) {
  // Frames of random texts, wide and narrow, in random looks, each repainted
  // over the one before on a terminal that starts from the first one drawn whole.
  const std::array<std::string_view, 7> texts{"a", "农", "历", "¨", "x y", "初一", "12休"};
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % below;
  };
  for (const encoding enc : {encoding::utf8, encoding::gbk}) {
    screen::painter paint(enc);
    screen::frame shown(11, 3, enc);
    model_terminal term(11, 3, enc);
    term.feed(paint.full(shown));
    for (int round = 0; round < 300; ++round) {
      screen::frame now = shown;
      for (std::uint32_t n = next(4); n > 0; --n)
        now.put(static_cast<std::int32_t>(next(3)), static_cast<std::int32_t>(next(11)),
                texts[next(texts.size())], static_cast<std::uint8_t>(next(64)));
      term.feed(round % 50 == 0 ? paint.full(now) : paint.changes(shown, now));
      ASSERT_EQ(term.cells(), model_terminal::of(now, enc)) << "round " << round;
      shown = now;
    }
  }
}

// The key line and the help screen are made from the key table: whatever
// rows it gains, they must still fit the smallest terminal, in both
// encodings, and no key may be bound twice (the later row would never act).
TEST(ScreenKeyTable, ItsLinesFitTheSmallestTerminal) {
  for (const encoding enc : {encoding::utf8, encoding::gbk}) {
    EXPECT_LE(screen::width_of(screen::key_line(), enc), screen::min_columns) << screen::key_line();
    std::int32_t help_lines = 0;
    for (const screen::binding& b : screen::bindings()) {
      if (b.help == screen::no_words) continue;
      ++help_lines;
      const std::string_view line = utf8_text(b.help);
      const std::size_t tab = line.find('\t');
      ASSERT_NE(tab, std::string_view::npos) << line;
      EXPECT_LT(2 + screen::width_of(line.substr(0, tab), enc), screen::help_what_column) << line;
      EXPECT_LE(screen::help_what_column + screen::width_of(line.substr(tab + 1), enc),
                screen::min_columns)
          << line;
    }
    EXPECT_LE(2 + help_lines + 4, screen::min_rows);  // title, blank, ..., blank, two lines
  }
  const auto bindings = screen::bindings();
  for (auto b = bindings.begin(); b != bindings.end(); ++b)
    for (auto later = b + 1; later != bindings.end(); ++later)
      EXPECT_FALSE(b->kind == later->kind && b->character == later->character)
          << "bound twice: " << static_cast<int>(b->kind) << " " << b->character;
}

// The help screen as its rows give it, and the key line under the calendar.
TEST(ScreenRender, TheHelpScreenAndTheKeyLine) {
  screen::renderer draw({});
  screen::state s = at({2026, 12, 24});
  screen::frame calendar(screen::min_columns, screen::min_rows, encoding::utf8);
  draw.draw(s, calendar);
  EXPECT_EQ(calendar.row_text(screen::min_rows - 1),
            "hjkl:日周 []:月 {}:年 t:今天 g:日期 L:农历 w:周数 ?:帮助 q:退出");
  screen::step(s, typed("?"));
  screen::frame help(screen::min_columns, screen::min_rows, encoding::utf8);
  draw.draw(s, help);
  const auto padded = [](std::string_view row) {
    std::string out(row);
    std::int32_t width = screen::width_of(row, encoding::utf8);
    for (; width < screen::min_columns; ++width) out += ' ';
    return out;
  };
  EXPECT_EQ(help.row_text(0), padded("zhcal -i 的按键"));
  EXPECT_EQ(help.row_text(1), padded(""));
  EXPECT_EQ(help.row_text(2), padded("  左右方向键, h l     前一天, 后一天"));
  EXPECT_EQ(help.row_text(9), padded("  w                   显示或隐藏周数(ISO 8601)"));
  EXPECT_EQ(help.row_text(10), padded("  y                   显示或隐藏这一天的黄历"));
  EXPECT_EQ(help.row_text(13), padded("  Ctrl-Z              挂起, 用 fg 回来"));
  EXPECT_EQ(help.row_text(15), padded("在输入行: 回车确定, Esc 取消, 退格删除"));
  EXPECT_EQ(help.row_text(17), padded("按任意键返回"));
}

// y shows the day's page in place of its details, each of its lines on a
// row of its own (a line too wide flows on), as many as the rows above the
// key line hold; y again gives the details back.
TEST(ScreenRender, YTogglesTheDaysPage) {
  screen::renderer draw({});
  screen::state s = at({2027, 1, 3});
  screen::step(s, typed("y"));
  ASSERT_TRUE(s.page);
  screen::frame f(80, 24, encoding::utf8);
  draw.draw(s, f);
  const auto row = [&f](std::int32_t r) {
    std::string text = f.row_text(r);
    return text.substr(0, text.find_last_not_of(' ') + 1).substr(text.find_first_not_of(' '));
  };
  EXPECT_EQ(row(16), "值神:司命(黄道日) 建除:破 星宿:星日马 纳音:杨柳木");
  EXPECT_EQ(row(17), "冲鼠(丙子) 煞北 彭祖百忌:壬不泱水更难提防 午不苫盖屋主更张");
  EXPECT_EQ(row(18), "物候:水泉动(冬至三候) 星座:摩羯座");
  EXPECT_EQ(row(19), "日出07:36 日落17:01 昼长9小时25分");
  EXPECT_EQ(row(20).substr(0, 22), "时辰:早子时庚子");
  EXPECT_EQ(row(21).substr(0, 12), "未时丁未");
  // On the smallest terminal the 时辰 flow over the rows left, and stop at the key line.
  screen::frame small(screen::min_columns, screen::min_rows, encoding::utf8);
  draw.draw(s, small);
  EXPECT_EQ(small.row_text(18).substr(0, 7), "物候:");
  EXPECT_EQ(small.row_text(screen::min_rows - 1).substr(0, 4), "hjkl");
  screen::step(s, typed("y"));
  screen::frame details(80, 24, encoding::utf8);
  draw.draw(s, details);
  EXPECT_EQ(details.row_text(16).find("值神"), std::string::npos);
  EXPECT_NE(details.row_text(16).find("2027年1月3日"), std::string::npos);
}

TEST(ScreenRender, ATooSmallTerminalGetsOneCentredLine) {
  screen::renderer draw({});
  const screen::state s = at({2026, 12, 24});
  screen::frame f(40, 9, encoding::utf8);
  draw.draw(s, f);
  for (std::int32_t row = 0; row < 9; ++row)
    EXPECT_EQ(f.row_text(row),
              row == 4 ? "       终端太小: 至少需要63列20行       " : std::string(40, ' '));
  screen::frame narrow(11, 3, encoding::utf8);  // not even that fits: cut between characters
  draw.draw(s, narrow);
  EXPECT_EQ(narrow.row_text(1), "终端太小:  ");
}

TEST(ScreenRender, TheSelectedDaysFacts) {
  const struct {
    date day;
    std::vector<std::string> fields;
  } cases[] = {
      {{2026, 12, 24},
       {"2026年12月24日", "星期四", "农历丙午年冬月十六", "今天", "数九:一九第3天",
        "丙午年 庚子月 壬申日"}},
      // Term instants against PyEphem, in Beijing time; before 1929 Beijing's mean time.
      {{2026, 12, 22},
       {"2026年12月22日", "星期二", "农历丙午年冬月十四", "2天前", "节气:冬至 北京时间4:50",
        "数九:一九第1天", "丙午年 庚子月 庚午日"}},
      {{2025, 12, 21},
       {"2025年12月21日", "星期日", "农历乙巳年冬月初二", "368天前", "节气:冬至 北京时间23:02",
        "数九:一九第1天", "乙巳年 戊子月 甲子日"}},
      {{1900, 12, 22},
       {"1900年12月22日", "星期六", "农历庚子年冬月初一", "46023天前", "节气:冬至 北京时间14:27",
        "数九:一九第1天", "庚子年 戊子月 己巳日"}},
      {{2025, 7, 25},
       {"2025年7月25日", "星期五", "农历乙巳年闰六月初一", "517天前", "三伏:初伏第6天",
        "乙巳年 癸未月 乙未日"}},
      // 立春 has begun 丙午年 by the 干支, not yet by the 农历.
      {{2026, 2, 16},
       {"2026年2月16日", "星期一", "农历乙巳年腊月廿九", "311天前", "传统节日:除夕",
        "数九:七九第4天", "丙午年 庚寅月 辛酉日"}},
      {{2026, 3, 8},
       {"2026年3月8日", "星期日", "农历丙午年正月二十", "291天前", "数九:九九第6天",
        "妇女节¨（Women's Day)", "丙午年 辛卯月 辛巳日"}},
      {{2025, 5, 11},
       {"2025年5月11日", "星期日", "农历乙巳年四月十四", "592天前", "母亲节",
        "乙巳年 辛巳月 庚辰日"}},
      {{10000, 1, 1},
       {"10000年1月1日", "星期六", "农历:仅支持公元1年至9999年", "2912086天后", "元旦"}},
  };
  for (const auto& c : cases) {
    const std::int64_t day =
        calendar::days_from_civil(static_cast<std::int32_t>(c.day.year), c.day.month, c.day.day);
    EXPECT_EQ(screen::details_of(day, calendar::days_from_civil(2026, 12, 24)), c.fields);
  }
}

TEST(ScreenRender, TheDaysArrangements) {
  const holidays::table& t = holidays::built_in();
  const struct {
    date day;
    std::string_view field;  // after the 农历 date
  } cases[] = {
      {{2026, 2, 17}, "放假:春节"},
      {{2026, 2, 14}, "调休上班:春节"},  // a Saturday
      {{2026, 12, 24}, "工作日"},
      {{2026, 12, 26}, "周末"},
      {{2099, 1, 1}, "放假:元旦(法定假日)"},  // far after the data
      {{2099, 1, 5}, "工作日(2099年调休安排尚未公布)"},
      {{2003, 12, 31}, "放假安排:尚无2003年的数据"},  // before it
  };
  for (const auto& c : cases) {
    const std::int64_t day =
        calendar::days_from_civil(static_cast<std::int32_t>(c.day.year), c.day.month, c.day.day);
    EXPECT_EQ(screen::details_of(day, day, &t).at(3), c.field);
  }
  // A year the arrangements do not know is said to be so within the years
  // of the 农历, 1 to 9999; of the years beyond, nothing is said.
  const auto day_of = [](std::int32_t y) { return calendar::days_from_civil(y, 6, 1); };
  const struct {
    std::int32_t year;
    bool said;
  } years[] = {{2003, true}, {1, true}, {0, false}, {-44, false}, {2147483647, false}};
  const std::string_view not_held = "放假安排:尚无";
  for (const auto& y : years) {
    const std::vector<std::string> fields = screen::details_of(day_of(y.year), day_of(2026), &t);
    const bool said = std::any_of(fields.begin(), fields.end(),
                                  [&](const std::string& f) { return f.starts_with(not_held); });
    EXPECT_EQ(said, y.said) << y.year;
  }
  // February 2026 starts on a Sunday: its 14th (班) and 15th (休) are cells 13 and 14.
  const screen::month_sheet m = screen::sheet_of(2026, 2, &t);
  EXPECT_EQ(m.days[13].mark, holidays::kind::work);
  EXPECT_EQ(m.days[14].mark, holidays::kind::off);
  EXPECT_EQ(m.days[24].mark, holidays::kind::none);
  EXPECT_EQ(screen::sheet_of(2026, 2).days[14].mark, holidays::kind::none);
}

TEST(ScreenRender, SheetsHoldSixWeeksWithTheirLabels) {
  // July 2025: 闰六月 starts on the 25th; the weeks run from 06-29 to 08-09.
  const screen::month_sheet m = screen::sheet_of(2025, 7);
  EXPECT_EQ(m.title, "2025年7月  农历:乙巳年(蛇年)六月初七至闰六月初七");
  EXPECT_EQ(m.days[0].number, 29);
  EXPECT_FALSE(m.days[0].in_month);
  EXPECT_EQ(m.days[2].number, 1);
  EXPECT_TRUE(m.days[2].in_month);
  EXPECT_TRUE(m.days[26].label.leap);
  EXPECT_EQ(m.days[26].label.name, nth(text::lunar_month_1, 5));
  EXPECT_EQ(m.days[41].number, 9);
  // Across a lunar new year both years are named; outside 1..9999 there is no 农历.
  EXPECT_EQ(screen::sheet_of(2026, 2).title,
            "2026年2月  农历:乙巳年(蛇年)腊月十四至丙午年(马年)正月十二");
  EXPECT_EQ(screen::sheet_of(10000, 1).title, "10000年1月  农历:仅支持公元1年至9999年");
  const screen::month_sheet first = screen::sheet_of(1, 1);
  EXPECT_FALSE(first.days[0].has_label);  // the last day of year 0
  EXPECT_TRUE(first.days[1].has_label);
}

}  // namespace
