// Sine, cosine and floor for the astronomy. The C library's would do, but
// they bring in its mathematical library at every start (a tenth of the
// start-up's cost) and touch pages of their own for large arguments (a third
// more memory for a lunar view), and their last bits differ between
// libraries; these are the same arithmetic everywhere.
#pragma once

#include <bit>
#include <cstdint>

namespace zhcal::lunar {

// sin(x), off by about 3e-16 plus |x| * 1.2e-16 (the rounding of k pi below),
// for |x| below 2^51: x is reduced by the nearest multiple k of pi, the sign
// of the half-period taken from the parity of k, and Taylor's polynomial to
// y^19 does the rest (its remainder at pi/2 is 3e-16). The series' phases stay
// below 1e7, where that is 1.2e-9 of a term whose amplitude is below 0.12 rad.
inline double sine(double x) {
  constexpr double round_magic = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to an integer
  constexpr double inv_pi = 0.31830988618379067;
  constexpr double pi_hi = 3.141592653589793;
  constexpr double pi_lo = 1.2246467991473532e-16;
  const double shifted = x * inv_pi + round_magic;
  const std::uint64_t parity = std::bit_cast<std::uint64_t>(shifted) << 63;
  const double k = shifted - round_magic;
  const double y = (x - k * pi_hi) - k * pi_lo;  // in [-pi/2, pi/2]
  const double y2 = y * y;
  double p = -8.22063524662433e-18;
  p = p * y2 + 2.8114572543455206e-15;
  p = p * y2 - 7.647163731819816e-13;
  p = p * y2 + 1.6059043836821613e-10;
  p = p * y2 - 2.505210838544172e-08;
  p = p * y2 + 2.7557319223985893e-06;
  p = p * y2 - 1.984126984126984e-04;
  p = p * y2 + 8.333333333333333e-03;
  p = p * y2 - 1.6666666666666666e-01;
  const double s = y + y * y2 * p;
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(s) ^ parity);  // sin(y + k pi)
}

inline double cosine(double x) { return sine(x + 1.5707963267948966); }

// The greatest integer not above x, for |x| below 2^63; instants and angles
// here stay far below.
constexpr std::int64_t floor_of(double x) {
  const auto t = static_cast<std::int64_t>(x);  // toward zero
  return static_cast<double>(t) > x ? t - 1 : t;
}
static_assert(floor_of(2.5) == 2 && floor_of(-2.5) == -3 && floor_of(-3.0) == -3);

}  // namespace zhcal::lunar
