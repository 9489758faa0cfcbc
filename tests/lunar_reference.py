#!/usr/bin/python3
"""The lunar calendar of 1901-01-01 .. 2100-12-31, day by day, from zhcal and
from an independent ephemeris (PyEphem), by the same modern rules.

Usage: lunar_reference.py LUNAR_DUMP

PyEphem gives the new moons (ephem.next_new_moon: the apparent geocentric
longitudes of the Sun and the Moon equal) and, solved here, the solar terms
(the Sun's apparent geocentric longitude of date: ephem's g_ra/g_dec, with
nutation and aberration, turned into ecliptic longitude of date; on the
ecliptic the longitude does not depend on the obliquity used).

Tolerance: the two ephemerides differ by seconds, so a new moon or a term
that falls within TOLERANCE_S of midnight (Beijing time from 1929, Beijing
local mean time before) may land on either day. Such events are "contested".
The test passes when zhcal's calendar is exactly the calendar of PyEphem's
events with the day of each contested event taken from zhcal instead: every
difference is then explained by an event within a minute of midnight. It
also checks that the rules alone agree: the calendar built here from zhcal's
own event days is zhcal's calendar.

It lists every day where zhcal and PyEphem differ, with the nearest new moon
or principal term by both, and every contested event of the range with what
zhcal shows on its day, whether or not they differ there.
"""

import bisect
import datetime
import subprocess
import sys

import ephem  # Debian's python3-ephem; missing, the test fails

FIRST, LAST = 1901, 2100
TOLERANCE_S = 60.0

UNIX_EPOCH_JD = 2440587.5  # 1970-01-01 00:00 UT
EPHEM_EPOCH_JD = 2415020.0  # ephem.Date 0: 1899-12-31 12:00 UT
BEIJING_TIME_FROM = (datetime.date(1929, 1, 1) - datetime.date(1970, 1, 1)).days
BEIJING_OFFSET = 8 / 24  # days: UTC+8
LMT_OFFSET = (7 * 3600 + 45 * 60 + 40) / 86400  # days: 116°25′ E is UTC+7:45:40

TERM_NAMES = ("小寒 大寒 立春 雨水 惊蛰 春分 清明 谷雨 立夏 小满 芒种 夏至 "
              "小暑 大暑 立秋 处暑 白露 秋分 寒露 霜降 立冬 小雪 大雪 冬至").split()
# Fixed festivals (month, day) -> index as in zhcal's enum; 除夕 is 10.
FESTIVALS = {(1, 1): 0, (1, 15): 1, (2, 2): 2, (5, 5): 3, (7, 7): 4, (7, 15): 5,
             (8, 15): 6, (9, 9): 7, (12, 8): 8, (12, 23): 9}
CHUXI = 10


