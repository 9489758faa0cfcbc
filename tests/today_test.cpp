// -t and today's mark: what the parser makes of -t and --color, and where the
// mark lands in every shape of grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "calendar/calendar.hpp"
#include "holidays/holidays.hpp"
#include "options/arguments.hpp"
#include "parse_argv.hpp"
#include "text/memory.hpp"
#include "views/views.hpp"

namespace {

using namespace zhcal;
using console::color_when;
using console::mode;

using testing_argv::parse;

TEST(TodayArguments, TodayAndColor) {
  const struct {
    std::initializer_list<const char*> args;
    mode what;
    color_when color;
  } cases[] = {
      {{"-t"}, mode::today, color_when::automatic},
      {{"--today", "-l"}, mode::today, color_when::automatic},
      {{"-lt", "--color=never"}, mode::today, color_when::never},
      {{"--color"}, mode::dialogue, color_when::always},  // alone, as GNU ls takes it
      {{"--color=auto", "2019"}, mode::year, color_when::automatic},
      {{"--color=always", "--color=never", "2019", "5"}, mode::month, color_when::never},
      {{"--col=always"}, mode::dialogue, color_when::always},
      {{"-t", "--help"}, mode::help, color_when::automatic},
  };
  for (const auto& c : cases) {
    const console::arguments got = parse(c.args);
    const std::string shown =
        testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end()));
    EXPECT_EQ(got.what, c.what) << shown;
    EXPECT_EQ(got.color, c.color) << shown;
    EXPECT_EQ(got.color_typed, shown.find("--col") != std::string::npos) << shown;
  }
}

TEST(TodayArguments, UsageErrors) {
  const struct {
    std::initializer_list<const char*> args;
    text error;
    const char* culprit;
  } cases[] = {
      {{"-t", "2019"}, text::today_takes_no_numbers, "2019"},
      {{"2019", "5", "-t"}, text::today_takes_no_numbers, "2019"},
      {{"-lt", "--", "-1"}, text::today_takes_no_numbers, "-1"},
      {{"--today=1"}, text::option_takes_no_value, "--today=1"},
      {{"--color=yes"}, text::bad_color_when, "--color=yes"},
      {{"--color="}, text::bad_color_when, "--color="},
      {{"--color", "never"}, text::not_an_int32, "never"},           // the value is joined by '='
      {{"2025", "-t", "-w"}, text::today_takes_no_numbers, "2025"},  // the first error
  };
  for (const auto& c : cases) {
    const console::arguments got = parse(c.args);
    EXPECT_EQ(got.what, mode::usage_error) << c.culprit;
    EXPECT_EQ(got.error, c.error) << c.culprit;
    EXPECT_EQ(got.culprit, c.culprit);
  }
}

constexpr std::string_view mark_on = "\x1b[7m";
constexpr std::string_view mark_off = "\x1b[27m";

template <class View>
std::string render(View view, views::options opt) {
  console::memory_source in("");
  console::string_sink out;
  {
    console::io io(in, out, console::encoding::utf8);
    view(io, opt);
    io.flush();
  }
  return out.bytes();
}

// Checks that `marked` is `plain` with day `day`'s number alone in reverse
// video, in its own cell: as many cells before it on its line as its
// weekday. Returns the text before the mark.
std::string check_mark(const std::string& marked, const std::string& plain, std::int32_t day,
                       std::int32_t weekday) {
  const std::size_t on = marked.find(mark_on);
  const std::size_t off = marked.find(mark_off);
  if (on == std::string::npos || off == std::string::npos || off < on) {
    ADD_FAILURE() << "no mark";
    return {};
  }
  const std::string number = marked.substr(on + mark_on.size(), off - on - mark_on.size());
  EXPECT_EQ(number, std::to_string(day));
  const std::string before = marked.substr(0, on);
  const std::string after = marked.substr(off + mark_off.size());
  EXPECT_EQ(before + number + after, plain);
  EXPECT_EQ(after.find(mark_on), std::string::npos) << "a second mark";
  const std::string line = before.substr(before.rfind('\n') + 1);
  EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), weekday) << line;
  const bool cell_goes_on =
      after.starts_with("\t") || after.starts_with("休") || after.starts_with("班");
  EXPECT_TRUE(cell_goes_on) << "the mark holds the whole number, and only it";
  return before;
}

