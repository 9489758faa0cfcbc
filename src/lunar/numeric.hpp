// Sine, cosine and floor for the astronomy. The C library's would do, but
// they bring in its mathematical library at every start (a tenth of the
// start-up's cost) and touch pages of their own for large arguments (a third
// more memory for a lunar view), and their last bits differ between
// libraries; these are the same arithmetic everywhere.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace zhcal::lunar {

// x less the nearest multiple k of pi, y in [-pi/2, pi/2], and the sign bit
// that k's parity gives sin(x) = sin(y + k pi), for |x| below 2^51 (the
// rounding of k pi is |x| * 1.2e-16).
struct half_turns {
  double y;
  std::uint64_t sign;
};
inline half_turns reduce_half_turns(double x) {
  constexpr double round_magic = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to an integer
  constexpr double inv_pi = 0.31830988618379067;
  constexpr double pi_hi = 3.141592653589793;
  constexpr double pi_lo = 1.2246467991473532e-16;
  const double shifted = x * inv_pi + round_magic;
  const double k = shifted - round_magic;
  return {(x - k * pi_hi) - k * pi_lo, std::bit_cast<std::uint64_t>(shifted) << 63};
}
inline double with_sign(double s, std::uint64_t sign) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(s) ^ sign);
}

// Taylor's coefficients of sin(y) / y - 1 in powers of y^2, from y^18's down
// to y^2's: -1/19!, 1/17!, ..., -1/3!.
inline constexpr double sine_terms[] = {
    -8.22063524662433e-18,  2.8114572543455206e-15, -7.647163731819816e-13,
    1.6059043836821613e-10, -2.505210838544172e-08, 2.7557319223985893e-06,
    -1.984126984126984e-04, 8.333333333333333e-03,  -1.6666666666666666e-01,
};

// sin(x) by the reduction and Taylor's polynomial to y^(2 terms + 1), the
// last `terms` coefficients by Horner's rule.
template <std::size_t terms>
double taylor_sine(double x) {
  const half_turns r = reduce_half_turns(x);
  const double y2 = r.y * r.y;
  std::size_t i = std::size(sine_terms) - terms;
  double p = sine_terms[i];
  while (++i < std::size(sine_terms)) p = p * y2 + sine_terms[i];
  return with_sign(r.y + r.y * y2 * p, r.sign);
}

// sin(x), off by about 3e-16 plus |x| * 1.2e-16, for |x| below 2^51: to y^19
// (the remainder at pi/2 is 3e-16). The series' phases stay below 1e7, where
// that is 1.2e-9 of a term whose amplitude is below 0.12 rad.
inline double sine(double x) { return taylor_sine<9>(x); }

inline double cosine(double x) { return sine(x + 1.5707963267948966); }

// The same to 6e-8 (to y^11; the remainder at pi/2 is 5.7e-8), for the quick
// step of a term, whose bound is tested: over the Earth's terms, 0.035 rad in
// all, that is a hundredth of a second.
inline double quick_sine(double x) { return taylor_sine<5>(x); }

inline double quick_cosine(double x) { return quick_sine(x + 1.5707963267948966); }

// The greatest integer not above x, for |x| below 2^63; instants and angles
// here stay far below.
constexpr std::int64_t floor_of(double x) {
  const auto t = static_cast<std::int64_t>(x);  // toward zero
  return static_cast<double>(t) > x ? t - 1 : t;
}
static_assert(floor_of(2.5) == 2 && floor_of(-2.5) == -3 && floor_of(-3.0) == -3);

}  // namespace zhcal::lunar
