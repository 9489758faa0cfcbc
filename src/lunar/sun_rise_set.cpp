// The Sun's altitude through the day from its apparent longitude (the
// series' coarse prefix at noon, within 4" of the full one, moving at the
// rate of the mean Sun and the equation of the centre: 1e-4 degrees off at
// the day's ends), the mean obliquity and the apparent sidereal time (Meeus,
// Astronomical Algorithms, ch. 12, 13 and 22); its crossings of the horizon
// estimated from the transit and the hour angle (ch. 15) and refined by
// Newton's steps, or found by sampling where the Sun only just rises or sets.
// Only sines and cosines (numeric.hpp): sin h is a sum of their products,
// and the estimates' arc tangents are rough ones. --json gives every day's.
#include "lunar/sun_rise_set.hpp"

#include <numbers>
#include <optional>

#include "lunar/astronomy.hpp"
#include "lunar/months.hpp"
#include "lunar/numeric.hpp"

namespace zhcal::lunar {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double degree = pi / 180;
constexpr double j2000_ut = 2451545.0;  // 2000-01-01 12:00 UT, the epoch of sidereal time

// Samples every two hours, one more on either side of the day, so that a
// crossing near midnight or a graze at its edge lies between two of them.
// The altitude's daily wave has one extremum in any three of them.
constexpr std::int32_t steps = 12;
constexpr double step = 1.0 / steps;
constexpr double tolerance = 1e-7;  // days: 0.009 s
constexpr int most_steps = 40;      // where the wave is all but flat at the horizon

// The classical way's bounds: beyond this |cos H0| the Sun comes near to
// staying up or down (and the day is sampled); its estimates lie within
// minutes of the crossings, an estimate this near the day is refined to see
// on which side it falls, and a refinement that moves farther has gone wrong.
constexpr double most_cos_h0 = 0.95;
constexpr double edge_margin = 0.05;     // days
constexpr double max_refinement = 0.04;  // days

// sin h - sin h0 of the Sun at fraction x of the day.
struct altitude {
  double sin_lat, cos_lat, sin_eps, cos_eps;
  double lambda0, lambda1;  // the Sun's longitude at the day's start, and its rate per day
  double theta0, theta1;    // the local apparent sidereal time: the same
  double target;            // sin h0

  double sin_l0, cos_l0;  // of lambda0

  [[nodiscard]] double operator()(double x) const { return at(x).value; }

