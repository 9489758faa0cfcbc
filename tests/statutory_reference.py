#!/usr/bin/python3
"""The law's days off of the years after the data to 2100 as zhcal exports
them (--ics -H, no user's file), against the days computed here: 清明 from
PyEphem's solar term, 除夕, 端午 and 中秋 from the lunar calendar that
lunar_reference.py builds from PyEphem's new moons and terms (an event within
its tolerance of midnight takes zhcal's day, as there); and for each
statutory day on a Saturday or a Sunday, or on another festival's date, the
day owed for it on the first free weekday after its festival's days.

Usage: statutory_reference.py ZHCAL LUNAR_DUMP
"""

import datetime
import os
import pathlib
import subprocess
import sys
import tempfile

import lunar_reference as ref

EPOCH = datetime.date(1970, 1, 1)
DATA = pathlib.Path(__file__).resolve().parent.parent / "data" / "cn-holidays.tsv"


def last_notice_year():
    """The data's last notice year (a December 元旦 line is the next year's)."""
    last = 0
    for line in DATA.read_text(encoding="utf-8").splitlines()[1:]:
        date, _, name = line.split("\t")
        year, month = int(date[:4]), int(date[5:7])
        last = max(last, year + 1 if month == 12 and name == "元旦" else year)
    return last


FIRST, LAST = last_notice_year() + 1, 2100


def day_of(y, m, d):
    return (datetime.date(y, m, d) - EPOCH).days


def reference_calendar(dump):
    """{day: lunar fields} and {(year, term): day}, by PyEphem blended as in lunar_reference."""
    ref.FIRST, ref.LAST = FIRST, LAST
    e_moons = ref.ephem_new_moons(FIRST - 1, LAST + 1)
    e_terms = ref.ephem_terms(FIRST - 1, LAST + 1)
    z_moons, z_terms = ref.zhcal_events(dump, FIRST - 1, LAST + 1)
    moons = ref.pair_moons(e_moons, z_moons)
    moon_days = [zd if ref.is_contested(e, z) else ref.civil_day(e) for e, z, zd in moons]
    term_days = {}
    for key, e in e_terms.items():
        z, zd = z_terms[key]
        term_days[key] = zd if ref.is_contested(e, z) else ref.civil_day(e)
    return ref.build_calendar(moon_days, term_days), term_days


def owe(out, festivals):
    """Adds to out the days owed for festivals [(first day, days, name, shared)]."""
    off = {f + i for f, n, _, _ in festivals for i in range(n)}
    weekend = lambda d: (EPOCH + datetime.timedelta(days=d)).weekday() >= 5
    for first, n, name, shared in sorted(festivals):
        owed = shared + sum(weekend(first + i) for i in range(n))
        d = first + n
        while owed:
            if not weekend(d) and d not in off:
                out[d] = name
                off.add(d)
                owed -= 1
            d += 1


def expected_days(calendar, term_days):
    """{day: name} of every statutory and owed day off of FIRST..LAST."""
    by_lunar = {(int(f[0]), int(f[1]), f[2], int(f[3])): d for d, f in calendar.items()}
    out = {}
    for y in range(FIRST, LAST + 1):
        spring = by_lunar[(y, 1, "0", 1)]
        assert calendar[spring - 1][5] == str(ref.CHUXI)
        festivals = [(day_of(y, 1, 1), 1, "元旦", 0), (spring - 1, 4, "春节", 0),
                     (term_days[(y, 6)], 1, "清明节", 0),  # term 6: 清明, the Sun at 15 degrees
                     (day_of(y, 5, 1), 2, "劳动节", 0), (by_lunar[(y, 5, "0", 5)], 1, "端午节", 0)]
        national = day_of(y, 10, 1)
        mid_autumn = by_lunar[(y, 8, "0", 15)]
        if national <= mid_autumn < national + 3:
            festivals.append((national, 3, "中秋节、国庆节", 1))
        else:
            festivals += [(mid_autumn, 1, "中秋节", 0), (national, 3, "国庆节", 0)]
        for first, n, name, _ in festivals:
            for d in range(first, first + n):
                out[d] = name
        owe(out, festivals)
    return out


def with_joined_weekends(days):
    """The days, and each Saturday or Sunday that lies between two days of one
    name with nothing but a weekend between them: a period holds the days off
    in a row, so a Saturday's 清明 and its owed Monday are one event."""
    out = dict(days)
    for d, name in days.items():
        for gap in (2, 3):
            between = range(d + 1, d + gap)
            if days.get(d + gap) == name and all(
                    b not in days and ref.date_of(b).weekday() >= 5 for b in between):
                out.update({b: name for b in between})
    return out


def exported_days(zhcal):
    """{day: name} of the 放假 events of zhcal's file, each day of each event."""
    with tempfile.TemporaryDirectory() as empty:
        env = dict(os.environ, XDG_DATA_HOME=empty, HOME=empty, LC_ALL="C.UTF-8")
        text = subprocess.run([zhcal, "--no-config", "--ics", "-H", str(FIRST), str(LAST)],
                              check=True, capture_output=True, env=env).stdout.decode()
    out = {}
    for event in text.replace("\r\n ", "").split("BEGIN:VEVENT")[1:]:
        fields = dict(line.split(":", 1) for line in event.split("\r\n") if ":" in line)
        if fields.get("CATEGORIES") != "放假":
            continue
        assert "尚未公布" in fields.get("DESCRIPTION", ""), event
        first = datetime.date.fromisoformat(fields["DTSTART;VALUE=DATE"])
        end = datetime.date.fromisoformat(fields["DTEND;VALUE=DATE"])
        name = fields["SUMMARY"].removesuffix("假期")
        for d in range((first - EPOCH).days, (end - EPOCH).days):
            out[d] = name
    return out


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: statutory_reference.py ZHCAL LUNAR_DUMP")
    law = expected_days(*reference_calendar(sys.argv[2]))
    want = with_joined_weekends(law)
    got = exported_days(sys.argv[1])
    wrong = sorted(set(want) | set(got), key=int)
    wrong = [d for d in wrong if want.get(d) != got.get(d)]
    for d in wrong:
        print("%s: expected %s, zhcal %s" % (ref.date_of(d), want.get(d), got.get(d)))
    print("%d statutory and owed days of %d-%d, %d differ" % (len(law), FIRST, LAST, len(wrong)))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
