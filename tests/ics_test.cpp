// The iCalendar writer at its edges (folding, escaping, the last DATE), the
// --ics arguments, and the lunar anniversary's customary days.
#include "export/ics.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "calendar/calendar.hpp"
#include "export/events.hpp"
#include "holidays/holidays.hpp"
#include "lunar/lunar.hpp"
#include "options/arguments.hpp"
#include "parse_argv.hpp"

namespace {

using namespace zhcal;
using console::mode;

// The physical lines of `text`, each without its CR LF; fails on a line
// feed without its CR.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "no CR LF at the end";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(at, end - at));
    EXPECT_EQ(lines.back().find('\n'), std::string::npos) << "a bare line feed";
    at = end + 2;
  }
  return lines;
}

bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Every content line of 0 to 300 octets, of characters of 1 to 4 octets in
// each order, folds into lines of at most 75 octets that start on a
// character, and unfolds to itself.
TEST(IcsWriter, FoldsAtSeventyFiveOctetsOnCharacters) {
  const std::vector<std::string> characters{"a", "\u00e9", "\u4e2d", "\U0001F600"};
  for (std::size_t first = 0; first < characters.size(); ++first) {
    std::string line;
    for (std::size_t i = first; line.size() < 300; ++i) {
      line += characters[i % characters.size()];
      std::string out;
      ics::append_line(out, line);
      std::string unfolded;
      const std::vector<std::string> lines = lines_of(out);
      for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& l = lines[n];
        EXPECT_LE(l.size(), 75u) << line;
        ASSERT_FALSE(l.empty());
        if (n > 0) {
          EXPECT_EQ(l[0], ' ');
          ASSERT_GT(l.size(), 1u);
          EXPECT_FALSE(continues(l[1])) << "a character split at line " << n << " of " << line;
        }
        unfolded += n == 0 ? l : l.substr(1);
      }
      EXPECT_EQ(unfolded, line);
      // Folded only where it must be: each line but the last is full but
      // for the rest of a character.
      for (std::size_t n = 0; n + 1 < lines.size(); ++n) EXPECT_GT(lines[n].size(), 75u - 4);
    }
  }
}

TEST(IcsWriter, FoldsAtTheExactLength) {
  std::string out;
  ics::append_line(out, std::string(75, 'x'));
  EXPECT_EQ(out, std::string(75, 'x') + "\r\n");
  out.clear();
  ics::append_line(out, std::string(76, 'x'));
  EXPECT_EQ(out, std::string(75, 'x') + "\r\n x\r\n");
  out.clear();
  // 73 octets, then a character of 3: it would end at 76, so it starts the next line.
  ics::append_line(out, std::string(73, 'x') + "\u4e2d");
  EXPECT_EQ(out, std::string(73, 'x') + "\r\n \u4e2d\r\n");
}

TEST(IcsWriter, EscapesText) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"plain 中文", "plain 中文"},
      {"a,b;c\\d", "a\\,b\\;c\\\\d"},
      {"two\nlines", "two\\nlines"},
      {"\\n", "\\\\n"},                        // a typed backslash and n stay two characters
      {"\"quoted\": yes", "\"quoted\": yes"},  // quotes and colons are TEXT as they are
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ics::escape_text(c.in), c.out) << c.in;
}

TEST(IcsWriter, StampsInUtc) {
  EXPECT_EQ(ics::utc_stamp(0), "19700101T000000Z");
  EXPECT_EQ(ics::utc_stamp(-1), "19691231T235959Z");
  EXPECT_EQ(ics::utc_stamp(1735689599), "20241231T235959Z");
  EXPECT_EQ(ics::utc_stamp(1546300800 + 3 * 3600 + 4 * 60 + 5), "20190101T030405Z");
  // A clock past 9999 (the fuzzer sets such clocks) takes more than eight digits.
  EXPECT_EQ(ics::utc_stamp(253402300800), "+100000101T000000Z");
}

