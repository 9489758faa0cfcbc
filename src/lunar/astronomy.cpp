// The Sun from VSOP87D, the Moon from ELP 2000-82B, nutation from the IAU 1980
// series, and the solvers for new moons and solar terms. The series are
// truncated; see the thresholds beside the generated tables.
#include "lunar/astronomy.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <numbers>
#include <span>

#include "lunar/astronomy_internal.hpp"
#include "lunar/numeric.hpp"
#include "lunar/series.hpp"
// The generated tables (cos_series, main_series).
#include "lunar/elp82b.inc"
#include "lunar/vsop87d_earth.inc"

namespace zhcal::lunar {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double two_pi = 2.0 * std::numbers::pi;
constexpr double arcsec = pi / 648000.0;
constexpr double degree = pi / 180.0;
constexpr double days_per_millennium = 365250.0;

// VSOP87 and ELP 2000-82B are referred to the dynamical equinox fitted to
// DE200; this turns their longitudes to the FK5 frame.
constexpr double fk5_correction = -0.09033 * arcsec;
// Aberration of the Sun at 1 au.
constexpr double aberration_at_1au = -20.4898 * arcsec;
// The Moon's light time (1.284 s at its mean distance) times its mean motion.
constexpr double moon_light_time = -0.705 * arcsec;

// Into [0, 2 pi), where rounding may land on either end.
double wrap_turn(double x) {
  double r = x - two_pi * static_cast<double>(floor_of(x / two_pi));
  if (r < 0) r += two_pi;
  return r < two_pi ? r : 0.0;
}

// Into (-pi, pi]: the signed difference of two longitudes.
double wrap_half(double x) {
  double r = wrap_turn(x);
  return r > pi ? r - two_pi : r;
}

// c[0] + c[1] x + c[2] x^2 + ..., by Horner's rule.
double horner(std::span<const double> c, double x) {
  double r = 0.0;
  for (auto it = c.rbegin(); it != c.rend(); ++it) r = r * x + *it;
  return r;
}

double horner(std::initializer_list<double> c, double x) {
  return horner(std::span(c.begin(), c.size()), x);
}

// The sums that take nearly all the time; the quick step's with a shorter
// cosine (numeric.hpp).
using sine_fn = double (*)(double);
template <sine_fn cos = cosine>
double cos_sum(const cos_series& s, double x, int from, int to) {
  double sum = 0.0;
  for (int i = from; i < to; ++i) sum += s.a[i] * cos(s.b[i] + s.c[i] * x);
  return sum;
}

template <sine_fn cos>
double sum_series(std::span<const cos_series> series, double x, bool coarse) {
  double total = 0.0;
  double power = 1.0;
  for (const cos_series& s : series) {
    total += power * (s.constant + cos_sum<cos>(s, x, 0, coarse ? s.coarse : s.size));
    power *= x;
  }
  return total;
}

double main_sum(const main_series& s, const double (&a)[4], int n) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i)
    sum += s.a[i] * sine(s.d[i] * a[0] + s.lp[i] * a[1] + s.l[i] * a[2] + s.f[i] * a[3]);
  return sum;
}

// Sum of A cos(B + C x) and its derivative, over the coarse prefix.
value_rate cos_sum_rate(const cos_series& s, double x) {
  value_rate sum{0.0, 0.0};
  for (int i = 0; i < s.coarse; ++i) {
    const double phase = s.b[i] + s.c[i] * x;
    sum.value += s.a[i] * cosine(phase);
    sum.rate -= s.a[i] * s.c[i] * sine(phase);
  }
  return sum;
}

}  // namespace

double series_sum(std::span<const cos_series> series, double x, bool coarse) {
  return sum_series<cosine>(series, x, coarse);
}

value_rate coarse_series_rate(std::span<const cos_series> series, double x) {
  value_rate total{0.0, 0.0};
  double power = 1.0;       // x^k
  double power_rate = 0.0;  // k x^(k-1)
  for (std::size_t k = 0; k < series.size(); ++k) {
    value_rate s = cos_sum_rate(series[k], x);
    s.value += series[k].constant;
    total.value += power * s.value;
    total.rate += power * s.rate + power_rate * s.value;
    power_rate = static_cast<double>(k + 1) * power;
    power *= x;
  }
  return total;
}

