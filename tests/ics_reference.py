#!/usr/bin/python3
"""zhcal's iCalendar export against independent readers.

Usage: ics_reference.py ZHCAL LUNAR_DUMP ASTRO_DUMP HOLIDAYS_TSV CALCURSE KHAL

1. `zhcal --ics -l -H 1901 2100`, byte by byte: CR LF line ends only, lines
   of at most 75 octets folded on UTF-8 characters; then parsed by
   python3-icalendar: the calendar's properties, every event's, unique UIDs.
2. Its events against the facts: each day's festival and solar term as the
   lunar module gives them to the views (LUNAR_DUMP days), the periods and
   make-up days of the arrangements' data file, the fourteen solar holidays on
   their days (清明节 on the 清明 term's), and each term's instant in its
   description against PyEphem's to the minute (Beijing time from 1929, the
   local mean time before, as lunar_reference.py reckons them). The minute is
   read on each program's own scale of UT: the two take TT - UT (Delta T)
   from different models, which part by up to 23 s by 2100 (ASTRO_DUMP
   delta_t gives zhcal's); so the shown minute, moved to TT by zhcal's Delta
   T, must hold PyEphem's instant moved to TT by its own.
3. The date queries of zhcal itself (`zhcal -l -H Y M D`) for every day of
   2025: what the views say that day is what the file holds on it.
4. calcurse imports the file of 2024-2026 non-interactively in a temporary
   home; the events it reads back, day by day, are the file's. khal imports
   the solar holidays of 2025, then the whole file of 2025 over them: the
   UIDs make the second an update (khal keeps one event per UID), so it holds
   exactly the second file's events, day by day.
5. --name comes back whole through escaping and folding; in a GBK console it
   arrives in UTF-8; bytes that are not text are a usage error with nothing
   written.
"""

import collections
import datetime
import os
import re
import subprocess
import sys
import tempfile

import icalendar  # Debian's python3-icalendar; missing, the test fails

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lunar_reference as ref  # noqa: E402  PyEphem's terms and the civil clock
from festival_lists import FESTIVALS, SOLAR  # noqa: E402
import festival_lists  # noqa: E402

FIRST, LAST = 1901, 2100
# PyEphem's Sun is good to about an arcsecond, which the Sun crosses in 24 s:
# the two ephemerides part by up to 14 s in 1901-2100, so an instant this
# close to a minute's edge may show either minute.
EDGE_S = 15
MORE_FESTIVALS = set(festival_lists.MORE_FESTIVALS)

failures = []


def check(ok, message):
    if not ok:
        failures.append(message)
        if len(failures) <= 40:
            print("FAIL:", message)


def run(zhcal, *args, env=None):
    e = dict(os.environ, LC_ALL="C.UTF-8", TZ="UTC")
    e.update(env or {})
    return subprocess.run([zhcal, *args], capture_output=True, env=e)


# --- 1. The bytes and the parse -----------------------------------------------

def check_bytes(raw):
    check(raw.endswith(b"\r\n"), "the file does not end with CR LF")
    lines = raw.split(b"\r\n")[:-1]
    check(all(b"\n" not in l and b"\r" not in l for l in lines), "a bare CR or LF")
    check(all(len(l) <= 75 for l in lines), "a line longer than 75 octets")
    check(all(len(l) > 1 and l[1] & 0xC0 != 0x80 for l in lines if l.startswith(b" ")),
          "a fold inside a UTF-8 character")
    raw.decode("utf-8")  # raises on bytes that are not UTF-8
    return sum(l.startswith(b" ") for l in lines)


def date_of(value):
    return value.dt if isinstance(value.dt, datetime.date) else None


def parse(raw):
    """The calendar and its events: (start, days, summary, category, description, uid)."""
    cal = icalendar.Calendar.from_ical(raw)
    check(str(cal["VERSION"]) == "2.0", "VERSION")
    check(str(cal["CALSCALE"]) == "GREGORIAN", "CALSCALE")
    check(str(cal["PRODID"]).startswith("-//zhcal//zhcal "), "PRODID")
    check(bool(str(cal.get("X-WR-CALNAME", ""))), "X-WR-CALNAME")
    events = []
    for e in cal.walk("VEVENT"):
        start = e["DTSTART"].dt
        end = e["DTEND"].dt
        check(type(start) is datetime.date and type(end) is datetime.date,
              f"{e['UID']}: not all-day DATE values")
        check(e["DTSTART"].params.get("VALUE") == "DATE", f"{e['UID']}: no VALUE=DATE")
        check(str(e["TRANSP"]) == "TRANSPARENT", f"{e['UID']}: TRANSP")
        check(re.fullmatch(r"\d{8}T\d{6}Z", e["DTSTAMP"].to_ical().decode()) is not None,
              f"{e['UID']}: DTSTAMP")
        category = e["CATEGORIES"].cats[0] if hasattr(e["CATEGORIES"], "cats") \
            else str(e["CATEGORIES"])
        events.append((start, (end - start).days, str(e["SUMMARY"]), str(category),
                       str(e.get("DESCRIPTION", "")), str(e["UID"])))
    uids = collections.Counter(ev[5] for ev in events)
    check(all(n == 1 for n in uids.values()), "a UID twice")
    return events