// An event ends on the day after its last; after 9999-12-31 no DATE exists,
// so the span is a duration there.
TEST(IcsWriter, EventsEndTheDayAfter) {
  const std::int64_t last = calendar::days_from_civil(9999, 12, 31);
  std::string out;
  ics::append_event(out, {last - 1, 1, "u1", "s", "c", ""}, "19700101T000000Z");
  EXPECT_NE(out.find("\r\nDTSTART;VALUE=DATE:99991230\r\nDTEND;VALUE=DATE:99991231\r\n"),
            std::string::npos)
      << out;
  out.clear();
  ics::append_event(out, {last - 1, 2, "u2", "s", "c", ""}, "19700101T000000Z");
  EXPECT_NE(out.find("\r\nDTSTART;VALUE=DATE:99991230\r\nDURATION:P2D\r\n"), std::string::npos);
  EXPECT_EQ(out.find("DTEND"), std::string::npos);
  out.clear();
  ics::append_event(out, {calendar::days_from_civil(1, 1, 1), 1, "u3", "s", "c", ""}, "x");
  EXPECT_NE(out.find("DTSTART;VALUE=DATE:00010101\r\nDTEND;VALUE=DATE:00010102\r\n"),
            std::string::npos);
  EXPECT_EQ(out.find("DESCRIPTION"), std::string::npos);  // none where it is empty
}

// A user's line for 9999-12-31, 元旦 too (which in other Decembers is the next
// year's notice's), is among the events of 9999, the last year exported.
TEST(IcsEvents, TheLastDayOfTheDataIsExported) {
  for (const char* line :
       {"9999-12-31\t休\t元旦\n", "9999-12-31\t班\t元旦\n", "9999-12-31\t休\t年终\n"}) {
    auto read = holidays::parse(line);
    ASSERT_TRUE(std::holds_alternative<holidays::table>(read)) << line;
    const holidays::table t =
        holidays::merge(holidays::built_in(), std::get<holidays::table>(std::move(read)));
    std::string out;
    ics::append_year(out, 9999, {false, false, &t}, "19700101T000000Z");
    EXPECT_NE(out.find("DTSTART;VALUE=DATE:99991231"), std::string::npos) << line;
  }
}

using testing_argv::parse;

TEST(IcsArguments, Forms) {
  const struct {
    std::initializer_list<const char*> args;
    std::int32_t first, last;
    bool lunar, holidays, from_lunar;
    std::int32_t month;
    bool leap;
    std::int32_t day;
    const char* name;
  } cases[] = {
      {{"--ics", "2025"}, 2025, 2025, false, false, false, 0, false, 0, ""},
      {{"2025", "--ics", "2030", "-lH"}, 2025, 2030, true, true, false, 0, false, 0, ""},
      {{"--ic", "1", "9999"}, 1, 9999, false, false, false, 0, false, 0, ""},
      {{"--ics", "-L", "8", "15", "2025"}, 2025, 2025, false, false, true, 8, false, 15, ""},
      {{"-L", "\u95f06", "30", "--ics", "2025", "2027", "--name", "birthday"},
       2025,
       2027,
       false,
       false,
       true,
       6,
       true,
       30,
       "birthday"},
      {{"--ics", "-lL", "r6", "1", "2025", "--name=a, b"},
       2025,
       2025,
       true,
       false,
       true,
       6,
       true,
       1,
       "a, b"},
  };
  for (const auto& c : cases) {
    const console::arguments got = parse(c.args);
    const std::string shown =
        testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end()));
    ASSERT_EQ(got.what, mode::ics) << shown << " " << got.culprit;
    EXPECT_EQ(got.ics.first_year, c.first) << shown;
    EXPECT_EQ(got.ics.last_year, c.last) << shown;
    EXPECT_EQ(got.lunar, c.lunar) << shown;
    EXPECT_EQ(got.holidays, c.holidays) << shown;
    EXPECT_EQ(got.from_lunar, c.from_lunar) << shown;
    EXPECT_EQ(got.ics.lunar_month, c.month) << shown;
    EXPECT_EQ(got.ics.leap, c.leap) << shown;
    EXPECT_EQ(got.ics.lunar_day, c.day) << shown;
    EXPECT_EQ(got.ics.name, c.name) << shown;
  }
}