// ---- The Sun ----------------------------------------------------------------

double earth_longitude(double tau) { return series_sum(vsop87d::l, tau, false); }
double earth_radius(double tau) { return series_sum(vsop87d::r, tau, false); }

namespace {

// The Sun's apparent longitude but for nutation, and its rate per day when
// coarse: geocentric (L + 180 degrees), FK5, aberration.
value_rate sun_longitude_without_nutation(double jd_tt, bool coarse) {
  const double tau = (jd_tt - j2000_tt) / days_per_millennium;
  value_rate l{0.0, 0.0};
  if (coarse) {
    l = coarse_series_rate(vsop87d::l, tau);
    l.rate /= days_per_millennium;
  } else {
    l.value = earth_longitude(tau);
  }
  l.value += pi + fk5_correction + aberration_at_1au / earth_radius(tau);
  return l;
}

// IAU 1980 nutation in longitude: multipliers of D, M, M', F, Omega and the
// coefficient in 0.0001" with its rate per century; the terms of 0.001" up.
// The multipliers are doubles, as the sum takes them, not converted each time.
struct nutation_term {
  double d, m, mp, f, om;
  double psi, psi_t;
};
constexpr nutation_term nutation_terms[] = {
    {0, 0, 0, 0, 1, -171996, -174.2}, {-2, 0, 0, 2, 2, -13187, -1.6}, {0, 0, 0, 2, 2, -2274, -0.2},
    {0, 0, 0, 0, 2, 2062, 0.2},       {0, 1, 0, 0, 0, 1426, -3.4},    {0, 0, 1, 0, 0, 712, 0.1},
    {-2, 1, 0, 2, 2, -517, 1.2},      {0, 0, 0, 2, 1, -386, -0.4},    {0, 0, 1, 2, 2, -301, 0},
    {-2, -1, 0, 2, 2, 217, -0.5},     {-2, 0, 1, 0, 0, -158, 0},      {-2, 0, 0, 2, 1, 129, 0.1},
    {0, 0, -1, 2, 2, 123, 0},         {2, 0, 0, 0, 0, 63, 0},         {0, 0, 1, 0, 1, 63, 0.1},
    {2, 0, -1, 2, 2, -59, 0},         {0, 0, -1, 0, 1, -58, -0.1},    {0, 0, 1, 2, 1, -51, 0},
    {-2, 0, 2, 0, 0, 48, 0},          {0, 0, -2, 2, 1, 46, 0},        {2, 0, 0, 2, 2, -38, 0},
    {0, 0, 2, 2, 2, -31, 0},          {0, 0, 2, 0, 0, 29, 0},         {-2, 0, 1, 2, 2, 29, 0},
    {0, 0, 0, 2, 0, 26, 0},           {-2, 0, 0, 2, 0, -22, 0},       {0, 0, -1, 2, 1, 21, 0},
    {0, 2, 0, 0, 0, 17, -0.1},        {2, 0, -1, 0, 1, 16, 0},        {-2, 2, 0, 2, 2, -16, 0.1},
    {0, 1, 0, 0, 1, -15, 0},          {-2, 0, 1, 0, 1, -13, 0},       {0, -1, 0, 0, 1, -12, 0},
    {0, 0, 2, -2, 0, 11, 0},          {2, 0, -1, 2, 1, -10, 0},
};

// Fundamental arguments of the IAU 1980 theory, radians.
struct nutation_arguments {
  double a[5];  // D, M, M', F, Omega
};

nutation_arguments nutation_arguments_of(double t_tt) {
  // Degrees and powers of t_tt.
  constexpr double d[5] = {297.85036, 445267.111480, -0.0019142, 1.0 / 189474.0, 0};
  constexpr double m[5] = {357.52772, 35999.050340, -0.0001603, -1.0 / 300000.0, 0};
  constexpr double mp[5] = {134.96298, 477198.867398, 0.0086972, 1.0 / 56250.0, 0};
  constexpr double f[5] = {93.27191, 483202.017538, -0.0036825, 1.0 / 327270.0, 0};
  constexpr double om[5] = {125.04452, -1934.136261, 0.0020708, 1.0 / 450000.0, 0};
  return {{horner(d, t_tt) * degree, horner(m, t_tt) * degree, horner(mp, t_tt) * degree,
           horner(f, t_tt) * degree, horner(om, t_tt) * degree}};
}

// The sum of the terms in 0.0001", by the sine `sin`.
template <sine_fn sin>
double nutation_sum(const nutation_arguments& args, double t) {
  const double* a = args.a;
  double sum = 0.0;
  for (const nutation_term& n : nutation_terms) {
    const double x = n.d * a[0] + n.m * a[1] + n.mp * a[2] + n.f * a[3] + n.om * a[4];
    sum += (n.psi + n.psi_t * t) * sin(x);
  }
  return sum;
}

// The quick step's, with its shorter sine.
double quick_nutation_longitude(double t_tt) {
  return nutation_sum<quick_sine>(nutation_arguments_of(t_tt), t_tt) * 1e-4 * arcsec;
}

}  // namespace

