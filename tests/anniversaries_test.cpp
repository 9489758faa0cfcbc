// The anniversaries file: its lines and faults, the days its anniversaries
// fall on (against the lunar module's customary lookup and the Gregorian
// leap rule), their wording, the export's events and --anniversaries.
#include "almanac/anniversaries.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calendar/calendar.hpp"
#include "export/events.hpp"
#include "lunar/lunar.hpp"
#include "options/arguments.hpp"
#include "parse_argv.hpp"

namespace {

using namespace zhcal;
using almanac::anniversary;
using almanac::moved;

// Parses a text that should hold exactly one entry, for tests that are not about parsing. The
// EXPECTs report a bad line but let the caller go on, so an empty list gives a default entry
// instead of an index past its end.
anniversary only(std::string_view line) {
  const almanac::anniversaries_read read = almanac::parse_anniversaries(line);
  EXPECT_FALSE(read.fault) << line;
  EXPECT_EQ(read.list.size(), 1U) << line;
  return read.list.empty() ? anniversary{} : read.list[0];
}

TEST(Anniversaries, Lines) {
  const almanac::anniversaries_read read = almanac::parse_anniversaries(
      "\xEF\xBB\xBF# 农历 or 公历\r\n"
      "农历 3 4 妈妈生日 1956\r\n"
      "\r\n"
      "   # indented comment\n"
      "农历\t闰6\t1\t  a name with  blanks  \n"
      "农历 r12 30 x 2\n"
      "农历 R6 15 0042\n"
      "公历 2 29 闰日 2000\n"
      "公历 12 31 1999 sale 9999\n"
      // As people write them: 年 after the year, months in words, a comment after a blank.
      "农历 3 4 爸爸生日 1956年\n"
      "农历 正月 15 元宵 # lanterns\n"
      "农历 腊月 8 腊八 1990年\t# porridge\n"
      "农历 闰六月 1 y\n"
      "农历 冬月 3 z\n"
      "农历 十一月 3 zz\n"
      "公历 八月 1 建军节 1927年\n"
      "公历 10月 1 C# day\n");
  ASSERT_FALSE(read.fault);
  const std::vector<anniversary> want{
      {true, 3, false, 4, 1956, "妈妈生日"}, {true, 6, true, 1, 0, "a name with  blanks"},
      {true, 12, true, 30, 2, "x"},          {true, 6, true, 15, 0, "0042"},
      {false, 2, false, 29, 2000, "闰日"},   {false, 12, false, 31, 9999, "1999 sale"},
      {true, 3, false, 4, 1956, "爸爸生日"}, {true, 1, false, 15, 0, "元宵"},
      {true, 12, false, 8, 1990, "腊八"},    {true, 6, true, 1, 0, "y"},
      {true, 11, false, 3, 0, "z"},          {true, 11, false, 3, 0, "zz"},
      {false, 8, false, 1, 1927, "建军节"},  {false, 10, false, 1, 0, "C# day"},
  };
  ASSERT_EQ(read.list.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    const anniversary& a = read.list[i];
    const anniversary& w = want[i];
    EXPECT_EQ(a.lunar, w.lunar) << i;
    EXPECT_EQ(a.month, w.month) << i;
    EXPECT_EQ(a.leap, w.leap) << i;
    EXPECT_EQ(a.day, w.day) << i;
    EXPECT_EQ(a.since, w.since) << i;
    EXPECT_EQ(a.name, w.name) << i;
  }
  EXPECT_TRUE(almanac::parse_anniversaries("").list.empty());
  EXPECT_FALSE(almanac::parse_anniversaries("# nothing\n\n").fault);
}

// Each fault names its line, and leaves nothing of the lines before it.
TEST(Anniversaries, Faults) {
  const struct {
    const char* line;
    text reason;
  } cases[] = {
      {"农历 3 4", text::anniversaries_fields},
      {"农历 3 4   ", text::anniversaries_fields},
      {"农历", text::anniversaries_fields},
      {"阴历 3 4 x", text::anniversaries_kind},
      {"lunar 3 4 x", text::anniversaries_kind},
      {"农历 13 1 x", text::anniversaries_month},
      {"农历 0 1 x", text::anniversaries_month},
      {"农历 闰 1 x", text::anniversaries_month},
      {"农历 闰13 1 x", text::anniversaries_month},
      {"农历 -3 1 x", text::anniversaries_month},
      {"公历 r5 1 x", text::anniversaries_month},
      {"公历 闰5 1 x", text::anniversaries_month},
      {"公历 正月 1 x", text::anniversaries_month},  // the lunar months' own names
      {"公历 腊月 1 x", text::anniversaries_month},
      {"农历 十三月 1 x", text::anniversaries_month},
      {"农历 月 1 x", text::anniversaries_month},
      {"农历 闰月 1 x", text::anniversaries_month},
      {"农历 3 31 x", text::anniversaries_day},
      {"农历 3 0 x", text::anniversaries_day},
      {"农历 3 初四 x", text::anniversaries_day},
      {"公历 2 30 x", text::anniversaries_day},
      {"公历 4 31 x", text::anniversaries_day},
      {"农历 3 4 x 0", text::anniversaries_year},
      {"农历 3 4 x 10000", text::anniversaries_year},
      {"公历 3 4 x 00000", text::anniversaries_year},
      // What looks like a year and is none is no part of the name.
      {"公历 3 4 x -5", text::anniversaries_year},
      {"公历 3 4 x +1956", text::anniversaries_year},
      {"公历 3 4 x 1956年x", text::anniversaries_year},
      {"公历 3 4 x 1956x", text::anniversaries_year},
      {"公历 3 4 x 0年", text::anniversaries_year},
      {"农历 3 4 # x", text::anniversaries_fields},  // a comment is no name
      {"农历 3 4 bell\a", text::anniversaries_text},
      {"农历 3 4 esc\x1b[31m", text::anniversaries_text},
      {"农历 3 4 del\x7f", text::anniversaries_text},
      {"农历 3 4 nel\xc2\x85", text::anniversaries_text},
      {"农历 3 4 rlo\xe2\x80\xae", text::anniversaries_text},
      {"农历 3 4 isolate\xe2\x81\xa6 1990", text::anniversaries_text},
      {"农历 3 4 lrm\u200e", text::anniversaries_text},
      {"农历 3 4 \u2029para", text::anniversaries_text},
      {"农历 3 4 zw\u200bsp 1990", text::anniversaries_text},
      {"农历 3 4 b\ufeffom", text::anniversaries_text},
      {"农历 3 4 bad\xff", text::anniversaries_text},
      {"农历 3 4 half\xe4\xb8", text::anniversaries_text},
  };
  for (const auto& c : cases) {
    const std::string file = std::string("公历 1 1 first\n# comment\n") + c.line + "\n公历 1 2 z\n";
    const almanac::anniversaries_read read = almanac::parse_anniversaries(file);
    ASSERT_TRUE(read.fault) << c.line;
    EXPECT_EQ(read.fault->line, 3U) << c.line;
    EXPECT_EQ(read.fault->reason, c.reason) << c.line;
    EXPECT_TRUE(read.list.empty()) << c.line;
  }
  // The same line twice would be one event twice; with another year or name it is another.
  const almanac::anniversaries_read twice = almanac::parse_anniversaries(
      "农历 3 4 生日 1956\n农历 3 4 生日 1980\n农历 3  4 生日  1956\n");
  ASSERT_TRUE(twice.fault);
  EXPECT_EQ(twice.fault->line, 3U);
  EXPECT_EQ(twice.fault->reason, text::anniversaries_twice);
  EXPECT_EQ(twice.fault->earlier_line, 1U);
  EXPECT_TRUE(twice.list.empty());
  // Beside the controls: ~ and U+00A0 are text.
  EXPECT_EQ(only("农历 3 4 ~\xc2\xa0").name, "~\xc2\xa0");
}

// A file at the size limit (1 MiB) of short lines that differ only in their
// names, one repeated at the end: the check for a repeated line is one pass.
// Comparing each line with every other takes seconds here; the one pass takes
// a hundredth of the bound, a tenth under the sanitizers.
TEST(Anniversaries, LargeFileInOnePass) {
  std::string file;
  std::size_t lines = 0;
  while (file.size() < (std::size_t{1} << 20) - 64) {
    file += "公历 5 5 " + std::to_string(10000 + lines++) + "\n";
  }
  file += "公历 5 5 10007\n";  // line 8's twin
  const auto start = std::chrono::steady_clock::now();
  const almanac::anniversaries_read read = almanac::parse_anniversaries(file);
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(read.fault);
  EXPECT_EQ(read.fault->line, lines + 1);
  EXPECT_EQ(read.fault->earlier_line, 8U);
  EXPECT_EQ(read.fault->reason, text::anniversaries_twice);
  EXPECT_GT(lines, 60000U);
  EXPECT_LT(took, std::chrono::seconds(1)) << lines << " lines";
  file.resize(file.rfind("公历"));  // without the twin: every line read
  EXPECT_EQ(almanac::parse_anniversaries(file).list.size(), lines);
}

// Every lunar year of 1901-2100: the day each lunar anniversary falls on is
// lunar::day_from_lunar_customary's, found once in its Gregorian year or the
// next, and anniversaries_on finds it on that day; the note says which rule held.
TEST(Anniversaries, LunarDaysAreTheCustomaryOnes) {
  // The entries cover a leap month together with a thirtieth, two thirtieths late in the lunar
  // year, a plain date and a leap month's first day. None has a first year, so each must fall once
  // in every lunar year.
  const std::vector<anniversary> list{
      only("农历 闰6 30 a"), only("农历 12 30 b"), only("农历 3 4 c"),
      only("农历 r4 1 d"),   only("农历 11 30 e"),
  };
  std::map<std::pair<std::size_t, std::int32_t>, std::int64_t> found;  // (entry, lunar year) -> day
  // Runs one year past 2100, because the 11th and 12th months of a lunar year can fall in the next
  // Gregorian one: 腊月 of lunar 2100 is found only by asking for 2101. Days of lunar 1900 found in
  // early 1901 are stored but not looked up.
  for (std::int32_t year = 1901; year <= 2101; ++year)
    for (const almanac::occurrence& o : almanac::anniversaries_in_year(year, list)) {
      const auto at = calendar::civil_from_days(o.day);
      EXPECT_EQ(at.year, year);
      // An occurrence points at its entry inside list, so the pointer difference is the entry's
      // index; list must not change while occurrences are in use. The year in the key is the
      // occurrence's lunar year, not the Gregorian year asked for.
      const auto key = std::make_pair(static_cast<std::size_t>(o.of - list.data()), o.year);
      EXPECT_TRUE(found.emplace(key, o.day).second) << "twice: " << o.of->name << " " << o.year;
    }
  std::int32_t moved_leap = 0, moved_thirtieth = 0;
  for (std::int32_t lunar_year = 1901; lunar_year <= 2100; ++lunar_year) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const anniversary& a = list[i];
      const lunar::day_lookup want =
          lunar::day_from_lunar_customary(lunar_year, a.month, a.leap, a.day);
      ASSERT_EQ(want.fault, lunar::lunar_fault::none);
      const auto got = found.find({i, lunar_year});
      ASSERT_NE(got, found.end()) << a.name << " " << lunar_year;
      EXPECT_EQ(got->second, want.day) << a.name << " " << lunar_year;
      // A list of one entry, so the size and on[0] below concern this entry alone, even on a day
      // that another entry shares.
      const auto on = almanac::anniversaries_on(want.day, std::span(&a, 1));
      ASSERT_EQ(on.size(), 1U) << a.name << " " << lunar_year;
      // Where it falls on the date asked for, the lunar date of the day is it.
      const auto d = calendar::civil_from_days(want.day);
      const lunar::lunar_date shown =
          lunar::day_of(static_cast<std::int32_t>(d.year), d.month, d.day).date;
      // The day is converted back to a lunar date and compared with the entry. The note must be
      // moved::no exactly when they agree, so both a missing note and a needless one fail.
      const bool exact = shown.month == a.month && shown.leap == a.leap && shown.day == a.day;
      EXPECT_EQ(on[0].why == moved::no, exact) << a.name << " " << lunar_year;
      // Each comparison adds 0 or 1, counting how often each rule was used.
      moved_leap += on[0].why == moved::leap_missing;
      moved_thirtieth += on[0].why == moved::no_thirtieth;
    }
  }
  // Keeps the loop from passing without having met the rules. Two entries name a leap month, which
  // makes 400 lookups over the 200 years, so even this low bound fails if leap_missing is hardly
  // ever reported.
  EXPECT_GT(moved_leap, 150);  // leap months are rare
  EXPECT_GT(moved_thirtieth, 100);
}

