// Prints the astronomy's instants for tests/astro_reference.py to compare with
// python3-ephem, one per line:
//   astro_dump new_moons K0 K1        -> "k jd_tt jd_ut" for lunations K0..K1
//   astro_dump terms Y0 Y1 STEP       -> "year degrees jd_tt jd_ut", longitudes
//                                        0, STEP, ... of each year's round
//   astro_dump delta_t Y0 Y1          -> "year delta_t" on 1 July of each year
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <string>

#include "lunar/astronomy.hpp"

namespace {

using namespace zhcal::lunar;

// Near the Sun's longitude `degrees` in the year that begins at the March
// equinox of `year`.
double term_guess(long year, int degrees) {
  return 2451623.81 + 365.242189 * static_cast<double>(year - 2000) + degrees / 360.0 * 365.2422;
}

void new_moons(long k0, long k1) {
  for (long k = k0; k <= k1; ++k) {
    const double tt = new_moon_tt(k);
    std::cout << k << ' ' << tt << ' ' << ut_from_tt(tt) << '\n';
  }
}

void terms(long y0, long y1, int step) {
  for (long y = y0; y <= y1; ++y) {
    for (int d = 0; d < 360; d += step) {
      const double tt = sun_longitude_tt(d, term_guess(y, d));
      std::cout << y << ' ' << d << ' ' << tt << ' ' << ut_from_tt(tt) << '\n';
    }
  }
}

void delta_ts(long y0, long y1) {
  for (long y = y0; y <= y1; ++y) {
    const double jd = 2451726.5 + 365.2425 * static_cast<double>(y - 2000);  // about 1 July
    std::cout << y << ' ' << jd << ' ' << delta_t_seconds(jd) << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::cout << std::setprecision(12);
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "new_moons" && argc == 4) {
    new_moons(std::atol(argv[2]), std::atol(argv[3]));
  } else if (what == "terms" && argc == 5) {
    terms(std::atol(argv[2]), std::atol(argv[3]), std::atoi(argv[4]));
  } else if (what == "delta_t" && argc == 4) {
    delta_ts(std::atol(argv[2]), std::atol(argv[3]));
  } else {
    std::cerr << "usage: astro_dump new_moons K0 K1 | terms Y0 Y1 STEP | delta_t Y0 Y1\n";
    return 2;
  }
  return 0;
}