double nutation_longitude(double t_tt) {
  return nutation_sum<sine>(nutation_arguments_of(t_tt), t_tt) * 1e-4 * arcsec;
}

namespace {

// The two largest terms of nutation, to 0.3": enough for the coarse steps.
double coarse_nutation_longitude(double t_tt) {
  const double om = (125.04452 - 1934.136261 * t_tt) * degree;
  const double l_sun = (280.4665 + 36000.7698 * t_tt) * degree;
  return (-17.20 * sine(om) - 1.32 * sine(2 * l_sun)) * arcsec;
}

}  // namespace

double sun_apparent_longitude(double t_tt) {
  const double jd = j2000_tt + t_tt * days_per_century;
  return wrap_turn(sun_longitude_without_nutation(jd, false).value + nutation_longitude(t_tt));
}

double sun_apparent_longitude_coarse(double t_tt) {
  const double tau = t_tt * (days_per_century / days_per_millennium);
  const double l = series_sum(vsop87d::l, tau, true) + pi + fk5_correction +
                   aberration_at_1au / earth_radius(tau);
  return wrap_turn(l + coarse_nutation_longitude(t_tt));
}

// ---- The Moon ---------------------------------------------------------------

namespace {

// ELP 2000-82B with the constants fitted to DE200/LE200: the Delaunay
// arguments D, l', l, F and the Moon's mean longitude W1, arcseconds and
// powers of t (centuries); the accumulated precession p_A (Laskar).
constexpr double delaunay_poly[4][5] = {
    {1072260.73512, 1602961601.4603, -5.8681, 0.006595, -0.00003184},
    {1287104.79306, 129596581.0474, -0.5529, 0.000147, 0.0},
    {485868.28096, 1717915923.4728, 32.3893, 0.051651, -0.00024470},
    {335779.55755, 1739527263.0983, -12.2505, -0.001021, 0.00000417},
};
constexpr double w1_poly[5] = {785939.95571, 1732559343.73604, -5.8883, 0.006604, -0.00003169};
constexpr double precession_poly[5] = {0.0, 5029.0966, 1.1120, 0.000077, -0.00002353};

double horner_rate(const double (&c)[5], double t) {
  return c[1] + t * (2.0 * c[2] + t * (3.0 * c[3] + t * 4.0 * c[4]));
}

struct delaunay_arguments {
  double value[4];  // radians
  double rate[4];   // radians per century
};

delaunay_arguments delaunay(double t) {
  delaunay_arguments a{};
  for (int i = 0; i < 4; ++i) {
    a.value[i] = horner(delaunay_poly[i], t) * arcsec;
    a.rate[i] = horner_rate(delaunay_poly[i], t) * arcsec;
  }
  return a;
}

value_rate main_problem_coarse(const delaunay_arguments& a) {
  const main_series& s = elp82b::main_problem;
  value_rate sum{0.0, 0.0};
  for (int i = 0; i < s.coarse; ++i) {
    const double x =
        s.d[i] * a.value[0] + s.lp[i] * a.value[1] + s.l[i] * a.value[2] + s.f[i] * a.value[3];
    const double x_rate =
        s.d[i] * a.rate[0] + s.lp[i] * a.rate[1] + s.l[i] * a.rate[2] + s.f[i] * a.rate[3];
    sum.value += s.a[i] * sine(x);
    sum.rate += s.a[i] * x_rate * cosine(x);
  }
  return sum;
}

// The Moon's longitude of date but for nutation, radians, and when coarse
// its rate per day: FK5 frame, light time.
value_rate moon_longitude_without_nutation(double jd_tt, bool coarse) {
  const double t = centuries_tt(jd_tt);
  const delaunay_arguments a = delaunay(t);
  value_rate v{horner(w1_poly, t) + horner(precession_poly, t),
               horner_rate(w1_poly, t) + horner_rate(precession_poly, t)};
  if (coarse) {
    const value_rate m = main_problem_coarse(a);
    const value_rate p = coarse_series_rate(elp82b::perturbations, t);
    v.value += m.value + p.value;
    v.rate = (v.rate + m.rate + p.rate) * arcsec / days_per_century;
  } else {
    v.value += main_sum(elp82b::main_problem, a.value, elp82b::main_problem.size) +
               series_sum(elp82b::perturbations, t, false);
  }
  v.value = v.value * arcsec + fk5_correction + moon_light_time;
  return v;
}

}  // namespace

