// The almanac's facts in Chinese, made of the texts (UTF-8, as the console's
// write_user_text takes them): one place for how each is worded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "almanac/facts.hpp"
#include "almanac/festivals.hpp"
#include "almanac/periods.hpp"
#include "almanac/pillars.hpp"
#include "holidays/holidays.hpp"
#include "texts/texts.hpp"

namespace zhcal::almanac {

// A day's arrangement as the date query's -H line, -w and the full screen
// word it: 放假:春节, 调休上班:春节, 工作日 or 周末, with (法定假日) on a
// statutory day and (2027年调休安排尚未公布) where the year is provisional.
std::string arrangement_text(const holidays::day_answer& a, std::int32_t year);
// 休 or 班, the one word of a day's mark in every front; nullopt for a day
// the arrangements leave to the week.
constexpr std::optional<text> mark_word(holidays::kind k) {
  if (k == holidays::kind::off) return text::holiday_mark_off;
  if (k == holidays::kind::work) return text::holiday_mark_work;
  return std::nullopt;
}
constexpr std::optional<text> mark_word(holidays::answer a) {
  if (a == holidays::answer::day_off) return text::holiday_mark_off;
  if (a == holidays::answer::make_up_day) return text::holiday_mark_work;
  return std::nullopt;
}
// A text with its one "%d" replaced by a number that is not negative.
std::string with_number(text t, std::int32_t n);
// "乙巳"
std::string ganzhi_name(ganzhi g);
// "乙巳年 戊子月 甲子日"
std::string pillars_text(const pillars& p);
// "三九", "中伏"; the day's period must not be kind none.
constexpr text period_name(const counted_day& c) {
  return c.kind == period_kind::nine ? nth(text::nine_1, c.number - 1)
                                     : nth(text::fu_1, c.number - 1);
}
// "三九第5天", "中伏第3天"; empty for kind none.
std::string counted_day_text(const counted_day& c);
// How much of a lunar date is named.
enum class lunar_form : std::uint8_t {
  with_animal,  // 丙午年(马年)冬月十六
  with_year,    // 丙午年冬月十六
  month_day,    // 冬月十六
};
// A lunar date of a supported day.
std::string lunar_date_text(const lunar::lunar_date& date, lunar_form form);
// "乙巳年(蛇年)", a lunar year by its 干支 and animal.
std::string lunar_year_text(std::int32_t lunar_year);
// "乙巳", a lunar year's 干支 alone, and "闰六月初一" (lunar_form::month_day),
// appended to `out`, for a writer that builds one long text (the JSON export).
void append_lunar_year_name(std::string& out, std::int32_t lunar_year);
void append_lunar_month_day(std::string& out, const lunar::lunar_date& date);
// "蛇", a lunar year's animal.
text zodiac_of(std::int32_t lunar_year);
// "六月", "闰六月".
std::string lunar_month_text(std::int32_t month, bool leap);

// A day's label in a 农历 grid: its festival (a traditional one, else a
// further one), else its solar term, else the name of the 伏 or the nine
// that begins on it, else on the first of a lunar month the month's name
// (闰 before a leap month's), else the day's name. For a day with a lunar date.
struct lunar_label {
  bool leap;
  text name;
  text day;  // the day's own name, 初一 .. 三十
};
lunar_label label_of(const day_facts& f);
// Inline: a 农历 year view asks it of every day.
constexpr lunar_label label_of(const label_facts& f);
// "闰六月", "立秋".
std::string label_text(const lunar_label& label);
// The label in at most two Chinese characters, for narrow cells: as it is
// where it is that short; a name of three that ends in 节 without it (元宵节
// is 元宵, 母亲节 母亲); any other (龙抬头, 南方小年, 闰六月) the day's name.
std::string short_label_text(const lunar_label& label);

// A month's summary lines, without their line feeds: "农历:" the lunar dates
// of its first and last day, joined by "至", the lunar year named before the
// first and again before the last where it differs; "节气:" each term and its
// day ("立秋7日"), one space between. For a summary with lunar dates.
std::string lunar_range_text(const lunar::month_summary& summary);
std::string month_terms_text(const lunar::month_summary& summary);

// The date query's term time, "(北京时间23:03)", before 1929 "(北京地方时08:19)".
std::string term_time_text(const lunar::civil_time& at);
// The full screen's distance of a day from today: "3天后", "3天前", "今天".
std::string distance_text(std::int64_t day, std::int64_t today);
// -t's last line: "下一个节假日:元旦(2027年1月1日) 还有6天", or on the day
// itself "今天是元旦"; two of one day joined, "中秋节、国庆节".
std::string next_holiday_text(const next_holiday& next);
// Whether a further festival is one of the Gregorian year (the 节日 line)
// rather than a traditional one (the 传统节日 line).
constexpr bool solar_festival(more_festival f) {
  return f == more_festival::mothers_day || f == more_festival::fathers_day ||
         f == more_festival::thanksgiving;
}

// The full screen's term time, "北京时间23:03".
std::string term_clock_text(const lunar::civil_time& at);

// Why a lunar date names no day (the fault of lunar::day_from_lunar): the
// one wording of -L's message and of the screen's L prompt.
std::string lunar_fault_text(lunar::lunar_fault fault, std::int32_t y, std::int32_t m, bool leap,
                             std::int32_t d);

// "母亲节" ... "南方小年"; not for none.
constexpr text festival_name(more_festival f) {
  return nth(text::more_festival_1, static_cast<std::int32_t>(f));
}
// "元旦" ... "国庆节"; not for none.
text holiday_name(public_holiday h);

constexpr lunar_label label_of(const label_facts& f) {
  // A day without a lunar date (day 0) is named as 正月初一 is.
  const lunar::lunar_date date =
      f.info.date.day == 0 ? lunar::lunar_date{1, 1, false, 1} : f.info.date;
  const text day = nth(text::lunar_day_1, date.day - 1);
  if (f.info.feast != lunar::festival::none)
    return {false, nth(text::festival_1, static_cast<std::int32_t>(f.info.feast)), day};
  if (f.more.count > 0) return {false, festival_name(f.more.names[0]), day};
  if (f.info.solar_term != lunar::term::none)
    return {false, nth(text::solar_term_1, static_cast<std::int32_t>(f.info.solar_term)), day};
  if (f.period.first_day()) return {false, period_name(f.period), day};
  if (date.day == 1) return {date.leap, nth(text::lunar_month_1, date.month - 1), day};
  return {false, day, day};
}

}  // namespace zhcal::almanac
