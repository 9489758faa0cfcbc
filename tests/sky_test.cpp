// The Moon's phases and the Sun's crossings of the horizon by their own
// properties: the phases in order, the new moons the calendar's, polar day and
// night. sky_reference.py compares both with PyEphem.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "calendar/calendar.hpp"
#include "lunar/astronomy.hpp"
#include "lunar/months.hpp"
#include "lunar/moon_phases.hpp"
#include "lunar/sun_rise_set.hpp"

namespace {

using namespace zhcal;

const std::int64_t first_day = calendar::days_from_civil(1901, 1, 1);
const std::int64_t last_day = calendar::days_from_civil(2100, 12, 31);

TEST(MoonPhases, FollowInOrderOnePerDayAndTheNewMoonsAreTheCalendars) {
  const std::vector<lunar::phase_event> phases = lunar::moon_phases_in(first_day, last_day);
  ASSERT_GT(phases.size(), 9800U);
  for (std::size_t i = 1; i < phases.size(); ++i) {
    const lunar::phase_event& a = phases[i - 1];
    const lunar::phase_event& b = phases[i];
    ASSERT_EQ(static_cast<int>(b.phase), (static_cast<int>(a.phase) + 1) % 4) << b.at.day;
    ASSERT_GT(b.at.day, a.at.day);
    ASSERT_GT(b.jd_ut - a.jd_ut, 6.5);
    ASSERT_LT(b.jd_ut - a.jd_ut, 8.5);
    if (b.phase == lunar::moon_phase::new_moon) {
      ASSERT_EQ(b.at.day, lunar::new_moon_day(lunar::lunation_near(lunar::tt_from_ut(b.jd_ut))));
    }
  }
  // A single day's phase is the span's; the years' edges hold none outside 1 .. 9999.
  const lunar::phase_event& some = phases[1234];
  const auto one = lunar::moon_phases_in(some.at.day, some.at.day);
  ASSERT_EQ(one.size(), 1U);
  EXPECT_EQ(one[0].jd_ut, some.jd_ut);
  EXPECT_TRUE(lunar::moon_phases_in(calendar::days_from_civil(0, 1, 1),
                                    calendar::days_from_civil(0, 12, 31))
                  .empty());
  EXPECT_FALSE(lunar::moon_phases_in(calendar::days_from_civil(9999, 12, 1),
                                     calendar::days_from_civil(9999, 12, 31))
                   .empty());
}

TEST(MoonPhases, AMaskSolvesItsPhasesOnlyAndTheSameInstants) {
  const std::int64_t from = calendar::days_from_civil(2026, 1, 1);
  const std::int64_t to = calendar::days_from_civil(2027, 12, 31);
  const lunar::phase_mask wanted = lunar::phase_bit(lunar::moon_phase::new_moon) |
                                   lunar::phase_bit(lunar::moon_phase::full_moon);
  std::vector<lunar::phase_event> expected;
  for (const lunar::phase_event& e : lunar::moon_phases_in(from, to))
    if ((wanted & lunar::phase_bit(e.phase)) != 0) expected.push_back(e);
  const std::vector<lunar::phase_event> got = lunar::moon_phases_in(from, to, wanted);
  ASSERT_EQ(got.size(), expected.size());
  ASSERT_GT(got.size(), 45U);
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].phase, expected[i].phase);
    EXPECT_EQ(got[i].jd_ut, expected[i].jd_ut);
  }
}

TEST(SunRiseSet, PolarDayAndNightAndTheEquinoxDay) {
  struct sample {
    double lon, lat;
    std::int32_t month, day;
    std::int32_t crossings;
    bool up_at_start;
  };
  // At the poles and at 70 N the Sun stays up or down; at the equator on the
  // equinox it is up a few minutes over twelve hours (the refraction and
  // the radius); in Beijing it rises before it sets.
  for (const sample s : {sample{0, 90, 6, 21, 0, true},
                         {0, 90, 12, 21, 0, false},
                         {0, -90, 6, 21, 0, false},
                         {25, 70, 6, 21, 0, true},
                         {25, 70, 12, 21, 0, false},
                         {120, 0, 3, 20, 2, false},
                         {116.41, 39.9, 1, 1, 2, false}}) {
    const std::int64_t d = calendar::days_from_civil(2025, s.month, s.day);
    const lunar::sun_day sun = lunar::sun_day_at(d, s.lon, s.lat);
    EXPECT_EQ(sun.count, s.crossings) << s.lat << " " << s.month;
    EXPECT_EQ(sun.up_at_start, s.up_at_start) << s.lat << " " << s.month;
    if (s.crossings != 2) continue;
    const double rise = sun.first_rise_ut().value();
    const double set = sun.first_set_ut().value();
    EXPECT_LT(rise, set);
    if (s.lat == 0) {
      EXPECT_NEAR((set - rise) * 1440, 12 * 60 + 7, 2);
    }
  }
}

}  // namespace