double moon_mean_longitude_of_date(double t_tt) {
  const double jd = j2000_tt + t_tt * days_per_century;
  return moon_longitude_without_nutation(jd, false).value - fk5_correction - moon_light_time;
}

double moon_apparent_longitude(double t_tt) {
  const double jd = j2000_tt + t_tt * days_per_century;
  return wrap_turn(moon_longitude_without_nutation(jd, false).value + nutation_longitude(t_tt));
}

// ---- Delta T ----------------------------------------------------------------

namespace {

// The long-term parabola (Morrison & Stephenson), seconds.
double delta_t_parabola(double year) {
  const double u = (year - 1820.0) / 100.0;
  return -20.0 + 32.0 * u * u;
}

// Espenak & Meeus (2006), -500 to 1900.
double delta_t_before_1900(double y) {
  if (y < 500)
    return horner({10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192, 0.0090316521},
                  y / 100.0);
  if (y < 1600)
    return horner({1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073},
                  (y - 1000.0) / 100.0);
  if (y < 1700) return horner({120.0, -0.9808, -0.01532, 1.0 / 7129.0}, y - 1600.0);
  if (y < 1800) return horner({8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000.0}, y - 1700.0);
  if (y < 1860)
    return horner({13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272, -0.0000001699,
                   0.000000000875},
                  y - 1800.0);
  return horner({7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174.0}, y - 1860.0);
}

// Espenak & Meeus (2006), 1900 to 2150.
double delta_t_after_1900(double y) {
  if (y < 1920) return horner({-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197}, y - 1900.0);
  if (y < 1941) return horner({21.20, 0.84493, -0.076100, 0.0020936}, y - 1920.0);
  if (y < 1961) return horner({29.07, 0.407, -1.0 / 233.0, 1.0 / 2547.0}, y - 1950.0);
  if (y < 1986) return horner({45.45, 1.067, -1.0 / 260.0, -1.0 / 718.0}, y - 1975.0);
  if (y < 2005)
    return horner({63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599}, y - 2000.0);
  if (y < 2050) return horner({62.92, 0.32217, 0.005589}, y - 2000.0);
  return delta_t_parabola(y) - 0.5628 * (2150.0 - y);
}

}  // namespace

double delta_t_seconds(double jd_ut) {
  const double year = 2000.0 + (jd_ut - 2451544.5) / 365.2425;
  if (year < -500.0 || year >= 2150.0) return delta_t_parabola(year);
  return year < 1900.0 ? delta_t_before_1900(year) : delta_t_after_1900(year);
}

double tt_from_ut(double jd_ut) { return jd_ut + delta_t_seconds(jd_ut) / 86400.0; }

double ut_from_tt(double jd_tt) {
  // Delta T changes by far less than a second in its own span: two rounds.
  double ut = jd_tt - delta_t_seconds(jd_tt) / 86400.0;
  ut = jd_tt - delta_t_seconds(ut) / 86400.0;
  return jd_tt - delta_t_seconds(ut) / 86400.0;
}

// ---- Solvers ----------------------------------------------------------------

