#!/usr/bin/python3
"""zhcal's Moon phases and sunrises against PyEphem's.

Usage: sky_reference.py SKY_DUMP

The phases of 1901-2100 (朔, 上弦, 望, 下弦) against ephem.next_new_moon,
next_first_quarter_moon, next_full_moon and next_last_quarter_moon: the same
phases in the same order, each within TOLERANCE_S, on the civil day and
minute that PyEphem's instant gives by the same clock (Beijing time from
1929, Beijing's mean time before) unless that instant lies within the two
instants' difference of a minute's edge.

Sunrise and sunset at places of several latitudes over 1901-2100 (every
SUN_EVERY-th day, and every day of 2025 at Beijing and at 25.0 E 70.0 N),
against an Observer with the horizon at -0:34, the upper limb and no
pressure (so no refraction of PyEphem's own): the same crossings of the
horizon within each civil day, each within TOLERANCE_S, but for one within
TOLERANCE_S of the day's edges that only one of them counts. zhcal puts the
Sun's centre 50' below the horizon, PyEphem its own radius (15.8' to 16.3')
below -0:34 and adds the parallax: where the Sun crosses at a slant, near
the polar circle, their ALTITUDE_ARCMIN of difference moves the instant by
more than a minute, and the tolerance is what that difference makes. At 70 N the
days of polar day and of polar night must appear, with no crossing in
PyEphem either.
"""

import datetime
import subprocess
import sys

import ephem  # Debian's python3-ephem; missing, the test fails

FIRST, LAST = 1901, 2100
TOLERANCE_S = 60.0
ALTITUDE_ARCMIN = 0.5
SUN_EVERY = 37
UNIX_EPOCH_JD = 2440587.5
EPHEM_EPOCH_JD = 2415020.0  # ephem.Date 0: 1899-12-31 12:00 UT
EPOCH = datetime.date(1970, 1, 1)
BEIJING_TIME_FROM = (datetime.date(1929, 1, 1) - EPOCH).days
BEIJING_OFFSET = 8 / 24
LMT_OFFSET = (7 * 3600 + 45 * 60 + 40) / 86400
PLACES = [  # east longitude, north latitude
    ("北京", 116.41, 39.90), ("上海", 121.47, 31.23), ("哈尔滨", 126.53, 45.80),
    ("乌鲁木齐", 87.62, 43.83), ("拉萨", 91.11, 29.65), ("三亚", 109.51, 18.25),
    ("漠河", 122.54, 52.97), ("悉尼", 151.21, -33.87), ("70N", 25.0, 70.0),
]
PHASES = (ephem.next_new_moon, ephem.next_first_quarter_moon, ephem.next_full_moon,
          ephem.next_last_quarter_moon)

failures = []


def fail(message):
    failures.append(message)
    if len(failures) <= 40:
        print("FAIL", message)


def run(tool, *args):
    out = subprocess.run([tool, *map(str, args)], check=True, capture_output=True, text=True)
    return out.stdout.splitlines()


def day_of(iso):
    return (datetime.date.fromisoformat(iso) - EPOCH).days


def offset_of_day(day):
    return BEIJING_OFFSET if day >= BEIJING_TIME_FROM else LMT_OFFSET