// The name is read in argv's encoding (the console's, or Windows' ANSI code page).
TEST(IcsArguments, NameFromTheConsolesEncoding) {
  // 生日 in GBK, as a GBK console passes it; in UTF-8 those bytes are no text.
  const console::arguments gbk = parse(
      {"--ics", "-L", "8", "15", "2025", "--name", "\xc9\xfa\xc8\xd5"}, console::encoding::gbk);
  ASSERT_EQ(gbk.what, mode::ics);
  EXPECT_EQ(gbk.ics.name, "生日");
  const console::arguments utf8 =
      parse({"--ics", "-L", "8", "15", "2025", "--name", "\xc9\xfa\xc8\xd5"});
  EXPECT_EQ(utf8.what, mode::usage_error);
  EXPECT_EQ(utf8.error, text::ics_bad_name);
  // 闰 in GBK marks a leap month in a GBK console.
  const console::arguments leap = parse({"--ics", "-L",
                                         "\xc8\xf2"
                                         "6",
                                         "1", "2025"},
                                        console::encoding::gbk);
  ASSERT_EQ(leap.what, mode::ics);
  EXPECT_TRUE(leap.ics.leap);
  EXPECT_EQ(leap.ics.lunar_month, 6);
  // Bytes that are no UTF-8, in a UTF-8 console; and UTF-8 itself.
  EXPECT_EQ(parse({"--ics", "-L", "8", "15", "2025", "--name", "\xe4\xb8"}).error,
            text::ics_bad_name);
  EXPECT_EQ(parse({"--ics", "-L", "8", "15", "2025", "--name", "生日"}).ics.name, "生日");
}

TEST(IcsArguments, UsageErrors) {
  const struct {
    std::initializer_list<const char*> args;
    text error;
    const char* culprit;
  } cases[] = {
      {{"--ics"}, text::ics_too_few, ""},
      {{"--ics", "-L", "8", "2025"}, text::ics_too_few, ""},
      {{"--ics", "0"}, text::ics_year_range, "0"},
      {{"--ics", "2025", "10000"}, text::ics_year_range, "10000"},
      {{"--ics", "-5"}, text::ics_year_range, "-5"},
      {{"--ics", "20x5"}, text::not_an_int32, "20x5"},
      {{"--ics", "2026", "2025"}, text::ics_years_reversed, "2026 2025"},
      {{"--ics", "1", "2", "3"}, text::too_many_numbers, "3"},
      {{"1", "2", "3", "4", "--ics"}, text::too_many_numbers, "3"},
      {{"--ics", "-L", "1", "2", "3", "4", "5"}, text::too_many_numbers, "5"},
      {{"--ics", "-L", "x6", "1", "2025"}, text::lunar_month_syntax, "x6"},
      {{"--ics", "-L", "\xe9\x97\xb0", "1", "2025"}, text::lunar_month_syntax, "\xe9\x97\xb0"},
      {{"--ics", "-L", "6", "1x", "2025"}, text::not_an_int32, "1x"},
      {{"--ics", "2025", "--name", "a"}, text::ics_name_without_lunar, ""},
      {{"--ics", "-L", "8", "15", "2025", "--name"}, text::option_needs_value, "--name"},
      {{"--ics", "-L", "8", "15", "2025", "--name", "bell\a"}, text::ics_bad_name, ""},
      {{"--ics", "-L", "8", "15", "2025", "--name", "cr\r"}, text::ics_bad_name, ""},
      // A name is one line of text: no C0 control (tab too), DEL or C1 control.
      {{"--ics", "-L", "8", "15", "2025", "--name", "two\nlines"}, text::ics_bad_name, ""},
      {{"--ics", "-L", "8", "15", "2025", "--name", "a\tb"}, text::ics_bad_name, ""},
      {{"--ics", "-L", "8", "15", "2025", "--name", "del\x7f"}, text::ics_bad_name, ""},
      {{"--ics", "-L", "8", "15", "2025", "--name", "nel\xc2\x85"}, text::ics_bad_name, ""},
      {{"--ics", "-L", "8", "15", "2025", "--name", "apc\xc2\x9f"}, text::ics_bad_name, ""},
      {{"--ics=1", "2025"}, text::option_takes_no_value, "--ics=1"},
      {{"--ics", "2025", "-x"}, text::bad_short_option, "x"},  // an option's error comes first
  };
  for (const auto& c : cases) {
    const console::arguments got = parse(c.args);
    const std::string shown =
        testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end()));
    EXPECT_EQ(got.what, mode::usage_error) << shown;
    EXPECT_EQ(got.error, c.error) << shown;
    EXPECT_EQ(got.culprit, c.culprit) << shown;
  }
  // Without --ics the numbers are read as they always were.
  EXPECT_EQ(parse({"2019", "5x", "--help"}).error, text::not_an_int32);
  // --name is for --ics -L only, whatever else is asked.
  for (const auto& args : std::initializer_list<std::initializer_list<const char*>>{
           {"--name=x", "2019"}, {"--name", "x"}, {"-L", "2025", "8", "15", "--name", "x"}})
    EXPECT_EQ(parse(args).error, text::ics_name_without_lunar);
  // Just beside the controls: ~ (before DEL) and U+00A0 (after the C1 controls) are text.
  EXPECT_EQ(parse({"--ics", "-L", "8", "15", "2025", "--name", "~\xc2\xa0"}).what, mode::ics);
}

