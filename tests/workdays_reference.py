#!/usr/bin/python3
"""zhcal --add-workdays and --count-workdays against a day-by-day walk of the
arrangements' data file, read here on its own, with Python's weekdays: around
every 春节 and 国庆 period and every make-up day of the built-in years,
forwards and back, and counts over spans up to all of them.

Usage: workdays_reference.py ZHCAL DATA_FILE
"""

import datetime
import os
from bisect import bisect_left
import random
import subprocess
import sys
import tempfile


def read_data(path):
    """{date: '休' or '班'} and the first and last year of the file."""
    marks = {}
    with open(path, encoding="utf-8") as f:
        next(f)  # the header
        for line in f:
            date, kind, _ = line.rstrip("\n").split("\t")
            marks[datetime.date.fromisoformat(date)] = kind
    years = sorted({d.year for d in marks})
    return marks, years[0], years[-1]


def working_days(marks, first, last):
    """Every working day of the years first..last, in order."""
    day, end, out = datetime.date(first, 1, 1), datetime.date(last, 12, 31), []
    while day <= end:
        kind = marks.get(day)
        if kind == "班" or (kind is None and day.weekday() < 5):
            out.append(day)
        day += datetime.timedelta(days=1)
    return out


def starts(marks, first, last, rng):
    """The days about each period's first day and each make-up day, and some at random."""
    days = set()
    for d, kind in marks.items():
        if kind == "班" or marks.get(d - datetime.timedelta(days=1)) != "休":
            days.update(d + datetime.timedelta(days=k) for k in (-1, 0, 1))
    lo, hi = datetime.date(first, 1, 1), datetime.date(last, 12, 31)
    span = (hi - lo).days
    days.update(lo + datetime.timedelta(days=rng.randrange(span + 1)) for _ in range(100))
    return sorted(d for d in days if lo <= d <= hi)


def main():
    zhcal, data = sys.argv[1], sys.argv[2]
    marks, first, last = read_data(data)
    work = working_days(marks, first, last)
    index = {d: i for i, d in enumerate(work)}
    rng = random.Random(20260224)
    env = dict(os.environ, LC_ALL="C.UTF-8")
    failures = []
    with tempfile.TemporaryDirectory() as home:
        env["XDG_DATA_HOME"] = home  # no user's file
        env["APPDATA"] = home

        def run(*args):
            r = subprocess.run([zhcal, *map(str, args)], env=env, capture_output=True, text=True)
            return r.returncode, r.stdout.strip(), r.stderr

        cases = 0
        for d in starts(marks, first, last, rng):
            below = bisect_left(work, d)  # the working days before d
            at_or_before = below + (1 if d in index else 0)
            # A step either way, and one longer, through the period about d.
            for n in (1, -1, rng.choice((0, 2, 5, 20, 300)) * rng.choice((1, -1))):
                target = at_or_before - 1 + n if n > 0 else below + n
                if n == 0:
                    expected = d.isoformat()
                elif 0 <= target < len(work):
                    expected = work[target].isoformat()
                else:
                    continue  # beyond the data: the provisional years, tested elsewhere
                status, out, err = run("--add-workdays", n, d.year, d.month, d.day)
                cases += 1
                if (status, out, err) != (0, expected, ""):
                    failures.append(f"--add-workdays {n} {d}: {status} {out!r} {err!r}, not {expected}")
        lo, hi = datetime.date(first, 1, 1), datetime.date(last, 12, 31)
        pairs = [(lo, hi)]
        for _ in range(60):
            a = lo + datetime.timedelta(days=rng.randrange((hi - lo).days + 1))
            b = a + datetime.timedelta(days=rng.choice((0, 1, 6, 10, 40, 400, 3000)))
            pairs.append((a, min(b, hi)))
        for a, b in pairs:
            expected = str(bisect_left(work, b + datetime.timedelta(days=1)) - bisect_left(work, a))
            status, out, err = run("--count-workdays", a.year, a.month, a.day, b.year, b.month, b.day)
            cases += 1
            if (status, out, err) != (0, expected, ""):
                failures.append(f"--count-workdays {a} {b}: {status} {out!r} {err!r}, not {expected}")
    for f in failures[:20]:
        print(f)
    print(f"{cases} cases, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
