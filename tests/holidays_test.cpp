#include "holidays/holidays.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "calendar/calendar.hpp"
#include "lunar/lunar.hpp"
#include "text/memory.hpp"
#include "views/views.hpp"

namespace {

using namespace zhcal;
using holidays::kind;

std::int64_t day(std::int32_t y, std::int32_t m, std::int32_t d) {
  return calendar::days_from_civil(y, m, d);
}

holidays::table parsed(std::string bytes) {
  auto result = holidays::parse(std::move(bytes));
  if (const auto* e = std::get_if<holidays::parse_error>(&result))
    ADD_FAILURE() << "line " << e->line << " fault " << static_cast<int>(e->what);
  return std::get<holidays::table>(std::move(result));
}

std::string data_file() {
  std::ifstream in(ZHCAL_HOLIDAYS_DATA, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The generated table is the data file as the user's file is read: the same
// days, kinds and names, and the same years.
TEST(Holidays, BuiltInIsTheDataFile) {
  const holidays::table from_file = parsed(data_file());
  const holidays::table& built = holidays::built_in();
  const std::vector<holidays::listed_day> want = from_file.days();
  const std::vector<holidays::listed_day> got = built.days();
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].day, want[i].day) << i;
    EXPECT_EQ(got[i].what, want[i].what) << i;
    EXPECT_EQ(got[i].name, want[i].name) << i;
  }
  // The years are those the file's days belong to, each one, none missing.
  std::set<std::int32_t> file_years;
  for (const holidays::listed_day& d : want)
    file_years.insert(holidays::notice_year(d.day, d.name));
  std::vector<std::int32_t> years;
  for (std::int32_t y = holidays::built_in_first(); y <= holidays::built_in_last(); ++y)
    years.push_back(y);
  EXPECT_EQ(built.years(), years);
  EXPECT_EQ(std::vector<std::int32_t>(file_years.begin(), file_years.end()), years);
  EXPECT_EQ(holidays::built_in_first(), 2004);
}

// The day its period must hold, by zhcal's own 农历 where the holiday is a lunar one.
bool holds_own_day(std::string_view name, std::int32_t year, const holidays::period& p) {
  auto has = [&p](auto is_it) {
    for (std::int64_t d = p.first; d <= p.last; ++d) {
      const calendar::civil_date c = calendar::civil_from_days(d);
      if (is_it(static_cast<std::int32_t>(c.year), c.month, c.day)) return true;
    }
    return false;
  };
  auto gregorian = [&](std::int32_t m, std::int32_t dd) {
    return has([=](std::int32_t cy, std::int32_t cm, std::int32_t cd) {
      return cy == year && cm == m && cd == dd;
    });
  };
  auto lunar_day = [&](std::int32_t m, std::int32_t dd) {
    return has([=](std::int32_t cy, std::int32_t cm, std::int32_t cd) {
      const lunar::lunar_date l = lunar::day_of(cy, cm, cd).date;
      return l.month == m && !l.leap && l.day == dd;
    });
  };
  if (name == "元旦") return gregorian(1, 1);
  if (name == "春节") return lunar_day(1, 1);
  if (name == "清明节")
    return has([](std::int32_t cy, std::int32_t cm, std::int32_t cd) {
      return lunar::day_of(cy, cm, cd).solar_term == lunar::term::qingming;
    });
  if (name == "劳动节") return gregorian(5, 1);
  if (name == "端午节") return lunar_day(5, 5);
  if (name == "中秋节") return lunar_day(8, 15);
  if (name == "国庆节") return gregorian(10, 1);
  if (name == "中秋节、国庆节") return lunar_day(8, 15) && gregorian(10, 1);
  if (name == "抗战胜利70周年纪念日") return gregorian(9, 3);
  return false;
}

// What the notices are known to be: each period one unbroken run that holds
// its holiday's own day, each 班 a weekend day of a period of the same year,
// and the number of periods a year.
TEST(Holidays, DataProperties) {
  const holidays::table& t = holidays::built_in();
  for (const std::int32_t year : t.years()) {
    const std::vector<holidays::period> periods = t.periods_of(year);
    std::set<std::string_view> names;
    for (const holidays::period& p : periods) {
      EXPECT_TRUE(names.insert(p.name).second) << year << " " << p.name << " is broken";
      EXPECT_TRUE(holds_own_day(p.name, year, p)) << year << " " << p.name;
    }
    for (const holidays::listed_day& d : t.days_of(year)) {
      const std::int32_t w = calendar::weekday_from_days(d.day);
      if (d.what == kind::work) {
        EXPECT_TRUE(w == 0 || w == 6) << d.day;
        EXPECT_TRUE(names.contains(d.name)) << year << " 班 for " << d.name;
      }
    }
    const bool combined = names.contains("中秋节、国庆节");
    const std::size_t expected = year <= 2007 ? 4 : year == 2015 ? 8 : combined ? 6 : 7;
    EXPECT_EQ(periods.size(), expected) << year;
  }
}