namespace {

constexpr double mean_synodic_month = 29.530588861;
constexpr double lunation_zero_tt = 2451550.09766;  // mean new moon of 2000-01-06
// Newton on the coarse series stops below this step (days); the remaining
// error, quadratic in the step, is far below a second, and one step on the
// full series then leaves the coarse series' own error behind, with the
// coarse rate: its error, 1e-4 of the step, matters only far from J2000
// (beyond five centuries), where the coarse series are poorer and a step of
// more than the tolerance there calls for another.
constexpr double coarse_tolerance = 1e-3;
constexpr int max_coarse_steps = 12;
constexpr double full_tolerance = 1e-2;
constexpr double full_tolerance_far = 1e-4;
constexpr int max_full_steps = 3;

// A root of the coarse series, and their rate there for the full steps.
struct coarse_root {
  double jd_tt;
  double rate;
};

// Solves f(t) = 0 from t in two stages: Newton's steps on the coarse value,
// then one (or, far from J2000, a few) with the full value and the coarse rate.
template <typename Coarse>
coarse_root solve_coarse(double t, Coarse coarse) {
  value_rate f{0.0, 1.0};
  for (int i = 0; i < max_coarse_steps; ++i) {
    f = coarse(t);
    const double step = f.value / f.rate;
    t -= step;
    if (std::fabs(step) < coarse_tolerance) break;
  }
  return {t, f.rate};
}

template <typename Full>
double solve_full(coarse_root root, Full full) {
  double t = root.jd_tt;
  // Far from J2000 the coarse root is further from the full one: more steps.
  const double tolerance =
      std::fabs(t - j2000_tt) < 5.0 * days_per_century ? full_tolerance : full_tolerance_far;
  for (int i = 0; i < max_full_steps; ++i) {
    const double step = full(t) / root.rate;
    t -= step;
    if (std::fabs(step) < tolerance) break;
  }
  return t;
}

template <typename Coarse, typename Full>
double solve(double t, Coarse coarse, Full full) {
  return solve_full(solve_coarse(t, coarse), full);
}

// The true phase from the mean one, in days: amplitude and the multiples
// of M (the Sun's mean anomaly), M' (the Moon's), F (its argument of
// latitude) and the node; a term in M is scaled by E for each multiple.
// The multiples are kept as doubles, as the sum takes them.
struct phase_term {
  constexpr phase_term(double a, int m_, int mp_, int f_, int node_)
      : amplitude(a),
        m(m_),
        mp(mp_),
        f(f_),
        node(node_),
        e_power(static_cast<std::size_t>(m_ < 0 ? -m_ : m_)) {}
  double amplitude;
  double m, mp, f, node;
  std::size_t e_power;
};
constexpr phase_term new_moon_terms[] = {
    {-0.40720, 0, 1, 0, 0}, {0.17241, 1, 0, 0, 0},    {0.01608, 0, 2, 0, 0},
    {0.01039, 0, 0, 2, 0},  {0.00739, -1, 1, 0, 0},   {-0.00514, 1, 1, 0, 0},
    {0.00208, 2, 0, 0, 0},  {-0.00111, 0, 1, -2, 0},  {-0.00057, 0, 1, 2, 0},
    {0.00056, 1, 2, 0, 0},  {-0.00042, 0, 3, 0, 0},   {0.00042, 1, 0, 2, 0},
    {0.00038, 1, 0, -2, 0}, {-0.00024, -1, 2, 0, 0},  {-0.00017, 0, 0, 0, 1},
    {-0.00007, 2, 1, 0, 0}, {0.00004, 0, 2, -2, 0},   {0.00004, 3, 0, 0, 0},
    {0.00003, 1, 1, -2, 0}, {0.00003, 0, 2, 2, 0},    {-0.00003, 1, 1, 2, 0},
    {0.00003, -1, 1, 2, 0}, {-0.00002, -1, 1, -2, 0}, {-0.00002, 1, 3, 0, 0},
    {0.00002, 0, 4, 0, 0},
};
// The full moon's amplitudes, for the new moon's arguments.
constexpr double full_moon_amplitudes[std::size(new_moon_terms)] = {
    -0.40614, 0.17302,  0.01614,  0.01043, 0.00734,  -0.00515, 0.00209,  -0.00111, -0.00057,
    0.00056,  -0.00042, 0.00042,  0.00038, -0.00024, -0.00017, -0.00007, 0.00004,  0.00004,
    0.00003,  0.00003,  -0.00003, 0.00003, -0.00002, -0.00002, 0.00002,
};
// The quarters', both; the first then adds W below, the last subtracts it.
constexpr phase_term quarter_terms[] = {
    {-0.62801, 0, 1, 0, 0}, {0.17172, 1, 0, 0, 0},    {-0.01183, 1, 1, 0, 0},
    {0.00862, 0, 2, 0, 0},  {0.00804, 0, 0, 2, 0},    {0.00454, -1, 1, 0, 0},
    {0.00204, 2, 0, 0, 0},  {-0.00180, 0, 1, -2, 0},  {-0.00070, 0, 1, 2, 0},
    {-0.00040, 0, 3, 0, 0}, {-0.00034, -1, 2, 0, 0},  {0.00032, 1, 0, 2, 0},
    {0.00032, 1, 0, -2, 0}, {-0.00028, 2, 1, 0, 0},   {0.00027, 1, 2, 0, 0},
    {-0.00017, 0, 0, 0, 1}, {-0.00005, -1, 1, -2, 0}, {0.00004, 0, 2, 2, 0},
    {-0.00004, 1, 1, 2, 0}, {0.00004, -2, 1, 0, 0},   {0.00003, 1, 1, -2, 0},
    {0.00003, 3, 0, 0, 0},  {0.00002, 0, 2, -2, 0},   {0.00002, -1, 1, 2, 0},
    {-0.00002, 1, 3, 0, 0},
};
// The powers of E that rough_phase_tt computes.
constexpr auto e_power_below_4 = [](const phase_term& p) { return p.e_power < 4; };
static_assert(std::ranges::all_of(new_moon_terms, e_power_below_4) &&
              std::ranges::all_of(quarter_terms, e_power_below_4));

}  // namespace