// Every day of 28 years, so every shape of year and month: the mark is on
// the day's own number, in the month that holds it, and nothing else moves.
TEST(TodayMark, EveryDayOfEveryShape) {
  for (std::int32_t y = 2000; y < 2028; ++y) {
    const auto year_view = [y](console::io& io, views::options o) { views::write_year(io, y, o); };
    const std::string plain_year = render(year_view, {});
    for (std::int32_t m = 1; m <= 12; ++m) {
      const auto month_view = [y, m](console::io& io, views::options o) {
        views::write_month(io, y, m, o);
      };
      const std::string plain_month = render(month_view, {});
      for (std::int32_t d = 1; d <= calendar::month_length(y, m); ++d) {
        SCOPED_TRACE(testing::Message() << y << '-' << m << '-' << d);
        const views::options opt{.lunar = false, .mark = true, .today = {y, m, d}};
        const std::int32_t weekday = calendar::show_week(y, m, d);
        check_mark(render(month_view, opt), plain_month, d, weekday);
        const std::string before = check_mark(render(year_view, opt), plain_year, d, weekday);
        // The last month banner before the mark is the month's own.
        const std::size_t last = before.rfind("月日历如下");
        const std::size_t start = before.rfind('=', last) + 1;
        EXPECT_EQ(before.substr(start, last - start), std::to_string(m));
      }
    }
  }
}

// The lunar rows: the day row holds the mark, the label rows never do.
TEST(TodayMark, LunarGrids) {
  const views::options lunar{.lunar = true};
  for (const views::day_date t :
       {views::day_date{2026, 12, 24}, {2025, 7, 1}, {2025, 5, 31}, {2023, 2, 11}, {2020, 2, 29}}) {
    SCOPED_TRACE(testing::Message() << t.year << '-' << t.month << '-' << t.day);
    const views::options opt{.lunar = true, .mark = true, .today = t};
    const std::int32_t weekday = calendar::show_week(t.year, t.month, t.day);
    const auto month_view = [t](console::io& io, views::options o) {
      views::write_month(io, t.year, t.month, o);
    };
    check_mark(render(month_view, opt), render(month_view, lunar), t.day, weekday);
    const auto year_view = [t](console::io& io, views::options o) {
      views::write_year(io, t.year, o);
    };
    check_mark(render(year_view, opt), render(year_view, lunar), t.day, weekday);
  }
}

// With -H each day's 休 or 班 follows its number, outside the mark: every
// day of a year that has both, in the plain views, and a 春节 month's in the
// lunar ones.
TEST(TodayMark, HolidayGrids) {
  const holidays::table* table = &holidays::built_in();
  const std::int32_t y = 2026;
  const auto year_view = [](console::io& io, views::options o) { views::write_year(io, y, o); };
  for (const bool lunar : {false, true}) {
    const std::string plain_year = render(year_view, {.lunar = lunar, .holidays = table});
    for (std::int32_t m = 1; m <= 12; ++m) {
      if (lunar && m != 2) continue;
      const auto month_view = [m](console::io& io, views::options o) {
        views::write_month(io, y, m, o);
      };
      const std::string plain_month = render(month_view, {.lunar = lunar, .holidays = table});
      for (std::int32_t d = 1; d <= calendar::month_length(y, m); ++d) {
        SCOPED_TRACE(testing::Message() << y << '-' << m << '-' << d << (lunar ? " -l" : ""));
        const views::options opt{
            .lunar = lunar, .holidays = table, .mark = true, .today = {y, m, d}};
        const std::int32_t weekday = calendar::show_week(y, m, d);
        check_mark(render(month_view, opt), plain_month, d, weekday);
        check_mark(render(year_view, opt), plain_year, d, weekday);
      }
    }
  }
}

// A grid that does not hold today, and an unmarked run, are left as they are.
TEST(TodayMark, OnlyTheGridThatHoldsToday) {
  const auto view = [](console::io& io, views::options o) { views::write_month(io, 2026, 11, o); };
  for (const views::options& opt :
       {views::options{.lunar = false, .mark = true, .today = {2026, 12, 1}},
        views::options{.lunar = false, .mark = true, .today = {2025, 11, 1}},
        views::options{.lunar = true, .mark = true, .today = {2026, 10, 31}},
        views::options{.lunar = false, .mark = false, .today = {2026, 11, 5}}}) {
    const std::string out = render(view, opt);
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
  }
}

}  // namespace
