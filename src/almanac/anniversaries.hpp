// The user's own anniversaries: the lines of the anniversaries file, the day
// each falls on in a year, and its wording. Pure: the file's bytes come from
// the console (read_user_anniversaries).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "texts/texts.hpp"

namespace zhcal::almanac {

// One line: "农历 3 4 妈妈生日 1956", "农历 闰6 1 …", "公历 5 20 结婚纪念日 2010".
struct anniversary {
  bool lunar = false;
  std::int32_t month = 1;  // 1 .. 12
  bool leap = false;       // lunar only: the leap month after `month`
  std::int32_t day = 1;    // lunar 1 .. 30; Gregorian 1 .. the month's most (2月29日 too)
  // The year of the first one (a lunar year for a lunar date), 1 .. 9999; 0
  // where the line gives none. None falls before it; in it, the one is named
  // without a count (the day itself).
  std::int32_t since = 0;
  std::string name;  // UTF-8 without control or bidirectional characters
};

struct anniversaries_fault {
  std::size_t line = 0;  // 1 for the first
  text reason = text::anniversaries_fields;
  std::size_t earlier_line = 0;  // anniversaries_twice: the line it repeats
};

struct anniversaries_read {
  std::vector<anniversary> list;  // in the file's order
  std::optional<anniversaries_fault> fault;
};

// A file's bytes (a UTF-8 BOM and CR LF line ends allowed): blank lines, lines
// whose first non-blank is '#', and "KIND MONTH DAY NAME [YEAR]" separated by
// spaces or tabs, '#' after a blank ending the line: KIND 农历 or 公历, MONTH
// 8, 8月 or 八月 (a lunar one also 正月, 冬月, 腊月; 闰6, r6, R6 or 闰六月 for
// a leap month), NAME everything up to the YEAR (blanks inside it kept), and
// a last field that starts with a digit (or a sign and a digit) the YEAR,
// 1956 or 1956年. Every line is checked before any is taken: on a
// fault the list is empty. A line equal to an earlier one is a fault, since
// their events would be one.
anniversaries_read parse_anniversaries(std::string_view bytes);

// Why an anniversary falls on another day than its date.
enum class moved : std::uint8_t {
  no,
  leap_missing,    // the lunar year has no such leap month: the ordinary one
  no_thirtieth,    // 三十 of a 29-day lunar month: its 廿九
  no_february_29,  // 2月29日 of a common year: 2月28日
};

struct occurrence {
  std::int64_t day = 0;  // days since 1970-01-01
  const anniversary* of = nullptr;
  std::int32_t year = 0;  // whose anniversary it is: a lunar year for a lunar date
  moved why = moved::no;
  std::int32_t effective_day = 0;  // the day of the month it falls on (29 for no_thirtieth)
};

// The anniversary of a year (a lunar year for a lunar date), on its customary
// day where the year lacks the date (as lunar::day_from_lunar_customary
// gives it); none before its first year or outside the days of 1 .. 9999.
std::optional<occurrence> occurrence_in(const anniversary& a, std::int32_t year);

// The anniversaries that fall on a day, in the list's order.
std::vector<occurrence> anniversaries_on(std::int64_t day, std::span<const anniversary> list);

// The anniversaries that fall in a Gregorian year, by day, ties in the
// list's order; a lunar date may fall twice in one.
std::vector<occurrence> anniversaries_in_year(std::int32_t year, std::span<const anniversary> list);

// 妈妈70岁生日, 结婚纪念日(16周年): the name with its count of years (a name
// ending in 生日 gets N岁 before that), or the name alone.
std::string anniversary_title(const occurrence& o);
// 该年没有闰六月，改在六月初一; 该年六月没有三十，改在廿九; 该年没有2月29日，改在2月28日;
// empty where it falls on its date.
std::string anniversary_note(const occurrence& o);
// The title, and the note in parentheses after it where there is one.
std::string anniversary_text(const occurrence& o);

}  // namespace zhcal::almanac