double mean_phase_tt(double k) {
  const double t = k / 1236.85;  // centuries from 2000
  return lunation_zero_tt + mean_synodic_month * k +
         t * t * (0.00015437 + t * (-0.000000150 + t * 0.00000000073));
}

namespace {

constexpr std::size_t phase_term_count = std::size(new_moon_terms);
static_assert(std::size(quarter_terms) == phase_term_count);

// The arguments of a phase's periodic terms (radians) for k lunations, and
// the powers of E that scale the terms in M.
struct phase_arguments {
  double e, m, mp, f, node;
  std::array<double, 4> e_powers;
};

phase_arguments phase_arguments_of(double k) {
  const double t = k / 1236.85;  // centuries from 2000
  const double e = 1.0 - t * (0.002516 + t * 0.0000074);
  return {e,
          (2.5534 + 29.10535670 * k - 0.0000014 * t * t) * degree,
          (201.5643 + 385.81693528 * k + 0.0107582 * t * t) * degree,
          (160.7108 + 390.67050284 * k - 0.0016118 * t * t) * degree,
          (124.7746 - 1.56375588 * k + 0.0020672 * t * t) * degree,
          {1.0, e, e * e, e * e * e}};
}

// jd with the terms [from, to) of a phase's series added in their order, so
// that a sum in stages is the same as one in a go.
double add_phase_terms(double jd, const phase_arguments& a, std::int32_t quarter, std::size_t from,
                       std::size_t to) {
  const std::span<const phase_term> terms =
      quarter % 2 == 0 ? std::span(new_moon_terms) : std::span(quarter_terms);
  for (std::size_t i = from; i < to; ++i) {
    const phase_term& p = terms[i];
    const double amplitude = quarter == 2 ? full_moon_amplitudes[i] : p.amplitude;
    jd += amplitude * a.e_powers[p.e_power] *
          sine(p.m * a.m + p.mp * a.mp + p.f * a.f + p.node * a.node);
  }
  return jd;
}

// The new moon's terms that rough_new_moon sums first, and the most the
// others add where E is at most 1, with a millionth more for the rounding.
constexpr std::size_t new_moon_first_terms = 3;
constexpr double new_moon_tail_days = [] {
  double sum = 0.0;
  for (std::size_t i = new_moon_first_terms; i < phase_term_count; ++i)
    sum += new_moon_terms[i].amplitude < 0 ? -new_moon_terms[i].amplitude
                                           : new_moon_terms[i].amplitude;
  return sum * (1 + 1e-6);
}();

}  // namespace

