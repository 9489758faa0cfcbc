// The texts of the iCalendar file, which is UTF-8 whatever the console's
// encoding. They never pass through the console, so they stay out of its
// table (texts.hpp) and so out of the GBK one.
#pragma once

#include <string_view>

namespace zhcal::file_text {

inline constexpr std::string_view calendar_name = "zhcal 节日";
// The events' categories.
inline constexpr std::string_view solar_holiday = "阳历节日";
inline constexpr std::string_view festival = "传统节日";
inline constexpr std::string_view term = "节气";
inline constexpr std::string_view day_off = "放假";
inline constexpr std::string_view make_up = "调休上班";  // also the make-up day's summary
inline constexpr std::string_view anniversary = "农历纪念日";
inline constexpr std::string_view user_anniversary = "纪念日";  // the anniversaries file's
inline constexpr std::string_view anniversaries_calendar_name = "zhcal 纪念日";
inline constexpr std::string_view periods = "数九三伏";
inline constexpr std::string_view moon_phase = "月相";  // 朔, 上弦, 望 and 下弦
// 春节 + 假期
inline constexpr std::string_view period = "假期";
// After the year: the arrangements of a year whose notice is not yet known.
inline constexpr std::string_view not_announced = "年调休安排尚未公布，以后可能变动";
// A term's instant: the clock of Beijing from 1929, its local mean time before.
inline constexpr std::string_view beijing_time = "北京时间";
inline constexpr std::string_view local_mean_time = "北京地方平时";
// An anniversary: 农历 + the date, and why a year's day is another one.
inline constexpr std::string_view lunar = "农历";
inline constexpr std::string_view year_lacks = "；该年没有";
inline constexpr std::string_view this_year = "；该年";
inline constexpr std::string_view no_thirtieth = "没有三十";

}  // namespace zhcal::file_text
