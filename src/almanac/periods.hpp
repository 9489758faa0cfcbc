// The counted periods of the Sun's year: 数九, the nine nines from 冬至, and
// 三伏, the hot days counted by the 庚 days after 夏至 and 立秋.
#pragma once

#include <cstdint>

namespace zhcal::almanac {

// 三伏 of a Gregorian year: the first days of 初伏, 中伏 and 末伏 (days since
// 1970-01-01). 初伏 is the third 庚 day from 夏至, 中伏 the fourth, 末伏 the
// first from 立秋; 夏至's and 立秋's own day count as the first 庚 day where
// they are one (2023: 夏至 on 庚辰, 初伏 07-11), as the calendars of today do.
// 初伏 and 末伏 last ten days, 中伏 up to 末伏: ten or twenty.
struct sanfu {
  std::int64_t chufu;
  std::int64_t zhongfu;
  std::int64_t mofu;
};
// For years 1 .. 9999.
sanfu sanfu_of(std::int32_t year);

// 数九 of a Gregorian year begins on its 冬至 (in December) and lasts 81 days,
// into the next year: 一九 to 九九, nine days each. Its first day, for years 0 .. 9999.
std::int64_t shujiu_of(std::int32_t year);

enum class period_kind : std::uint8_t { none, nine, fu };

// Where a day stands in them: 三九第5天 is {nine, 3, 5}, 中伏第3天 {fu, 2, 3}.
struct counted_day {
  period_kind kind = period_kind::none;
  std::int32_t number = 0;  // 一九 .. 九九: 1 .. 9; 初伏, 中伏, 末伏: 1 .. 3
  std::int32_t day = 0;     // from 1: up to 9 in a nine, 10 in a 伏 (20 in a long 中伏)
  [[nodiscard]] constexpr bool first_day() const { return day == 1; }
  friend constexpr bool operator==(const counted_day&, const counted_day&) = default;
};

// The period of a day of the years 1 .. 9999; kind none outside them, and on
// the days in no period.
counted_day counted_day_of(std::int64_t day);

// What counted_day_of looks up for the days of one Gregorian year (1 .. 9999),
// found once for a month's or a year's days rather than once a day.
struct period_year {
  std::int32_t year = 0;
  std::int64_t nines_before = 0;  // shujiu_of(year - 1)
  std::int64_t nines = 0;         // shujiu_of(year)
  sanfu fu{};
};
period_year period_year_of(std::int32_t year);
// counted_day_of for a day of y.year.
counted_day counted_day_in(std::int64_t day, const period_year& y);

}  // namespace zhcal::almanac
