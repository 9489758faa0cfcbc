#include "lunar/moon_phases.hpp"

#include <algorithm>

#include "lunar/astronomy.hpp"
#include "lunar/lunar.hpp"

namespace zhcal::lunar {
namespace {

constexpr double quarter_month = 29.530588861 / 4;  // days
// The true quarters lie within about 0.6 days of the mean ones, and the
// start below within a day of the true one: only phases whose start lies
// within this of the days are solved.
constexpr double start_margin_days = 2;

constexpr std::int64_t first_supported = calendar::days_from_civil(first_year, 1, 1);
constexpr std::int64_t last_supported = calendar::days_from_civil(last_year, 12, 31);

// The new moon with its periodic terms, then a quarter of a mean month for
// each phase after it.
double start_tt(std::int64_t lunation, moon_phase p) {
  return rough_new_moon_tt(lunation) + quarter_month * static_cast<double>(p);
}

}  // namespace

double moon_phase_tt(std::int64_t lunation, moon_phase p) {
  return moon_elongation_tt(90 * static_cast<std::int32_t>(p), start_tt(lunation, p));
}

std::vector<phase_event> moon_phases_in(std::int64_t first_day, std::int64_t last_day) {
  std::vector<phase_event> out;
  first_day = std::max(first_day, first_supported);
  last_day = std::min(last_day, last_supported);
  if (first_day > last_day) return out;
  const double from_tt = tt_from_ut(unix_epoch_jd + static_cast<double>(first_day));
  const double to_tt = tt_from_ut(unix_epoch_jd + static_cast<double>(last_day + 1));
  for (std::int64_t k = lunation_near(from_tt) - 1; k <= lunation_near(to_tt); ++k) {
    for (std::int32_t q = 0; q < 4; ++q) {
      const auto p = static_cast<moon_phase>(q);
      const double start = start_tt(k, p);
      if (start < from_tt - start_margin_days || start > to_tt + start_margin_days) continue;
      const double ut = ut_from_tt(moon_phase_tt(k, p));
      const civil_time at = civil_time_of(ut);
      if (at.day >= first_day && at.day <= last_day) out.push_back({p, ut, at});
    }
  }
  return out;
}

}  // namespace zhcal::lunar
