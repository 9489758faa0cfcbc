// A civil day: its day number and its Gregorian date, the date computed once
// when the day is made, so that whoever holds a day asks for its year, month
// or weekday without converting again (as sys_days and year_month_day do
// together). Pure and constexpr.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/calendar.hpp"

namespace zhcal::calendar {

class day {
 public:
  // The day `number` days after 1970-01-01 (before it where negative). Exact
  // for |number| < 2^62, far beyond the days of every 64-bit year shown.
  constexpr explicit day(std::int64_t number) noexcept
      : number_(number), date_(civil_from_days(number)), weekday_(weekday_from_days(number)) {}
  // The day of a date; the date's validity is checked apart (fault_of): an
  // invalid one counts on from its month as days_from_civil does.
  static constexpr day of(std::int32_t year, std::int32_t month, std::int32_t d) noexcept {
    return day(days_from_civil(year, month, d));
  }

  [[nodiscard]] constexpr std::int64_t number() const noexcept { return number_; }
  [[nodiscard]] constexpr std::int64_t year() const noexcept { return date_.year; }
  [[nodiscard]] constexpr std::int32_t month() const noexcept { return date_.month; }  // [1, 12]
  [[nodiscard]] constexpr std::int32_t day_of_month() const noexcept {                 // [1, 31]
    return date_.day;
  }
  [[nodiscard]] constexpr std::int32_t weekday() const noexcept {  // [0, 6], 0 for Sunday
    return weekday_;
  }
  [[nodiscard]] constexpr const civil_date& civil() const noexcept { return date_; }

  // The day after, its date stepped on rather than converted again: a
  // month's walk costs one conversion, not one a day.
  [[nodiscard]] constexpr day next() const noexcept {
    civil_date d = date_;
    if (d.day < 28 || d.day < length_of_month()) {
      ++d.day;
    } else if (d.month < 12) {
      ++d.month;
      d.day = 1;
    } else {
      d = {d.year + 1, 1, 1};
    }
    return day(number_ + 1, d, weekday_ == 6 ? 0 : weekday_ + 1);
  }

  friend constexpr bool operator==(const day& a, const day& b) noexcept {
    return a.number_ == b.number_;
  }
  friend constexpr std::strong_ordering operator<=>(const day& a, const day& b) noexcept {
    return a.number_ <=> b.number_;
  }
  friend constexpr day operator+(const day& a, std::int64_t days) noexcept {
    return day(a.number_ + days);
  }
  friend constexpr day operator-(const day& a, std::int64_t days) noexcept {
    return day(a.number_ - days);
  }
  // The days from `b` to `a`, negative where `a` comes first.
  friend constexpr std::int64_t operator-(const day& a, const day& b) noexcept {
    return a.number_ - b.number_;
  }

 private:
  // The leap rule in 64 bits: the day after 2147483647-12-31 has a year too.
  [[nodiscard]] constexpr std::int32_t length_of_month() const noexcept {
    const std::int64_t y = date_.year;
    if (date_.month != 2) return month_length(2001, date_.month);
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0) ? 29 : 28;
  }

  constexpr day(std::int64_t number, const civil_date& date, std::int32_t weekday) noexcept
      : number_(number), date_(date), weekday_(weekday) {}

  std::int64_t number_;
  civil_date date_;
  std::int32_t weekday_;
};

// ISO 8601's text of a date: YYYY-MM-DD (extended) or YYYYMMDD (basic). The
// year takes four digits at least, a '-' before a year below 0 and a '+'
// before one above 9999, as ISO 8601's expanded years are written.
enum class iso_form : std::uint8_t { extended, basic };

struct iso_text {
  std::array<char, 26> bytes{};  // a sign, 19 digits of year at most, two of month and day, two -
  std::size_t size = 0;
  [[nodiscard]] constexpr std::string_view view() const noexcept { return {bytes.data(), size}; }
  [[nodiscard]] std::string str() const { return std::string(view()); }
};

constexpr iso_text iso_of(const civil_date& d, iso_form form = iso_form::extended) noexcept {
  iso_text out;
  const auto put = [&out](char c) { out.bytes[out.size++] = c; };
  const auto put_digits = [&](std::uint64_t n, std::uint64_t width) {
    std::uint64_t scale = 1;  // the largest power of ten <= n, at least 10^(width-1)
    for (std::uint64_t w = 1; w < width; ++w) scale *= 10;
    while (scale <= n / 10) scale *= 10;
    for (; scale > 0; scale /= 10) put(static_cast<char>('0' + n / scale % 10));
  };
  if (d.year < 0) put('-');
  if (d.year > 9999) put('+');
  // |year| in unsigned arithmetic, which holds the most negative year too
  const std::uint64_t year =
      d.year < 0 ? 0 - static_cast<std::uint64_t>(d.year) : static_cast<std::uint64_t>(d.year);
  put_digits(year, 4);
  if (form == iso_form::extended) put('-');
  put_digits(static_cast<std::uint64_t>(d.month), 2);
  if (form == iso_form::extended) put('-');
  put_digits(static_cast<std::uint64_t>(d.day), 2);
  return out;
}
constexpr iso_text iso_of(const day& d, iso_form form = iso_form::extended) noexcept {
  return iso_of(d.civil(), form);
}

static_assert(day(0).year() == 1970 && day(0).month() == 1 && day(0).day_of_month() == 1 &&
              day(0).weekday() == 4);
static_assert(day::of(2000, 3, 1).number() == 11017 &&
              day::of(2000, 3, 1) - 1 == day::of(2000, 2, 29));
static_assert(day::of(2025, 1, 1) - day::of(2024, 1, 1) == 366 && day(-1) < day(0));
static_assert(day::of(2024, 2, 28).next().civil() == civil_date{2024, 2, 29} &&
              day::of(2100, 2, 28).next().civil() == civil_date{2100, 3, 1} &&
              day::of(1999, 12, 31).next().civil() == civil_date{2000, 1, 1} &&
              day::of(2000, 1, 1).next().weekday() == 0 &&
              day::of(2147483647, 12, 31).next().civil() ==
                  day(day::of(2147483647, 12, 31).number() + 1).civil());
static_assert(iso_of(day::of(2024, 2, 29)).view() == "2024-02-29");
static_assert(iso_of(civil_date{44, 3, 15}, iso_form::basic).view() == "00440315");
static_assert(iso_of(civil_date{-44, 3, 15}).view() == "-0044-03-15");
static_assert(iso_of(civil_date{10000, 1, 1}).view() == "+10000-01-01");
static_assert(iso_of(civil_date{INT64_MIN, 1, 1}).view() == "-9223372036854775808-01-01");

}  // namespace zhcal::calendar
