// The settings file's text, and how the command line and the file combine.
#include "console/settings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/views.hpp"

namespace {

using namespace zhcal;
using console::color_when;

TEST(Settings, ValuesAndTheLinesAroundThem) {
  const struct {
    const char* bytes;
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

TEST(Settings, TheFirstFaultAndItsLine) {
  const struct {
    const char* bytes;
    std::size_t line;
    text reason;
    std::size_t earlier;
    const char* detail;
  } cases[] = {
      {"lunar\n", 1, text::settings_not_key_value, 0, ""},
      {"# two\n\n = yes\n", 3, text::settings_not_key_value, 0, ""},
      {"lunar = yes\nLunar = yes\n", 2, text::settings_unknown_key, 0, "Lunar"},
      {"week start = monday\n", 1, text::settings_unknown_key, 0, "week start"},
      {"lunar = yes\r\n\r\ncolor = never\r\nlunar = no\r\n", 4, text::settings_twice, 1, "lunar"},
      // Reading stops at the first fault.
      {"lunar = on\nlunar = yes\n", 1, text::settings_lunar_value, 0, "on"},
      {"holidays =\n", 1, text::settings_holidays_value, 0, ""},
      {"week-start = Monday\n", 1, text::settings_week_start_value, 0, "Monday"},
      {"color = yes # a colour\n", 1, text::settings_color_value, 0, "yes"},
      {"lunar = yes = no\n", 1, text::settings_lunar_value, 0, "yes = no"},
      {"lunar = yes\nunknown\nlunar = maybe\n", 2, text::settings_not_key_value, 0, ""},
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
  const console::settings file{true, true, true, color_when::never, {}, {}};
  const console::settings unset{};
  const struct {
    std::vector<std::string> args;
    const console::settings& values;
    bool lunar, holidays, monday;
  } cases[] = {
      {{}, file, true, true, true},
      {{}, unset, false, false, false},
      {{"--no-lunar"}, file, false, true, true},
      {{"--no-holidays", "2019"}, file, true, false, true},
      {{"--sunday", "2019"}, file, true, true, false},
      {{"-l", "--no-lunar"}, unset, false, false, false},
      {{"--no-lunar", "-lM", "--sunday"}, unset, true, false, false},
      {{"--no-holidays", "-H"}, unset, false, true, false},
      {{"--sunday", "--monday"}, unset, false, false, true},
  };
  for (const auto& c : cases) {
    console::arguments args = parse(c.args);
    console::apply_settings(c.values, args);
    const std::string shown = testing::PrintToString(c.args);
    EXPECT_EQ(args.lunar, c.lunar) << shown;
    EXPECT_EQ(args.holidays, c.holidays) << shown;
    EXPECT_EQ(args.monday, c.monday) << shown;
  }
  EXPECT_TRUE(parse({"--no-config", "2019"}).no_config);
  EXPECT_FALSE(parse({"2019"}).no_config);
}

TEST(Settings, MondayFirstGrids) {
  // February 2015 starts on a Sunday: the last column; November 2015 has its
  // 30th on a Monday, alone on its line.
  EXPECT_EQ(views::render_grid({0, 28, true}),
            "\t\t\t\t\t\t1\t\n2\t3\t4\t5\t6\t7\t8\t\n9\t10\t11\t12\t13\t14\t15\t\n"
            "16\t17\t18\t19\t20\t21\t22\t\n23\t24\t25\t26\t27\t28\t");
  EXPECT_TRUE(views::render_grid({0, 30, true}).ends_with("\n30\t"));
  EXPECT_EQ(views::render_grid({1, 28, true}), views::render_grid({0, 28, false}));
  EXPECT_EQ(views::render_grid({9, 40, true}), views::render_grid({6, 31, true}));
}

}  // namespace
