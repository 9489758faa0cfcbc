#include "lunar/moon_phases.hpp"

#include <algorithm>

#include "lunar/astronomy.hpp"
#include "lunar/lunar.hpp"

namespace zhcal::lunar {
namespace {

// The true phases lie within 0.9 days of the mean ones, and a civil day starts
// up to 8 hours before its UT day: only phases whose mean instant lies within
// this of the days are solved.
constexpr double mean_margin_days = 1.5;

constexpr std::int64_t first_supported = calendar::days_from_civil(first_year, 1, 1);
constexpr std::int64_t last_supported = calendar::days_from_civil(last_year, 12, 31);

}  // namespace

double moon_phase_tt(std::int64_t lunation, moon_phase p) {
  // From the phase's own periodic terms, within minutes of the true one: the
  // solve then needs a Newton step or two on the coarse series.
  const auto quarter = static_cast<std::int32_t>(p);
  return moon_elongation_tt(90 * quarter, rough_phase_tt(lunation, quarter));
}

std::vector<phase_event> moon_phases_in(std::int64_t first_day, std::int64_t last_day,
                                        phase_mask wanted) {
  std::vector<phase_event> out;
  first_day = std::max(first_day, first_supported);
  last_day = std::min(last_day, last_supported);
  if (first_day > last_day) return out;
  const double from_tt = tt_from_ut(unix_epoch_jd + static_cast<double>(first_day));
  const double to_tt = tt_from_ut(unix_epoch_jd + static_cast<double>(last_day + 1));
  for (std::int64_t k = lunation_near(from_tt) - 1; k <= lunation_near(to_tt); ++k) {
    for (std::int32_t q = 0; q < 4; ++q) {
      const auto p = static_cast<moon_phase>(q);
      if ((wanted & phase_bit(p)) == 0) continue;
      const double mean = mean_phase_tt(static_cast<double>(k) + q / 4.0);
      if (mean < from_tt - mean_margin_days || mean > to_tt + mean_margin_days) continue;
      const double ut = ut_from_tt(moon_phase_tt(k, p));
      const civil_time at = civil_time_of(ut);
      if (at.day >= first_day && at.day <= last_day) out.push_back({p, ut, at});
    }
  }
  return out;
}

}  // namespace zhcal::lunar