// The day an anniversary falls on, read back from its event.
std::int64_t event_day(const std::string& lines) {
  const std::size_t at = lines.find("DTSTART;VALUE=DATE:");
  EXPECT_NE(at, std::string::npos);
  const std::string date = lines.substr(at + 19, 8);
  return calendar::days_from_civil(std::stoi(date.substr(0, 4)), std::stoi(date.substr(4, 2)),
                                   std::stoi(date.substr(6, 2)));
}

std::string unfolded(std::string lines) {
  for (std::size_t at; (at = lines.find("\r\n ")) != std::string::npos;) lines.erase(at, 3);
  return lines;
}

// A date the year has is that day; a leap month it lacks is the ordinary
// month of that number; 三十 of a 29-day month is its 廿九. Each is read back
// through the forward lookup, and the description says which rule held.
TEST(IcsAnniversary, CustomaryDays) {
  const struct {
    std::int32_t year, month;
    bool leap;
    std::int32_t day;
    lunar::lunar_date falls_on;
    const char* description;
  } cases[] = {
      {2025, 8, false, 15, {2025, 8, false, 15}, "农历乙巳年(蛇年)八月十五"},
      {2025, 6, true, 1, {2025, 6, true, 1}, "农历乙巳年(蛇年)闰六月初一"},
      {2025, 6, true, 30, {2025, 6, true, 29}, "农历乙巳年(蛇年)闰六月廿九；该年闰六月没有三十"},
      {2026, 6, true, 15, {2026, 6, false, 15}, "农历丙午年(马年)六月十五；该年没有闰六月"},
      {2027,
       6,
       true,
       30,
       {2027, 6, false, 29},
       "农历丁未年(羊年)六月廿九；该年没有闰六月；该年六月没有三十"},
      {2025, 12, false, 30, {2025, 12, false, 29}, "农历乙巳年(蛇年)腊月廿九；该年腊月没有三十"},
  };
  for (const auto& c : cases) {
    std::string out;
    const std::string name = ics::name_of(c.month, c.leap, c.day);
    ASSERT_TRUE(ics::append_anniversary(out, c.year, {c.month, c.leap, c.day, name}, "x"));
    const calendar::civil_date d = calendar::civil_from_days(event_day(out));
    const lunar::day_info info = lunar::day_of(static_cast<std::int32_t>(d.year), d.month, d.day);
    EXPECT_EQ(info.date, c.falls_on) << c.description;
    EXPECT_NE(unfolded(out).find(std::string("DESCRIPTION:") + c.description + "\r\n"),
              std::string::npos)
        << out;
  }
  // 中秋节 of 2025 is 2025-10-06; 腊月 of lunar 2025 reaches January 2026.
  std::string out;
  ASSERT_TRUE(ics::append_anniversary(out, 2025, {8, false, 15, "x"}, "x"));
  EXPECT_EQ(event_day(out), calendar::days_from_civil(2025, 10, 6));
  EXPECT_EQ(ics::name_of(8, false, 15), "农历八月十五");
  EXPECT_EQ(ics::name_of(6, true, 30), "农历闰六月三十");
}

TEST(IcsAnniversary, UidsDifferByNameAndYear) {
  std::string a, b, c;
  ics::append_anniversary(a, 2025, {8, false, 15, "甲"}, "x");
  ics::append_anniversary(b, 2025, {8, false, 15, "乙"}, "x");
  ics::append_anniversary(c, 2026, {8, false, 15, "甲"}, "x");
  const auto uid = [](const std::string& s) { return s.substr(s.find("UID:"), 40); };
  EXPECT_NE(uid(a), uid(b));
  EXPECT_NE(uid(a), uid(c));
  std::string again;
  ics::append_anniversary(again, 2025, {8, false, 15, "甲"}, "y");
  EXPECT_EQ(uid(a), uid(again));
}

}  // namespace
