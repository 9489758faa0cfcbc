#!/usr/bin/python3
"""The instants of the new moons and the solar terms against python3-ephem.

Usage: astro_reference.py ASTRO_DUMP

Every new moon and every 15-degree term of 1800-2200 from the astronomy
(ASTRO_DUMP, tests/astro_dump.cpp) beside ephem's: its next_new_moon, and the
instant at which the Sun's apparent geocentric longitude of date (its g_ra,
g_dec turned to the ecliptic of date, as ephem's own moon phases do) reaches
the term's. Compared in TT (ephem's UT plus its own Delta T) and in UT, where
the two Delta T models differ too. Fails where a difference exceeds the limits
below; prints the figures.

ephem's solar aberration is the constant 20.49552", where the Sun's is
20.4898"/R (the Earth's speed across the line to the Sun goes as 1/R): that
alone moves its terms by up to 8.5 s over the year. The terms are therefore
also compared with ephem's longitude brought to 20.4898"/R ("TT, 1/R"), which
is where the astronomy's own error shows.
"""

import math
import statistics
import subprocess
import sys

try:
    import ephem
except ImportError:
    sys.exit('astro_reference: python3-ephem is missing (Debian package python3-ephem); '
             'it is the reference of this test')

EPHEM_EPOCH_JD = 2415020.0  # ephem.Date 0: 1899-12-31 12:00 UT
SECOND = 1.0 / 86400.0
# Largest differences allowed, seconds: {scale: (1800-2200, 1900-2100)}. The
# astronomy is held to seconds in TT, the same time scale; in UT the two Delta
# T models differ by up to 23 s (2100), and the civil instants are held to the
# minute.
LIMITS = {
    'new moons': {'TT': (15.0, 6.0), 'UT': (60.0, 60.0)},
    'terms': {'TT': (15.0, 15.0), 'TT, 1/R': (5.0, 4.0), 'UT': (60.0, 60.0)},
}
SUN_ABERRATION = math.radians(20.4898 / 3600.0)


def run_dump(dump, *args):
    out = subprocess.run([dump] + [str(a) for a in args], check=True, capture_output=True,
                         text=True).stdout
    return [line.split() for line in out.splitlines()]


def year_of(jd):
    return 2000.0 + (jd - 2451544.5) / 365.2425


def ephem_tt(date):
    return float(date) + EPHEM_EPOCH_JD + ephem.delta_t(date) * SECOND


def new_moon_rows(dump):
    k0 = round((2378496.5 - 2451550.09766) / 29.530588861)  # 1800-01-01
    k1 = round((2524958.5 - 2451550.09766) / 29.530588861)  # 2200-12-31
    rows = []
    for _, tt, ut in run_dump(dump, 'new_moons', k0, k1):
        tt, ut = float(tt), float(ut)
        if not 1800.0 <= year_of(ut) < 2201.0:
            continue
        theirs = ephem.next_new_moon(ephem.Date(ut - EPHEM_EPOCH_JD - 5.0))
        rows.append({'year': year_of(ut), 'TT': (tt - ephem_tt(theirs)) / SECOND,
                     'UT': (ut - float(theirs) - EPHEM_EPOCH_JD) / SECOND})
    return rows


_sun = ephem.Sun()


def sun_longitude(date, aberration_over_r):
    _sun.compute(date)
    lon = ephem._libastro.eq_ecl(date, _sun.g_ra, _sun.g_dec)[0]
    if aberration_over_r:
        lon -= SUN_ABERRATION * (1.0 / _sun.earth_distance - 1.0)
    return lon


def ephem_term(degrees, near, aberration_over_r):
    target = math.radians(degrees)

    def f(d):
        return (sun_longitude(d, aberration_over_r) - target + math.pi) % (2 * math.pi) - math.pi

    return ephem.Date(ephem.newton(f, near, near + 0.01, precision=ephem.second / 100))


def term_rows(dump):
    rows = []
    for _, degrees, tt, ut in run_dump(dump, 'terms', 1799, 2200, 15):
        tt, ut = float(tt), float(ut)
        if not 1800.0 <= year_of(ut) < 2201.0:
            continue
        near = ephem.Date(ut - EPHEM_EPOCH_JD)
        theirs = ephem_term(int(degrees), near, False)
        adjusted = ephem_term(int(degrees), near, True)
        rows.append({'year': year_of(ut), 'TT': (tt - ephem_tt(theirs)) / SECOND,
                     'TT, 1/R': (tt - ephem_tt(adjusted)) / SECOND,
                     'UT': (ut - float(theirs) - EPHEM_EPOCH_JD) / SECOND})
    return rows


def report(name, rows):
    """Prints the figures of each span and scale; returns the failures."""
    failures = []
    for scale, limits in LIMITS[name].items():
        for (first, last), limit in zip(((1800, 2200), (1900, 2100)), limits):
            span = [r for r in rows if first <= r['year'] < last + 1]
            diffs = [abs(r[scale]) for r in span]
            worst = max(span, key=lambda r: abs(r[scale]))
            print('%-9s %d-%d %-7s: %4d, max %5.2f s (%.2f), median %4.2f s, mean %+5.2f s, '
                  'limit %g s' % (name, first, last, scale, len(span), max(diffs),
                                  worst['year'], statistics.median(diffs),
                                  statistics.fmean(r[scale] for r in span), limit))
            failures += ['%s %.3f: %s differs by %.2f s (limit %g s)'
                         % (name, r['year'], scale, r[scale], limit)
                         for r in span if abs(r[scale]) > limit]
    return failures


def delta_t_report(dump):
    worst = (0.0, 0.0)
    for year, jd, dt in run_dump(dump, 'delta_t', 1800, 2200):
        theirs = ephem.delta_t(ephem.Date(float(jd) - EPHEM_EPOCH_JD))
        if abs(float(dt) - theirs) > abs(worst[1]):
            worst = (int(year), float(dt) - theirs)
    print('Delta T 1800-2200: largest difference from ephem\'s %+.2f s in %d'
          % (worst[1], worst[0]))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    dump = sys.argv[1]
    failures = report('new moons', new_moon_rows(dump)) + report('terms', term_rows(dump))
    delta_t_report(dump)
    for f in failures[:40]:
        print('FAIL', f)
    if failures:
        print('%d instants beyond the limits' % len(failures))
        sys.exit(1)


if __name__ == '__main__':
    main()
