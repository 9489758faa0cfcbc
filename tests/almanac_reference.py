#!/usr/bin/python3
"""The almanac's facts of 1901-01-01 .. 2100-12-31, day by day, from zhcal and
from PyEphem's terms and new moons (lunar_reference.py's) with Python's own
calendar, by the rules as a calendar states them.

Usage: almanac_reference.py ALMANAC_DUMP LUNAR_DUMP

Checked: the year, month and day pillars of every day (the month's stem by
the rhyme 甲己之年丙作首, not by a count); 三伏 and 数九 on every day; the
further festivals (the weekday ones by the calendar module's month tables);
the next public holiday's own day; each term's minute; and the ISO week of
every day of 1800-2200 and of every new year's turn in 1..9999 against
datetime.isocalendar().

As in lunar_reference.py, an event within a minute of midnight may fall on
either day by the two ephemerides; there zhcal's day is taken. A term's
minute passes where it lies within a minute of PyEphem's instant.
"""

import bisect
import calendar
import datetime
import subprocess
import sys

import lunar_reference as lr  # beside this script

FIRST, LAST = lr.FIRST, lr.LAST
EPOCH = datetime.date(1970, 1, 1)
JIAZI = (datetime.date(1949, 10, 1) - EPOCH).days  # a 甲子日
GENG = 6
# 甲己之年丙作首, 乙庚之岁戊为头, 丙辛必定寻庚起, 丁壬壬位顺行流, 戊癸何方发, 甲寅之上好追求.
FIRST_MONTH_STEM = {0: 2, 5: 2, 1: 4, 6: 4, 2: 6, 7: 6, 3: 8, 8: 8, 4: 0, 9: 0}
CYCLE = {(n % 10, n % 12): n for n in range(60)}
# The dump's festival indices.
MOTHERS, FATHERS, THANKSGIVING, HANSHI, SHANGSI, HANYI, XIAYUAN, SOUTHERN_XIAONIAN = range(8)
LUNAR_FESTIVALS = {(3, 3): SHANGSI, (10, 1): HANYI, (10, 15): XIAYUAN, (12, 24): SOUTHERN_XIAONIAN}
YUANDAN, CHUNJIE, QINGMING, LAODONG, DUANWU, ZHONGQIU, GUOQING = range(7)


def day_of(date):
    return (date - EPOCH).days


def run(tool, *args):
    out = subprocess.run([tool, *map(str, args)], check=True, capture_output=True, text=True)
    return out.stdout.splitlines()


def stem(day):
    return (day - JIAZI) % 10


# --- The expected facts ---------------------------------------------------------

def pillars(day, jie):
    """(year, month, day) pillars of a day; jie: sorted [(day, year, j)], j 0 小寒 .. 11 大雪."""
    _, year, j = jie[bisect.bisect_right(jie, (day, 10 ** 9, 0)) - 1]
    gz_year = year if j >= 1 else year - 1  # the year begins at 立春, j 1
    year_stem, year_branch = (gz_year - 4) % 10, (gz_year - 4) % 12
    since_yin = (j - 1) % 12  # months since 寅月
    month = CYCLE[((FIRST_MONTH_STEM[year_stem] + since_yin) % 10, (2 + since_yin) % 12)]
    return CYCLE[(year_stem, year_branch)], month, (day - JIAZI) % 60


def geng_days_from(day):
    while True:
        if stem(day) == GENG:
            yield day
        day += 1


