// The almanac's facts in Chinese, made of the texts (UTF-8, as the console's
// write_user_text takes them): one place for how each is worded.
#pragma once

#include <cstdint>
#include <string>

#include "almanac/facts.hpp"
#include "almanac/festivals.hpp"
#include "almanac/periods.hpp"
#include "almanac/pillars.hpp"
#include "texts/texts.hpp"

namespace zhcal::almanac {

// "乙巳"
std::string ganzhi_name(ganzhi g);
// "乙巳年 戊子月 甲子日"
std::string pillars_text(const pillars& p);
// "三九", "中伏"; the day's period must not be kind none.
text period_name(const counted_day& c);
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
// "六月", "闰六月".
std::string lunar_month_text(std::int32_t month, bool leap);

// A day's label in a 农历 grid: its festival, else its solar term, else on
// the first of a lunar month the month's name (闰 before a leap month's),
// else the day's name. For a day with a lunar date.
struct lunar_label {
  bool leap;
  text name;
};
lunar_label label_of(const day_facts& f);
// "闰六月", "立秋".
std::string label_text(const lunar_label& label);

// A month's summary lines, without their line feeds: "农历:" the lunar dates
// of its first and last day, joined by "至", the lunar year named before the
// first and again before the last where it differs; "节气:" each term and its
// day ("立秋7日"), one space between. For a summary with lunar dates.
std::string lunar_range_text(const lunar::month_summary& summary);
std::string month_terms_text(const lunar::month_summary& summary);

// The full screen's term time, "北京时间23:03".
std::string term_clock_text(const lunar::civil_time& at);

// "母亲节" ... "南方小年"; not for none.
text festival_name(more_festival f);
// "元旦" ... "国庆节"; not for none.
text holiday_name(public_holiday h);

}  // namespace zhcal::almanac
