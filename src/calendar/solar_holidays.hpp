// The fourteen solar-calendar holidays of the date query, each on a fixed
// month and day whatever the year.
#pragma once

#include <array>
#include <cstdint>

#include "texts/texts.hpp"

namespace zhcal::calendar {

struct solar_holiday {
  std::int32_t month;
  std::int32_t day;
  text name;
};

inline constexpr std::array<solar_holiday, 14> solar_holidays{{
    {1, 1, text::new_year},
    {2, 14, text::valentines},
    {3, 8, text::womens_day},
    {3, 12, text::arbor_day},
    {4, 1, text::april_fools},
    {4, 5, text::tomb_sweeping},
    {5, 1, text::labor_day},
    {5, 4, text::youth_day},
    {6, 1, text::childrens_day},
    {8, 1, text::army_day},
    {9, 10, text::teachers_day},
    {10, 1, text::national_day},
    {10, 31, text::halloween},
    {12, 25, text::christmas},
}};

}  // namespace zhcal::calendar
