// --json: the string writer, the terms' UTC minutes, a day's festivals and
// arrangement, and the command line.
#include "export/json.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "almanac/terms.hpp"
#include "calendar/calendar.hpp"
#include "holidays/holidays.hpp"
#include "lunar/lunar.hpp"
#include "parse_argv.hpp"

namespace zhcal {
namespace {

using console::mode;
using testing_argv::parse;

// The string starts empty, so the result is exactly what append_string adds, the enclosing quotes
// included.
std::string quoted(std::string_view s) {
  std::string out;
  json::append_string(out, s);
  return out;
}

TEST(Json, StringsEscapeQuotesBackslashesAndEveryControl) {
  struct row {
    std::string_view in, out;
  };
  constexpr row rows[] = {
      {"春节", "\"春节\""},
      {"a\"b\\c", R"("a\"b\\c")"},
      {std::string_view("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
      {"tab\tnl\ncr\r", R"("tab\u0009nl\u000acr\u000d")"},
      {"\x7f", R"("\u007f")"},
      {"😀 é", "\"😀 é\""},  // UTF-8 beyond ASCII as it is
  };
  for (const row& r : rows) EXPECT_EQ(quoted(r.in), r.out) << r.out;
}

// Longer than the room the writer makes ahead, with escapes between runs:
// it makes more as it goes, and what the string held before stays.
TEST(Json, LongStringsMakeMoreRoom) {
  std::string in;
  std::string expected = "[\"";
  for (int i = 0; i < 700; ++i) {
    in += "ab\"\n";
    expected += R"(ab\"\u000a)";
  }
  expected += '"';
  std::string out = "[";
  json::append_string(out, in);
  EXPECT_EQ(out, expected);
}

// Minutes from day 0 of days_from_civil, the unit term_utc_minute returns. 04:02 in Beijing is
// minute 242; less 480 it is -238, which is minute 1202, or 20:02, of the day before.
std::int64_t utc(std::int32_t y, std::int32_t m, std::int32_t d, std::int32_t h, std::int32_t min) {
  return calendar::days_from_civil(y, m, d) * 1440 + h * 60 + min;
}

// 立春 2026 at 04:02 Beijing time is 20:02 UTC the day before; 立春 1905 at
// 19:01 Beijing's mean time is 11:15:20 UTC or so (7:45:40 earlier), the
// seconds dropped.
TEST(Json, TermMinutesAreUtc) {
  const std::int64_t day_2026 = calendar::days_from_civil(2026, 2, 4);
  EXPECT_EQ(almanac::term_utc_minute(calendar::day(day_2026), lunar::term::lichun),
            utc(2026, 2, 3, 20, 2));
  const std::int64_t day_1905 = calendar::days_from_civil(1905, 2, 4);
  const std::int32_t civil = lunar::term_minute(day_1905, lunar::term::lichun);
  const std::optional<std::int64_t> got =
      almanac::term_utc_minute(calendar::day(day_1905), lunar::term::lichun);
  ASSERT_TRUE(got.has_value());
  // The civil minute m holds the instants m*60 .. m*60+59 s; less 27940 s, in UTC.
  const std::int64_t civil_s = (day_1905 * 1440 + civil) * 60 - 27940;
  EXPECT_GE(*got * 60, civil_s - 59);
  EXPECT_LE(*got * 60, civil_s + 59);
  EXPECT_EQ(almanac::term_utc_minute(calendar::day(day_2026), lunar::term::yushui), std::nullopt);
  EXPECT_EQ(almanac::term_utc_minute(calendar::day::of(10000, 1, 6), lunar::term::xiaohan),
            std::nullopt);
}

std::string day_text(std::int32_t y, std::int32_t m, std::int32_t d, const holidays::table* t) {
  std::string out;
  const calendar::day day = calendar::day::of(y, m, d);
  json::append_day(out, almanac::facts_with(t, day),
                   almanac::day_page_of(day.number(), console::default_place()));
  return out;
}

// The solar holiday first, then the one by the weekday, then the 农历's and
// the other traditional ones; their names without the English part.
TEST(Json, FestivalsInOrder) {
  struct row {
    std::int32_t y, m, d;
    std::string_view festivals;
  };
  constexpr row rows[] = {
      {2026, 3, 8, R"("festivals": ["妇女节"])"},
      {2027, 5, 9, R"("festivals": ["母亲节"])"},
      {1991, 6, 16, R"("festivals": ["父亲节", "端午节"])"},
      {2001, 10, 1, R"("festivals": ["国庆节", "中秋节"])"},
      {2015, 11, 26, R"("festivals": ["感恩节", "下元节"])"},
      // 清明节 on the 清明 term's day, not on a fixed 04-05.
      {1935, 4, 5, R"("festivals": ["寒食节", "上巳节"])"},
      {1935, 4, 6, R"("festivals": ["清明节"])"},
      {2025, 4, 4, R"("festivals": ["清明节"])"},
      {2025, 4, 5, R"("festivals": [])"},
      {2026, 4, 5, R"("festivals": ["清明节"])"},
      {2026, 3, 9, R"("festivals": [])"},
  };
  for (const row& r : rows) {
    const std::string got = day_text(r.y, r.m, r.d, nullptr);
    EXPECT_NE(got.find(r.festivals), std::string::npos) << got;
  }
}

// A day of the user's file, whatever its name holds; nothing known, null.
TEST(Json, ArrangementsAndTheirSource) {
  const holidays::table user({{calendar::days_from_civil(2099, 1, 5), holidays::kind::off,
                               "a\"b\\c", holidays::source::user}});
  const holidays::table t = holidays::merge(holidays::built_in(), user);
  EXPECT_NE(
      day_text(2099, 1, 5, &t)
          .find(
              R"("holiday": {"kind": "休", "name": "a\"b\\c", "source": "user", "owed": false}, "workday": false)"),
      std::string::npos)
      << day_text(2099, 1, 5, &t);
  EXPECT_NE(
      day_text(2026, 2, 14, &t)
          .find(
              R"("holiday": {"kind": "班", "name": "春节", "source": "notice", "owed": false}, "workday": true, "provisional": false)"),
      std::string::npos);
  // After the data: the days the law fixes and owes (2099's 清明 is a
  // Saturday), and the rest following the week until the notice.
  EXPECT_NE(
      day_text(2030, 10, 2, &t)
          .find(R"("source": "statutory", "owed": false}, "workday": false, "provisional": false)"),
      std::string::npos)
      << day_text(2030, 10, 2, &t);
  EXPECT_NE(
      day_text(2099, 4, 6, &t)
          .find(R"("name": "清明节", "source": "statutory", "owed": true}, "workday": false)"),
      std::string::npos)
      << day_text(2099, 4, 6, &t);
  EXPECT_NE(
      day_text(2030, 10, 8, &t).find(R"("holiday": null, "workday": true, "provisional": true)"),
      std::string::npos)
      << day_text(2030, 10, 8, &t);
  EXPECT_NE(day_text(1990, 10, 1, &t).find(R"("holiday": null, "workday": null)"),
            std::string::npos);
  EXPECT_NE(day_text(2026, 2, 14, nullptr).find(R"("holiday": null, "workday": null)"),
            std::string::npos);
}

TEST(Json, CommandLine) {
  struct row {
    std::initializer_list<const char*> args;
    mode what;
    std::int32_t count;
  };
  const row rows[] = {
      {{"--json", "2026"}, mode::json, 1},
      {{"2026", "--json", "2"}, mode::json, 2},
      {{"--json", "-lH", "2026", "2", "17"}, mode::json, 3},
      {{"--json", "-t"}, mode::json, 0},
      {{"-t", "--json"}, mode::json, 0},
      {{"--json"}, mode::usage_error, 0},
      {{"--json", "-t", "2026"}, mode::usage_error, 0},
      {{"--json", "1", "2", "3", "4"}, mode::usage_error, 0},
  };
  for (const row& r : rows) {
    const console::arguments got = parse(r.args);
    EXPECT_EQ(got.what, r.what) << *r.args.begin();
    // The count is compared only for accepted command lines; the 0 in the error rows is a filler.
    if (r.what == mode::json) {
      EXPECT_EQ(got.number_count, r.count);
    }
  }
  EXPECT_EQ(parse({"--json"}).error, text::json_numbers);
  // The conflict is reported ahead of any complaint about the numbers: -L has just one here. A
  // bare "-3" is an option, unlike the "-3..5" below.
  for (const char* other : {"--ics", "-i", "-w", "-L", "-3", "-c"}) {
    const console::arguments got = parse({"--json", other, "2026"});
    EXPECT_EQ(got.what, mode::usage_error) << other;
    EXPECT_EQ(got.error, text::modes_conflict) << other;
  }
}

// FIRST..LAST as one argument, anywhere among the options; "-3..5" is years,
// not the option -3.
TEST(Json, YearRanges) {
  struct row {
    std::initializer_list<const char*> args;
    std::int32_t first, last;
  };
  // Both ends may be negative or reach the limits of 32 bits, and a range of a single year is
  // accepted.
  const row rows[] = {
      {{"--json", "2025..2026"}, 2025, 2026},
      {{"1901..2100", "-H", "--json"}, 1901, 2100},
      {{"--json", "-3..5"}, -3, 5},
      {{"--json", "-2147483648..2147483647"}, INT32_MIN, INT32_MAX},
      {{"--json", "7..7"}, 7, 7},
  };
  for (const row& r : rows) {
    const console::arguments got = parse(r.args);
    EXPECT_EQ(got.what, mode::json) << *r.args.begin();
    EXPECT_TRUE(got.year_range);
    EXPECT_EQ(got.numbers[0], r.first);
    EXPECT_EQ(got.numbers[1], r.last);
  }
  // Two separate numbers are no range; the flag tells the two forms apart.
  EXPECT_FALSE(parse({"--json", "2025", "2"}).year_range);
  struct fault {
    std::initializer_list<const char*> args;
    text error;
    std::string_view culprit;
  };
  // The culprit is the whole argument even where just one end is bad, as in "2025..x". A range
  // leaves no room for a further number, must come before any other, and is read as one only with
  // --json.
  const fault faults[] = {
      {{"--json", "2026..2025"}, text::json_years_reversed, "2026..2025"},
      {{"--json", "2025..2026", "3"}, text::too_many_numbers, "3"},
      {{"--json", "2025", "2025..2026"}, text::not_an_int32, "2025..2026"},
      {{"2025..2026"}, text::not_an_int32, "2025..2026"},
      {{"-c", "2025..2026"}, text::not_an_int32, "2025..2026"},
      {{"--json", "2025..x"}, text::not_an_int32, "2025..x"},
      {{"--json", "..2026"}, text::not_an_int32, "..2026"},
      {{"--json", "2025...2026"}, text::not_an_int32, "2025...2026"},
      {{"--json", "2147483648..2147483648"}, text::not_an_int32, "2147483648..2147483648"},
      {{"--json", "-t", "2025..2026"}, text::today_takes_no_numbers, "2025..2026"},
  };
  for (const fault& f : faults) {
    const console::arguments got = parse(f.args);
    EXPECT_EQ(got.what, mode::usage_error) << f.culprit;
    EXPECT_EQ(got.error, f.error) << f.culprit;
    EXPECT_EQ(got.culprit, f.culprit);
  }
}

}  // namespace
}  // namespace zhcal