TEST(Holidays, Lookups) {
  const holidays::table& t = holidays::built_in();
  // 2020: 春节 extended to 02-02, its 02-01 make-up day undone.
  EXPECT_EQ(t.mark_of(day(2020, 2, 1)).what, kind::off);
  EXPECT_EQ(t.mark_of(day(2020, 2, 2)).name, "春节");
  EXPECT_EQ(t.mark_of(day(2020, 1, 19)).what, kind::work);
  EXPECT_EQ(t.mark_of(day(2020, 2, 3)).what, kind::none);
  // Late December's 元旦 days are the next year's notice's.
  EXPECT_EQ(holidays::notice_year(day(2007, 12, 30), "元旦"), 2008);
  EXPECT_EQ(holidays::notice_year(day(2007, 12, 30), "春节"), 2007);
  const auto periods = t.periods_of(2008);
  ASSERT_FALSE(periods.empty());
  EXPECT_EQ(periods.front().first, day(2007, 12, 30));
  EXPECT_EQ(periods.front().last, day(2008, 1, 1));
  EXPECT_EQ(t.days_of(2008).front().day, day(2007, 12, 29));
  EXPECT_EQ(t.days_of(2007).back().day, day(2007, 10, 7));  // 2007's 国庆节 ends it
  EXPECT_TRUE(t.days_of(2003).empty());

  const struct {
    std::int64_t day;
    holidays::answer what;
  } answers[] = {
      {day(2026, 2, 16), holidays::answer::day_off},
      {day(2026, 2, 14), holidays::answer::make_up_day},
      {day(2026, 3, 2), holidays::answer::working_day},
      {day(2026, 3, 7), holidays::answer::weekend},
  };
  for (const auto& a : answers) {
    EXPECT_EQ(holidays::answer_of(t, calendar::day(a.day)).what, a.what) << a.day;
    EXPECT_FALSE(holidays::answer_of(t, calendar::day(a.day)).provisional) << a.day;
  }
  EXPECT_EQ(holidays::answer_of(t, calendar::day(day(2026, 2, 16))).from, holidays::source::notice);
  EXPECT_TRUE(holidays::knows(t, calendar::day(day(2026, 12, 31))));
  EXPECT_FALSE(holidays::knows(t, calendar::day(day(2003, 12, 31))));
  EXPECT_FALSE(holidays::knows(t, calendar::day(day(10000, 1, 1))));  // beyond the 农历's years
  EXPECT_EQ(t.state_of(2003), holidays::year_state::unknown);
  EXPECT_EQ(t.state_of(2026), holidays::year_state::announced);
}

// After the data, far from any notice: the statutory days, and the week
// marked provisional. (Each statutory day of 2027-2100 is checked against
// PyEphem by statutory_reference.py.)
TEST(Holidays, AfterTheData) {
  const holidays::table& t = holidays::built_in();
  const std::int32_t year = 2099;
  ASSERT_GT(year, holidays::built_in_last());
  EXPECT_EQ(t.state_of(year), holidays::year_state::provisional);
  EXPECT_EQ(t.state_of(holidays::built_in_last() + 1), holidays::year_state::provisional);
  const holidays::day_answer new_year = holidays::answer_of(t, calendar::day(day(year, 1, 1)));
  EXPECT_EQ(new_year.what, holidays::answer::day_off);
  EXPECT_EQ(new_year.from, holidays::source::statutory);
  EXPECT_FALSE(new_year.provisional);
  const holidays::day_answer thursday = holidays::answer_of(t, calendar::day(day(year, 1, 8)));
  EXPECT_EQ(thursday.what, holidays::answer::working_day);
  EXPECT_TRUE(thursday.provisional);
  EXPECT_EQ(thursday.from, holidays::source::week);
  // Seven festivals, each as long as the law makes it (2099's 中秋, 09-29, is
  // one of its own), the owed Mondays of 清明 (a Saturday), 劳动节 and 国庆节
  // (each with a Saturday) joined to them over the weekend between.
  std::vector<std::pair<std::string_view, std::int64_t>> lengths;
  for (const holidays::period& p : t.periods_of(year))
    lengths.emplace_back(p.name, p.last - p.first + 1);
  const std::vector<std::pair<std::string_view, std::int64_t>> want{
      {"元旦", 1},   {"春节", 4},   {"清明节", 3}, {"劳动节", 4},
      {"端午节", 1}, {"中秋节", 1}, {"国庆节", 5}};
  EXPECT_EQ(lengths, want);
  for (const holidays::period& p : t.periods_of(year)) {
    if (!t.mark_of(p.first).owed) {
      EXPECT_TRUE(holds_own_day(p.name, year, p)) << p.name;
    }
  }
  EXPECT_TRUE(holidays::answer_of(t, calendar::day(day(year, 4, 6))).owed);
  EXPECT_FALSE(holidays::answer_of(t, calendar::day(day(year, 4, 6))).provisional);
  EXPECT_TRUE(holidays::statutory_days(10000).empty());
}

