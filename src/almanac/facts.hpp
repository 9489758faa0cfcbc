// The facts of a day and of a Gregorian month, computed once for every front
// (the views, the full screen, the export): what each shows is chosen and
// worded from these (wording.hpp), never computed again.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "almanac/festivals.hpp"
#include "almanac/periods.hpp"
#include "almanac/pillars.hpp"
#include "almanac/week.hpp"
#include "calendar/calendar.hpp"
#include "calendar/day.hpp"
#include "lunar/lunar.hpp"
#include "lunar/months.hpp"
#include "texts/texts.hpp"

namespace zhcal::almanac {

// The fixed solar holiday of the menu's table on a month and day (清明节 on
// 04-05, as the date query has always said), or text::not_a_holiday.
text solar_holiday_of(std::int32_t month, std::int32_t day);

struct day_facts {
  std::int64_t day = 0;  // days since 1970-01-01
  calendar::civil_date date{};
  std::int32_t weekday = 0;  // 0 Sunday .. 6 Saturday
  iso_week week{};
  // The facts below are those of the years 1 .. 9999; outside them the
  // lunar date and the pillars are absent, and no term, traditional or
  // lunar festival, or counted period is found.
  std::optional<lunar::lunar_date> lunar;
  lunar::term term = lunar::term::none;
  std::optional<lunar::civil_time> term_at;  // the term's instant, where it has one
  text solar_holiday = text::not_a_holiday;  // the menu's fourteen
  lunar::festival traditional = lunar::festival::none;
  more_festivals more;  // by the weekday, 寒食, the further lunar ones
  std::optional<pillars> ganzhi;
  counted_day period;
};

// The facts of any day of a signed 32-bit year.
day_facts facts_of(const calendar::day& day);
// The same from the day's lunar facts as lunar::month_days gives them.
day_facts facts_on(const calendar::day& day, const lunar::day_info& info);

// The facts of a Gregorian month of any signed 32-bit year, month 1 .. 12.
struct month_facts {
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t length = 0;           // 28 .. 31, by the year's leap rule
  std::array<day_facts, 31> days{};  // the first `length`
  lunar::month_summary summary{};    // first.day == 0 outside 1 .. 9999
};
// Only the days `from` .. `to` of it are filled where fewer are asked (a term's
// instant costs a solve of the Sun); the others keep day_facts' defaults.
month_facts month_facts_of(std::int32_t year, std::int32_t month, std::int32_t from = 1,
                           std::int32_t to = 31);

// What a grid's label of a day rests on (wording.hpp's label_of), as
// day_facts has it: a grid asks for its month's days without the rest (the
// week, the fixed holiday, the 干支, the term's instant, a solve of the Sun each).
struct label_facts {
  lunar::day_info info = lunar::no_day;
  more_festivals more;
  counted_day period;
};
struct month_label_facts {
  std::int32_t length = 0;
  std::array<label_facts, 31> days{};
  lunar::month_summary summary{};  // first.day == 0 outside 1 .. 9999
};
month_label_facts month_label_facts_of(std::int32_t year, std::int32_t month);
// A month's summary alone (its first and last lunar dates, its terms).
lunar::month_summary month_summary_of(std::int32_t year, std::int32_t month);

}  // namespace zhcal::almanac
