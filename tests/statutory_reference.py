#!/usr/bin/python3
"""The statutory days off of 2027-2100 as zhcal exports them (--ics -H, no
user's file), against the days computed here: 清明 from PyEphem's solar
term, 除夕, 端午 and 中秋 from the lunar calendar that lunar_reference.py
builds from PyEphem's new moons and terms (an event within its tolerance of
midnight takes zhcal's day, as there).

Usage: statutory_reference.py ZHCAL LUNAR_DUMP
"""

import datetime
import os
import subprocess
import sys
import tempfile

import lunar_reference as ref

FIRST, LAST = 2027, 2100
EPOCH = datetime.date(1970, 1, 1)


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


def expected_days(calendar, term_days):
    """{day: name} of every statutory day off of FIRST..LAST."""
    by_lunar = {(int(f[0]), int(f[1]), f[2], int(f[3])): d for d, f in calendar.items()}
    out = {}
    for y in range(FIRST, LAST + 1):
        out[day_of(y, 1, 1)] = "元旦"
        spring = by_lunar[(y, 1, "0", 1)]
        assert calendar[spring - 1][5] == str(ref.CHUXI)
        for d in range(spring - 1, spring + 3):
            out[d] = "春节"
        out[term_days[(y, 6)]] = "清明节"  # term 6: 清明, the Sun at 15 degrees
        out[day_of(y, 5, 1)] = out[day_of(y, 5, 2)] = "劳动节"
        out[by_lunar[(y, 5, "0", 5)]] = "端午节"
        national = [day_of(y, 10, 1) + i for i in range(3)]
        mid_autumn = by_lunar[(y, 8, "0", 15)]
        both = mid_autumn in national
        if not both:
            out[mid_autumn] = "中秋节"
        for d in national:
            out[d] = "中秋节、国庆节" if both else "国庆节"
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
    want = expected_days(*reference_calendar(sys.argv[2]))
    got = exported_days(sys.argv[1])
    wrong = sorted(set(want) | set(got), key=int)
    wrong = [d for d in wrong if want.get(d) != got.get(d)]
    for d in wrong:
        print("%s: expected %s, zhcal %s" % (ref.date_of(d), want.get(d), got.get(d)))
    print("%d statutory days of %d-%d, %d differ" % (len(want), FIRST, LAST, len(wrong)))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