// The days the law owes, as a year without its notice shows them: 2027's
// 春节 has its 初一 and 初二 on a weekend, 劳动节 and 国庆节 two days each;
// 2028's 元旦 and 端午 are on a weekend, its 中秋 (10-03) shares 国庆's date
// and 10-01 is a Sunday. A year that
// the user's file marks complete keeps its statutory days and owes none.
TEST(Holidays, OwedDays) {
  const holidays::table law = holidays::law_after(2026);
  std::vector<std::pair<std::int64_t, std::string_view>> owed;
  for (const std::int32_t year : {2027, 2028})
    for (const holidays::listed_day& d : law.days_of(year))
      if (d.owed) owed.emplace_back(d.day, d.name);
  const std::vector<std::pair<std::int64_t, std::string_view>> want{
      {day(2027, 2, 9), "春节"},
      {day(2027, 2, 10), "春节"},
      {day(2027, 5, 3), "劳动节"},
      {day(2027, 5, 4), "劳动节"},
      {day(2027, 10, 4), "国庆节"},
      {day(2027, 10, 5), "国庆节"},
      {day(2028, 1, 3), "元旦"},
      {day(2028, 5, 29), "端午节"},
      {day(2028, 10, 4), "中秋节、国庆节"},
      {day(2028, 10, 5), "中秋节、国庆节"}};
  EXPECT_EQ(owed, want);
  const std::vector<holidays::listed_day> law_2027 = holidays::statutory_days(2027, true);
  EXPECT_EQ(std::count_if(law_2027.begin(), law_2027.end(),
                          [](const holidays::listed_day& d) { return d.owed; }),
            6);
  EXPECT_EQ(law.mark_of(day(2027, 2, 8)).name, "春节");  // 初三, a Monday: statutory
  EXPECT_FALSE(law.mark_of(day(2027, 2, 8)).owed);
  const holidays::table complete =
      holidays::merge(law, parsed("2027\t通知\t国务院办公厅关于2027年部分节假日安排的通知\n"));
  EXPECT_EQ(complete.mark_of(day(2027, 5, 3)).what, kind::none);
  EXPECT_EQ(complete.mark_of(day(2027, 5, 1)).from, holidays::source::statutory);
  EXPECT_TRUE(holidays::statutory_days(10000, true).empty());
}

