#!/usr/bin/env python3
"""Checks `zhcal --json 1901..2100`, every day of the years, read by Python's json,
against Python's datetime (weekday, ISO week), PyEphem's terms
(lunar_reference.py's), the lunar and almanac dumps (the 农历, the 干支, the
festivals, the terms' civil minutes), the holidays data file and zhcal's own
date queries (the solar holidays, the arrangements after the data); the
黄历's fields by their rules (建 on the month's branch, 黄道 six of twelve, 冲
and 煞 from the day's branch) and the moon's phases against PyEphem's.

Usage: json_reference.py ZHCAL LUNAR_DUMP ALMANAC_DUMP HOLIDAYS_TSV
"""

import datetime
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lunar_reference as ref  # noqa: E402  PyEphem's terms and the civil clock
from festival_lists import BY_WEEKDAY, FESTIVALS, SOLAR  # noqa: E402
from festival_lists import MORE_FESTIVALS as MORE  # noqa: E402

FIRST, LAST = 1901, 2100
ENV = dict(os.environ, XDG_DATA_HOME="/nonexistent", XDG_CONFIG_HOME="/nonexistent")
MONTHS = "正月 二月 三月 四月 五月 六月 七月 八月 九月 十月 冬月 腊月".split()
DAYS = ("初一 初二 初三 初四 初五 初六 初七 初八 初九 初十 十一 十二 十三 十四 十五 "
        "十六 十七 十八 十九 二十 廿一 廿二 廿三 廿四 廿五 廿六 廿七 廿八 廿九 三十").split()
STEMS = "甲乙丙丁戊己庚辛壬癸"
BRANCHES = "子丑寅卯辰巳午未申酉戌亥"
ANIMALS = "鼠牛虎兔龙蛇马羊猴鸡狗猪"
# The solar holidays' days in 2026, 清明节 on that year's 清明 (April 5).
SOLAR_DATES = [md or (4, 5) for md, _ in SOLAR]

failures = []


def check(ok, message):
    if not ok:
        failures.append(message)
        if len(failures) <= 40:
            print("FAIL:", message)


def run(zhcal, *args):
    return subprocess.run([zhcal, *map(str, args)], capture_output=True, env=ENV, check=False)


def sixty(index):
    return STEMS[index % 10] + BRANCHES[index % 12]


def dumps(lunar_dump, almanac_dump):
    """{date: (lunar fields, term, festival)} and {date: (pillars, further festivals)}."""
    lunar, almanac = {}, {}
    for line in ref.run_dump(lunar_dump, "days", FIRST, LAST):
        f = line.split()
        lunar[f[0]] = (tuple(map(int, f[1:5])), None if f[5] == "-" else int(f[5]),
                       None if f[6] == "-" else int(f[6]))
    for line in ref.run_dump(almanac_dump, "days", FIRST, LAST):
        f = line.split()
        cut = 5 if f[4] == "-" else 7
        more = [] if f[cut] == "-" else [int(i) for i in f[cut].split(",")]
        almanac[f[0]] = (tuple(map(int, f[1:4])), more)
    return lunar, almanac


def civil_minutes(almanac_dump):
    """{(date, term index): (civil minute of that day, Beijing time?)} of the terms' days."""
    out = {}
    for line in ref.run_dump(almanac_dump, "terms", FIRST - 1, LAST + 1):
        _, i, date, minute, clock = line.split()
        out[(date, int(i))] = (int(minute), clock == "B")
    return out


def solar_names(zhcal):
    """{(month, day): name} as the date query's first line says it, without its English."""
    names = {}
    for m, d in SOLAR_DATES:
        first = run(zhcal, 2026, m, d).stdout.decode().split("\n")[0]
        for mark in ("(", "（", "¨"):
            first = first.split(mark)[0]
        names[(m, d)] = first
    check(len(set(names.values())) == 14 and "" not in names.values(), f"solar names {names}")
    return names


def data_file(path):
    """{date: (kind, name)} of the built-in data, and its last year."""
    listed = {}
    for line in open(path, encoding="utf-8").read().splitlines()[1:]:
        date, kind, name = line.split("\t")
        listed[date] = (kind, name)
    return listed, max(int(d[:4]) for d in listed)


