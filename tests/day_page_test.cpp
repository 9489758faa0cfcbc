// The day's page of the 黄历 as it is worded: a whole page checked by hand
// against the rules (2025-01-01 at Beijing), the lines that change (a phase,
// polar day and night, a day whose Sun sets after midnight's rising), every
// line of every day of a year within 80 columns, and the place setting's
// values and faults.
#include "almanac/day_page.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/calendar.hpp"
#include "options/place.hpp"
#include "text/codec.hpp"

namespace {

using namespace zhcal;

std::vector<std::string> page(std::int32_t y, std::int32_t m, std::int32_t d,
                              console::place at = console::default_place()) {
  return almanac::page_lines(almanac::day_page_of(calendar::days_from_civil(y, m, d), at).value());
}

std::int32_t cells(std::string_view s) {
  std::int32_t n = 0;
  while (!s.empty()) {
    const console::character c = console::next_character(s, console::encoding::utf8);
    n += console::cell_width(c.code_point, console::encoding::utf8);
    s.remove_prefix(c.bytes.size());
  }
  return n;
}

// 庚午日 of 丙子月: 午 against the month's 子 is 破; 青龙 on 申 in a 子 month,
// so 午 is 司命 (黄道); 冲 甲子 (the rat), 煞 北 (寅午戌); 庚午 路旁土; 参 on a
// Wednesday (水); the eleventh day from 冬至 (12-21); the 子 hour of a 庚 day 丙子.
TEST(DayPage, AWholePageByTheRules) {
  EXPECT_EQ(page(2025, 1, 1),
            (std::vector<std::string>{
                "值神:司命(黄道日) 建除:破 星宿:参水猿 纳音:路旁土",
                "冲鼠(甲子) 煞北 彭祖百忌:庚不经络织机虚张 午不苫盖屋主更张",
                "物候:水泉动(冬至三候) 星座:摩羯座",
                "日出07:36 日落17:00 昼长9小时24分",
                "时辰:早子时丙子 丑时丁丑 寅时戊寅 卯时己卯 辰时庚辰 巳时辛巳 午时壬午",
                "     未时癸未 申时甲申 酉时乙酉 戌时丙戌 亥时丁亥 晚子时戊子",
            }));
}

TEST(DayPage, LinesThatChangeWithTheSkyAndThePlace) {
  struct sample {
    std::int32_t y, m, d;
    const char* place;
    std::size_t line;
    std::string_view text;
  };
  for (const sample s : {
           // The minutes as PyEphem gives them: the full moon of 2025-01-13
           // 22:27 UTC; the new moon of 1899-12-31 13:51:59 UTC in Beijing's
           // mean time, 21:37:39; sunrise 09:43:40 and sunset 18:42:40.
           sample{2025, 1, 14, "北京", 3, "月相:望(北京时间06:26)"},
           {1900, 1, 1, "北京", 3, "月相:朔(北京地方时21:37)"},
           {2025, 1, 1, "乌鲁木齐", 3, "日出09:44 日落18:43 昼长8小时59分"},
           {2025, 6, 21, "25.0 70.0", 3, "日出日落:极昼(太阳全天不落)"},
           {2025, 12, 21, "25.0 70.0", 3, "日出日落:极夜(太阳全天不出)"},
           // At 25 E in Beijing time the evening's setting comes after midnight.
           {2025, 3, 20, "25 70", 3, "日出12:19 日落00:34 昼长12小时15分"},
           // The day the Sun begins to stay up at 120 E 70 N: it rises at
           // 00:24 (PyEphem's 00:24:10) and does not set.
           {2025, 5, 16, "120 70", 3, "日出00:24 当日不落 昼长23小时36分"},
       }) {
    const std::vector<std::string> lines =
        page(s.y, s.m, s.d, console::parse_place(s.place).value.value());
    ASSERT_GT(lines.size(), s.line);
    EXPECT_EQ(lines[s.line], s.text) << s.y << "-" << s.m << "-" << s.d << " " << s.place;
  }
}

TEST(DayPage, EveryLineOfAYearFitsEightyColumns) {
  for (const char* place : {"北京", "乌鲁木齐", "25.0 70.0", "-180 -90"}) {
    const console::place at = console::parse_place(place).value.value();
    for (std::int64_t d = calendar::days_from_civil(2025, 1, 1);
         d <= calendar::days_from_civil(2025, 12, 31); ++d) {
      for (const std::string& line : almanac::page_lines(almanac::day_page_of(d, at).value()))
        ASSERT_LE(cells(line), 80) << line;
    }
  }
  // The first and the last day of the almanac's years have a page, the days beyond none.
  const console::place beijing = console::default_place();
  EXPECT_TRUE(almanac::day_page_of(calendar::days_from_civil(1, 1, 1), beijing));
  EXPECT_TRUE(almanac::day_page_of(calendar::days_from_civil(9999, 12, 31), beijing));
  EXPECT_FALSE(almanac::day_page_of(calendar::days_from_civil(0, 12, 31), beijing));
  EXPECT_FALSE(almanac::day_page_of(calendar::days_from_civil(10000, 1, 1), beijing));
}

TEST(DayPage, TheShichenUnderWay) {
  const almanac::ganzhi jiazi{0};
  EXPECT_EQ(almanac::shichen_text(jiazi, 0), "早子时(甲子)");
  EXPECT_EQ(almanac::shichen_text(jiazi, 12 * 60), "午时(庚午)");
  EXPECT_EQ(almanac::shichen_text(jiazi, 22 * 60 + 59), "亥时(乙亥)");
  EXPECT_EQ(almanac::shichen_text(jiazi, 23 * 60), "晚子时(丙子)");
}

TEST(Place, NamesOfTheTableAndNumbersInRange) {
  struct sample {
    std::string_view value;
    bool ok;
    double lon, lat;
    text fault;
  };
  for (const sample s : {
           sample{"上海", true, 121.47, 31.23, {}},
           {"121.47 31.23", true, 121.47, 31.23, {}},
           {"-74.0\t40.7", true, -74.0, 40.7, {}},
           {"+180 -90", true, 180, -90, {}},
           {"25 70", true, 25, 70, {}},
           {"180.01 0", false, 0, 0, text::settings_place_range},
           {"0 90.5", false, 0, 0, text::settings_place_range},
           {"上海市", false, 0, 0, text::settings_place_value},
           {"121.47", false, 0, 0, text::settings_place_value},
           {"121.47,31.23", false, 0, 0, text::settings_place_value},
           {"121.47 31.23 5", false, 0, 0, text::settings_place_value},
           {"1e2 30", false, 0, 0, text::settings_place_value},
           {". 30", false, 0, 0, text::settings_place_value},
           {"", false, 0, 0, text::settings_place_value},
       }) {
    const console::place_read r = console::parse_place(s.value);
    ASSERT_EQ(r.value.has_value(), s.ok) << s.value;
    if (!s.ok) {
      EXPECT_EQ(r.fault, s.fault) << s.value;
      continue;
    }
    EXPECT_DOUBLE_EQ(r.value->longitude, s.lon) << s.value;
    EXPECT_DOUBLE_EQ(r.value->latitude, s.lat) << s.value;
  }
  EXPECT_EQ(console::parse_place("上海").value->name, "上海");
  EXPECT_TRUE(console::parse_place("121.47 31.23").value->name.empty());
  EXPECT_EQ(console::default_place().name, "北京");
}

}  // namespace