# --- 2. The facts ---------------------------------------------------------------

def dump_days(tool):
    """{date: (term index or None, festival index or None)} from the lunar module."""
    days = {}
    for line in ref.run_dump(tool, "days", FIRST, LAST):
        f = line.split()
        days[datetime.date.fromisoformat(f[0])] = (
            None if f[5] == "-" else int(f[5]), None if f[6] == "-" else int(f[6]))
    return days


def data_file(path):
    """The periods {(first, last, name)} and make-up days {(day, name)} of FIRST..LAST."""
    off, work = [], set()
    for line in open(path, encoding="utf-8").read().splitlines()[1:]:
        date, kind, name = line.split("\t")
        day = datetime.date.fromisoformat(date)
        if kind == "班":
            work.add((day, name))
        else:
            off.append((day, name))
    periods, run = set(), None
    for day, name in sorted(off):
        if run and run[2] == name and run[1] + datetime.timedelta(days=1) == day:
            run = (run[0], day, name)
        else:
            if run:
                periods.add(run)
            run = (day, day, name)
    periods.add(run)
    return periods, work


def check_facts(events, days, periods, work):
    by_category = collections.defaultdict(list)
    for ev in events:
        if ev[2] not in MORE_FESTIVALS:
            by_category[ev[3]].append(ev)
    festivals = {(ev[0], ev[2]) for ev in by_category["传统节日"]}
    terms = {(ev[0], ev[2]) for ev in by_category["节气"]}
    want_festivals = {(d, FESTIVALS[f]) for d, (_, f) in days.items() if f is not None}
    want_terms = {(d, ref.TERM_NAMES[t]) for d, (t, _) in days.items() if t is not None}
    check(festivals == want_festivals, f"festivals: {sorted(festivals ^ want_festivals)[:5]}")
    check(terms == want_terms, f"terms: {sorted(terms ^ want_terms)[:5]}")
    check(len(by_category["传统节日"]) == len(festivals), "a festival twice")

    # The data's years; the statutory days after them are statutory_reference.py's.
    last_year = max(b.year for _, b, _ in periods)
    got_periods = {(ev[0], ev[0] + datetime.timedelta(days=ev[1] - 1), ev[2])
                   for ev in by_category["放假"] if ev[0].year <= last_year}
    want_periods = {(a, b, n + "假期") for a, b, n in periods}
    check(got_periods == want_periods, f"periods: {sorted(got_periods ^ want_periods)[:5]}")
    got_work = {(ev[0], ev[2]) for ev in by_category["调休上班"] if ev[1] == 1}
    want_work = {(d, f"调休上班({n})") for d, n in work}
    check(got_work == want_work and len(by_category["调休上班"]) == len(work),
          f"make-up days: {sorted(got_work ^ want_work)[:5]}")

    qingming = {d.year: d for d, name in terms if name == "清明"}
    solar = collections.Counter((ev[0], ev[2]) for ev in by_category["阳历节日"])
    want = collections.Counter()
    for year in range(FIRST, LAST + 1):
        for md, name in SOLAR:
            want[(datetime.date(year, *md) if md else qingming[year], name)] += 1
    check(solar == want, f"solar holidays: {sorted((solar - want) + (want - solar))[:5]}")
    more = sum(1 for ev in events if ev[2] in MORE_FESTIVALS)
    check(len(events) == more + sum(len(v) for v in by_category.values()) and
          set(by_category) == {"阳历节日", "传统节日", "节气", "放假", "调休上班", "数九三伏", "月相"},
          f"categories: {sorted(by_category)}")