def civil(jd_ut):
    """(civil day, minute) of an instant, by the clock of its day."""
    beijing_day = int((jd_ut - UNIX_EPOCH_JD + BEIJING_OFFSET) // 1)
    offset = BEIJING_OFFSET if beijing_day >= BEIJING_TIME_FROM else LMT_OFFSET
    local = jd_ut - UNIX_EPOCH_JD + offset
    day = int(local // 1)
    return day, int((local - day) * 1440 // 1)


def jd_of(date):
    return float(date) + EPHEM_EPOCH_JD


def check_phases(dump):
    ours = []
    for line in run(dump, "phases", FIRST, LAST):
        iso, phase, jd, minute, clock = line.split()
        ours.append((float(jd), int(phase), day_of(iso), int(minute), clock))
    start = ephem.Date(datetime.datetime(FIRST - 1, 12, 30))
    end = ephem.Date(datetime.datetime(LAST + 1, 1, 2))
    theirs = []
    for phase, next_phase in enumerate(PHASES):
        at = next_phase(start)
        while at < end:
            theirs.append((jd_of(at), phase))
            at = next_phase(at + 1)
    theirs.sort()
    first_day, last_day = day_of(f"{FIRST}-01-01"), day_of(f"{LAST}-12-31")
    inside = [(jd, p) for jd, p in theirs if first_day <= civil(jd)[0] <= last_day]
    worst, j = 0.0, 0
    for jd, phase in inside:
        while j < len(ours) and ours[j][0] < jd - TOLERANCE_S / 86400:
            fail(f"phase {ours[j][1]} at JD {ours[j][0]:.5f}: none in PyEphem")
            j += 1
        if j == len(ours) or abs(ours[j][0] - jd) * 86400 > TOLERANCE_S or ours[j][1] != phase:
            fail(f"phase {phase} at JD {jd:.5f} (PyEphem): none of zhcal's within {TOLERANCE_S} s")
            continue
        our_jd, _, day, minute, clock = ours[j]
        j += 1
        diff = abs(our_jd - jd) * 86400
        worst = max(worst, diff)
        if (day, minute) != civil(jd):
            local = (jd - UNIX_EPOCH_JD + offset_of_day(day)) * 1440
            if abs(local - round(local)) * 60 > diff:
                fail(f"phase {phase} at JD {jd:.5f}: zhcal's minute {day} {minute}, PyEphem's {civil(jd)}")
        if clock != ("B" if day >= BEIJING_TIME_FROM else "L"):
            fail(f"phase {phase} on day {day}: clock {clock}")
    for extra in ours[j:]:
        fail(f"phase {extra[1]} at JD {extra[0]:.5f}: none in PyEphem")
    print(f"phases: {len(ours)} of zhcal, {len(inside)} of PyEphem, the most apart {worst:.1f} s")


def ephem_crossings(observer, sun, start, end):
    """PyEphem's risings and settings in [start, end) (JD UT)."""
    out = []
    for rising, find in ((True, observer.next_rising), (False, observer.next_setting)):
        at = start
        while True:
            try:
                jd = jd_of(find(sun, start=ephem.Date(at - EPHEM_EPOCH_JD)))
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                break
            if jd >= end:
                break
            out.append((jd, rising))
            at = jd + 1 / 1440
    return sorted(out)


def near_edge(jd, start, end):
    return min(abs(jd - start), abs(jd - end)) * 86400 < TOLERANCE_S


def tolerance_at(observer, sun, jd):
    """TOLERANCE_S, or the time in which the Sun's altitude changes by ALTITUDE_ARCMIN."""
    altitudes = []
    for at in (jd - 1 / 1440, jd + 1 / 1440):
        observer.date = ephem.Date(at - EPHEM_EPOCH_JD)
        sun.compute(observer)
        altitudes.append(float(sun.alt))
    arcmin_per_s = abs(altitudes[1] - altitudes[0]) * 10800 / ephem.pi / 120
    return max(TOLERANCE_S, ALTITUDE_ARCMIN / max(arcmin_per_s, 1e-9))


def compare_day(name, day, ours, theirs, start, end, tolerance):
    ours = [c for c in ours if not near_edge(c[0], start, end)]
    theirs = [c for c in theirs if not near_edge(c[0], start, end)]
    if [r for _, r in ours] != [r for _, r in theirs]:
        fail(f"{name} day {day}: zhcal {ours}, PyEphem {theirs}")
        return 0.0
    worst = 0.0
    for (a, _), (b, _) in zip(ours, theirs):
        diff = abs(a - b) * 86400
        worst = max(worst, diff)
        if diff > tolerance(b):
            fail(f"{name} day {day}: zhcal {a:.6f}, PyEphem {b:.6f}, {diff:.0f} s apart")
    return worst


def check_place(dump, name, lon, lat, first, last, every):
    observer = ephem.Observer()
    observer.lon, observer.lat = str(lon), str(lat)
    observer.elevation, observer.pressure, observer.horizon = 0, 0, "-0:34"
    sun = ephem.Sun()
    worst, kinds = 0.0, set()
    for line in run(dump, "sun", lon, lat, first, last, every):
        fields = line.split()
        day = day_of(fields[0])
        start = UNIX_EPOCH_JD + day - offset_of_day(day)
        ours = [(float(fields[i]), fields[i + 1] == "R") for i in range(2, len(fields), 2)]
        theirs = ephem_crossings(observer, sun, start, start + 1)
        worst = max(worst, compare_day(name, day, ours, theirs, start, start + 1,
                                       lambda jd: tolerance_at(observer, sun, jd)))
        if not ours:
            kinds.add("polar day" if fields[1] == "1" else "polar night")
    print(f"sun at {name} {first}-{last}: the most apart {worst:.1f} s"
          + "".join(f", {k}" for k in sorted(kinds)))
    return kinds


def main():
    dump = sys.argv[1]
    check_phases(dump)
    for name, lon, lat in PLACES:
        check_place(dump, name, lon, lat, FIRST, LAST, SUN_EVERY)
    check_place(dump, "北京", 116.41, 39.90, 2025, 2025, 1)
    polar = check_place(dump, "70N", 25.0, 70.0, 2025, 2025, 1)
    if polar != {"polar day", "polar night"}:
        fail(f"25.0 E 70.0 N in 2025: {polar or 'neither'}, not both polar day and polar night")
    if failures:
        print(f"{len(failures)} failures")
        return 1
    return 0


sys.exit(main())