// The mean phase and its periodic terms (Meeus, Astronomical Algorithms,
// ch. 49), without the planetary ones.
double rough_phase_tt(std::int64_t lunation, std::int32_t quarter) {
  const double k = static_cast<double>(lunation) + quarter / 4.0;
  const phase_arguments a = phase_arguments_of(k);
  const double jd = add_phase_terms(mean_phase_tt(k), a, quarter, 0, phase_term_count);
  if (quarter % 2 == 0) return jd;
  const double w = 0.00306 - 0.00038 * a.e * cosine(a.m) + 0.00026 * cosine(a.mp) -
                   0.00002 * cosine(a.mp - a.m) + 0.00002 * cosine(a.mp + a.m) +
                   0.00002 * cosine(2 * a.f);
  return quarter == 1 ? jd + w : jd - w;
}

double rough_new_moon_tt(std::int64_t lunation) { return rough_phase_tt(lunation, 0); }

rough_new_moon::rough_new_moon(std::int64_t lunation) : lunation_(lunation) {
  const auto k = static_cast<double>(lunation);
  const phase_arguments a = phase_arguments_of(k);
  jd_tt_ = add_phase_terms(mean_phase_tt(k), a, 0, 0, new_moon_first_terms);
  // E exceeds 1 before 2000 (1.05 in the year 0), and scales a term at most by E^3.
  tail_days_ = new_moon_tail_days * std::max(1.0, a.e_powers[3]);
}

void rough_new_moon::complete() {
  const phase_arguments a = phase_arguments_of(static_cast<double>(lunation_));
  jd_tt_ = add_phase_terms(jd_tt_, a, 0, new_moon_first_terms, phase_term_count);
  tail_days_ = 0.0;
}

std::int64_t lunation_near(double jd_tt) {
  return floor_of((jd_tt - lunation_zero_tt) / mean_synodic_month + 0.5);
}

namespace {

// The Moon's apparent longitude less the Sun's less `target`, in (-pi, pi]:
// coarse with its rate, or full. Nutation moves both longitudes alike: their
// difference leaves it out.
value_rate elongation_offset_coarse(double target, double jd_tt) {
  const value_rate moon = moon_longitude_without_nutation(jd_tt, true);
  const value_rate sun = sun_longitude_without_nutation(jd_tt, true);
  return {wrap_half(moon.value - sun.value - target), moon.rate - sun.rate};
}

double elongation_offset_full(double target, double jd_tt) {
  return wrap_half(moon_longitude_without_nutation(jd_tt, false).value -
                   sun_longitude_without_nutation(jd_tt, false).value - target);
}

}  // namespace

double moon_elongation_tt(std::int32_t degrees, double near_jd_tt) {
  const double target = degrees * degree;
  return solve(
      near_jd_tt, [target](double t) { return elongation_offset_coarse(target, t); },
      [target](double t) { return elongation_offset_full(target, t); });
}

// The stages of moon_elongation_tt's solve for 0 degrees.
new_moon_solve::new_moon_solve(double rough_tt) {
  const coarse_root root =
      solve_coarse(rough_tt, [](double t) { return elongation_offset_coarse(0.0, t); });
  jd_tt_ = root.jd_tt;
  rate_ = root.rate;
}

// The coarse root's distance from the full one, tested at every new moon of
// the years 0 to 10000: 36 s near 2000, 12 min at the end, where the coarse
// series are poorer; the worst is 0.73 of the bound.
double new_moon_solve::error_days() const {
  const double centuries = centuries_tt(jd_tt_);
  return complete_ ? 0.0 : (90 + 0.15 * centuries * centuries) / 86400;
}

void new_moon_solve::complete() {
  if (complete_) return;
  jd_tt_ = solve_full({jd_tt_, rate_}, [](double t) { return elongation_offset_full(0.0, t); });
  complete_ = true;
}

double new_moon_tt(std::int64_t lunation) {
  return moon_elongation_tt(0, rough_new_moon_tt(lunation));
}

