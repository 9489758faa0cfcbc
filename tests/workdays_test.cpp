#include "holidays/workdays.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <variant>

#include "calendar/calendar.hpp"
#include "holidays/holidays.hpp"

namespace {

using namespace zhcal;

std::int64_t day(std::int32_t y, std::int32_t m, std::int32_t d) {
  return calendar::days_from_civil(y, m, d);
}

// The day-by-day count that the arithmetic must equal.
std::int64_t walked(const holidays::table& t, std::int64_t from, std::int64_t to) {
  std::int64_t n = 0;
  for (std::int64_t d = from; d <= to; ++d)
    n += holidays::is_working(holidays::answer_of(t, calendar::day(d)).what);
  return n;
}

// The built-in table with a user's file: a company's day off, a weekday 班
// taking back a day off, a statutory day worked, a day off on a statutory
// day already (counted once), and a year marked complete among provisional ones.
holidays::table amended() {
  auto user = holidays::parse(
      "2026-12-21\t休\t公司年会\n"
      "2026-02-18\t班\t值班\n"
      "2031-01-01\t班\t值班\n"
      "2031-10-01\t休\t国庆节\n"
      "2032-03-05\t休\t公司\n"
      "2032\t通知\t国务院办公厅关于2032年部分节假日安排的通知\n");
  return holidays::merge(holidays::built_in(), std::get<holidays::table>(std::move(user)));
}

TEST(Workdays, CountEqualsTheDayByDayWalk) {
  const holidays::table& built = holidays::built_in();
  const holidays::table user = amended();
  const struct {
    std::int64_t from, to;
  } spans[] = {
      {day(2004, 1, 1), day(2040, 12, 31)},  // every built-in year and provisional ones
      {day(2026, 2, 13), day(2026, 2, 24)},  // 春节 with its make-up days, within a year
      // across year ends, into the provisional
      {day(2025, 12, 31), day(holidays::built_in_last() + 1, 1, 4)},
      {day(2031, 9, 30), day(2031, 10, 1)},
      {day(2026, 3, 2), day(2026, 3, 2)},
  };
  for (const auto& s : spans) {
    EXPECT_EQ(holidays::count_workdays(built, s.from, s.to).value, walked(built, s.from, s.to))
        << s.from << ".." << s.to;
    EXPECT_EQ(holidays::count_workdays(user, s.from, s.to).value, walked(user, s.from, s.to))
        << s.from << ".." << s.to;
  }
  // The user's lines count: one day off more, one taken back.
  EXPECT_EQ(holidays::count_workdays(user, day(2026, 12, 21), day(2026, 12, 25)).value, 4);
  EXPECT_EQ(holidays::count_workdays(user, day(2026, 2, 18), day(2026, 2, 18)).value, 1);
}

TEST(Workdays, AddIsTheInverseOfCount) {
  const holidays::table user = amended();
  const std::int64_t start = day(2026, 2, 10);
  for (const std::int32_t n : {1, 2, 5, 30, 250, 2000}) {
    const holidays::workdays_answer ahead = holidays::add_workdays(user, start, n);
    ASSERT_FALSE(ahead.not_held);
    EXPECT_TRUE(holidays::is_working(holidays::answer_of(user, calendar::day(ahead.value)).what));
    EXPECT_EQ(walked(user, start + 1, ahead.value), n);
    const holidays::workdays_answer back = holidays::add_workdays(user, ahead.value, -n);
    ASSERT_FALSE(back.not_held);
    EXPECT_EQ(walked(user, back.value, ahead.value - 1), n);
  }
  EXPECT_EQ(holidays::add_workdays(user, start, 0).value, start);
  EXPECT_EQ(holidays::add_workdays(user, day(2026, 2, 15), 0).value, day(2026, 2, 15));
}

// The provisional years a span reaches are named, the complete one not
// counted as provisional but lying between them; the first after the data
// is the table's, whichever it is.
TEST(Workdays, ProvisionalYearsReached) {
  const holidays::table user = amended();
  const std::int32_t next = holidays::built_in_last() + 1;
  ASSERT_LT(next, 2031);  // before the user's own years
  EXPECT_FALSE(holidays::count_workdays(user, day(2004, 1, 1), day(next - 1, 12, 31)).provisional);
  const auto one =
      holidays::count_workdays(user, day(next - 1, 12, 1), day(next, 1, 5)).provisional;
  ASSERT_TRUE(one);
  EXPECT_EQ(one->first, next);
  EXPECT_EQ(one->last, next);
  EXPECT_FALSE(holidays::count_workdays(user, day(2032, 1, 1), day(2032, 12, 31)).provisional);
  const auto added = holidays::add_workdays(user, day(next - 1, 12, 31), 1);
  ASSERT_TRUE(added.provisional);
  EXPECT_EQ(added.provisional->first, next);
  const auto back = holidays::add_workdays(user, added.value, -1);
  EXPECT_LT(back.value, day(next, 1, 1));  // 元旦 and what joins it are no working days
  ASSERT_TRUE(back.provisional);           // the date itself is in the next year
}

// Leaving the years the table knows ends the count there, however far N goes.
TEST(Workdays, BeyondTheKnownYears) {
  const holidays::table& built = holidays::built_in();
  EXPECT_EQ(holidays::add_workdays(built, day(2026, 1, 1), INT32_MAX).not_held, 10000);
  EXPECT_EQ(holidays::add_workdays(built, day(2026, 1, 1), INT32_MIN).not_held, 2003);
  EXPECT_EQ(holidays::add_workdays(built, day(2004, 1, 2), -1).not_held, 2003);
  EXPECT_EQ(holidays::add_workdays(built, day(2003, 12, 30), -1).not_held, 2003);
  EXPECT_EQ(holidays::count_workdays(built, day(2003, 12, 31), day(2004, 1, 5)).not_held, 2003);
  EXPECT_EQ(holidays::count_workdays(built, day(9999, 12, 31), day(10000, 1, 1)).not_held, 10000);
  // The last known day is reached, and the whole range counted.
  const std::int64_t last = day(9999, 12, 31);
  const std::int64_t n = holidays::count_workdays(built, day(9999, 1, 1), last).value;
  EXPECT_EQ(n, walked(built, day(9999, 1, 1), last));
  const auto whole = holidays::count_workdays(built, day(2004, 1, 1), last);
  ASSERT_FALSE(whole.not_held);
  // As many working days as follow 2004-01-01 reach 9999; one more does not.
  const std::int64_t all =
      whole.value -
      holidays::is_working(holidays::answer_of(built, calendar::day(day(2004, 1, 1))).what);
  const auto final_day =
      holidays::add_workdays(built, day(2004, 1, 1), static_cast<std::int32_t>(all));
  ASSERT_FALSE(final_day.not_held);
  EXPECT_EQ(calendar::civil_from_days(final_day.value).year, 9999);
  EXPECT_EQ(walked(built, final_day.value + 1, last), 0);
  EXPECT_EQ(
      holidays::add_workdays(built, day(2004, 1, 1), static_cast<std::int32_t>(all + 1)).not_held,
      10000);
  // A year the user's file marks complete before the data is counted too.
  auto early = holidays::parse("2003\t通知\tx\n");
  const holidays::table with_2003 =
      holidays::merge(built, std::get<holidays::table>(std::move(early)));
  EXPECT_EQ(holidays::count_workdays(with_2003, day(2003, 12, 29), day(2004, 1, 2)).value,
            walked(with_2003, day(2003, 12, 29), day(2004, 1, 2)));
}

// The day a count starts from is not counted, so the table need not know it:
// with a user's line for 2003-12-31 alone, the day before it starts a count
// as well as that day does, and the days counted must still all be known.
TEST(Workdays, TheStartNeedNotBeKnown) {
  auto one_day = holidays::parse("2003-12-31\t班\t加班\n");
  const holidays::table t =
      holidays::merge(holidays::built_in(), std::get<holidays::table>(std::move(one_day)));
  const holidays::workdays_answer from_30 = holidays::add_workdays(t, day(2003, 12, 30), 1);
  EXPECT_FALSE(from_30.not_held);
  EXPECT_EQ(from_30.value, day(2003, 12, 31));
  const holidays::workdays_answer from_31 = holidays::add_workdays(t, day(2003, 12, 31), 1);
  EXPECT_FALSE(from_31.not_held);
  EXPECT_EQ(from_31.value, day(2004, 1, 2));  // 2004-01-01 is 元旦
  EXPECT_EQ(holidays::add_workdays(t, day(2003, 12, 29), 2).not_held, 2003);
  EXPECT_EQ(holidays::add_workdays(t, day(2003, 12, 30), 0).value, day(2003, 12, 30));
  EXPECT_EQ(holidays::add_workdays(t, day(2004, 1, 2), -1).value, day(2003, 12, 31));
  EXPECT_EQ(holidays::add_workdays(t, day(2004, 1, 2), -2).not_held, 2003);
}

}  // namespace

