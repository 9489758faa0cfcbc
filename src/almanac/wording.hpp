// The almanac's facts in Chinese, made of the texts (UTF-8, as the console's
// write_user_text takes them): one place for how each is worded.
#pragma once

#include <string>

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
// "母亲节" ... "南方小年"; not for none.
text festival_name(more_festival f);
// "元旦" ... "国庆节"; not for none.
text holiday_name(public_holiday h);

}  // namespace zhcal::almanac