def offset_of(jd_ut):
    """The civil clock's offset from UT, in days, at an instant."""
    beijing_day = int((jd_ut - UNIX_EPOCH_JD + BEIJING_OFFSET) // 1)
    return BEIJING_OFFSET if beijing_day >= BEIJING_TIME_FROM else LMT_OFFSET


def civil_day(jd_ut):
    return int((jd_ut - UNIX_EPOCH_JD + offset_of(jd_ut)) // 1)


def from_midnight_s(jd_ut):
    """Signed seconds from the nearest civil midnight (+: after it)."""
    local = jd_ut - UNIX_EPOCH_JD + offset_of(jd_ut)
    return (local - round(local)) * 86400


def local_time(jd_ut):
    local = jd_ut - UNIX_EPOCH_JD + offset_of(jd_ut)
    t = datetime.datetime(1970, 1, 1) + datetime.timedelta(days=local)
    return t.strftime("%Y-%m-%d %H:%M:%S.") + "%d" % (t.microsecond // 100000)


def date_of(day):
    return datetime.date(1970, 1, 1) + datetime.timedelta(days=day)


# --- PyEphem's events -------------------------------------------------------

def ephem_new_moons(first_year, last_year):
    """JD (UT) of the new moons from Nov of first_year - 1 to Mar of last_year + 1."""
    d = ephem.Date("%d/11/01" % (first_year - 1))
    end = ephem.Date("%d/03/01" % (last_year + 1))
    moons = []
    while True:
        d = ephem.next_new_moon(d)
        if d > end:
            return moons
        moons.append(float(d) + EPHEM_EPOCH_JD)


_sun = ephem.Sun()


def sun_longitude(d):
    """The Sun's apparent geocentric longitude of date, degrees, at ephem.Date d."""
    _sun.compute(d)
    lon, _ = ephem._libastro.eq_ecl(d, _sun.g_ra, _sun.g_dec)
    return float(lon) * 180 / ephem.pi


def solve_term(degrees, guess):
    d = guess
    for _ in range(20):
        delta = (degrees - sun_longitude(d) + 180) % 360 - 180  # degrees
        d += delta * 365.2422 / 360
        if abs(delta) < 1e-9:
            break
    return d


def ephem_terms(first_year, last_year):
    """{(year, i): JD (UT)} of term i (the Sun at 285 + 15 i degrees)."""
    terms = {}
    for year in range(first_year, last_year + 1):
        guess = float(ephem.Date("%d/01/05" % year))
        for i in range(24):
            d = solve_term((285 + 15 * i) % 360, guess)
            terms[(year, i)] = d + EPHEM_EPOCH_JD
            guess = d + 15.2
    return terms


# --- zhcal's dump -------------------------------------------------------------

def run_dump(tool, *args):
    out = subprocess.run([tool, *map(str, args)], check=True, capture_output=True, text=True)
    return out.stdout.splitlines()


def zhcal_events(tool, first_year, last_year):
    moons, terms = [], {}
    for line in run_dump(tool, "events", first_year, last_year):
        f = line.split()
        if f[0] == "N":
            moons.append((float(f[1]), int(f[2])))
        else:
            terms[(int(f[1]), int(f[2]))] = (float(f[3]), int(f[4]))
    return moons, terms


def zhcal_days(tool):
    days = {}
    for line in run_dump(tool, "days", FIRST, LAST):
        f = line.split()
        day = (datetime.date.fromisoformat(f[0]) - datetime.date(1970, 1, 1)).days
        days[day] = tuple(f[1:])
    return days


# --- The rules ----------------------------------------------------------------

def months_of_sui(moon_days, w0, w1, principal):
    """(start, number, leap) of the months from the one holding 冬至 day w0 up
    to, not including, the one holding 冬至 day w1."""
    first = bisect.bisect_right(moon_days, w0) - 1
    last = bisect.bisect_right(moon_days, w1) - 1
    starts = moon_days[first:last + 1]  # the last: the next month 11
    leap = None
    if len(starts) == 14:
        leap = next(j for j in range(13)
                    if not any(starts[j] <= p < starts[j + 1] for p in principal))
    months, number = [], 10
    for j, start in enumerate(starts[:-1]):
        if j != leap:
            number = number % 12 + 1
        months.append((start, number, j == leap))
    return months


def build_calendar(moon_days, term_days):
    """{day: (lunar year, month, leap, day, term, festival)} as the dump's strings."""
    moon_days = sorted(moon_days)
    months = []
    for y in range(FIRST, LAST + 2):
        principal = [term_days[(y - 1, 23)]] + [term_days[(y, i)] for i in range(1, 24, 2)]
        months += months_of_sui(moon_days, term_days[(y - 1, 23)], term_days[(y, 23)], principal)
    starts = [m[0] for m in months]
    new_years = [m[0] for m in months if m[1] == 1 and not m[2]]
    eves = {d - 1 for d in new_years}
    term_on = {d: i for (y, i), d in term_days.items()}
    first = (datetime.date(FIRST, 1, 1) - datetime.date(1970, 1, 1)).days
    last = (datetime.date(LAST, 12, 31) - datetime.date(1970, 1, 1)).days
    calendar = {}
    for day in range(first, last + 1):
        start, number, leap = months[bisect.bisect_right(starts, day) - 1]
        n = bisect.bisect_right(new_years, start) - 1  # -1: before the first 正月 built
        lunar_year = date_of(new_years[max(n, 0)]).year - (n < 0)
        lunar_day = day - start + 1
        feast = None if leap else FESTIVALS.get((number, lunar_day))
        if day in eves:
            feast = CHUXI
        calendar[day] = (str(lunar_year), str(number), "1" if leap else "0", str(lunar_day),
                         "-" if day not in term_on else str(term_on[day]),
                         "-" if feast is None else str(feast))
    return calendar


# --- Comparison -----------------------------------------------------------------

def pair_moons(ephem_moons, zh_moons):
    """[(ephem jd, zhcal jd, zhcal day)] for each of PyEphem's new moons."""
    zh_jds = [jd for jd, _ in zh_moons]
    pairs = []
    for jd in ephem_moons:
        k = min(range(max(0, bisect.bisect_left(zh_jds, jd) - 1),
                      min(len(zh_jds), bisect.bisect_left(zh_jds, jd) + 1)),
                key=lambda n: abs(zh_jds[n] - jd))
        if abs(zh_jds[k] - jd) > 0.5:
            sys.exit("no zhcal new moon near %s" % local_time(jd))
        pairs.append((jd, zh_moons[k][0], zh_moons[k][1]))
    return pairs


def is_contested(jd_a, jd_b):
    return min(abs(from_midnight_s(jd_a)), abs(from_midnight_s(jd_b))) < TOLERANCE_S


def describe(name, jd_e, jd_z):
    return "%s: ephem %s (%+.1f s), zhcal %s (%+.1f s)" % (
        name, local_time(jd_e), from_midnight_s(jd_e), local_time(jd_z), from_midnight_s(jd_z))


def accuracy(label, diffs_s):
    worst = max(diffs_s, key=abs)
    rms = (sum(d * d for d in diffs_s) / len(diffs_s)) ** 0.5
    print("%s: %d instants, zhcal - ephem: max %+.2f s, rms %.2f s" % (label, len(diffs_s), worst, rms))


def in_range(jd):
    return datetime.date(FIRST, 1, 1) <= date_of(civil_day(jd)) <= datetime.date(LAST, 12, 31)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: lunar_reference.py LUNAR_DUMP")
    tool = sys.argv[1]
    e_moons = ephem_new_moons(FIRST - 1, LAST + 1)
    e_terms = ephem_terms(FIRST - 1, LAST + 1)
    z_moons, z_terms = zhcal_events(tool, FIRST - 1, LAST + 1)
    moons = pair_moons(e_moons, z_moons)
    terms = {key: (jd, z_terms[key][0], z_terms[key][1]) for key, jd in e_terms.items()}

    accuracy("new moons %d-%d" % (FIRST, LAST),
             [(z - e) * 86400 for e, z, _ in moons if in_range(e)])
    accuracy("solar terms %d-%d" % (FIRST, LAST),
             [(z - e) * 86400 for e, z, _ in terms.values() if in_range(e)])

    # Events as named lines, by day; contested ones take zhcal's day in the blend.
    events = [("new moon", e, z, zd) for e, z, zd in moons]
    events += [(TERM_NAMES[i] + ("" if i % 2 == 0 else " (principal)"), e, z, zd)
               for (_, i), (e, z, zd) in terms.items()]
    contested = sorted((ev for ev in events if is_contested(ev[1], ev[2])), key=lambda ev: ev[1])

    blend_moons = [zd if is_contested(e, z) else civil_day(e) for e, z, zd in moons]
    blend_terms = {k: zd if is_contested(e, z) else civil_day(e) for k, (e, z, zd) in terms.items()}
    reference = build_calendar([civil_day(e) for e, _, _ in moons],
                               {k: civil_day(e) for k, (e, _, _) in terms.items()})
    blend = build_calendar(blend_moons, blend_terms)
    own_rules = build_calendar([zd for _, zd in z_moons], {k: zd for k, (_, zd) in z_terms.items()})
    zhcal = zhcal_days(tool)

    differing = sorted(d for d in reference if reference[d] != zhcal.get(d))
    print("\n%d days where zhcal and ephem differ (year month leap day term festival):"
          % len(differing))
    # The cause: the nearest event that the two put on different days.
    moved = [ev for ev in events if civil_day(ev[1]) != ev[3]]
    for d in differing:
        jd = d + UNIX_EPOCH_JD
        cause = min(moved, key=lambda ev: abs(ev[1] - jd), default=None)
        print("  %s ephem %s zhcal %s; %s" % (
            date_of(d), " ".join(reference[d]), " ".join(zhcal.get(d, ("missing",))),
            describe(*cause[:3]) if cause and abs(cause[1] - jd) < 400
            else "no event on another day"))

    print("\nevents within %g s of midnight in %d-%d, by either ephemeris, and zhcal on their day:"
          % (TOLERANCE_S, FIRST, LAST))
    for name, e, z, zd in contested:
        if in_range(e) or in_range(z):
            shown = " ".join(zhcal.get(zd, ("out of range",)))
            print("  %s; zhcal's day %s: %s%s" % (describe(name, e, z), date_of(zd), shown,
                                                  "" if reference.get(zd) == zhcal.get(zd)
                                                  else " (ephem differs)"))

    failures = 0
    for label, expected in (("zhcal's own event days under these rules", own_rules),
                            ("ephem's event days, contested ones from zhcal", blend)):
        bad = sorted(d for d in expected if expected[d] != zhcal.get(d))
        for d in bad[:20]:
            print("MISMATCH with %s: %s expected %s, zhcal %s" % (
                label, date_of(d), " ".join(expected[d]), " ".join(zhcal.get(d, ("missing",)))))
        failures += len(bad)
    if len(zhcal) != len(reference):
        print("zhcal dumped %d days, expected %d" % (len(zhcal), len(reference)))
        failures += 1
    print("\n%s: %d days compared, %d unexplained" % ("FAIL" if failures else "PASS",
                                                      len(reference), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
