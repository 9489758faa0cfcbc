#!/usr/bin/env bash
# Times zhcal against the machine's limit and against peer programs, and
# prints each ratio against its goal.
#
#   bench/compare.sh            # build a release binary in build/bench, then measure
#   RUNS=50 bench/compare.sh    # runs of each year-view measurement (default 20)
#
# DATE_RUNS (default 100), PY_RUNS (3) and SHORT_RUNS (300, for start-up) set
# the other counts; JOBS (4) the build's parallel jobs.
#
# Needs cmake, a C++20 compiler, hyperfine, gcal, ncal (cal), python3 and GNU
# time (/usr/bin/time); run as root on Debian, it installs the missing ones.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/bench
runs=${RUNS:-20}
date_runs=${DATE_RUNS:-100}
py_runs=${PY_RUNS:-3}
short_runs=${SHORT_RUNS:-300}
jobs=${JOBS:-4}

# --- tools --------------------------------------------------------------------
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v c++ >/dev/null || need+=(g++)
command -v make >/dev/null || need+=(make)
command -v hyperfine >/dev/null || need+=(hyperfine)
command -v gcal >/dev/null || need+=(gcal)
command -v ncal >/dev/null || need+=(ncal)
command -v python3 >/dev/null || need+=(python3)
[[ -x /usr/bin/time ]] || need+=(time)
if ((${#need[@]})); then
  if [[ $(id -u) -eq 0 ]] && command -v apt-get >/dev/null; then
    echo "installing: ${need[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -q --no-install-recommends "${need[@]}" >/dev/null ||
      { apt-get update -q >/dev/null && apt-get install -y -q --no-install-recommends "${need[@]}" >/dev/null; }
  else
    echo "missing: ${need[*]} (Debian packages); install them and run again" >&2
    exit 1
  fi
fi

# ncal's cal; another package's cal (util-linux) would be a different baseline.
if [[ $(readlink -f "$(command -v cal || true)") == */ncal ]]; then cal=(cal); else cal=(ncal -C); fi

# --- build --------------------------------------------------------------------
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null
zhcal=$build/zhcal

# --- sessions -----------------------------------------------------------------
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8  # every program writes UTF-8

# 3,000 date queries in 2019, and 3,000 in the last sixteen years of the range:
# "3y", the date and Enter, then Enter for the pause.
awk -v dir="$work" 'BEGIN {
  for (i = 0; i < 3000; i++) {
    m = i % 12 + 1; d = i % 28 + 1
    printf "3y2019 %d %d\n\n", m, d > (dir "/dates_2019.in")
    printf "3y%d %d %d\n\n", 2147483647 - i % 16, m, d > (dir "/dates_max.in")
  }
  print "0y" > (dir "/dates_2019.in"); print "0y" > (dir "/dates_max.in")
}'
# The year views of 1 to 9999: "1y", the year and Enter, then Enter for the pause.
awk 'BEGIN { for (y = 1; y <= 9999; y++) printf "1y%d\n\n", y; print "0y" }' >"$work/years.in"
printf '0y\n' >"$work/quit.in"

# The sessions must do what they claim before they are timed.
"$zhcal" <"$work/years.in" >"$work/years.ref"
banners=$(grep -c '年===========================$' "$work/years.ref" || true)
for s in 2019 max; do
  answers=$("$zhcal" <"$work/dates_$s.in" | grep -c '^距离今天有' || true)
  if [[ $banners != 9999 || $answers != 3000 ]]; then
    echo "sessions went wrong: $banners year views, $answers date answers" >&2
    exit 1
  fi
done
bytes=$(wc -c <"$work/years.ref")

cat >"$work/years.py" <<'PY'
import calendar
import sys

c = calendar.TextCalendar(6)
write = sys.stdout.write
for year in range(1, 10000):
    write(c.formatyear(year))
PY

# --- measurements -------------------------------------------------------------
# time_of RUNS WARMUP COMMAND: prints the median and the minimum wall time, in
# seconds, of COMMAND run through the shell (hyperfine subtracts the shell's
# own start-up). The previous run's output file is removed outside the timing.
# hyperfine's notes (it warns about runs under 5 ms) are shown only if it fails.
time_of() {
  if ! hyperfine --style none --warmup "$2" --runs "$1" --prepare "rm -f $work/out" \
    --export-json "$work/times.json" "$3" >"$work/hyperfine.log" 2>&1; then
    cat "$work/hyperfine.log" >&2
    exit 1
  fi
  python3 -c 'import json, sys
r = json.load(open(sys.argv[1]))["results"][0]
print(r["median"], min(r["times"]))' "$work/times.json"
}

# rss_of INPUT COMMAND...: the median of five maximum resident sizes, in KiB.
# GNU time starts the command itself, so no shell's memory is counted.
rss_of() {
  local input=$1
  shift
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f %M -o "$work/rss" "$@" <"$input" >"$work/out"
    cat "$work/rss"
  done | sort -n | sed -n 3p
}

echo "zhcal benchmark, $(date -u +%F), $(nproc) cores, $(uname -m); year views: $bytes bytes"
echo "medians of $runs runs ($date_runs for dates, $py_runs for python3, $short_runs for start-up);" \
  "minimums in brackets"

dates_2019=$(time_of "$date_runs" 10 "$zhcal <$work/dates_2019.in >$work/out")
dates_max=$(time_of "$date_runs" 10 "$zhcal <$work/dates_max.in >$work/out")
years=$(time_of "$runs" 3 "$zhcal <$work/years.in >$work/out")
cat=$(time_of "$runs" 3 "cat $work/years.ref >$work/out")
gcal=$(time_of "$runs" 3 "gcal 1+9999 >$work/out")
python=$(time_of "$py_runs" 1 "python3 $work/years.py >$work/out")
quit=$(time_of "$short_runs" 20 "$zhcal <$work/quit.in >/dev/null")
cal_y=$(time_of "$short_runs" 20 "${cal[*]} -y 2019 >/dev/null")
rss_years=$(rss_of "$work/years.in" "$zhcal")
rss_cal=$(rss_of /dev/null "${cal[@]}" -y 2019)

# --- report -------------------------------------------------------------------
# One line per goal: its name, zhcal's and the baseline's "median minimum",
# and the limit on the ratio of the medians.
python3 - <<PY
rows = [
    ("1 distance: 3000 dates, max / 2019", "$dates_max", "$dates_2019", 1.5),
    ("2 year views 1-9999 / cat", "$years", "$cat", 3),
    ("2 year views 1-9999 / gcal", "$years", "$gcal", 0.1),
    ("2 year views 1-9999 / python3", "$years", "$python", 0.02),
    ("3 start-up: 0y / cal -y 2019", "$quit", "$cal_y", 1),
]
ms = lambda v, w: f"{v * 1000:.2f} ({w * 1000:.2f}) ms"
print(f"\n{'goal':<37}{'zhcal':>22}{'baseline':>24}{'ratio':>18}  limit")
missed = 0
for name, zhcal, baseline, limit in rows:
    (a, a_min), (b, b_min) = map(float, zhcal.split()), map(float, baseline.split())
    ok = a / b <= limit
    missed += not ok
    ratio = f"{a / b:.3f} ({a_min / b_min:.3f})"
    print(f"{name:<37}{ms(a, a_min):>22}{ms(b, b_min):>24}{ratio:>18}  <= {limit:g} "
          + ("met" if ok else "NOT MET"))
a, b = $rss_years, $rss_cal
missed += a > b
print(f"{'4 max RSS: year views / cal -y 2019':<37}{f'{a} KiB':>22}{f'{b} KiB':>24}"
      f"{a / b:>18.3f}  <= 1 " + ("met" if a <= b else "NOT MET"))
print("\nall goals met" if not missed else f"\n{missed} goal(s) not met")
PY