TEST(Anniversaries, GregorianDays) {
  const anniversary leap_day = only("公历 2 29 x 2000");
  // The years take both sides of the leap rule: 2000 and 2400 divide by 400, 2100 is a century
  // without a leap day, 2024 is an ordinary leap year and 2001 a common one. 2000 is also the
  // entry's first year, so that year itself counts.
  for (const std::int32_t year : {2000, 2001, 2024, 2100, 2400}) {
    const auto o = almanac::occurrence_in(leap_day, year);
    ASSERT_TRUE(o);
    const bool leap = calendar::judgement(year) == 1;
    EXPECT_EQ(o->day, calendar::days_from_civil(year, 2, leap ? 29 : 28)) << year;
    EXPECT_EQ(o->why, leap ? moved::no : moved::no_february_29) << year;
    EXPECT_EQ(almanac::anniversaries_on(o->day, std::span(&leap_day, 1)).size(), 1U) << year;
  }
  // None before the first year, nor past 9999.
  EXPECT_FALSE(almanac::occurrence_in(leap_day, 1999));
  // An entry without a year has no first year to fail on, so only the upper limit can refuse this
  // one.
  EXPECT_FALSE(almanac::occurrence_in(only("公历 1 1 x"), 10000));
  EXPECT_TRUE(
      almanac::anniversaries_on(calendar::days_from_civil(1999, 3, 1), std::span(&leap_day, 1))
          .empty());
}

