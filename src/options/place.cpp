#include "options/place.hpp"

#include <cstdint>

#include "texts/huangli_tables.hpp"

namespace zhcal::console {
namespace {

constexpr std::string_view blanks = " \t";

// A decimal number, an optional sign, digits and an optional fraction (not
// the C library's strtod, which reads by the locale), from the front of s.
std::optional<double> take_number(std::string_view& s) {
  std::size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) ++i;
  double value = 0;
  double scale = 0;  // 0 before the point, then the place of the next digit
  std::int32_t digits = 0;
  for (; i < s.size() && digits <= 12; ++i) {
    if (s[i] == '.' && scale == 0) {
      scale = 0.1;
    } else if (s[i] >= '0' && s[i] <= '9') {
      const double digit = s[i] - '0';
      if (scale == 0) {
        value = value * 10 + digit;
      } else {
        value += digit * scale;
        scale /= 10;
      }
      ++digits;
    } else {
      break;
    }
  }
  if (digits == 0 || digits > 12) return std::nullopt;
  s.remove_prefix(i);
  return negative ? -value : value;
}

}  // namespace

place default_place() {
  const huangli_tables::place& beijing = huangli_tables::places[0];
  return {beijing.name, beijing.longitude, beijing.latitude};
}

place_read parse_place(std::string_view value) {
  for (const huangli_tables::place& p : huangli_tables::places)
    if (p.name == value) return {place{p.name, p.longitude, p.latitude}};
  std::string_view rest = value;
  const std::optional<double> longitude = take_number(rest);
  const std::size_t gap = rest.find_first_not_of(blanks);
  if (!longitude || gap == 0 || gap == std::string_view::npos) return {};
  rest.remove_prefix(gap);
  const std::optional<double> latitude = take_number(rest);
  if (!latitude || !rest.empty()) return {};
  if (*longitude < -180 || *longitude > 180 || *latitude < -90 || *latitude > 90)
    return {std::nullopt, text::settings_place_range};
  return {place{{}, *longitude, *latitude}};
}

}  // namespace zhcal::console
