// Where the Sun and the Moon are, and when the new moons and the solar terms
// fall. Instants are Julian Days; every name says its time scale: TT
// (Terrestrial Time, the ephemerides' own) or UT (the clock's, for civil days).
//
// The Sun from VSOP87D, the Moon from ELP 2000-82B, both truncated (the Sun's
// longitude to 0.11", the Moon's to 0.7" over 1800-2200), nutation from the
// IAU 1980 series, Delta T from Espenak & Meeus (2006). Against python3-ephem
// over 1900-2100 (tests/astro_reference.py) the instants agree in TT within
// 5 s, typically 1 s. Any instant of the years 1 to 9999 gives a finite answer
// in bounded time; far from J2000 the series, and Delta T most of all, are
// only estimates. A new moon or a term costs about a microsecond.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zhcal::lunar {

constexpr double j2000_tt = 2451545.0;  // 2000-01-01 12:00 TT
constexpr double days_per_century = 36525.0;

// Julian centuries of TT from J2000.0.
constexpr double centuries_tt(double jd_tt) { return (jd_tt - j2000_tt) / days_per_century; }

// TT - UT in seconds at a given instant of UT: the Espenak-Meeus polynomials
// over -500 to 2150, their long-term parabola outside.
double delta_t_seconds(double jd_ut);
double ut_from_tt(double jd_tt);
double tt_from_ut(double jd_ut);

// Apparent geocentric ecliptic longitudes of date, in radians in [0, 2 pi).
double sun_apparent_longitude(double t_tt);   // t_tt: centuries_tt
double moon_apparent_longitude(double t_tt);  // t_tt: centuries_tt
// The Sun's from the coarse prefix of its series and nutation's two largest
// terms: within 4" of the full one, at a sixth of its cost (sunrise for every day of a range).
double sun_apparent_longitude_coarse(double t_tt);

// Lunation 0 is the new moon of 2000-01-06; lunation k about k mean synodic
// months later.
std::int64_t lunation_near(double jd_tt);
// The mean new moon of lunation k with its main periodic terms, within about
// a minute of the true one near 2000.
double rough_new_moon_tt(std::int64_t lunation);
// The same sum in two stages, for a new moon's day, which the largest terms
// mostly decide: first those, with the most the others can add; then the
// rest, after which the instant is rough_new_moon_tt's to the last bit.
class rough_new_moon {
 public:
  explicit rough_new_moon(std::int64_t lunation);
  [[nodiscard]] double jd_tt() const { return jd_tt_; }
  [[nodiscard]] double tail_days() const { return tail_days_; }
  void complete();  // the second stage; tail_days() is then 0

 private:
  std::int64_t lunation_;
  double jd_tt_;
  double tail_days_;
};
// The same for its phase `quarter` (0 the new moon, 1 the first quarter,
// 2 the full moon, 3 the last quarter), and the mean phase of k lunations
// and a fraction (k + quarter / 4) without the terms.
double rough_phase_tt(std::int64_t lunation, std::int32_t quarter);
double mean_phase_tt(double k);
// The instant of lunation k's new moon (the apparent longitudes equal).
double new_moon_tt(std::int64_t lunation);
// new_moon_tt's solve in its two stages, for a new moon's day: Newton's
// steps on the coarse series from the rough instant, whose root lies within
// error_days() of the full solve's; then the steps on the full series, after
// which the instant is new_moon_tt's to the last bit.
class new_moon_solve {
 public:
  explicit new_moon_solve(double rough_tt);
  [[nodiscard]] double jd_tt() const { return jd_tt_; }
  [[nodiscard]] double error_days() const;
  void complete();  // the second stage; error_days() is then 0

 private:
  double jd_tt_;
  double rate_;  // the coarse series', for the full steps
  bool complete_ = false;
};
// The instant nearest to near_jd_tt (within a few days) at which the Moon's
// apparent longitude less the Sun's is `degrees` (0 .. 359): 0 the new moon,
// 90 the first quarter, 180 the full moon, 270 the last quarter.
double moon_elongation_tt(std::int32_t degrees, double near_jd_tt);

// The instant nearest to near_jd_tt (within a few days) at which the Sun's
// apparent longitude is `degrees` (a multiple of 15 in [0, 360)).
double sun_longitude_tt(std::int32_t degrees, double near_jd_tt);
// The same from one step on the full series from a term's rough instant
// (lunar/months.hpp), for callers that need it to the minute and refine only
// near a minute's edge. The step is taken in stages: the Earth's largest
// series (L0, in tau^0) is summed largest terms first, 90 of them and then
// some twenty at a time, and each stage gives the instant so far with a
// bound on its distance from sun_longitude_tt's: the whole step's, tested
// over the years 0 to 10000 (0.7 s near 2000), and what the terms not yet
// summed can add, their amplitudes' sum. Most minutes are decided before the
// last stage.
class quick_sun_longitude {
 public:
  quick_sun_longitude(std::int32_t degrees, double near_jd_tt);
  [[nodiscard]] double jd_tt() const;
  [[nodiscard]] double error_days() const;
  // Sums the next stage's terms; false, doing nothing, once all are in.
  bool next_stage();

 private:
  double near_jd_tt_;
  double tau_;              // Julian millennia TT from J2000
  double rate_;             // of the Sun's longitude, radians per day
  double rest_;             // the longitude less the target, but for L0's terms
  double summed_ = 0;       // L0's terms summed so far
  std::size_t stages_ = 0;  // the stages they make
};

}  // namespace zhcal::lunar