  // f and its derivative in x.
  struct value_slope {
    double value, slope;
  };
  [[nodiscard]] value_slope at(double x) const {
    // The Sun moves about a degree in a day: its sine and cosine turned from
    // lambda0's by the small angle, to 1e-9.
    const double d = x * lambda1;
    const double d2 = d * d;
    const double cos_d = 1 - d2 / 2 + d2 * d2 / 24;
    const double sin_d = d * (1 - d2 / 6);
    const double sin_l = sin_l0 * cos_d + cos_l0 * sin_d;
    const double cos_l = cos_l0 * cos_d - sin_l0 * sin_d;
    const double theta = theta0 + x * theta1;
    const double sin_t = sine(theta);
    const double cos_t = cosine(theta);
    // cos(dec) cos(H) = cos(theta) cos(ra) cos(dec) + sin(theta) sin(ra) cos(dec)
    const double cos_dec_cos_h = cos_t * cos_l + sin_t * cos_eps * sin_l;
    const double slope = sin_lat * sin_eps * cos_l * lambda1 +
                         cos_lat * ((cos_t * cos_eps * sin_l - sin_t * cos_l) * theta1 +
                                    (sin_t * cos_eps * cos_l - cos_t * sin_l) * lambda1);
    return {sin_lat * sin_eps * sin_l + cos_lat * cos_dec_cos_h - target, slope};
  }
};

altitude altitude_on(double start_ut, double longitude, double latitude) {
  altitude a{};
  a.sin_lat = sine(latitude * degree);
  a.cos_lat = cosine(latitude * degree);
  const double t_mid = centuries_tt(tt_from_ut(start_ut + 0.5));
  // The mean obliquity; nutation's part of it (up to 9") moves the times by
  // under a second.
  const double eps =
      (84381.448 + t_mid * (-46.8150 + t_mid * (-0.00059 + t_mid * 0.001813))) * (degree / 3600);
  a.sin_eps = sine(eps);
  a.cos_eps = cosine(eps);
  const double anomaly = (357.52911 + 35999.05029 * t_mid) * degree;
  const double centre_rate = 1.914602 * cosine(anomaly) + 0.039986 * cosine(2 * anomaly);
  a.lambda1 = (36000.76983 + 35999.05029 * degree * centre_rate) * degree / days_per_century;
  a.lambda0 = sun_apparent_longitude_coarse(t_mid) - a.lambda1 / 2;
  a.sin_l0 = sine(a.lambda0);
  a.cos_l0 = cosine(a.lambda0);
  // Greenwich mean sidereal time at the day's start, in degrees of a turn.
  const double days = start_ut - j2000_ut;
  const double t_ut = days / days_per_century;
  double gmst = 280.46061837 + 360.98564736629 * days + t_ut * t_ut * 0.000387933;
  gmst -= 360 * static_cast<double>(floor_of(gmst / 360));
  // The equation of the equinoxes from nutation's two largest terms (to 0.3").
  const double node = (125.04452 - 1934.136261 * t_mid) * degree;
  const double mean_sun = (280.4665 + 36000.7698 * t_mid) * degree;
  const double equinoxes =
      (-17.20 * sine(node) - 1.32 * sine(2 * mean_sun)) * (degree / 3600) * a.cos_eps;
  a.theta0 = (gmst + longitude) * degree + equinoxes;
  a.theta1 = 360.98564736629 * degree;
  a.target = sine(sun_rise_altitude_degrees * degree);
  return a;
}

// A crossing at fraction x of the day.
struct root {
  double x;
  bool rising;
};

// The crossing of f between lo and hi, where f_lo = f(lo) and f_hi = f(hi)
// lie on either side: Newton's steps from the chord's root, each kept within
// the bracket (halving it where a step would leave it).
root bisect(const altitude& f, double lo, double hi, double f_lo, double f_hi) {
  const bool rising = f_lo < 0;
  double x = f_hi == f_lo ? (lo + hi) / 2 : lo - f_lo * (hi - lo) / (f_hi - f_lo);
  for (int i = 0; i < most_steps; ++i) {
    const altitude::value_slope v = f.at(x);
    ((v.value < 0) == rising ? lo : hi) = x;
    double next = v.slope != 0 ? x - v.value / v.slope : (lo + hi) / 2;
    if (!(next > lo && next < hi)) next = (lo + hi) / 2;
    const double moved = next - x;
    x = next;
    if (moved < tolerance && moved > -tolerance) break;
  }
  return {x, rising};
}

// The maximum of f between lo and hi, where it has one (the minimum when
// `lowest`), by ternary search.
double extremum(const altitude& f, double lo, double hi, bool lowest) {
  for (int i = 0; i < 60; ++i) {
    const double a = lo + (hi - lo) / 3;
    const double b = hi - (hi - lo) / 3;
    if ((f(a) < f(b)) != lowest) {
      lo = a;
    } else {
      hi = b;
    }
  }
  return (lo + hi) / 2;
}

// The arc tangent of y / x in its quadrant, to about 1e-5: only an estimate,
// which Newton's steps refine (the mathematical library is not linked).
double rough_atan2(double y, double x) {
  const auto atan_of = [](double t) {  // |t| <= 1
    const double t2 = t * t;
    return t *
           (0.99997726 +
            t2 * (-0.33262347 +
                  t2 * (0.19354346 + t2 * (-0.11643287 + t2 * (0.05265332 - t2 * 0.01172120)))));
  };
  const double ax = x < 0 ? -x : x;
  const double ay = y < 0 ? -y : y;
  if (ay <= ax) {
    const double a = atan_of(y / x);
    if (x >= 0) return a;
    return y >= 0 ? a + pi : a - pi;
  }
  return (y > 0 ? pi / 2 : -pi / 2) - atan_of(x / y);
}

// The square root of y in [0.05, 1] by Newton's steps, to the last bits.
double root_of(double y) {
  double r = (1 + y) / 2;
  for (int i = 0; i < 6; ++i) r = (r + y / r) / 2;
  return r;
}

// Every crossing in the day by sampling the altitude: the answer where the
// Sun only just rises or sets, or not at all.
sun_day sampled_day(const altitude& f, double start_ut) {
  std::array<double, steps + 3> x{};
  std::array<double, steps + 3> v{};
  for (std::int32_t i = 0; i < steps + 3; ++i) {
    x[static_cast<std::size_t>(i)] = (i - 1) * step;
    v[static_cast<std::size_t>(i)] = f(x[static_cast<std::size_t>(i)]);
  }
  sun_day out;
  out.up_at_start = v[1] >= 0;  // x[1] is 0
  auto add = [&out, start_ut](root r) {
    if (r.x < 0 || r.x >= 1 || out.count == 4) return;
    out.crossings[static_cast<std::size_t>(out.count++)] = {start_ut + r.x, r.rising};
  };
  for (std::size_t i = 0; i + 1 < x.size(); ++i) {
    if ((v[i] < 0) != (v[i + 1] < 0)) add(bisect(f, x[i], x[i + 1], v[i], v[i + 1]));
    // A graze between samples on one side: the Sun up, or down, for minutes.
    if (i == 0) continue;
    const bool peak = v[i] >= v[i - 1] && v[i] >= v[i + 1] && v[i] < 0;
    const bool dip = v[i] <= v[i - 1] && v[i] <= v[i + 1] && v[i] >= 0;
    if (!peak && !dip) continue;
    const double m = extremum(f, x[i - 1], x[i + 1], dip);
    const double f_m = f(m);
    if ((f_m < 0) == peak) continue;
    add(bisect(f, x[i - 1], m, v[i - 1], f_m));
    add(bisect(f, m, x[i + 1], f_m, v[i + 1]));
  }
  return out;
}

// Newton's steps on f from an estimate of a crossing; nullopt where they
// wander off or cross the wrong way (then the day is sampled).
std::optional<double> refined(const altitude& f, double x, bool rising) {
  const double estimate = x;
  for (int i = 0; i < 8; ++i) {
    const altitude::value_slope v = f.at(x);
    if ((v.slope > 0) != rising) return std::nullopt;
    const double moved = -v.value / v.slope;
    x += moved;
    if (x - estimate > max_refinement || estimate - x > max_refinement) return std::nullopt;
    if (moved < tolerance && moved > -tolerance) return x;
  }
  return std::nullopt;
}

// The classical way (Meeus, ch. 15): the Sun's right ascension and
// declination at the day's middle, its transits from them, the hour angle of
// the crossings from cos H0 = (sin h0 - sin phi sin dec) / (cos phi cos dec),
// each crossing then refined on f. nullopt where the Sun comes near to not
// rising or setting, or the crossings do not alternate as they must. The
// Sun is up at the day's start where its first crossing is a setting.
std::optional<sun_day> classical_day(const altitude& f, double start_ut) {
  const double lambda = f.lambda0 + f.lambda1 / 2;
  const double sin_l = sine(lambda);
  const double cos_l = cosine(lambda);
  const double sin_dec = f.sin_eps * sin_l;
  const double cos_dec = root_of(1 - sin_dec * sin_dec);  // above 0.9
  const double cos_h0 = (f.target - f.sin_lat * sin_dec) / (f.cos_lat * cos_dec);
  if (!(cos_h0 < most_cos_h0 && cos_h0 > -most_cos_h0)) return std::nullopt;
  const double h0 = rough_atan2(root_of(1 - cos_h0 * cos_h0), cos_h0);
  const double ra = rough_atan2(f.cos_eps * sin_l, cos_l);
  // The local hour angle grows at the sidereal rate less the Sun's motion.
  const double rate = f.theta1 - f.lambda1;
  double hour = f.theta0 + f.theta1 / 2 - ra;  // at the day's middle
  hour -= 2 * pi * static_cast<double>(floor_of(hour / (2 * pi) + 0.5));
  const double transit = 0.5 - hour / rate;  // the one nearest the day's middle
  const double turn = 2 * pi / rate;
  sun_day out;
  double last = -1;
  for (int k = -1; k <= 1; ++k) {
    for (const bool rising : {true, false}) {
      const double estimate = transit + k * turn + (rising ? -h0 : h0) / rate;
      if (estimate < -edge_margin || estimate > 1 + edge_margin) continue;
      const std::optional<double> x = refined(f, estimate, rising);
      if (!x) return std::nullopt;
      if (*x <= last) return std::nullopt;  // out of order: two refined into one
      last = *x;
      if (*x < 0 || *x >= 1) continue;
      // Each the opposite of the one before: two at most.
      if (out.count == 2 || (out.count == 1 && out.crossings[0].rising == rising))
        return std::nullopt;
      out.crossings[static_cast<std::size_t>(out.count++)] = {start_ut + *x, rising};
    }
  }
  if (out.count == 0) return std::nullopt;
  out.up_at_start = !out.crossings[0].rising;
  return out;
}

}  // namespace

sun_day sun_day_at(std::int64_t day, double longitude_degrees, double latitude_degrees) {
  const double offset = day >= beijing_time_from ? beijing_time_offset : beijing_lmt_offset;
  const double start_ut = unix_epoch_jd + static_cast<double>(day) - offset;
  const altitude f = altitude_on(start_ut, longitude_degrees, latitude_degrees);
  if (const std::optional<sun_day> quick = classical_day(f, start_ut)) return *quick;
  return sampled_day(f, start_ut);
}

}  // namespace zhcal::lunar
