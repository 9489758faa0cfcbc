// The settings file's text, and how the command line and the file combine.
#include "options/settings.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/data_file.hpp"
#include "text/io.hpp"
#include "text/memory.hpp"
#include "views/views.hpp"

namespace {

using namespace zhcal;
using console::color_when;

// Checks how settings text becomes values and how those values join the command line. Bytes go
// through parse_settings, which hands back optional values, warnings for repeated keys, and at
// most one fault with its line, reason and detail. Typed arguments are parsed first, and
// apply_settings then fills in what they left open. Other tests cover the escaping of control
// bytes in messages, the size limit of a user file, and grids whose week starts on Monday. The
// file-limit test changes XDG_CONFIG_HOME for the whole process and puts it back at its end.
TEST(Settings, ValuesAndTheLinesAroundThem) {
  const struct {
    const char* bytes;
    // An empty optional means the key was not given, which differs from false: "lunar = no" must
    // yield false, while a commented-out "# lunar = yes" must yield nothing.
    std::optional<bool> lunar, holidays, monday;
    std::optional<color_when> color;
  } cases[] = {
      {"", {}, {}, {}, {}},
      {"\n\n# lunar = yes\n  \t\n", {}, {}, {}, {}},
      {"lunar = yes\nholidays=no\nweek-start = monday\ncolor = always", true, false, true,
       color_when::always},
      {"lunar = no\nweek-start = sunday\ncolor = auto\n", false, {}, false, color_when::automatic},
      {"  color\t=\tnever  # never on a pipe either\n", {}, {}, {}, color_when::never},
      // A byte-order mark and CR LF line ends, as Notepad saves a file.
      {"\xEF\xBB\xBFlunar = yes\r\nweek-start = monday\r\n", true, {}, true, {}},
  };
  for (const auto& c : cases) {
    const console::settings_read got = console::parse_settings(c.bytes);
    EXPECT_FALSE(got.fault) << c.bytes;
    EXPECT_EQ(got.values.lunar, c.lunar) << c.bytes;
    EXPECT_EQ(got.values.holidays, c.holidays) << c.bytes;
    EXPECT_EQ(got.values.monday, c.monday) << c.bytes;
    EXPECT_EQ(got.values.color, c.color) << c.bytes;
  }
}

// The spellings people write, in any case of their ASCII letters.
TEST(Settings, SpellingsPeopleWrite) {
  // Each value is tried under the yes/no keys and again under week-start, so a row states both
  // outcomes. "1" is true for lunar but refused for week-start, "monday" is the reverse, and a row
  // with two empty optionals, such as "yes!", must be refused by them all.
  const struct {
    const char* value;
    std::optional<bool> yes;     // for lunar and holidays
    std::optional<bool> monday;  // for week-start
  } cases[] = {
      {"yes", true, {}},    {"YES", true, {}},    {"No", false, {}},     {"true", true, {}},
      {"False", false, {}}, {"on", true, {}},     {"OFF", false, {}},    {"1", true, {}},
      {"0", false, {}},     {"monday", {}, true}, {"Sunday", {}, false}, {"MON", {}, true},
      {"sun", {}, false},   {"一", {}, true},     {"日", {}, false},     {"周一", {}, true},
      {"周日", {}, false},  {"星期一", {}, true}, {"星期日", {}, false}, {"星期天", {}, false},
      {"y", {}, {}},        {"2", {}, {}},        {"yes!", {}, {}},      {"mo", {}, {}},
      {"星期", {}, {}},     {"Ｍonday", {}, {}},  {"是", true, {}},      {"否", false, {}},
      {"开", true, {}},     {"关", false, {}},    {"是的", {}, {}},
  };
  using flag = std::optional<bool> console::settings::*;
  // Pairing a key with a pointer to its member lets one loop check that the value lands in that
  // key's own field. A new yes/no key needs just a row here to be tried with every spelling.
  const std::pair<std::string, flag> yes_no_keys[] = {
      {"lunar", &console::settings::lunar},
      {"holidays", &console::settings::holidays},
      {"week-numbers", &console::settings::week_numbers}};
  for (const auto& c : cases) {
    const std::string v = c.value;
    for (const auto& [key, field] : yes_no_keys) {
      const console::settings_read got = console::parse_settings(key + " = " + v + "\n");
      EXPECT_EQ(got.values.*field, c.yes) << key << " = " << v;
      // A fault must appear exactly when no value is expected, so a bad spelling can neither pass
      // silently nor leave a value behind.
      EXPECT_EQ(got.fault.has_value(), !c.yes.has_value()) << key << " = " << v;
    }
    // No newline ends this text, unlike the one above, so a last line without a line end is
    // covered too.
    const console::settings_read got = console::parse_settings("week-start = " + v);
    EXPECT_EQ(got.values.monday, c.monday) << v;
    EXPECT_EQ(got.fault.has_value(), !c.monday.has_value()) << v;
  }
  const std::pair<std::string, color_when> colors[] = {{"Auto", color_when::automatic},
                                                       {"ALWAYS", color_when::always},
                                                       {"nEVER", color_when::never}};
  for (const auto& [value, when] : colors)
    EXPECT_EQ(console::parse_settings("color = " + value).values.color, when) << value;
  // The empty optional for 汉字 says that an unknown name leaves the field unset instead of falling
  // back to either language.
  const std::pair<std::string, std::optional<bool>> names[] = {
      {"Chinese", true}, {"english", false}, {"中文", true}, {"英文", false}, {"汉字", {}}};
  for (const auto& [value, chinese] : names)
    EXPECT_EQ(console::parse_settings("weekday-names = " + value).values.chinese_weekdays, chinese)
        << value;
}

// The spaces a Chinese input method types (U+3000) and the others beyond
// ASCII's are blanks around a key and a value; inside a value they stay, and
// the message shows them escaped.
TEST(Settings, UnicodeSpacesAroundKeysAndValues) {
  // The three lines mix ASCII tabs, CR LF and several Unicode spaces on both sides of the key and
  // the value; one also has such a space just before a comment, so trimming has to happen after
  // the comment is cut off.
  const console::settings_read got = console::parse_settings(
      "\u3000lunar\u3000=\u3000是\u3000\n"
      "\u00a0week-start\u2003=\u202fmonday\u205f\u00a0# a comment\n"
      "holidays\t=\u3000\u3000no\r\n");
  EXPECT_FALSE(got.fault);
  EXPECT_EQ(got.values.lunar, true);
  EXPECT_EQ(got.values.monday, true);
  EXPECT_EQ(got.values.holidays, false);
  const console::settings_read inside = console::parse_settings("lunar = y\u3000es\u3000\n");
  ASSERT_TRUE(inside.fault);
  EXPECT_EQ(inside.fault->detail, "y\u3000es");
  EXPECT_EQ(console::escaped_controls(inside.fault->detail), "y\\u3000es");
  // A zero-width space inside a key is not dropped, so the key does not match lunar. Unescaped,
  // the message would seem to name a correct key.
  const console::settings_read key = console::parse_settings("lu\u200bnar = yes\n");
  ASSERT_TRUE(key.fault);
  EXPECT_EQ(console::escaped_controls(key.fault->detail), "lu\\u200bnar");
}

// A key given again is a warning naming both lines; its last value counts,
// and a fault after it still stops the reading.
TEST(Settings, AKeyGivenTwiceWarnsAndTheLastCounts) {
  // CR LF counts as one line end and the blank line counts as a line, so the six lines are lunar,
  // blank, color, lunar, lunar, color.
  const console::settings_read got = console::parse_settings(
      "lunar = yes\r\n\r\ncolor = never\r\nlunar = no\r\nlunar = on\ncolor = auto\n");
  EXPECT_FALSE(got.fault);
  EXPECT_EQ(got.values.lunar, true);
  EXPECT_EQ(got.values.color, color_when::automatic);
  // This has to be an ASSERT, since the loop below indexes three warnings.
  ASSERT_EQ(got.warnings.size(), 3U);
  const std::pair<std::size_t, std::size_t> lines[] = {{4, 1}, {5, 4}, {6, 3}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(got.warnings[i].reason, text::settings_twice);
    EXPECT_EQ(got.warnings[i].line, lines[i].first);
    EXPECT_EQ(got.warnings[i].earlier_line, lines[i].second);
  }
  EXPECT_EQ(got.warnings[0].detail, "lunar");
  const console::settings_read bad = console::parse_settings("lunar = yes\nlunar = maybe\n");
  ASSERT_TRUE(bad.fault);
  EXPECT_EQ(bad.fault->line, 2U);
  EXPECT_EQ(bad.warnings.size(), 1U);
}

TEST(Settings, TheFirstFaultAndItsLine) {
  // Keys are matched by case although values are not, hence "Lunar" is unknown. A line splits at
  // its first equals sign, which leaves "yes = no" as a value. The detail keeps the case as typed
  // and loses any comment, and it is empty when a line has no key or no equals sign.
  const struct {
    const char* bytes;
    std::size_t line;
    text reason;
    // Lines count from 1, so 0 stands for no earlier line; faults carry 0 here, as the earlier
    // line matters to the warning for a repeated key.
    std::size_t earlier;
    const char* detail;
  } cases[] = {
      {"lunar\n", 1, text::settings_not_key_value, 0, ""},
      {"# two\n\n = yes\n", 3, text::settings_not_key_value, 0, ""},
      {"lunar = yes\nLunar = yes\n", 2, text::settings_unknown_key, 0, "Lunar"},
      {"week start = monday\n", 1, text::settings_unknown_key, 0, "week start"},
      // Reading stops at the first fault.
      {"lunar = maybe\nlunar = yes\n", 1, text::settings_lunar_value, 0, "maybe"},
      {"holidays =\n", 1, text::settings_holidays_value, 0, ""},
      {"week-start = 1\n", 1, text::settings_week_start_value, 0, "1"},
      {"color = Sometimes\n", 1, text::settings_color_value, 0, "Sometimes"},
      {"color = yes # a colour\n", 1, text::settings_color_value, 0, "yes"},
      {"week-numbers = iso\n", 1, text::settings_week_numbers_value, 0, "iso"},
      {"lunar = yes = no\n", 1, text::settings_lunar_value, 0, "yes = no"},
      {"lunar = yes\nunknown\nlunar = maybe\n", 2, text::settings_not_key_value, 0, ""},
      {"agenda-days = 0\n", 1, text::settings_agenda_days_value, 0, "0"},
      {"agenda-days = 3661\n", 1, text::settings_agenda_days_value, 0, "3661"},
      {"agenda-days = 30 days\n", 1, text::settings_agenda_days_value, 0, "30 days"},
  };
  for (const auto& c : cases) {
    const console::settings_read got = console::parse_settings(c.bytes);
    ASSERT_TRUE(got.fault) << c.bytes;
    EXPECT_EQ(got.fault->line, c.line) << c.bytes;
    EXPECT_EQ(got.fault->reason, c.reason) << c.bytes;
    EXPECT_EQ(got.fault->earlier_line, c.earlier) << c.bytes;
    EXPECT_EQ(got.fault->detail, c.detail) << c.bytes;
  }
}

// What a message names of the file is shown, not obeyed by the terminal.
TEST(Settings, ControlBytesAreShownEscaped) {
  // The second input needs its explicit length of 8, because a plain literal would end at the NUL
  // and drop the last two bytes.
  const std::pair<std::string, std::string> cases[] = {
      {"\x1b[31mred", "\\x1b[31mred"},
      {std::string("a\rb\fc\0d\x7f", 8), "a\\x0db\\x0cc\\x00d\\x7f"},
      {"\xC2\x9B[2J", "\\xc2\\x9b[2J"},  // C1's CSI, as UTF-8
      // Text stays as it is: Chinese, a backslash, a byte that is not UTF-8.
      {"农历 C:\\zhcal \xB4", "农历 C:\\zhcal \xB4"},
      // What shows nothing, or reorders the line, is seen as its code point.
      {"\u3000yes\u00a0", "\\u3000yes\\u00a0"},
      {"a\u200eb\u202ec\ufeff", "a\\u200eb\\u202ec\\ufeff"},
  };
  for (const auto& [bytes, shown] : cases) EXPECT_EQ(console::escaped_controls(bytes), shown);
  // The path a message starts with, as the holidays file's faults have it.
  console::memory_source in("");
  console::string_sink out;
  console::string_sink err;
  console::io io(in, out, err, console::encoding::utf8);
  // The place is escaped before it is written to err; raw, its ESC ] 0 sequence would set the
  // terminal's title. The expected line also fixes the order: program name, place, message,
  // newline.
  io.report_at("/home/\x1b]0;x\x07/holidays.tsv:3", text::holidays_bad_kind);
  EXPECT_EQ(err.bytes(), "zhcal: /home/\\x1b]0;x\\x07/holidays.tsv:3: 第二列应为休、班或通知\n");
}

#ifndef _WIN32
// A file past its limit is refused, however large it is, and never read whole.
TEST(Settings, FilesAreReadToTheirLimit) {
  const std::filesystem::path home = std::filesystem::path(testing::TempDir()) / "limits";
  std::filesystem::create_directories(home / "zhcal");
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  // The value is copied because a later setenv may invalidate what getenv returned. Afterwards the
  // pointer serves only to tell a variable that was set from one that was not.
  const std::string old = saved != nullptr ? saved : "";
  ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  // The rows sit on both sides of the boundary: a file of exactly the limit is read, and one byte
  // more is refused. The last row is 2^40 bytes, far too much to load by mistake unnoticed.
  const struct {
    std::uintmax_t size;
    std::size_t limit;
    console::data_file::state what;
  } cases[] = {
      {10, 10, console::data_file::state::read},
      {11, 10, console::data_file::state::too_large},
      {console::settings_limit, console::settings_limit, console::data_file::state::read},
      {console::settings_limit + 1, console::settings_limit, console::data_file::state::too_large},
      {std::uintmax_t{1} << 40, console::settings_limit, console::data_file::state::too_large},
  };
  for (const auto& c : cases) {
    // Creates the file or empties it, and closes it before the resize, which needs an existing
    // file.
    std::ofstream(home / "zhcal/config", std::ios::trunc).close();
    std::filesystem::resize_file(home / "zhcal/config", c.size);  // sparse: no disk used
    const console::data_file file =
        console::read_user_file(console::user_dir::config, "config", c.limit);
    // These are EXPECTs because an ASSERT would return at once and skip the clean-up and the
    // restoring of the variable below.
    EXPECT_EQ(file.what, c.what) << c.size;
    // A refused file gives no bytes at all, not its first part, so a caller cannot parse a
    // truncated file.
    EXPECT_EQ(file.bytes.size(), c.what == console::data_file::state::read ? c.size : 0) << c.size;
  }
  std::filesystem::remove_all(home);
  // An unset variable is removed again, not set to an empty string, so later tests in this process
  // see the environment they would have had.
  saved != nullptr ? ::setenv("XDG_CONFIG_HOME", old.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
}
#endif

// Builds a C-style argv with the program name first and a null pointer last, which argc does not
// count. The pointers refer to the strings in args, so the insertion must come before they are
// taken, and args must not grow afterwards.
console::arguments parse(std::vector<std::string> args) {
  args.insert(args.begin(), "zhcal");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return console::parse_arguments(static_cast<int>(args.size()), argv.data(),
                                  console::encoding::utf8);
}

// The last of an option and its opposite wins, and only what the command line
// left open comes from the file.
TEST(Settings, TheCommandLineWins) {
  // The fields are set by position, so a field added to settings before the last one shifts these
  // values; the final true is week_numbers.
  const console::settings file{true, true, true, color_when::never, {}, {}, {}, true};
  const console::settings unset{};
  const struct {
    std::vector<std::string> args;
    const console::settings& values;
    bool lunar, holidays, monday, weeks = false;
  } cases[] = {
      {{}, file, true, true, true, true},
      {{}, unset, false, false, false},
      {{"--no-lunar"}, file, false, true, true, true},
      {{"--no-holidays", "2019"}, file, true, false, true, true},
      {{"--sunday", "2019"}, file, true, true, false, true},
      {{"--no-week-numbers", "2019"}, file, true, true, true, false},
      {{"-l", "--no-lunar"}, unset, false, false, false},
      {{"--no-lunar", "-lM", "--sunday"}, unset, true, false, false},
      {{"--no-holidays", "-H"}, unset, false, true, false},
      {{"--sunday", "--monday"}, unset, false, false, true},
      {{"-MW", "--no-week-numbers", "--week-numbers"}, unset, false, false, true, true},
  };
  // In the row "--no-lunar", "-lM", "--sunday", lunar goes off and then on, monday goes on and
  // then off, giving true, false, false. The "--no-lunar" row against the file shows that a typed
  // off must stay distinct from an option not typed, or the file's true would win.
  for (const auto& c : cases) {
    console::arguments args = parse(c.args);
    console::apply_settings(c.values, args);
    const std::string shown = testing::PrintToString(c.args);
    EXPECT_EQ(args.lunar, c.lunar) << shown;
    EXPECT_EQ(args.holidays, c.holidays) << shown;
    EXPECT_EQ(args.monday, c.monday) << shown;
    EXPECT_EQ(args.week_numbers, c.weeks) << shown;
  }
  EXPECT_TRUE(parse({"--no-config", "2019"}).no_config);
  EXPECT_FALSE(parse({"2019"}).no_config);
}

// agenda-days: -a's DAYS where -a is typed without them, in -a's range.
TEST(Settings, AgendaDays) {
  // 1 and 3660 are the ends of the accepted range; 0 and 3661 are among the faults tested above. A
  // leading plus sign is allowed.
  EXPECT_EQ(console::parse_settings("agenda-days = 1").values.agenda_days, 1);
  EXPECT_EQ(console::parse_settings("agenda-days=3660\n").values.agenda_days, 3660);
  EXPECT_EQ(console::parse_settings("agenda-days = +90").values.agenda_days, 90);
  console::settings file;
  file.agenda_days = 90;
  const struct {
    std::vector<std::string> args;
    std::int32_t days;
  } cases[] = {{{"-a"}, 90}, {{"-a", "7"}, 7}, {{"--agenda", "3660"}, 3660}};
  // A bare -a takes the file's 90, while a typed 7 or 3660 survives apply_settings.
  for (const auto& c : cases) {
    console::arguments args = parse(c.args);
    ASSERT_EQ(args.what, console::mode::agenda) << testing::PrintToString(c.args);
    console::apply_settings(file, args);
    EXPECT_EQ(args.agenda_days, c.days) << testing::PrintToString(c.args);
  }
}

// The first number given to render_grid is the weekday of the 1st counted from Sunday, even when
// the week starts on Monday. Sunday, 0, then falls in column (0 + 6) % 7 = 6, hence the six tabs
// before the 1.
TEST(Settings, MondayFirstGrids) {
  // February 2015 starts on a Sunday: the last column; November 2015 has its
  // 30th on a Monday, alone on its line.
  EXPECT_EQ(views::render_grid({0, 28, true}),
            "\t\t\t\t\t\t1\t\n2\t3\t4\t5\t6\t7\t8\t\n9\t10\t11\t12\t13\t14\t15\t\n"
            "16\t17\t18\t19\t20\t21\t22\t\n23\t24\t25\t26\t27\t28\t");
  // Six blank cells and 30 days make 36 cells; five lines hold 35, which leaves the 30 alone on a
  // sixth.
  EXPECT_TRUE(views::render_grid({0, 30, true}).ends_with("\n30\t"));
  // A Monday start under Monday-first and a Sunday start under Sunday-first both begin in the
  // first column, so the grids must be identical.
  EXPECT_EQ(views::render_grid({1, 28, true}), views::render_grid({0, 28, false}));
  // Numbers out of range are clamped, not wrapped: 9 acts as 6 and 40 as 31. Wrapping would turn 9
  // into 2 and shift the grid.
  EXPECT_EQ(views::render_grid({9, 40, true}), views::render_grid({6, 31, true}));
}

}  // namespace
