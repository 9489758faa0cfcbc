// The pieces of the astronomy that the tests check one by one against the
// authors' check values. Internal to the lunar module.
#pragma once

namespace zhcal::lunar {

// The Earth's heliocentric longitude and radius (VSOP87D, truncated; ecliptic
// and equinox of date), radians and au; tau in Julian millennia TT from J2000.
double earth_longitude(double tau);
double earth_radius(double tau);

// The Moon's geocentric longitude referred to the mean ecliptic and equinox of
// date (ELP 2000-82B, truncated), radians, not reduced to a turn.
double moon_mean_longitude_of_date(double t_tt);

// Nutation in longitude (IAU 1980, the terms down to 0.001"), radians.
double nutation_longitude(double t_tt);

}  // namespace zhcal::lunar