// The count is the year asked for less the first year: 2026 - 1956 = 70. A name ending in 生日 takes
// it as an age before that word, 妈妈70岁生日; other names get it after them, as in (16周年). In the
// first year itself, or without one, no count is shown. The note on a moved day comes last.
TEST(Anniversaries, Wording) {
  const struct {
    const char* line;
    std::int32_t year;
    const char* text;
  } cases[] = {
      {"农历 3 4 妈妈生日 1956", 2026, "妈妈70岁生日"},
      {"公历 5 20 结婚纪念日 2010", 2026, "结婚纪念日(16周年)"},
      {"公历 5 20 结婚纪念日 2010", 2010, "结婚纪念日"},  // the day itself
      {"公历 5 20 结婚纪念日", 2026, "结婚纪念日"},
      {"公历 6 1 生日 2025", 2026, "1岁生日"},
      {"公历 2 29 闰日生日 2000", 2025, "闰日25岁生日(该年没有2月29日，改在2月28日)"},
      {"农历 闰6 30 a", 2025, "a(该年闰六月没有三十，改在廿九)"},
      {"农历 闰6 15 a 2000", 2026, "a(26周年)(该年没有闰六月，改在六月十五)"},
      {"农历 闰6 30 a", 2027, "a(该年没有闰六月，改在六月廿九)"},
      {"农历 12 30 a", 2025, "a(该年腊月没有三十，改在廿九)"},
      {"农历 6 1 a", 2025, "a"},
  };
  for (const auto& c : cases) {
    // Kept in a variable because the occurrence refers to its entry, which must still exist when
    // the text is made from it.
    const anniversary a = only(c.line);
    const auto o = almanac::occurrence_in(a, c.year);
    ASSERT_TRUE(o) << c.line;
    EXPECT_EQ(almanac::anniversary_text(*o), c.text) << c.line << " " << c.year;
  }
}

