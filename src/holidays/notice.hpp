// The State Council's notice of a year's holidays, read from its text as
// people copy it: items "一、元旦:" … with their sentences ("2月15日至23日放
// 假调休,共9天。", "2月14日(周六)上班。"), whatever the punctuation's width,
// the spaces, the line breaks and the page's junk around it. What it reads is
// checked against the week and zhcal's own 农历 and terms before any day is
// given out. Pure: UTF-8 text in (the caller decodes GBK), days or a fault out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "holidays/holidays.hpp"
#include "text/fixed_text.hpp"

namespace zhcal::holidays {

// A day the notice makes off (休) or a working day (班), with its item.
struct notice_day {
  std::int64_t day;  // calendar::days_from_civil
  kind what;         // off or work
  std::size_t item;  // index into notice::items
};

struct notice {
  std::int32_t year = 0;
  // Each item's holiday, as the data names it: "春节", "中秋节、国庆节".
  std::vector<std::string> items;
  std::vector<notice_day> days;  // by date, no date twice
  // Whether it is a year's notice (the seven festivals), not one of its own
  // for a single day: only a year's notice says the year is complete.
  bool whole_year = false;
};

enum class notice_fault_kind : std::uint8_t {
  count,    // a period's days differ from its 共N天: numbers[0] found, [1] said
  weekday,  // a date's weekday in parentheses is not its own: [0] said, [1] its own (0 Sunday)
  work_on_weekday,   // a 上班 day that is a weekday: [1] its weekday
  festival_day,      // a period without its festival's own day (the day in `day`)
  two_periods,       // a date off in two items: `other` the earlier item
  festival_missing,  // no item for one of the seven festivals: `name`
  title_year,        // the title's year, numbers[0], is not the days', [1]
  no_year,           // neither a title's year nor a date's
  nothing,           // no arrangement in the text at all
};

struct notice_fault {
  notice_fault_kind what = notice_fault_kind::nothing;
  std::size_t item = 0;  // from 1, in the order of the text; 0 for the notice as a whole
  std::string name;      // the item's holiday, or the missing festival
  std::int64_t day = 0;  // the date at fault
  std::array<std::int32_t, 2> numbers{};
  std::size_t other = 0;     // two_periods: the earlier item, from 1
  std::string other_name;    // and its holiday
  std::size_t festival = 0;  // festival_day: 0 (元旦) to 6 (国庆节), as notice_festivals
};

// The seven festivals of a year's notice, in the order of the year.
inline constexpr std::array<fixed_text<10>, 7> notice_festivals{
    "元旦", "春节", "清明节", "劳动节", "端午节", "中秋节", "国庆节"};

// Reads a notice's text (UTF-8, a BOM allowed).
std::variant<notice, notice_fault> read_notice(std::string_view utf8);

}  // namespace zhcal::holidays