def periods(term_days):
    """{day: ("nine"|"fu", number, day)} from the term days."""
    out = {}
    for y in range(FIRST - 1, LAST + 1):
        start = term_days[(y, 23)]  # 冬至
        for n in range(81):
            out[start + n] = ("nine", n // 9 + 1, n % 9 + 1)
        if y < FIRST:
            continue
        after_xiazhi = geng_days_from(term_days[(y, 11)])  # 夏至's own day counted
        chufu = [next(after_xiazhi) for _ in range(3)][2]
        mofu = next(geng_days_from(term_days[(y, 14)]))  # 立秋's own day counted
        for n in range(10):
            out[chufu + n] = ("fu", 1, n + 1)
            out[mofu + n] = ("fu", 3, n + 1)
        for n in range(mofu - chufu - 10):
            out[chufu + 10 + n] = ("fu", 2, n + 1)
    return out


def nth_weekday(year, month, weekday, n):
    """The n-th (from 1) weekday (calendar.MONDAY ..) of a month, by calendar's tables."""
    days = [week[weekday] for week in calendar.monthcalendar(year, month) if week[weekday]]
    return day_of(datetime.date(year, month, days[n - 1]))


def festivals(lunar, term_days):
    out = {}
    for y in range(FIRST, LAST + 1):
        for day, name in ((nth_weekday(y, 5, calendar.SUNDAY, 2), MOTHERS),
                          (nth_weekday(y, 6, calendar.SUNDAY, 3), FATHERS),
                          (nth_weekday(y, 11, calendar.THURSDAY, 4), THANKSGIVING),
                          (term_days[(y, 6)] - 1, HANSHI)):
            out.setdefault(day, []).append(name)
    for day, (_, month, leap, lday, _, _) in lunar.items():
        name = LUNAR_FESTIVALS.get((int(month), int(lday)))
        if name is not None and leap == "0":
            out.setdefault(day, []).append(name)
    return {day: sorted(names) for day, names in out.items()}


def holidays(lunar, term_days):
    """Sorted [(day, holiday)] of 1901 .. 2101-01-01."""
    out = [(day_of(datetime.date(LAST + 1, 1, 1)), YUANDAN)]
    for y in range(FIRST, LAST + 1):
        out += [(day_of(datetime.date(y, 1, 1)), YUANDAN), (term_days[(y, 6)], QINGMING),
                (day_of(datetime.date(y, 5, 1)), LAODONG), (day_of(datetime.date(y, 10, 1)), GUOQING)]
    for day, (_, month, leap, lday, _, _) in lunar.items():
        name = {("1", "1"): CHUNJIE, ("5", "5"): DUANWU, ("8", "15"): ZHONGQIU}.get((month, lday))
        if name is not None and leap == "0":
            out.append((day, name))
    return sorted(out)


def next_holiday(day, days):
    at = bisect.bisect_left(days, (day, -1))
    names = [name for d, name in days[at:at + 2] if d == days[at][0]]
    return (str(names[0]), str(names[1]) if len(names) > 1 else "-",
            str(lr.date_of(days[at][0])))


# --- Comparisons ----------------------------------------------------------------

def compare(label, expected, actual):
    """Counts, and shows the first few of, the keys where the two differ."""
    bad = [k for k in expected if expected[k] != actual.get(k)]
    bad += [k for k in actual if k not in expected]
    for k in bad[:10]:
        print("MISMATCH %s at %s: expected %s, zhcal %s" % (label, k, expected.get(k), actual.get(k)))
    print("%s: %d compared, %d differ" % (label, len(expected), len(bad)))
    return len(bad)


def check_days(dump, lunar, term_days):
    jie = sorted((d, y, i // 2) for (y, i), d in term_days.items() if i % 2 == 0)
    counted = periods(term_days)
    feasts = festivals(lunar, term_days)
    days = holidays(lunar, term_days)
    expected, actual = {}, {}
    for line in run(dump, "days", FIRST, LAST):
        f = line.split()
        date = f[0]
        day = day_of(datetime.date.fromisoformat(date))
        period = counted.get(day)
        expected[date] = (tuple(map(str, pillars(day, jie))),
                          ("-",) if period is None else tuple(map(str, period)),
                          ",".join(map(str, feasts.get(day, []))) or "-",
                          next_holiday(day, days))
        cut = 5 if f[4] == "-" else 7
        actual[date] = (tuple(f[1:4]), tuple(f[4:cut]), f[cut], tuple(f[cut + 1:cut + 4]))
    first, last = datetime.date(FIRST, 1, 1), datetime.date(LAST, 12, 31)
    if len(expected) != (last - first).days + 1:
        print("zhcal dumped %d days, expected %d" % (len(expected), (last - first).days + 1))
        return 1
    return compare("days (pillars, period, festivals, next holiday)", expected, actual)


def check_terms(dump, e_terms):
    bad = same = 0
    lines = run(dump, "terms", FIRST, LAST)
    for line in lines:
        y, i, date, minute, clock = line.split()
        e = e_terms[(int(y), int(i))]
        day = day_of(datetime.date.fromisoformat(date))
        start = day + int(minute) / 1440  # zhcal's minute, on the civil clock
        local = e - lr.UNIX_EPOCH_JD + lr.offset_of(e)
        same += int(local * 1440 // 1) == day * 1440 + int(minute)
        slack = lr.TOLERANCE_S / 86400
        beijing = day >= lr.BEIJING_TIME_FROM
        if not (start - slack <= local < start + 1 / 1440 + slack) or clock != "BL"[not beijing]:
            bad += 1
            if bad <= 10:
                print("MISMATCH term %s %s: zhcal %s %s %s, ephem %s" % (
                    y, lr.TERM_NAMES[int(i)], date, minute, clock, lr.local_time(e)))
    print("term minutes %d-%d: %d differ from ephem by more than %g s" % (
        FIRST, LAST, bad, lr.TOLERANCE_S))
    # The seconds are dropped, not rounded: with the two ephemerides some 12 s
    # apart (rms), most minutes are PyEphem's own; rounded, half would not be.
    share = same / len(lines)
    print("term minutes equal to ephem's, its seconds dropped: %.1f%%" % (100 * share))
    return bad + (share < 0.75)


def week_lines(first, last):
    """The dump's lines for the days first .. last (dates), by datetime.isocalendar()."""
    lines, day, one = [], first, datetime.timedelta(days=1)
    while day <= last:
        year, week, _ = day.isocalendar()
        lines.append("%s %d %d" % (day.isoformat(), year, week))
        day += one
    return lines


def check_weeks(dump):
    expected = week_lines(datetime.date(1800, 1, 1), datetime.date(2200, 12, 31))
    for y in range(1, 9999):
        expected += week_lines(datetime.date(y, 12, 20), datetime.date(y + 1, 1, 10))
    actual = run(dump, "weeks", 1800, 2200) + run(dump, "edges", 1, 9998)
    bad = [(e, a) for e, a in zip(expected, actual) if e != a]
    for e, a in bad[:10]:
        print("MISMATCH ISO week: expected %s, zhcal %s" % (e, a))
    if len(expected) != len(actual):
        print("zhcal dumped %d weeks' days, expected %d" % (len(actual), len(expected)))
        bad.append(None)
    print("ISO weeks: %d days compared, %d differ" % (len(expected), len(bad)))
    return len(bad)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: almanac_reference.py ALMANAC_DUMP LUNAR_DUMP")
    dump, lunar_dump = sys.argv[1:]
    e_moons = lr.ephem_new_moons(FIRST - 1, LAST + 1)
    e_terms = lr.ephem_terms(FIRST - 1, LAST + 1)
    z_moons, z_terms = lr.zhcal_events(lunar_dump, FIRST - 1, LAST + 1)
    moons = lr.pair_moons(e_moons, z_moons)
    term_days = {k: z_terms[k][1] if lr.is_contested(e, z_terms[k][0]) else lr.civil_day(e)
                 for k, e in e_terms.items()}
    moon_days = [zd if lr.is_contested(e, z) else lr.civil_day(e) for e, z, zd in moons]
    contested = sum(lr.civil_day(e) != term_days[k] for k, e in e_terms.items())
    print("terms within %g s of midnight put on zhcal's day, not ephem's: %d" % (
        lr.TOLERANCE_S, contested))
    lunar = lr.build_calendar(moon_days, term_days)
    failures = check_days(dump, lunar, term_days) + check_terms(dump, e_terms) + check_weeks(dump)
    print("\n%s" % ("FAIL" if failures else "PASS"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