// The export's events: each lunar one on day_from_lunar_customary's day of
// its lunar year, each Gregorian one on its date or 2月28日, every UID of
// 1901-2100 unique, and the same on another run.
TEST(Anniversaries, ExportedEvents) {
  // The two 妈妈生日 entries differ only in their first year, so from 1956 on they give two events of
  // one name on one day. Their UIDs must still differ.
  const almanac::anniversaries_read read = almanac::parse_anniversaries(
      "农历 闰6 30 外婆生日 1930\n农历 3 4 妈妈生日\n农历 3 4 妈妈生日 1956\n公历 2 29 x\n");
  ASSERT_FALSE(read.fault);
  std::set<std::string> uids;
  std::size_t events = 0;
  for (std::int32_t year = 1901; year <= 2100; ++year) {
    std::string out;
    ics::append_user_anniversaries(out, year, read.list, "x");
    std::string again;
    ics::append_user_anniversaries(again, year, read.list, "x");
    EXPECT_EQ(out, again);
    std::vector<std::int64_t> days;
    // Collects the start dates from the text. The 19 is the length of the label searched for;
    // eight digits follow, so 20240229 is cut into 2024, 02 and 29.
    for (std::size_t at = 0; (at = out.find("DTSTART;VALUE=DATE:", at)) != std::string::npos;) {
      at += 19;
      days.push_back(calendar::days_from_civil(std::stoi(out.substr(at, 4)),
                                               std::stoi(out.substr(at + 4, 2)),
                                               std::stoi(out.substr(at + 6, 2))));
    }
    // Each UID runs up to the carriage return ending its line. The set is kept over all the years,
    // so a UID repeated in a later year fails as well.
    for (std::size_t at = 0; (at = out.find("UID:", at)) != std::string::npos; at += 4)
      EXPECT_TRUE(uids.insert(out.substr(at, out.find('\r', at) - at)).second) << year;
    EXPECT_NE(out.find("CATEGORIES:纪念日\r\n"), std::string::npos);
    std::vector<std::int64_t> want;
    // A Gregorian year begins in the previous lunar year, so both lunar years are tried and only
    // the days that fall in this Gregorian year are kept.
    for (const std::int32_t lunar_year : {year - 1, year})
      for (const anniversary& a : read.list) {
        if (!a.lunar || (a.since != 0 && lunar_year < a.since)) continue;
        const auto d = lunar::day_from_lunar_customary(lunar_year, a.month, a.leap, a.day).day;
        if (calendar::civil_from_days(d).year == year) want.push_back(d);
      }
    // The last day of February is right in both cases: the 29th in a leap year, otherwise the 28th
    // to which the entry moves. Having no first year, it gives an event in every year.
    want.push_back(calendar::days_from_civil(year, 2, calendar::month_length(year, 2)));
    // Sorted because the order of events is not under test. Vectors keep duplicates, so two events
    // on one day must be found twice.
    std::sort(days.begin(), days.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(days, want) << year;
    events += days.size();
  }
  // With the UIDs already shown to be unique, equal totals mean that no event lacks one.
  EXPECT_EQ(uids.size(), events);
}

TEST(Anniversaries, Arguments) {
  using testing_argv::parse;
  const console::arguments got = parse({"--anniversaries", "-l", "--ics", "2024", "2026"});
  ASSERT_EQ(got.what, console::mode::ics);
  EXPECT_TRUE(got.anniversaries);
  EXPECT_TRUE(got.lunar);
  EXPECT_EQ(got.ics.first_year, 2024);
  EXPECT_EQ(got.ics.last_year, 2026);
  EXPECT_FALSE(parse({"--ics", "2024"}).anniversaries);
  // Some lines also settle which error is reported: with -t the conflict of modes comes before the
  // missing --ics, and without any year the error is too few numbers. Three numbers are too many,
  // since this export takes a year or a range of years and not a date.
  const struct {
    std::initializer_list<const char*> args;
    text error;
  } cases[] = {
      {{"--anniversaries"}, text::anniversaries_without_ics},
      {{"--anniversaries", "2025"}, text::anniversaries_without_ics},
      {{"-t", "--anniversaries"}, text::modes_conflict},
      {{"--ics", "-L", "3", "4", "2025", "--anniversaries"}, text::modes_conflict},
      {{"--ics", "--anniversaries", "-i", "2025"}, text::modes_conflict},
      {{"--ics", "--anniversaries", "2025", "--name", "x"}, text::ics_name_without_lunar},
      {{"--ics", "--anniversaries"}, text::ics_too_few},
      {{"--ics", "--anniversaries", "3", "4", "2025"}, text::too_many_numbers},
  };
  for (const auto& c : cases) {
    const console::arguments bad = parse(c.args);
    // The arguments are copied into a vector so that a failure prints the whole command line
    // tried.
    const std::string shown =
        testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end()));
    EXPECT_EQ(bad.what, console::mode::usage_error) << shown;
    EXPECT_EQ(bad.error, c.error) << shown;
  }
}

}  // namespace
