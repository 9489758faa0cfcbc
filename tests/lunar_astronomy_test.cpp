// The astronomy against the authors' check values of VSOP87D and ELP 2000-82B,
// the truncated series against the full ones, and the solvers' properties.
// (tests/astro_reference.py compares the instants with python3-ephem.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "lunar/astronomy.hpp"
#include "lunar/astronomy_internal.hpp"
#include "lunar/series.hpp"
#include "lunar/vsop87d_earth.inc"
#include "lunar/vsop87d_earth_full.inc"

namespace zhcal::lunar {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double arcsec = pi / 648000.0;

double wrapped(double x) { return std::remainder(x, 2.0 * pi); }

// From vsop87.chk, "VSOP87D EARTH": Julian day TDB, l and b in radians, r in au.
struct VsopCheck {
  double jd, l, b, r;
};
constexpr VsopCheck vsop_checks[] = {
    {2451545.0, 1.7519238681, -0.0000039656, 0.9833276819},
    {2415020.0, 1.7391225563, -0.0000005679, 0.9832689778},
    {2378495.0, 1.7262638916, 0.0000002083, 0.9832274321},
    {2341970.0, 1.7134419105, 0.0000025051, 0.9831498441},
    {2305445.0, 1.7006065938, -0.0000016359, 0.9831254376},
    {2268920.0, 1.6877624960, -0.0000020340, 0.9830816756},
    {2232395.0, 1.6750110961, 0.0000037879, 0.9830754409},
    {2195870.0, 1.6622048657, 0.0000015133, 0.9830942385},
    {2159345.0, 1.6495143197, -0.0000013003, 0.9830440397},
    {2122820.0, 1.6367193623, -0.0000031292, 0.9830331815},
};

TEST(Vsop87d, FullSeriesGivesTheAuthorsCheckValues) {
  for (const VsopCheck& c : vsop_checks) {
    const double tau = (c.jd - j2000_tt) / 365250.0;
    SCOPED_TRACE(c.jd);
    EXPECT_NEAR(wrapped(series_sum(vsop87d_full::l, tau, false) - c.l), 0.0, 1e-10);
    EXPECT_NEAR(series_sum(vsop87d_full::b, tau, false), c.b, 1e-10);
    EXPECT_NEAR(series_sum(vsop87d_full::r, tau, false), c.r, 1e-10);
  }
}

// The thresholds stated beside the generated table, a little rounded up.
TEST(Vsop87d, TruncationKeepsItsStatedAccuracyOver1800To2200) {
  double worst_l = 0.0, worst_r = 0.0, worst_coarse = 0.0;
  for (int i = 0; i <= 2000; ++i) {
    const double tau = -0.2 + 0.4 * i / 2000.0 + 1e-5 * std::sin(i);
    const double full_l = series_sum(vsop87d_full::l, tau, false);
    worst_l = std::fmax(worst_l, std::fabs(wrapped(earth_longitude(tau) - full_l)));
    const double coarse_l = coarse_series_rate(vsop87d::l, tau).value;
    worst_coarse = std::fmax(worst_coarse, std::fabs(wrapped(coarse_l - full_l)));
    worst_r =
        std::fmax(worst_r, std::fabs(earth_radius(tau) - series_sum(vsop87d_full::r, tau, false)));
  }
  EXPECT_LT(worst_l / arcsec, 0.12);
  EXPECT_LT(worst_coarse / arcsec, 4.5);
  EXPECT_LT(worst_r, 3.5e-5);
}

// The coarse rates are the derivatives of the coarse values.
TEST(Vsop87d, CoarseRateIsTheDerivative) {
  const double h = 1e-8;
  for (double tau : {-0.15, 0.0, 0.07, 0.2}) {
    const value_rate here = coarse_series_rate(vsop87d_full::r, tau);
    const double slope = (series_sum(vsop87d_full::r, tau + h, false) -
                          series_sum(vsop87d_full::r, tau - h, false)) /
                         (2 * h);
    EXPECT_NEAR(here.rate, slope, 1e-6 * std::fabs(slope) + 1e-9) << tau;
  }
}

// The notice of ELP 2000-82B, table H: geocentric rectangular coordinates of
// the full solution on the inertial mean ecliptic and equinox of J2000, km.
struct ElpCheck {
  double jd, x, y, z;
};
constexpr ElpCheck elp_checks[] = {
    {2469000.5, -361602.98536, 44996.99510, -30696.65316},
    {2449000.5, -363132.34248, 35863.65378, -33196.00409},
    {2429000.5, -371577.58161, 75271.14315, -32227.94618},
    {2409000.5, -373896.15893, 127406.79129, -30037.79225},
    {2389000.5, -346331.77361, 206365.40364, -28502.11732},
};

// Longitude on the mean ecliptic and equinox of date from J2000 coordinates,
// by the notice's rotation (Laskar's P, Q) and accumulated precession p_A.
double longitude_of_date(const ElpCheck& c) {
  const double t = (c.jd - j2000_tt) / 36525.0;
  const double p =
      (1.0180391e-5 +
       t * (4.7020439e-7 + t * (-5.417367e-10 + t * (-2.507948e-12 + t * 4.63486e-15)))) *
      t;
  const double q =
      (-1.13469002e-4 +
       t * (1.2372674e-7 + t * (1.265417e-9 + t * (-1.371808e-12 + t * -3.20334e-15)))) *
      t;
  const double ra = 2.0 * std::sqrt(1.0 - p * p - q * q);
  // Rows of the J2000-from-date rotation; its transpose takes J2000 to date.
  const double m[3][3] = {{1 - 2 * p * p, 2 * p * q, p * ra},
                          {2 * p * q, 1 - 2 * q * q, -q * ra},
                          {-p * ra, q * ra, 1 - 2 * p * p - 2 * q * q}};
  const double x = m[0][0] * c.x + m[1][0] * c.y + m[2][0] * c.z;
  const double y = m[0][1] * c.x + m[1][1] * c.y + m[2][1] * c.z;
  const double pa = (5029.0966 + t * (1.1120 + t * (0.000077 - t * 0.00002353))) * t;
  return std::atan2(y, x) + pa * arcsec;
}

TEST(Elp82b, TruncatedLongitudeMatchesTheAuthorsCheckValues) {
  for (const ElpCheck& c : elp_checks) {
    const double t = (c.jd - j2000_tt) / 36525.0;
    EXPECT_NEAR(wrapped(moon_mean_longitude_of_date(t) - longitude_of_date(c)) / arcsec, 0.0, 0.75)
        << c.jd;
  }
}

// Meeus, Astronomical Algorithms, example 22.a: 1987 April 10, 0h TD.
TEST(Nutation, MeeusExample) {
  EXPECT_NEAR(nutation_longitude(centuries_tt(2446895.5)) / arcsec, -3.788, 0.003);
}

// Published instants, to the minute of UT.
struct KnownInstant {
  const char* what;
  double jd_ut;
  bool new_moon;
  std::int32_t degrees;
};
constexpr KnownInstant known_instants[] = {
    {"new moon 2000-01-06 18:14", 2451550.0 + (6 * 60 + 14) / 1440.0, true, 0},
    {"new moon 2017-08-21 18:30 (total eclipse)", 2457987.0 + (6 * 60 + 30) / 1440.0, true, 0},
    {"March equinox 2000-03-20 07:35", 2451623.5 + (7 * 60 + 35) / 1440.0, false, 0},
    {"June solstice 2016-06-20 22:34", 2457559.5 + (22 * 60 + 34) / 1440.0, false, 90},
    {"December solstice 2012-12-21 11:12", 2456282.5 + (11 * 60 + 12) / 1440.0, false, 270},
};

TEST(Solvers, KnownInstants) {
  for (const KnownInstant& k : known_instants) {
    const double guess = tt_from_ut(k.jd_ut) + 2.0;
    const double tt =
        k.new_moon ? new_moon_tt(lunation_near(guess)) : sun_longitude_tt(k.degrees, guess);
    EXPECT_NEAR((ut_from_tt(tt) - k.jd_ut) * 86400.0, 0.0, 45.0) << k.what;
  }
}

// Over the whole range of years, every solution is finite, solves its
// equation and keeps the order and spacing of the events. The solvers stop
// within a hundredth of a second near J2000; far from it, where the series
// themselves are off by minutes, within a second.
TEST(Solvers, SolveEverywhereInYears1To9999) {
  const std::int64_t first = lunation_near(1721425.5);  // 0001-01-01
  const std::int64_t last = lunation_near(5373484.5);   // 9999-12-31
  double previous = new_moon_tt(first - 1);
  double near[2] = {0, 0}, far[2] = {0, 0};  // largest residuals: new moons, terms
  for (std::int64_t k = first; k <= last; k += 7) {
    const double tt = new_moon_tt(k);
    ASSERT_TRUE(std::isfinite(tt)) << k;
    const double gap = (tt - previous) / (k == first ? 1.0 : 7.0);
    EXPECT_TRUE(gap > 29.2 && gap < 29.9) << k;  // a mean month over the step
    previous = tt;
    // A term one to four terms ahead, from a guess at the Sun's mean motion.
    const double t = centuries_tt(tt);
    const double sun_degrees = sun_apparent_longitude(t) * 180 / pi;
    const int ahead = 1 + static_cast<int>((k % 4 + 4) % 4);
    const auto degrees =
        static_cast<std::int32_t>((static_cast<int>(sun_degrees / 15) + ahead) % 24 * 15);
    const double guess = tt + std::remainder(degrees - sun_degrees, 360.0) / 0.98565;
    const double term = sun_longitude_tt(degrees, guess);
    ASSERT_TRUE(std::isfinite(term)) << k;
    EXPECT_LT(std::fabs(term - guess), 3.0) << k;
    const double residual[2] = {
        std::fabs(wrapped(moon_apparent_longitude(t) - sun_apparent_longitude(t))),
        std::fabs(wrapped(sun_apparent_longitude(centuries_tt(term)) - degrees * pi / 180))};
    double(&worst)[2] = std::fabs(t) < 5.0 ? near : far;
    for (int i = 0; i < 2; ++i) worst[i] = std::fmax(worst[i], residual[i]);
  }
  // Arcseconds: a new moon moves 0.5" a second, the Sun 0.04".
  EXPECT_LT(near[0] / arcsec, 0.005);
  EXPECT_LT(near[1] / arcsec, 0.0004);
  EXPECT_LT(far[0] / arcsec, 0.5);
  EXPECT_LT(far[1] / arcsec, 0.04);
}

// Delta T: the Espenak-Meeus pieces meet (a wrong coefficient would break a
// seam) and give their published values where their variable is zero.
TEST(DeltaT, PiecesMeetAndPassTheirAnchors) {
  auto at = [](double year) { return delta_t_seconds(2451544.5 + (year - 2000.0) * 365.2425); };
  for (double seam : {-500.0, 500.0, 1600.0, 1700.0, 1800.0, 1860.0, 1900.0, 1920.0, 1941.0, 1961.0,
                      1986.0, 2005.0, 2050.0, 2150.0}) {
    EXPECT_NEAR(at(seam - 1e-6), at(seam + 1e-6), 1.5) << seam;
  }
  EXPECT_NEAR(at(0.0), 10583.6, 1e-6);
  EXPECT_NEAR(at(1000.0), 1574.2, 1e-6);
  EXPECT_NEAR(at(1950.0), 29.07, 1e-6);
  EXPECT_NEAR(at(2000.0), 63.86, 1e-6);
  EXPECT_NEAR(at(3000.0), -20.0 + 32.0 * 11.8 * 11.8, 1e-6);
}

TEST(DeltaT, UtAndTtConvertBothWays) {
  for (double jd = 1721425.5; jd < 5373484.5; jd += 36524.25 * 0.731) {
    EXPECT_NEAR((ut_from_tt(tt_from_ut(jd)) - jd) * 86400.0, 0.0, 1e-3) << jd;
  }
}

}  // namespace
}  // namespace zhcal::lunar
