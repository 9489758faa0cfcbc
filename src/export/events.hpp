// The events of an iCalendar export, from the days' facts: the solar
// holidays, the 农历's festivals and terms, the holiday arrangements and a
// lunar anniversary. Pure: each call appends a year's lines (ics.hpp) to a
// string; the caller writes them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "almanac/anniversaries.hpp"
#include "almanac/arranged.hpp"

namespace zhcal::ics {

// What a Gregorian year's events are.
struct contents {
  bool solar_holidays = true;                     // the fourteen of the date query
  bool lunar = false;                             // -l: festivals and terms
  const holidays::table* arrangements = nullptr;  // -H: periods and make-up days
};

// Appends the events of a Gregorian year (1 .. 9999), by date, each stamped
// `stamp` (utc_stamp). Arrangements are written for a year the table holds.
void append_year(std::string& out, std::int32_t year, const contents& c, std::string_view stamp);

// A date that recurs each lunar year, with its event's name (UTF-8).
struct anniversary {
  std::int32_t month;  // 1 .. 12
  bool leap;
  std::int32_t day;  // 1 .. 30
  std::string_view name;
};

// 农历八月十五, 农历闰六月三十: the date as its default name.
std::string name_of(std::int32_t month, bool leap, std::int32_t day);

// Appends the anniversary's event of a lunar year, on its customary day
// where the year lacks the date; false, with nothing appended, where that
// day lies outside the years 1 .. 9999.
bool append_anniversary(std::string& out, std::int32_t lunar_year, const anniversary& a,
                        std::string_view stamp);

// Appends the events of the user's anniversaries (the anniversaries file)
// that fall in a Gregorian year, by date: the name with its count, the
// category 纪念日, a lunar one's date and why a year's day is another one;
// each UID made of the year it counts, the date and the line's name and year.
void append_user_anniversaries(std::string& out, std::int32_t year,
                               std::span<const almanac::anniversary> list, std::string_view stamp);

}  // namespace zhcal::ics
