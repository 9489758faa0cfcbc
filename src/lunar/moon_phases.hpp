// The Moon's four phases: the instants at which its apparent longitude less
// the Sun's is 0 (朔), 90 (上弦), 180 (望) and 270 degrees (下弦), from the
// same series as the new moons, and the civil days on which they fall.
#pragma once

#include <cstdint>
#include <vector>

#include "lunar/months.hpp"

namespace zhcal::lunar {

enum class moon_phase : std::uint8_t { new_moon, first_quarter, full_moon, last_quarter };

// The instant (JD TT) of phase p of lunation k: its new moon (as new_moon_tt),
// or the quarter or full moon after it.
double moon_phase_tt(std::int64_t lunation, moon_phase p);

struct phase_event {
  moon_phase phase;
  double jd_ut;
  civil_time at;  // the civil clock's minute, the seconds dropped, as the terms'
};

// A set of the four phases, bit p for phase p: only those asked are solved.
using phase_mask = std::uint8_t;
constexpr phase_mask all_phases = 0xf;
constexpr phase_mask phase_bit(moon_phase p) {
  return static_cast<phase_mask>(1U << static_cast<unsigned>(p));
}

// The phases of `wanted` whose civil day lies in first_day .. last_day (days
// since 1970-01-01, of the years 1 .. 9999; the days outside them hold none),
// in order. A day holds at most one: they fall six and a half days apart or
// more.
std::vector<phase_event> moon_phases_in(std::int64_t first_day, std::int64_t last_day,
                                        phase_mask wanted = all_phases);

}  // namespace zhcal::lunar