// Between notices the law's days make a year's count exact: 调休 only swaps
// days, so a year has its weekdays less its statutory days however its
// notice places the owed ones. The notices agree, summed over each span
// between the years that added days (2015's 9月3日, 2020's longer 春节);
// 元旦's days swapped across a year's end make single years differ by one.
TEST(Workdays, TheLawCountsWhatTheNoticesCount) {
  const holidays::table law = holidays::law_after(2007);
  auto year_count = [](const holidays::table& t, std::int32_t first, std::int32_t last) {
    const auto a = holidays::count_workdays(t, day(first, 1, 1), day(last, 12, 31));
    EXPECT_FALSE(a.not_held);
    return a.value;
  };
  for (std::int32_t year = 2008; year <= 2100; ++year) {
    std::int64_t weekdays = 0;
    for (std::int64_t d = day(year, 1, 1); d <= day(year, 12, 31); ++d)
      weekdays += calendar::weekday_from_days(d) % 6 != 0;
    // 中秋 on 10-01 to 10-03 is a statutory day of its own on a date of 国庆's.
    const std::int64_t statutory = year < 2025 ? 11 : 13;
    const auto dates = static_cast<std::int64_t>(holidays::statutory_days(year).size());
    EXPECT_EQ(dates, statutory - (law.mark_of(day(year, 10, 1)).name == "中秋节、国庆节" ? 1 : 0))
        << year;
    EXPECT_EQ(year_count(law, year, year), weekdays - statutory) << year;
    EXPECT_EQ(year_count(law, year, year), walked(law, day(year, 1, 1), day(year, 12, 31)));
  }
  EXPECT_EQ(year_count(law, 2027, 2027), 248);
  const holidays::table& notices = holidays::built_in();
  const std::pair<std::int32_t, std::int32_t> spans[] = {{2008, 2014}, {2016, 2019}, {2021, 2026}};
  for (const auto& [first, last] : spans)
    EXPECT_EQ(year_count(law, first, last), year_count(notices, first, last)) << first;
  for (const std::int32_t added : {2015, 2020})
    EXPECT_GT(year_count(law, added, added), year_count(notices, added, added)) << added;
}