TEST(Holidays, ParseFaults) {
  const struct {
    const char* bytes;
    std::size_t line;
    holidays::fault what;
  } cases[] = {
      {"2099-01-01\t休\n", 1, holidays::fault::field_count},
      {"2099-01-01\t休\t元旦\textra\n", 1, holidays::fault::field_count},
      {"2099-01-01  休\n", 1, holidays::fault::field_count},
      {"2099-01-01 休 元旦 \t\n", 1, holidays::fault::field_count},  // a tab after the name
      {"2099-01-01  休  \n", 1, holidays::fault::empty_name},
      {"  2099-01-01 休 元旦\n", 1, holidays::fault::no_such_date},
      {"date\tkind\tholiday\n\n2099-01-01\t休\t元旦\n2099-02-30\t休\t春节\n", 4,
       holidays::fault::no_such_date},
      {"2099-1-01\t休\t元旦\n", 1, holidays::fault::no_such_date},
      {"+099-01-01\t休\t元旦\n", 1, holidays::fault::no_such_date},
      {"2099-01-01\t放\t元旦\n", 1, holidays::fault::bad_kind},
      {"2099-01-01\t休\t\n", 1, holidays::fault::empty_name},
      {"2099-01-01\t休\t\xB4\xBA\xBD\xDA\n", 1, holidays::fault::bad_text},  // GBK, not UTF-8
      {"2099-01-01\t休\t元\x1B[2J旦\n", 1, holidays::fault::bad_text},
      // Bidirectional controls, which would reorder the rest of the line:
      // U+202A and U+202E, U+2066 and U+2069, the ends of their two runs.
      {"2099-01-01\t休\t\u202A元旦\n", 1, holidays::fault::bad_text},
      {"2099-01-01\t休\t元旦\u202E\n", 1, holidays::fault::bad_text},
      {"2099-01-01\t休\t元\u2066旦\n", 1, holidays::fault::bad_text},
      {"2099-01-01\t休\t元\u2069旦\n", 1, holidays::fault::bad_text},
      // The marks that show nothing and still move or break the line.
      {"2099-01-01\t休\t元\u200E旦\n", 1, holidays::fault::bad_text},
      {"2099-01-01\t休\t元\u200F旦\n", 1, holidays::fault::bad_text},
      {"2099-01-01\t休\t元\u061C旦\n", 1, holidays::fault::bad_text},
      {"2099-01-01\t休\t元\u2028旦\n", 1, holidays::fault::bad_text},
      {"2099-01-01\t休\t元\u2029旦\n", 1, holidays::fault::bad_text},
      {"2099-01-01\t休\t元\u200B旦\n", 1, holidays::fault::bad_text},
      {"2099-01-01\t休\t元\uFEFF旦\n", 1, holidays::fault::bad_text},
      {"2099\t休\t元旦\n", 1, holidays::fault::no_such_date},
      {"2099-01-01\t通知\t元旦\n", 1, holidays::fault::no_such_date},  // a year line is a year
      {"0000\t通知\tx\n", 1, holidays::fault::no_such_date},
      {"2099\t通知\t\n", 1, holidays::fault::empty_name},
      {"2099\t通知\tA\n2098\t通知\tB\n2099\t通知\tC\n", 3, holidays::fault::year_twice},
      {"2099-01-03\t休\t元旦\n2099-01-01\t休\t元旦\n2099-01-03\t班\t元旦\n", 3,
       holidays::fault::listed_twice},
      // The header is a header on the first line only.
      {"2099-01-01\t休\t元旦\ndate\tkind\tholiday\n", 2, holidays::fault::no_such_date},
  };
  for (const auto& c : cases) {
    const auto result = holidays::parse(c.bytes);
    const auto* e = std::get_if<holidays::parse_error>(&result);
    ASSERT_NE(e, nullptr) << c.bytes;
    EXPECT_EQ(e->line, c.line) << c.bytes;
    EXPECT_EQ(e->what, c.what) << c.bytes;
  }
}

// As Windows editors save it: a BOM, CR LF, no line feed at the end.
TEST(Holidays, ParseAcceptsEditorsForms) {
  const holidays::table t = parsed(
      "\xEF\xBB\xBF"
      "date\tkind\tholiday\r\n2099-01-01\t休\t元旦\r\n"
      "\r\n2099-01-03\t班\t元旦");
  ASSERT_EQ(t.days().size(), 2U);
  EXPECT_EQ(t.mark_of(day(2099, 1, 1)).name, "元旦");
  EXPECT_EQ(t.mark_of(day(2099, 1, 3)).what, kind::work);
  EXPECT_TRUE(t.years().empty());  // no 通知 line: no year is complete
  // Columns lined up by hand: runs of spaces and tabs; the name keeps its inner spaces.
  const holidays::table spaced = parsed(
      "date   kind  holiday\n2099-01-01  休 \t 新年  假期  \n2099-01-03 班\t元旦\n2099   通知 A "
      "B\n");
  ASSERT_EQ(spaced.days().size(), 2U);
  EXPECT_EQ(spaced.mark_of(day(2099, 1, 1)).name, "新年  假期");
  EXPECT_EQ(spaced.mark_of(day(2099, 1, 3)).what, kind::work);
  EXPECT_EQ(spaced.years().size(), 1U);
  EXPECT_TRUE(parsed("").days().empty());
  // Next to the bidirectional controls and the hidden marks, which a name may not hold.
  EXPECT_EQ(parsed("2099-01-01\t休\t元\u202F旦\u2027\u206A\n").days().size(), 1U);
}