def zhcal_delta_t(astro_dump):
    """zhcal's Delta T (s) at a JD (UT), between its values of each 1 July."""
    table = [(float(jd), float(dt)) for _, jd, dt in
             (line.split() for line in ref.run_dump(astro_dump, "delta_t", FIRST - 1, LAST + 1))]

    def at(jd):
        i = max(0, min(len(table) - 2, int((jd - table[0][0]) // 365.25)))
        (j0, d0), (j1, d1) = table[i], table[i + 1]
        return d0 + (d1 - d0) * (jd - j0) / (j1 - j0)
    return at


def check_instants(events, astro_dump):
    """Each term's description against PyEphem's instant, to the minute."""
    ephem_terms = ref.ephem_terms(FIRST, LAST)
    delta_t = zhcal_delta_t(astro_dump)
    worst = worst_ut = 0.0
    for start, _, name, category, description, _ in events:
        if category != "节气":
            continue
        m = re.fullmatch(r"(\S+) (\d{4}-\d\d-\d\d) (\d\d):(\d\d) (北京时间|北京地方平时)"
                         r" \S\S年 \S\S月 \S\S日", description)
        check(m is not None, f"description {description!r}")
        if not m:
            continue
        day = datetime.date.fromisoformat(m[2])
        check(m[1] == name and day == start, f"{description} on {start}")
        check((m[5] == "北京时间") == (day >= datetime.date(1929, 1, 1)), f"clock of {description}")
        shown_s = ((day - datetime.date(1970, 1, 1)).days * 86400 + int(m[3]) * 3600
                   + int(m[4]) * 60)
        jd = ephem_terms[(day.year, ref.TERM_NAMES.index(name))]
        ephem_s = (jd - ref.UNIX_EPOCH_JD + ref.offset_of(jd)) * 86400
        worst_ut = max(worst_ut, shown_s - ephem_s, ephem_s - shown_s - 60)
        ephem_dt = ref.ephem.delta_t(ref.ephem.Date(jd - ref.EPHEM_EPOCH_JD))
        off = ephem_s + ephem_dt - (shown_s + delta_t(jd))  # in [0, 60) when the minutes agree
        worst = max(worst, -off, off - 60)
        check(-EDGE_S <= off < 60 + EDGE_S,
              f"{description}: PyEphem says {ref.local_time(jd)}")
    print(f"term instants: PyEphem's is at worst {max(worst, 0):.1f} s outside zhcal's minute "
          f"in TT, {max(worst_ut, 0):.1f} s in UT")


def check_phases(events):
    """Each phase's event: every one of PyEphem's, on its day, its minute within 60 s."""
    ephem = ref.ephem
    theirs = {}
    for name, after in zip(("朔", "上弦", "望", "下弦"),
                           (ephem.next_new_moon, ephem.next_first_quarter_moon,
                            ephem.next_full_moon, ephem.next_last_quarter_moon)):
        at = ephem.Date(datetime.datetime(FIRST - 1, 12, 30))
        while at.datetime().year <= LAST:
            at = after(at)
            jd = float(at) + ref.EPHEM_EPOCH_JD
            civil_s = (jd - ref.UNIX_EPOCH_JD + ref.offset_of(jd)) * 86400
            day = datetime.date(1970, 1, 1) + datetime.timedelta(seconds=civil_s)
            if FIRST <= day.year <= LAST:
                theirs[(day, name)] = civil_s
    ours = {}
    for start, days, name, category, description, _ in events:
        if category != "月相":
            continue
        m = re.fullmatch(r"(\S+) (\d{4}-\d\d-\d\d) (\d\d):(\d\d) (北京时间|北京地方平时)"
                         r" \S\S年 \S\S月 \S\S日", description)
        check(m is not None and m[1] == name and days == 1 and
              datetime.date.fromisoformat(m[2]) == start, f"phase {description!r} on {start}")
        if m:
            ours[(start, name)] = ((start - datetime.date(1970, 1, 1)).days * 86400 +
                                   int(m[3]) * 3600 + int(m[4]) * 60)
    # Matched by name and instant: a phase within seconds of midnight (2057-09-29's
    # 朔) may fall on the other day by the other ephemeris.
    check(len(ours) == len(theirs), f"phases: {len(ours)}, PyEphem's {len(theirs)}")
    for (day, name), shown in ours.items():
        near = [theirs.get((day + datetime.timedelta(days=k), name)) for k in (-1, 0, 1)]
        check(any(t is not None and shown - 60 <= t < shown + 120 for t in near),
              f"{day} {name}: {shown}, PyEphem's {near}")


# --- 3. zhcal's own date queries ------------------------------------------------

def view_facts(zhcal, year):
    """{date: set of what the date query says: holiday, festival, term, 放假/调休上班}."""
    facts = {}
    day = datetime.date(year, 1, 1)
    solar = {md: name for md, name in SOLAR if md}
    while day.year == year:
        out = run(zhcal, "-l", "-H", str(day.year), str(day.month), str(day.day),
                  env={"XDG_DATA_HOME": "/nonexistent"}).stdout.decode()
        said = set()
        first = out.split("\n")[0]
        if (day.month, day.day) in solar:
            check(first.startswith(solar[(day.month, day.day)]), f"{day}: holiday line {first}")
            said.add(solar[(day.month, day.day)])
        for line in out.split("\n"):
            for label, form in (("节气:", "{}"), ("传统节日:", "{}"), ("节日:", "{}"),
                                ("放假:", "{}假期"), ("调休上班:", "调休上班({})")):
                if line.startswith(label):
                    # A term's time and the names of one day's festivals are left aside.
                    for name in line[len(label):].split("(")[0].split(" "):
                        said.add(form.format(name))
        facts[day] = said
        day += datetime.timedelta(days=1)
    return facts


def file_facts(events, year):
    facts = collections.defaultdict(set)
    for start, days, summary, category, _, _ in events:
        for i in range(days):
            d = start + datetime.timedelta(days=i)
            if d.year == year and not (category == "阳历节日" and summary == "清明节") and \
                    category not in ("数九三伏", "月相"):
                facts[d].add(summary)
    return facts


# --- 4. calcurse ----------------------------------------------------------------

def calcurse_days(calcurse, raw, first, last):
    """{date: sorted summaries} of the events calcurse reads back after importing raw."""
    with tempfile.TemporaryDirectory() as home:
        path = os.path.join(home, "zhcal.ics")
        with open(path, "wb") as f:
            f.write(raw)
        env = dict(os.environ, HOME=home, LC_ALL="C.UTF-8", TZ="UTC")
        data = os.path.join(home, "calcurse")
        imported = subprocess.run([calcurse, "-D", data, "-i", path], env=env,
                                  capture_output=True, text=True, stdin=subprocess.DEVNULL)
        check(imported.returncode == 0, f"calcurse -i: {imported.stderr}")
        report = re.search(r"(\d+) apps / (\d+) events / (\d+) todos / (\d+) skipped",
                           imported.stdout)
        check(report is not None and report[4] == "0", f"calcurse skipped: {imported.stdout}")
        days = (last - first).days + 1
        out = subprocess.run([calcurse, "-D", data, "-Q", "--from", first.strftime("%m/%d/%Y"),
                              "--days", str(days), "--filter-type", "event,recur-event",
                              "--format-event", " %m\\n", "--format-recur-event", " %m\\n"],
                             env=env, capture_output=True, text=True, stdin=subprocess.DEVNULL)
        check(out.returncode == 0, f"calcurse -Q: {out.stderr}")
        return (day_lists(out.stdout, (r"\d\d/\d\d/\d\d:", "%m/%d/%y:")),
                int(report[2]) if report else -1)


def day_lists(text, header):
    """{date: sorted titles} of a listing whose day lines match `header` and whose
    event lines start with a space."""
    result, day = collections.defaultdict(list), None
    for line in text.splitlines():
        if re.fullmatch(header[0], line):
            day = datetime.datetime.strptime(line, header[1]).date()
        elif line.startswith(" ") and day:
            result[day].append(line[1:])
    return {d: sorted(v) for d, v in result.items()}


def events_by_day(events):
    want = collections.defaultdict(list)
    for start, days, summary, _, _, _ in events:
        for i in range(days):
            want[start + datetime.timedelta(days=i)].append(summary)
    return {d: sorted(v) for d, v in want.items()}


def differences(got, want):
    return sorted((d, got.get(d), want.get(d)) for d in set(got) | set(want)
                  if got.get(d) != want.get(d))[:5]


KHAL_CONFIG = """[calendars]
[[zhcal]]
path = {path}
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
"""


def khal_reimport(khal, first_raw, second_raw, events):
    with tempfile.TemporaryDirectory() as home:
        store = os.path.join(home, "calendar")
        os.mkdir(store)
        config = os.path.join(home, "config")
        with open(config, "w") as f:
            f.write(KHAL_CONFIG.format(path=store))
        env = dict(os.environ, HOME=home, LC_ALL="C.UTF-8", TZ="UTC")
        for n, raw in enumerate((first_raw, second_raw)):
            path = os.path.join(home, f"{n}.ics")
            with open(path, "wb") as f:
                f.write(raw)
            done = subprocess.run([khal, "-c", config, "import", "--batch", "-a", "zhcal", path],
                                  env=env, capture_output=True, text=True,
                                  stdin=subprocess.DEVNULL)
            check(done.returncode == 0, f"khal import: {done.stderr}")
        check(len(os.listdir(store)) == len(events),
              f"khal keeps {len(os.listdir(store))} events of {len(events)}")
        first = min(ev[0] for ev in events)
        # To the last day of the last event: a nine runs into the next year.
        days = (max(ev[0] + datetime.timedelta(days=ev[1] - 1) for ev in events) - first).days + 2
        out = subprocess.run([khal, "-c", config, "list", "--format", " {title}", "--day-format",
                              "{date}", first.isoformat(), f"{days}d"],
                             env=env, capture_output=True, text=True, stdin=subprocess.DEVNULL)
        check(out.returncode == 0, f"khal list: {out.stderr}")
        got = day_lists(out.stdout, (r"\d{4}-\d\d-\d\d", "%Y-%m-%d"))
        want = events_by_day(events)
        check(got == want, f"khal: {differences(got, want)}")


def main():
    zhcal, dump, astro_dump, tsv, calcurse, khal = sys.argv[1:7]
    whole = run(zhcal, "--ics", "-l", "-H", str(FIRST), str(LAST),
                env={"XDG_DATA_HOME": "/nonexistent"})
    check(whole.returncode == 0, f"exit status {whole.returncode}")
    notes = whole.stderr.decode().splitlines()
    check(notes == ["zhcal: 尚无1901年至2003年的放假安排"], f"notes: {notes}")
    folded = check_bytes(whole.stdout)
    events = parse(whole.stdout)
    print(f"{len(events)} events, {folded} folded lines, {len(whole.stdout)} bytes")
    periods, work = data_file(tsv)
    check_facts(events, dump_days(dump), periods, work)
    check_instants(events, astro_dump)
    check_phases(events)

    views = view_facts(zhcal, 2025)
    in_file = file_facts(events, 2025)
    for day, said in views.items():
        check(said == in_file.get(day, set()), f"{day}: views say {sorted(said)}, "
              f"the file {sorted(in_file.get(day, set()))}")

    part = run(zhcal, "--ics", "-l", "-H", "2024", "2026", env={"XDG_DATA_HOME": "/nonexistent"})
    part_events = parse(part.stdout)
    first = min(ev[0] for ev in part_events)  # 2023-12-30: the 2024 notice's 元旦
    last = max(ev[0] + datetime.timedelta(days=ev[1] - 1) for ev in part_events)
    read_back, count = calcurse_days(calcurse, part.stdout, first, last)
    want = events_by_day(part_events)
    check(count == len(part_events), f"calcurse imported {count} of {len(part_events)} events")
    check(read_back == want, f"calcurse: {differences(read_back, want)}")

    solar = run(zhcal, "--ics", "2025")
    whole_2025 = run(zhcal, "--ics", "-l", "-H", "2025", env={"XDG_DATA_HOME": "/nonexistent"})
    khal_reimport(khal, solar.stdout, whole_2025.stdout, parse(whole_2025.stdout))

    gbk = run(zhcal, "--ics", "-L", "8", "15", "2025", "--name", "生日".encode("gbk"),
              env={"LC_ALL": "C"})
    check(gbk.returncode == 0 and b"\r\nSUMMARY:\xe7\x94\x9f\xe6\x97\xa5\r\n" in gbk.stdout,
          f"a GBK --name: {gbk.returncode} {gbk.stderr}")
    # A name that needs every escape and several folds comes back whole.
    name = "李雷, 1985; 路径 C:\\生日" + "很长的名字" * 12
    long = run(zhcal, "--ics", "-L", "r6", "30", "2025", "2027", "--name", name)
    check(check_bytes(long.stdout) >= 6, "a long name is folded")
    summaries = [ev[2] for ev in parse(long.stdout)]
    check(summaries == [name] * 3, f"the name read back: {summaries[:1]}")
    bad = run(zhcal, "--ics", "-L", "8", "15", "2025", "--name", b"\xff")
    check(bad.returncode == 2 and bad.stdout == b"" and
          bad.stderr.decode().startswith("zhcal: --name 的参数含有无效的字符\n"),
          f"bytes that are not UTF-8: {bad.returncode} {bad.stderr}")
    # A name is one line: calcurse skips an event whose summary breaks one.
    two_lines = run(zhcal, "--ics", "-L", "8", "15", "2025", "--name", "生日\n第二行")
    check(two_lines.returncode == 2 and two_lines.stdout == b"",
          f"a name of two lines: {two_lines.returncode} {two_lines.stderr}")

    if failures:
        print(f"{len(failures)} failures")
        return 1
    print("the export agrees with the parser, the facts, PyEphem, the views, calcurse and khal")
    return 0


if __name__ == "__main__":
    sys.exit(main())
