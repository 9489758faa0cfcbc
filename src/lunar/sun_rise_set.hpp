// Sunrise and sunset at a place: the instants at which the Sun's upper limb
// is on the horizon, with the standard refraction (its centre 50' below, as
// the almanacs take it), within a civil day (Beijing time, before 1929
// Beijing's mean time, as the terms' days).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace zhcal::lunar {

// The Sun's centre at sunrise and sunset: 34' of refraction and 16' of its
// radius below the horizon, in degrees.
constexpr double sun_rise_altitude_degrees = -50.0 / 60;

struct horizon_crossing {
  double jd_ut;
  bool rising;  // the Sun comes up; false: it goes down
};

// What the Sun does on a civil day at a place: whether it is up at the day's
// first instant, and its crossings of the horizon in order, each the
// opposite of the one before (none on a day of polar day or polar night,
// two on most days, at most four where it only grazes the horizon).
struct sun_day {
  bool up_at_start = false;
  std::int32_t count = 0;
  std::array<horizon_crossing, 4> crossings{};
  [[nodiscard]] std::optional<double> first_rise_ut() const { return first(true); }
  [[nodiscard]] std::optional<double> first_set_ut() const { return first(false); }

 private:
  [[nodiscard]] std::optional<double> first(bool rising) const {
    for (std::int32_t i = 0; i < count; ++i)
      if (crossings[static_cast<std::size_t>(i)].rising == rising)
        return crossings[static_cast<std::size_t>(i)].jd_ut;
    return std::nullopt;
  }
};

// For a civil day (days since 1970-01-01, of the years 1 .. 9999) at east
// longitude and north latitude in degrees (-180 .. 180, -90 .. 90). To a
// few seconds against the refraction's own uncertainty of a minute or two.
sun_day sun_day_at(std::int64_t day, double longitude_degrees, double latitude_degrees);

}  // namespace zhcal::lunar
