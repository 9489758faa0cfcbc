#include "almanac/huangli.hpp"

#include "almanac/days.hpp"
#include "lunar/months.hpp"
#include "texts/huangli_tables.hpp"

namespace zhcal::almanac {
namespace {

// Terms counted without a break: 24 y + i is term i of year y's table, the
// kept one where the year's 岁 is at hand (a month's days ask the same terms).
std::int64_t counted_term_day(std::int64_t n) {
  return lunar::kept_term_day(static_cast<std::int32_t>(calendar::floor_div(n, 24)),
                              static_cast<std::int32_t>(calendar::floor_mod(n, 24)));
}

}  // namespace

std::optional<pentad> pentad_of(std::int64_t day) {
  if (!supported_day(day)) return std::nullopt;
  const calendar::civil_date date = calendar::civil_from_days(day);
  // Two terms a Gregorian month, the first near its 6th; the far years'
  // drift moves them, so the guess is checked both ways.
  std::int64_t n = 24 * date.year + 2 * (date.month - 1);
  while (counted_term_day(n) > day) --n;
  while (counted_term_day(n + 1) <= day) ++n;
  const std::int64_t first = counted_term_day(n);
  const auto third = static_cast<std::int32_t>(day - first < 5 ? 0 : day - first < 10 ? 1 : 2);
  return pentad{static_cast<lunar::term>(calendar::floor_mod(n, 24)), third, first + 5 * third};
}

std::int32_t sign_of(std::int32_t month, std::int32_t day) {
  const huangli_tables::sign_start& own =
      huangli_tables::signs[static_cast<std::size_t>(month - 1)];
  // Before its sign's first day, a day is still in the month before's.
  return day >= own.day ? month - 1 : (month + 10) % 12;
}

}  // namespace zhcal::almanac
