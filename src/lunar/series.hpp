// The evaluation of the truncated VSOP87 and ELP 2000-82B series: their table
// layout (generated into the .inc files) and a sine fast enough to evaluate a
// few hundred terms per instant. Internal to the lunar module and its tests.
#pragma once

#include <bit>
#include <cstdint>
#include <span>

namespace zhcal::lunar {

// A constant and terms A cos(B + C x), largest first; the first `coarse` of
// them are a cheaper approximation for the solvers' first iterations.
struct CosSeries {
  double constant;
  const double* a;
  const double* b;
  const double* c;
  int size;
  int coarse;
};

// The main problem of the lunar theory: A sin(d D + lp l' + l l + f F) in the
// Delaunay arguments, multipliers stored as doubles.
struct MainSeries {
  const double* d;
  const double* lp;
  const double* l;
  const double* f;
  const double* a;
  int size;
  int coarse;
};

// sin(x) to 6e-12 absolute (plus the rounding of x) for |x| below 1e9: the
// argument is reduced by multiples of pi (Cody-Waite, two parts), the
// half-period's sign taken from the parity of the multiple, and Taylor's
// polynomial to y^15 does the rest. No branches, so loops over terms
// vectorise. The amplitudes it multiplies are below 0.12 rad.
#if defined(__GNUC__) || defined(__clang__)
[[gnu::always_inline]]
#endif
inline double
fast_sin(double x) {
  constexpr double round_magic = 6755399441055744.0;  // 1.5 * 2^52
  constexpr double inv_pi = 0.31830988618379067;
  constexpr double pi_hi = 3.141592653589793;
  constexpr double pi_lo = 1.2246467991473532e-16;
  const double shifted = x * inv_pi + round_magic;
  const std::uint64_t parity = std::bit_cast<std::uint64_t>(shifted) << 63;
  const double k = shifted - round_magic;
  const double y = (x - k * pi_hi) - k * pi_lo;
  const double y2 = y * y;
  double p = -7.647163731819816e-13;
  p = p * y2 + 1.6059043836821613e-10;
  p = p * y2 - 2.505210838544172e-08;
  p = p * y2 + 2.7557319223985893e-06;
  p = p * y2 - 1.984126984126984e-04;
  p = p * y2 + 8.333333333333333e-03;
  p = p * y2 - 1.6666666666666666e-01;
  const double s = y + y * y2 * p;
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(s) ^ parity);
}

#if defined(__GNUC__) || defined(__clang__)
[[gnu::always_inline]]
#endif
inline double
fast_cos(double x) {
  return fast_sin(x + 1.5707963267948966);
}

// The sum over k of x^k times series[k], each series to its first
// `coarse` terms or to all of them.
double series_sum(std::span<const CosSeries> series, double x, bool coarse);

// The same sum and its derivative in x, over the coarse prefixes.
struct ValueRate {
  double value;
  double rate;
};
ValueRate coarse_series_rate(std::span<const CosSeries> series, double x);

}  // namespace zhcal::lunar
