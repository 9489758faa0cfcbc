// The full-screen calendar without a terminal: keys decoded from bytes, the
// state machine fed with keys, frames and the bytes that repaint them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/keys.hpp"
#include "holidays/holidays.hpp"
#include "lunar/lunar.hpp"
#include "screen/frame.hpp"
#include "screen/render.hpp"
#include "screen/state.hpp"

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
      {"\x1b[1", encoding::utf8, false, key_kind::escape, 1},
      {"\x1bq", encoding::utf8, true, key_kind::escape, 1},  // Alt-q: Escape, then q
      {"\x03", encoding::utf8, true, key_kind::interrupt, 1},
      {"\x1a", encoding::utf8, true, key_kind::suspend, 1},
      {"\r", encoding::utf8, true, key_kind::enter, 1},
      {"\x7f", encoding::utf8, true, key_kind::backspace, 1},
      {"\x04", encoding::utf8, true, key_kind::unknown, 1},
      {"q", encoding::gbk, true, key_kind::character, 1},
      // 闰 in each encoding, whole or cut short.
      {"\xe9\x97\xb0", encoding::utf8, true, key_kind::character, 3},
      {"\xe9\x97", encoding::utf8, true, key_kind::unknown, 0},
      {"\xe9\x97", encoding::utf8, false, key_kind::unknown, 2},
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
      {"2025 闰x 1", "不是32位有符号整数: 闰x", {}},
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
  EXPECT_EQ(screen::step(s, typed("q")), screen::outcome::quit);
  EXPECT_EQ(screen::step(s, named(key_kind::escape)), screen::outcome::quit);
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
      {{2026, 12, 24}, {"2026年12月24日", "星期四", "农历丙午年冬月十六", "距离今天0天"}},
      // Term instants against PyEphem, in Beijing time; before 1929 Beijing's mean time.
      {{2026, 12, 22},
       {"2026年12月22日", "星期二", "农历丙午年冬月十四", "距离今天2天", "节气:冬至 北京时间4:50"}},
      {{2025, 12, 21},
       {"2025年12月21日", "星期日", "农历乙巳年冬月初二", "距离今天368天",
        "节气:冬至 北京时间23:02"}},
      {{1900, 12, 22},
       {"1900年12月22日", "星期六", "农历庚子年冬月初一", "距离今天46023天",
        "节气:冬至 北京时间14:27"}},
      {{2025, 7, 25}, {"2025年7月25日", "星期五", "农历乙巳年闰六月初一", "距离今天517天"}},
      {{2026, 2, 16},
       {"2026年2月16日", "星期一", "农历乙巳年腊月廿九", "距离今天311天", "传统节日:除夕"}},
      {{2026, 3, 8},
       {"2026年3月8日", "星期日", "农历丙午年正月二十", "距离今天291天", "妇女节¨（Women's Day)"}},
      {{10000, 1, 1},
       {"10000年1月1日", "星期六", "农历:仅支持公元1年至9999年", "距离今天2912086天", "元旦"}},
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
      {{2027, 1, 5}, "放假安排:尚无2027年的数据"},
      {{-44, 3, 15}, "放假安排:尚无-44年的数据"},
  };
  for (const auto& c : cases) {
    const std::int64_t day =
        calendar::days_from_civil(static_cast<std::int32_t>(c.day.year), c.day.month, c.day.day);
    EXPECT_EQ(screen::details_of(day, day, &t).at(3), c.field);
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
