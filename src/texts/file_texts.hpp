// The texts of the iCalendar file, which is UTF-8 whatever the console's
// encoding. They never pass through the console, so they stay out of its
// table (texts.hpp) and so out of the GBK one.
#pragma once

#include "text/fixed_text.hpp"

namespace zhcal::file_text {

// Each text is held in place, as a std::string_view the code refers to in
// memory would be a pointer to relocate at every start; all are of one
// size, so that a choice between two is one type.
using entry = fixed_text<64>;

inline constexpr entry calendar_name = "zhcal 节日";
// The events' categories.
inline constexpr entry solar_holiday = "阳历节日";
inline constexpr entry festival = "传统节日";
inline constexpr entry term = "节气";
inline constexpr entry day_off = "放假";
inline constexpr entry make_up = "调休上班";  // also the make-up day's summary
inline constexpr entry anniversary = "农历纪念日";
inline constexpr entry user_anniversary = "纪念日";  // the anniversaries file's
inline constexpr entry anniversaries_calendar_name = "zhcal 纪念日";
inline constexpr entry periods = "数九三伏";
inline constexpr entry moon_phase = "月相";  // 朔, 上弦, 望 and 下弦
// 春节 + 假期
inline constexpr entry period = "假期";
// After the year: the arrangements of a year whose notice is not yet known.
inline constexpr entry not_announced = "年调休安排尚未公布，以后可能变动";
// A term's instant: the clock of Beijing from 1929, its local mean time before.
inline constexpr entry beijing_time = "北京时间";
inline constexpr entry local_mean_time = "北京地方平时";
// An anniversary: 农历 + the date, and why a year's day is another one.
inline constexpr entry lunar = "农历";
inline constexpr entry year_lacks = "；该年没有";
inline constexpr entry this_year = "；该年";
inline constexpr entry no_thirtieth = "没有三十";

}  // namespace zhcal::file_text
