#!/usr/bin/env python3
"""Checks `zhcal --json FIRST..LAST`, read by Python's json: the days of the
years in order, none missing, each the very object of the one-year
documents; and the years at the ends of the signed 32 bits.

Usage: json_years.py ZHCAL
"""

import datetime
import json
import os
import subprocess
import sys

ENV = dict(os.environ, XDG_DATA_HOME="/nonexistent", XDG_CONFIG_HOME="/nonexistent")
failures = []


def check(ok, message):
    if not ok:
        failures.append(message)
        print("FAIL:", message)


def days_of(zhcal, *args):
    result = subprocess.run([zhcal, "--json", *args], capture_output=True, env=ENV, check=False)
    check(result.returncode == 0 and result.stderr == b"", f"{args}: {result.returncode}, {result.stderr}")
    return json.loads(result.stdout.decode("utf-8"))["days"], result.stdout


def main():
    zhcal = sys.argv[1]
    # 2024 is a leap year: 366 + 365 + 365 days, every one once and in order.
    days, _ = days_of(zhcal, "2024..2026")
    first = datetime.date(2024, 1, 1)
    want = [(first + datetime.timedelta(days=i)).isoformat() for i in range(366 + 365 + 365)]
    check([d["date"] for d in days] == want, "2024..2026: the days")
    each = [d for year in ("2024", "2025", "2026") for d in days_of(zhcal, year)[0]]
    check(days == each, "2024..2026: not the one-year documents' days")
    # One year as a range is the one-year document, byte for byte.
    check(days_of(zhcal, "2025..2025")[1] == days_of(zhcal, "2025")[1], "2025..2025 against 2025")
    # The ends of the years: no overflow, no lunar facts so far out.
    for args, date_first, date_last, count in (
            (("2147483647..2147483647",), "+2147483647-01-01", "+2147483647-12-31", 365),
            (("-2147483648..-2147483648",), "-2147483648-01-01", "-2147483648-12-31", 366),
            (("-1..0",), "-0001-01-01", "0000-12-31", 365 + 366),
            (("--", "-3..-3"), "-0003-01-01", "-0003-12-31", 365),
            (("9999..10000",), "9999-01-01", "+10000-12-31", 365 + 366)):
        got, _ = days_of(zhcal, *args)
        check(len(got) == count and got[0]["date"] == date_first and got[-1]["date"] == date_last,
              f"{args}: {len(got)} days, {got[0]['date']} .. {got[-1]['date']}")
    beyond, _ = days_of(zhcal, "9999..10000")
    check(beyond[364]["lunar"] is not None and beyond[365]["lunar"] is None, "9999..10000: lunar")
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