def check_day(o, lunar, almanac, solar, terms_utc, civil):
    date = o["date"]
    day = datetime.date.fromisoformat(date)
    iso = day.isocalendar()
    check(o["weekday"] == iso[2] and o["week"] == [iso[0], iso[1]], f"{date}: week {o}")
    (ly, lm, leap, ld), term, feast = lunar[date]
    want = {"year": ly, "month": lm, "leap": bool(leap), "day": ld,
            "text": ("闰" if leap else "") + MONTHS[lm - 1] + DAYS[ld - 1],
            "year_name": sixty(ly - 4), "zodiac": ANIMALS[(ly - 4) % 12]}
    check(o["lunar"] == want, f"{date}: lunar {o['lunar']}, want {want}")
    pillars, more = almanac[date]
    want = dict(zip(("year", "month", "day"), map(sixty, pillars)))
    check(o["ganzhi"] == want, f"{date}: ganzhi {o['ganzhi']}, want {want}")
    # The fixed solar festivals, but 清明节 on the 清明 term's day.
    qingming = ref.TERM_NAMES.index("清明")
    fixed = solar.get((day.month, day.day))
    names = [fixed] if fixed is not None and fixed != solar[(4, 5)] else []
    names += [solar[(4, 5)]] if term == qingming else []
    names += [MORE[i] for i in more if i in BY_WEEKDAY]
    names += [FESTIVALS[feast]] if feast is not None else []
    names += [MORE[i] for i in more if i not in BY_WEEKDAY]
    check(o["festivals"] == names, f"{date}: festivals {o['festivals']}, want {names}")
    if term is None:
        check(o["term"] is None, f"{date}: term {o['term']}")
        return
    t = o["term"]
    check(t is not None and t["name"] == ref.TERM_NAMES[term], f"{date}: term {t}")
    if t is None:
        return
    shown = datetime.datetime.strptime(t["time"], "%Y-%m-%dT%H:%MZ")
    minute = int((shown - datetime.datetime(1970, 1, 1)).total_seconds() // 60)
    # PyEphem's instant, within the lunar tests' tolerance of the minute shown.
    ut_s = (terms_utc[(day.year, term)] - ref.UNIX_EPOCH_JD) * 86400
    check(minute * 60 - ref.TOLERANCE_S <= ut_s < minute * 60 + 60 + ref.TOLERANCE_S,
          f"{date}: {t['time']}, PyEphem's {ut_s / 60:.2f} min")
    # The export's civil minute: Beijing time less 8 h exactly; the mean
    # time's minute holds the same instant, 7:45:40 later.
    local, beijing = civil[(date, term)]
    local_min = (day - datetime.date(1970, 1, 1)).days * 1440 + local
    if beijing:
        check(minute == local_min - 480, f"{date}: {t['time']} against civil minute {local}")
    else:
        lmt = 465 + 40 / 60
        check(local_min - lmt - 1 < minute < local_min - lmt + 1,
              f"{date}: {t['time']} against mean-time minute {local}")


HUANGDAO = {"青龙", "明堂", "金匮", "天德", "玉堂", "司命"}
ZHISHEN = HUANGDAO | {"天刑", "朱雀", "白虎", "天牢", "玄武", "勾陈"}
SHA = {0: "南", 4: "南", 8: "南", 2: "北", 6: "北", 10: "北", 3: "西", 7: "西", 11: "西",
       1: "东", 5: "东", 9: "东"}
PHASE_NAMES = ("朔", "上弦", "望", "下弦")


def ephem_phases():
    """PyEphem's phases of the years: {UTC day: (name, unix seconds)}."""
    import ephem  # Debian's python3-ephem, as lunar_reference.py's terms
    out = {}
    for name, after in zip(PHASE_NAMES, (ephem.next_new_moon, ephem.next_first_quarter_moon,
                                         ephem.next_full_moon, ephem.next_last_quarter_moon)):
        at = ephem.Date(datetime.datetime(FIRST - 1, 12, 30))
        while True:
            at = after(at)
            seconds = (float(at) + 2415020.0 - ref.UNIX_EPOCH_JD) * 86400
            if at.datetime().year > LAST + 1:
                break
            out[(name, int(seconds // 86400))] = seconds
    return out


def check_page(o, phases):
    """The 黄历's fields by their rules; the phase against PyEphem's, within 60 s."""
    date, g = o["date"], o["ganzhi"]
    day_branch = BRANCHES.index(g["day"][1])
    check((o["jianchu"] == "建") == (g["day"][1] == g["month"][1]), f"{date}: jianchu {o}")
    check(o["zhishen"] in ZHISHEN and o["huangdao"] == (o["zhishen"] in HUANGDAO),
          f"{date}: zhishen {o['zhishen']} {o['huangdao']}")
    want = STEMS[(STEMS.index(g["day"][0]) + 4) % 10] + BRANCHES[(day_branch + 6) % 12]
    check(o["chong"] == want and o["sha"] == SHA[day_branch], f"{date}: chong {o['chong']}")
    check(len(o["pengzu"]) == 2 and o["pengzu"][0][0] == g["day"][0] and
          o["pengzu"][1][0] == g["day"][1], f"{date}: pengzu {o['pengzu']}")
    sun = o["sun"]
    rise, set_ = (int(t[:2]) * 60 + int(t[3:]) for t in (sun["rise"], sun["set"]))
    check(sun["up_minutes"] == set_ - rise and 8 * 60 < set_ - rise < 16 * 60,
          f"{date}: sun {sun}")
    p = o["moon_phase"]
    if p is None:
        return
    shown = datetime.datetime.strptime(p["time"], "%Y-%m-%dT%H:%MZ")
    minute = int((shown - datetime.datetime(1970, 1, 1)).total_seconds() // 60)
    theirs = [phases.get((p["name"], minute // 1440 + k)) for k in (-1, 0, 1)]
    check(any(t is not None and minute * 60 - 60 <= t < minute * 60 + 120 for t in theirs),
          f"{date}: {p}, PyEphem's {theirs}")


def check_arrangement(o, listed, last_data):
    """Against the data file, for the years it holds (and none before)."""
    date = o["date"]
    day = datetime.date.fromisoformat(date)
    first_data = min(int(d[:4]) for d in listed)
    if day.year < first_data and date not in listed:
        check(o["holiday"] is None and o["workday"] is None, f"{date}: before the data {o}")
        return
    if day.year > last_data:
        return
    if date in listed:
        kind, name = listed[date]
        want = {"kind": kind, "name": name, "source": "notice", "owed": False}
        check(o["holiday"] == want and o["workday"] == (kind == "班"), f"{date}: {o['holiday']}")
    else:
        check(o["holiday"] is None and o["workday"] == (day.isoweekday() < 6), f"{date}: {o}")
    check(o["provisional"] is False, f"{date}: provisional")


def check_query(zhcal, o):
    """A day after the data against the date query's arrangement line."""
    day = datetime.date.fromisoformat(o["date"])
    out = run(zhcal, "-H", day.year, day.month, day.day).stdout.decode().split("\n")[3]
    h = o["holiday"]
    if h is None:
        want = "工作日" if o["workday"] else "周末"
    else:
        want = ("放假:" if h["kind"] == "休" else "调休上班:") + h["name"]
    check(out.startswith(want), f"{o['date']}: the date query says {out}, JSON {o}")
    check(o["provisional"] == ("尚未公布" in out), f"{o['date']}: provisional {o}")
    owed = "依法补假" in out
    check(h is None or h["source"] == ("statutory" if "法定" in out or owed else "notice"),
          f"{o['date']}: source {h}, query {out}")
    check(h is None or h["owed"] == owed, f"{o['date']}: owed {h}, query {out}")


def main():
    zhcal, lunar_dump, almanac_dump, tsv = sys.argv[1:5]
    lunar, almanac = dumps(lunar_dump, almanac_dump)
    terms_utc = ref.ephem_terms(FIRST, LAST)
    civil = civil_minutes(almanac_dump)
    solar = solar_names(zhcal)
    listed, last_data = data_file(tsv)
    # The whole range as one document, as a script would ask for it.
    result = run(zhcal, "--json", f"{FIRST}..{LAST}")
    check(result.returncode == 0 and result.stderr == b"", f"{FIRST}..{LAST}: {result}")
    days = json.loads(result.stdout.decode("utf-8"))["days"]
    first = datetime.date(FIRST, 1, 1)
    check([d["date"] for d in days] ==
          [(first + datetime.timedelta(days=i)).isoformat() for i in range(len(days))] and
          days[-1]["date"] == f"{LAST}-12-31", f"{FIRST}..{LAST}: the days")
    phases = ephem_phases()
    shown_phases = 0
    for o in days:
        check_day(o, lunar, almanac, solar, terms_utc, civil)
        check_page(o, phases)
        shown_phases += o["moon_phase"] is not None
        check_arrangement(o, listed, last_data)
        # After the data: each marked day and the first of each month.
        if int(o["date"][:4]) > last_data and (o["holiday"] is not None or
                                               o["date"].endswith("-01")):
            check_query(zhcal, o)
    in_range = sum(1 for name, day in phases
                   if datetime.date(1970, 1, 1) + datetime.timedelta(days=day) >= first and
                   day < (datetime.date(LAST + 1, 1, 1) - datetime.date(1970, 1, 1)).days)
    # Every phase on one day (a UTC day boundary may split a few off: within two).
    check(abs(shown_phases - in_range) <= 2, f"phases: {shown_phases} shown, PyEphem {in_range}")
    count = len(days)
    print(f"{count} days of {FIRST}-{LAST} checked, {len(failures)} failures")
    return 1 if failures or count != len(lunar) else 0


if __name__ == "__main__":
    sys.exit(main())
