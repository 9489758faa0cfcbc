// The evaluation of the truncated VSOP87 and ELP 2000-82B series: their table
// layout (generated into the .inc files) and a sine fast enough to evaluate a
// few hundred terms per instant. Internal to the lunar module and its tests.
#pragma once

#include <cstdint>
#include <span>

namespace zhcal::lunar {

// A constant and terms A cos(B + C x), largest first; the first `coarse` of
// them are a cheaper approximation for the solvers' first iterations.
struct cos_series {
  double constant;
  const double* a;
  const double* b;
  const double* c;
  int size;
  int coarse;
};

// The main problem of the lunar theory: A sin(d D + lp l' + l l + f F) in the
// delaunay_arguments arguments, multipliers stored as doubles.
struct main_series {
  const double* d;
  const double* lp;
  const double* l;
  const double* f;
  const double* a;
  int size;
  int coarse;
};

// The sum over k of x^k times series[k], each series to its first
// `coarse` terms or to all of them.
double series_sum(std::span<const cos_series> series, double x, bool coarse);

// The same sum and its derivative in x, over the coarse prefixes.
struct value_rate {
  double value;
  double rate;
};
value_rate coarse_series_rate(std::span<const cos_series> series, double x);

}  // namespace zhcal::lunar