// A user's line decides its own day only: a company's day off added to a
// built-in year, a built-in day off taken back with 班 on a weekday, a
// statutory day taken back; a year marked complete loses its provisional words.
TEST(Holidays, UserLinesAmendDays) {
  const holidays::table& built = holidays::built_in();
  const holidays::table merged =
      holidays::merge(built, parsed("2026-12-21\t休\t公司年会\n"
                                    "2026-02-16\t班\t春节\n"  // a Monday
                                    "2099-01-01\t班\t值班\n"
                                    "2099-01-02\t休\t元旦\n"
                                    "2098\t通知\t国务院办公厅关于2098年部分节假日安排的通知\n"));
  EXPECT_EQ(merged.mark_of(day(2026, 12, 21)).name, "公司年会");
  EXPECT_EQ(merged.mark_of(day(2026, 12, 21)).from, holidays::source::user);
  EXPECT_EQ(holidays::answer_of(merged, calendar::day(day(2026, 2, 16))).what,
            holidays::answer::make_up_day);
  EXPECT_EQ(merged.mark_of(day(2026, 2, 17)).name, "春节");  // the rest of 春节 stays
  EXPECT_EQ(merged.days_of(2026).size(), built.days_of(2026).size() + 1);
  for (std::int32_t y = built.years().front(); y < 2026; ++y)
    EXPECT_EQ(merged.days_of(y).size(), built.days_of(y).size()) << y;
  EXPECT_EQ(holidays::answer_of(merged, calendar::day(day(2099, 1, 1))).what,
            holidays::answer::make_up_day);
  EXPECT_EQ(merged.mark_of(day(2099, 1, 2)).from, holidays::source::user);
  EXPECT_EQ(merged.mark_of(day(2099, 10, 1)).from, holidays::source::statutory);
  EXPECT_EQ(merged.state_of(2099), holidays::year_state::provisional);
  EXPECT_TRUE(holidays::answer_of(merged, calendar::day(day(2099, 1, 8))).provisional);
  EXPECT_EQ(merged.state_of(2098), holidays::year_state::announced);
  EXPECT_FALSE(holidays::answer_of(merged, calendar::day(day(2098, 1, 8))).provisional);
  EXPECT_EQ(merged.mark_of(day(2098, 1, 1)).from, holidays::source::statutory);

  // Before the data a line answers for its own day; the rest of its year stays
  // unknown unless the file marks the year complete.
  const holidays::table early = holidays::merge(
      built, parsed("2003-10-01\t休\t国庆节\n2002-10-01\t休\t国庆节\n2002\t通知\tx\n"));
  EXPECT_TRUE(holidays::knows(early, calendar::day(day(2003, 10, 1))));
  EXPECT_FALSE(holidays::knows(early, calendar::day(day(2003, 10, 8))));
  EXPECT_EQ(early.state_of(2003), holidays::year_state::unknown);
  EXPECT_TRUE(holidays::knows(early, calendar::day(day(2002, 10, 8))));
  EXPECT_EQ(early.mark_of(day(2002, 1, 1)).what, kind::none);  // no statutory days then
}

// Names from the data in the console's encoding: what GBK lacks, and bytes
// that are not UTF-8, become '?', never bytes of another encoding.
TEST(Holidays, UserTextInEachEncoding) {
  const struct {
    std::string_view utf8;
    std::string_view gbk;
    std::string_view shown_utf8;
  } cases[] = {
      {"春节", "\xB4\xBA\xBD\xDA", "春节"},
      {"鼎", "\xB6\xA6", "鼎"},  // not in the texts' own table: iconv or the system converts it
      {"A\xF0\x9F\x98\x80z", "A?z", "A\xF0\x9F\x98\x80z"},  // U+1F600: no GBK
      {"\xFF\xC3x\xE6\x98", "??x??", "??x??"},              // stray, short, cut off
  };
  for (const auto& c : cases) {
    EXPECT_EQ(console::user_text(c.utf8, console::encoding::gbk), c.gbk) << c.utf8;
    EXPECT_EQ(console::user_text(c.utf8, console::encoding::utf8), c.shown_utf8) << c.utf8;
  }
}

// The 休/班 marks go right after each number and leave every other cell as it was.
TEST(Holidays, MarkedGridKeepsThePlainCells) {
  const holidays::table& t = holidays::built_in();
  for (std::int32_t y : {2015, 2020, 2026}) {
    for (std::int32_t m = 1; m <= 12; ++m) {
      console::memory_source in("");
      console::string_sink out;
      {
        console::io io(in, out, console::encoding::utf8);
        views::write_marked_grid(io, views::grid_of(y, m), views::marks_of(t, y, m));
      }
      std::string unmarked = out.bytes();
      for (const std::string_view mark : {"休", "班"})
        for (std::size_t at; (at = unmarked.find(mark)) != std::string::npos;)
          unmarked.erase(at, mark.size());
      EXPECT_EQ(unmarked, views::render_grid(views::grid_of(y, m))) << y << "-" << m;
    }
  }
}

}  // namespace