namespace {

// The Sun's apparent longitude less `target`, in (-pi, pi]: coarse with its
// rate, or full.
value_rate sun_offset_coarse(double target, double jd_tt) {
  value_rate sun = sun_longitude_without_nutation(jd_tt, true);
  sun.value = wrap_half(sun.value + coarse_nutation_longitude(centuries_tt(jd_tt)) - target);
  return sun;
}

double sun_offset_full(double target, double jd_tt) {
  const double sun = sun_longitude_without_nutation(jd_tt, false).value;
  return wrap_half(sun + nutation_longitude(centuries_tt(jd_tt)) - target);
}

}  // namespace

double sun_longitude_tt(std::int32_t degrees, double near_jd_tt) {
  const double target = degrees * degree;
  return solve(
      near_jd_tt, [target](double t) { return sun_offset_coarse(target, t); },
      [target](double t) { return sun_offset_full(target, t); });
}

namespace {

// The ends of the quick step's stages in L0.
constexpr std::array<int, 4> stage_ends{90, 110, 130, vsop87d::l[0].size};

// The sum of |A| of L0's terms from `from` on: the most they add to the
// longitude, with a millionth more for the rounding of the sum and of the
// cosines.
constexpr double l0_tail(int from) {
  double sum = 0.0;
  for (int i = from; i < vsop87d::l[0].size; ++i)
    sum += vsop87d::l0_a[i] < 0 ? -vsop87d::l0_a[i] : vsop87d::l0_a[i];
  return sum * (1 + 1e-6);
}

// Radians each stage's instant may still lack.
constexpr std::array<double, stage_ends.size()> stage_tails = [] {
  std::array<double, stage_ends.size()> tails{};
  for (std::size_t i = 0; i < tails.size(); ++i) tails[i] = l0_tail(stage_ends[i]);
  return tails;
}();
static_assert(stage_tails.back() == 0.0);

// The whole step's distance from sun_longitude_tt's, tested at every term
// of the years 0 to 10000 (the worst is 0.55 s above the parabola).
double quick_error_days(double jd_tt) {
  const double centuries = std::fabs(centuries_tt(jd_tt));
  return (0.7 + centuries * centuries * 0.02) / 86400;
}

}  // namespace

// One full step from near_jd_tt with the rate of the mean Sun and the
// equation of the centre, whose error (the Moon's and the planets' pull, a few
// 1e-4 of it) leaves under a second from a start half an hour away.
quick_sun_longitude::quick_sun_longitude(std::int32_t degrees, double near_jd_tt)
    : near_jd_tt_(near_jd_tt), tau_((near_jd_tt - j2000_tt) / days_per_millennium) {
  const double t = centuries_tt(near_jd_tt);
  const double anomaly = (357.52911 + 35999.05029 * t) * degree;
  const double centre_rate = 1.914602 * cosine(anomaly) + 0.039986 * cosine(2 * anomaly);
  const double degrees_per_century = 36000.76983 + 35999.05029 * degree * centre_rate;
  rate_ = degrees_per_century * degree / days_per_century;
  // The series in tau^1 .. tau^3, L0's constant, the frame, aberration, nutation.
  const double higher =
      tau_ * sum_series<quick_cosine>(std::span(vsop87d::l).subspan(1), tau_, false);
  const double radius = sum_series<quick_cosine>(vsop87d::r, tau_, false);
  rest_ = vsop87d::l[0].constant + higher + pi + fk5_correction + aberration_at_1au / radius +
          quick_nutation_longitude(t) - degrees * degree;
  next_stage();
}

double quick_sun_longitude::jd_tt() const {
  return near_jd_tt_ - wrap_half(rest_ + summed_) / rate_;
}

double quick_sun_longitude::error_days() const {
  return quick_error_days(near_jd_tt_) + stage_tails[stages_ - 1] / rate_;
}

bool quick_sun_longitude::next_stage() {
  if (stages_ == stage_ends.size()) return false;
  const int from = stages_ == 0 ? 0 : stage_ends[stages_ - 1];
  summed_ += cos_sum<quick_cosine>(vsop87d::l[0], tau_, from, stage_ends[stages_]);
  ++stages_;
  return true;
}

}  // namespace zhcal::lunar
