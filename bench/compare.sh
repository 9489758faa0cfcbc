#!/usr/bin/env bash
# Times zhcal against the machine's floors (copying the same bytes, starting a
# minimal program) and against peer programs, and prints each ratio against
# its goal.
#
#   bench/compare.sh            # build a release binary in build/bench, then measure
#   RUNS=50 bench/compare.sh    # runs of each year-view measurement (default 20)
#   ZHCAL=path bench/compare.sh # measure that binary instead of building one
#   BASE=af0c42c bench/compare.sh  # count instructions against a previous build too:
#                               # a binary, or a git revision built aside
#   INSTRUCTIONS_ONLY=1 bench/compare.sh  # only the instruction counts, which
#                               # hold on a busy machine where timings do not
#
# DATE_RUNS (default 100), PY_RUNS (3), SHORT_RUNS (2000, for each start-up,
# in rounds that take turns with the floor's) and LUNAR_RUNS (20) set the other
# counts; JOBS (4) the build's parallel jobs.
#
# Needs cmake, a C++20 compiler, a C compiler, hyperfine, ncal (cal), python3,
# iconv, GNU time (/usr/bin/time) and valgrind; run as root on Debian, it
# installs the missing ones. Rows whose options the binary does not have yet
# are printed as not measured.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/bench
runs=${RUNS:-20}
date_runs=${DATE_RUNS:-100}
py_runs=${PY_RUNS:-3}
short_runs=${SHORT_RUNS:-2000}
lunar_runs=${LUNAR_RUNS:-20}
jobs=${JOBS:-4}
rounds=50 # start-up runs are taken in this many rounds, in turn with the floor's

# --- tools --------------------------------------------------------------------
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v c++ >/dev/null || need+=(g++)
command -v cc >/dev/null || need+=(gcc)
command -v make >/dev/null || need+=(make)
command -v hyperfine >/dev/null || need+=(hyperfine)
command -v ncal >/dev/null || need+=(ncal)
command -v python3 >/dev/null || need+=(python3)
command -v iconv >/dev/null || need+=(libc-bin)
[[ -x /usr/bin/time ]] || need+=(time)
command -v valgrind >/dev/null || need+=(valgrind)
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
if [[ -n ${ZHCAL:-} ]]; then
  zhcal=$(readlink -f "$ZHCAL")
else
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" -j "$jobs" >/dev/null
  zhcal=$build/zhcal
fi
work=$(mktemp -d)
base_tree=""
cleanup() {
  [[ -z $base_tree ]] || git -C "$root" worktree remove --force "$base_tree" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
# zhcal looks for its settings file where none is, unless a row gives it a
# small one (settings_of); the user's own never counts.
export XDG_CONFIG_HOME=$work/no-settings
mkdir -p "$work/settings/zhcal"
printf '# every key, each at its default: the output stays the same\nlunar = no\nholidays = no\nweek-start = sunday\ncolor = auto\n' \
  >"$work/settings/zhcal/config"
declare -A settings_of
# The floor of start-up, and a timer that starts programs without a shell.
cc -O2 -o "$work/floor" "$root/bench/floor.c"
cc -O2 -o "$work/spawn_time" "$root/bench/spawn_time.c"
if [[ -f $root/src/text/gbk_table.py ]] && ! /usr/bin/env python3 "$root/src/text/gbk_table.py" --check; then
  echo "note: GBK start-up loads iconv for the texts the table lacks" >&2
fi

# --- sessions -----------------------------------------------------------------
export LC_ALL=C.UTF-8 # every program writes UTF-8, unless a row says GBK (LC_ALL=C)
# No holidays file of the machine's user is read; the rows with a user's file
# name their own directory.
export XDG_DATA_HOME=$work/no-data
mkdir -p "$work/user-data/zhcal"
printf 'date\tkind\tholiday\n2027-01-01\t休\t元旦\n2027-01-02\t休\t元旦\n2027-01-03\t休\t元旦\n' \
  >"$work/user-data/zhcal/holidays.tsv"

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
# Year views: "1y", the year and Enter, then Enter for the pause; 1 to 9999,
# and the 200 years of the lunar calendar's exact range.
awk 'BEGIN { for (y = 1; y <= 9999; y++) printf "1y%d\n\n", y; print "0y" }' >"$work/years.in"
awk 'BEGIN { for (y = 1901; y <= 2100; y++) printf "1y%d\n\n", y; print "0y" }' >"$work/lunar.in"
printf '0y\n' >"$work/quit.in"
# The years the built-in arrangements hold, with -H and with -l.
awk 'BEGIN { for (y = 2004; y <= 2026; y++) printf "1y%d\n\n", y; print "0y" }' >"$work/held.in"

# The sessions must do what they claim before they are timed.
"$zhcal" <"$work/years.in" >"$work/years.ref"
LC_ALL=C "$zhcal" <"$work/years.in" >"$work/years.gbk"
banners=$(grep -c '年===========================$' "$work/years.ref" || true)
gbk_same=no
iconv -f UTF-8 -t GBK "$work/years.ref" | cmp -s - "$work/years.gbk" && gbk_same=yes
for s in 2019 max; do
  answers=$("$zhcal" <"$work/dates_$s.in" | grep -c '^距离今天有' || true)
  if [[ $banners != 9999 || $answers != 3000 || $gbk_same != yes ]]; then
    echo "sessions went wrong: $banners year views, $answers date answers, GBK the same text: $gbk_same" >&2
    exit 1
  fi
done
bytes=$(wc -c <"$work/years.ref")
gbk_bytes=$(wc -c <"$work/years.gbk")
# The first screen, written before the first read: the output of an empty
# input but its last line feed.
screen=$(($("$zhcal" </dev/null | wc -c) - 1))
gbk_screen=$(($(LC_ALL=C "$zhcal" </dev/null | wc -c) - 1))

# Which of the command line's forms the binary has: without them it starts
# the menu, or refuses the argument.
has_version=no
if out=$("$zhcal" --version </dev/null 2>/dev/null) && [[ $out == "zhcal "[0-9]* ]]; then
  has_version=yes
fi
has_month=no
if out=$("$zhcal" 2019 5 </dev/null 2>/dev/null) && [[ $out == *2019年5月* && $out != *菜单选项* ]]; then
  has_month=yes
fi
has_holidays=no
if out=$("$zhcal" -w 2026 2 14 </dev/null 2>/dev/null) && [[ $out == 调休上班:春节 ]]; then
  has_holidays=yes
fi
has_layouts=no
if out=$(COLUMNS=80 "$zhcal" -3 2019 5 </dev/null 2>/dev/null) && [[ $out == *2019年6月* ]]; then
  has_layouts=yes
fi
# -3's and -c's bytes, for floors that write as much.
three_bytes=$( (COLUMNS=80 "$zhcal" -3 2019 5 </dev/null 2>/dev/null || true) | wc -c)
compact_bytes=$( (COLUMNS=80 "$zhcal" -c 2019 </dev/null 2>/dev/null || true) | wc -c)
has_workdays=no
if out=$("$zhcal" --count-workdays 2026 1 1 2026 12 31 </dev/null 2>/dev/null) && [[ $out == 248 ]]; then
  has_workdays=yes
fi
# -w's one line, for a floor that writes as much.
workday_bytes=$( ("$zhcal" -w 2026 2 14 </dev/null 2>/dev/null || true) | wc -c)
# -a's lines of the next 30 days, for a floor that writes as much.
has_agenda=no
agenda_bytes=0
if out=$("$zhcal" -a 3660 </dev/null 2>/dev/null) && [[ $out == *天后* && $out != *菜单选项* ]]; then
  has_agenda=yes
  agenda_bytes=$( ("$zhcal" -a </dev/null 2>/dev/null || true) | wc -c)
fi
has_lunar=no
printf '1y2025\n\n0y\n' >"$work/lunar_check.in"
if out=$("$zhcal" --lunar <"$work/lunar_check.in" 2>/dev/null) &&
  [[ $out != "$("$zhcal" <"$work/lunar_check.in")" && $out == *初二* && $out == *春节* ]]; then
  has_lunar=yes
fi
# -i refuses standard input that is no terminal with its own message.
has_screen=no
if ! out=$("$zhcal" -i </dev/null 2>&1) && [[ $out == *交互界面需要终端* ]]; then
  has_screen=yes
fi

has_settings=no
if out=$("$zhcal" --no-config 2019 5 </dev/null 2>/dev/null) && [[ $out == *2019年5月* ]]; then
  has_settings=yes
fi

has_from_lunar=no
if out=$("$zhcal" -L 2025 8 15 </dev/null 2>/dev/null) && [[ $out == *2025年10月6号* ]]; then
  has_from_lunar=yes
fi

has_ics=no
if out=$("$zhcal" --ics -l 2025 </dev/null 2>/dev/null) && [[ $out == BEGIN:VCALENDAR* && $out == *立春* ]]; then
  has_ics=yes
fi

has_json=no
json_bytes=0
if out=$("$zhcal" --json 2025..2026 </dev/null 2>/dev/null) && [[ $out == '{"days": ['* && $out == *2026-12-31* ]]; then
  has_json=yes
  json_bytes=$( ("$zhcal" --json 2019 5 </dev/null 2>/dev/null || true) | wc -c)
fi

cat >"$work/years.py" <<'PY'
import calendar
import sys

c = calendar.TextCalendar(6)
write = sys.stdout.write
for year in range(1, 10000):
    write(c.formatyear(year))
PY

# --- instruction counts -------------------------------------------------------
# instructions_of INPUT COMMAND...: the instructions one run executes, whole
# process, as callgrind counts them: the same for every run, so that two
# nearly equal start-ups can be told apart where their times cannot, and a
# busy machine moves them no more than a quiet one.
instructions_of() {
  local input=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" <"$input" 2>&1 >/dev/null |
    sed -n 's/.*Collected : //p'
}

# BASE, a previous build to count against: a binary, or a git revision of
# this repository built aside (a worktree in the scratch directory).
base=""
if [[ -n ${BASE:-} ]]; then
  if [[ -f $BASE && -x $BASE ]]; then
    base=$(readlink -f "$BASE")
  else
    rev=$(git -C "$root" rev-parse --verify -q "$BASE^{commit}") ||
      { echo "BASE is neither a binary nor a revision: $BASE" >&2; exit 1; }
    base_tree=$work/base-tree
    git -C "$root" worktree add -q --detach "$base_tree" "$rev"
    cmake -S "$base_tree" -B "$base_tree/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$base_tree/build" -j "$jobs" --target zhcal >/dev/null
    base=$base_tree/build/zhcal
  fi
fi
# The main paths, each "name|input|arguments|limit on the ratio to BASE"
# (- for none), 80 columns wide. A path that BASE does not have (it fails,
# or starts the menu where the path is none) is not counted there.
ir_paths=(
  "0y|$work/quit.in||-"
  "--version|/dev/null|--version|-"
  "2019 5|/dev/null|2019 5|-"
  "-w 2026 2 14|/dev/null|-w 2026 2 14|-"
  "-3 2019 5|/dev/null|-3 2019 5|-"
  "-c 2019|/dev/null|-c 2019|-"
  "-a|/dev/null|-a|-"
  "--json 2019 5|/dev/null|--json 2019 5|-"
  "-l 2019|/dev/null|-l 2019|1.2"
  "-t|/dev/null|-t|1.2"
  "-lH 2026 2|/dev/null|-lH 2026 2|1.2"
  "200 lunar year views|$work/lunar.in|--lunar|1.2"
)
counts=$work/counts.tsv
floor_ir=$(LC_ALL=C.UTF-8 instructions_of "$work/quit.in" "$work/floor" "$screen")
for path in "${ir_paths[@]}"; do
  IFS='|' read -r name input args limit <<<"$path"
  read -ra argv <<<"$args"
  ours=$(COLUMNS=80 LC_ALL=C.UTF-8 instructions_of "$input" "$zhcal" "${argv[@]}")
  theirs=""
  if [[ -n $base ]] && out=$(COLUMNS=80 LC_ALL=C.UTF-8 "$base" "${argv[@]}" <"$input" 2>/dev/null) &&
    { [[ $input != /dev/null ]] || [[ $out != *菜单选项* ]]; }; then
    theirs=$(COLUMNS=80 LC_ALL=C.UTF-8 instructions_of "$input" "$base" "${argv[@]}")
  fi
  printf '%s\t%s\t%s\t%s\n' "$name" "$ours" "$theirs" "$limit" >>"$counts"
done
cat >"$work/counts.py" <<'PY'
import sys
floor, base = int(sys.argv[2]), sys.argv[3]
print(f"\n{'instructions (whole process)':<38}{'zhcal':>14}{'/ floor':>9}{'BASE':>14}"
      f"{'/ BASE':>9}  limit")
missed = 0
for line in open(sys.argv[1]):
    name, ours, theirs, limit = line.rstrip("\n").split("\t")
    row = f"{name:<38}{int(ours):>14,}{int(ours) / floor:>9.3f}"
    if not theirs:
        print(row + f"{'not in BASE' if base else 'no BASE':>23}")
        continue
    ratio = int(ours) / int(theirs)
    verdict = ""
    if limit != "-":
        ok = ratio <= float(limit)
        missed += not ok
        verdict = f"<= {limit} " + ("met" if ok else "NOT MET")
    print(row + f"{int(theirs):>14,}{ratio:>9.3f}  {verdict}".rstrip())
print(f"{'floor (bench/floor.c)':<38}{floor:>14,}" + (f"; BASE {base}" if base else ""))
if missed:
    print(f"{missed} instruction goal(s) not met")
PY
if [[ -n ${INSTRUCTIONS_ONLY:-} ]]; then
  python3 "$work/counts.py" "$counts" "$floor_ir" "${BASE:-}"
  exit 0
fi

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

# Programs timed in turns, started directly (no shell) by spawn_time, so
# that the machine's drift falls on all of a group alike. startup NAME LOCALE
# INPUT COMMAND... adds a start-up (output thrown away); session NAME LOCALE
# INPUT COMMAND... a long session (output to a new file each run); each runs
# with LC_ALL=LOCALE.
startups=()
sessions=()
timed() {
  local name=$1 locale=$2 input=$3 output=$4
  shift 4
  printf '%s\0' "$locale" "$input" "$output" "$@" >"$work/timed.$name.cmd"
}
startup() {
  startups+=("$1")
  timed "$1" "$2" "$3" /dev/null "${@:4}"
}
session() {
  sessions+=("$1")
  timed "$1" "$2" "$3" "$work/out" "${@:4}"
}
# in_turns ROUNDS RUNS NAME...: ROUNDS rounds, each running every NAME RUNS
# times, one after the other.
in_turns() {
  local rounds=$1 each=$2 round name cmd
  shift 2
  for ((round = 0; round < rounds; round++)); do
    for name in "$@"; do
      mapfile -d '' cmd <"$work/timed.$name.cmd"
      XDG_CONFIG_HOME=${settings_of[$name]:-$XDG_CONFIG_HOME} LC_ALL=${cmd[0]} \
        "$work/spawn_time" "$each" "${cmd[@]:1}" >>"$work/timed.$name.times"
    done
  done
}
# timed_of NAME: "median minimum" of its wall times; fails on a run that did
# not exit 0.
timed_of() {
  python3 -c 'import statistics, sys
runs = [line.split() for line in open(sys.argv[1])]
bad = [s for _, s in runs if s != "0"]
if bad: sys.exit(f"{sys.argv[1]}: {len(bad)} runs did not exit 0")
t = [float(s) for s, _ in runs]
print(statistics.median(t), min(t))' "$work/timed.$1.times"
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

echo "zhcal benchmark, $(date -u +%F), $(nproc) cores, $(uname -m); year views: $bytes bytes" \
  "in UTF-8, $gbk_bytes in GBK; first screen: $screen bytes in UTF-8, $gbk_screen in GBK"
echo "medians of $runs runs ($date_runs for dates, $py_runs for python3, $lunar_runs for" \
  "the lunar views, $short_runs for each start-up); minimums in brackets"

dates_2019=$(time_of "$date_runs" 10 "$zhcal <$work/dates_2019.in >$work/out")
dates_max=$(time_of "$date_runs" 10 "$zhcal <$work/dates_max.in >$work/out")
# The year views and their floor in turns: RUNS rounds after two that warm
# the caches and are not counted.
session years C.UTF-8 "$work/years.in" "$zhcal"
session cat C.UTF-8 /dev/null cat "$work/years.ref"
session years_gbk C "$work/years.in" "$zhcal"
session cat_gbk C /dev/null cat "$work/years.gbk"
in_turns 2 1 "${sessions[@]}"
for name in "${sessions[@]}"; do rm "$work/timed.$name.times"; done
in_turns "$runs" 1 "${sessions[@]}"
years=$(timed_of years)
cat=$(timed_of cat)
years_gbk=$(timed_of years_gbk)
cat_gbk=$(timed_of cat_gbk)
python=$(time_of "$py_runs" 1 "python3 $work/years.py >$work/out")
lunar=""
if [[ $has_lunar == yes ]]; then
  lunar=$(time_of "$lunar_runs" 3 "$zhcal --lunar <$work/lunar.in >$work/out")
fi
held_holidays=""
held_lunar=""
if [[ $has_holidays == yes ]]; then
  held_holidays=$(time_of "$lunar_runs" 3 "$zhcal -H <$work/held.in >$work/out")
  held_lunar=$(time_of "$lunar_runs" 3 "$zhcal -l <$work/held.in >$work/out")
fi

# -L's lookups against the date query's, in one process (bench/lookups.cpp),
# built from this tree beside the binary; not with ZHCAL set.
declare -A lookups
if [[ -z ${ZHCAL:-} ]]; then
  cmake --build "$build" -j "$jobs" --target zhcal_lookups >/dev/null
  while read -r name median minimum; do lookups[$name]="$median $minimum"; done \
    < <("$build/zhcal_lookups")
fi
json=""
if [[ $has_json == yes ]]; then
  json=$(XDG_DATA_HOME=$work time_of "$lunar_runs" 3 "$zhcal --json 1901..2100 >$work/out 2>/dev/null")
fi
ics=""
if [[ $has_ics == yes ]]; then
  # The export of the same 200 years with every kind of event; no user's holidays file.
  ics=$(XDG_DATA_HOME=$work time_of "$lunar_runs" 3 "$zhcal --ics -l -H 1901 2100 >$work/out 2>/dev/null")
fi

quit=$work/quit.in
utf8=C.UTF-8
startup floor $utf8 "$quit" "$work/floor" "$screen"
startup floor_gbk C "$quit" "$work/floor" "$gbk_screen"
startup menu $utf8 "$quit" "$zhcal"
startup menu_gbk C "$quit" "$zhcal"
startup cal_y $utf8 "$quit" "${cal[@]}" -y 2019
[[ $has_version == no ]] || startup version $utf8 /dev/null "$zhcal" --version
[[ $has_version == no ]] || startup version_gbk C /dev/null "$zhcal" --version
[[ $has_month == no ]] || startup month $utf8 /dev/null "$zhcal" 2019 5
[[ $has_month == no ]] || startup month_gbk C /dev/null "$zhcal" 2019 5
[[ $has_lunar == no ]] || startup menu_lunar $utf8 "$quit" "$zhcal" --lunar
[[ $has_from_lunar == no ]] || startup date_lunar $utf8 /dev/null "$zhcal" -l 2025 10 6
[[ $has_from_lunar == no ]] || startup from_lunar $utf8 /dev/null "$zhcal" -L 2025 8 15
if [[ $has_holidays == yes ]]; then
  startup floor_workday $utf8 /dev/null "$work/floor" "$workday_bytes"
  startup workday $utf8 /dev/null "$zhcal" -w 2026 2 14
fi
if [[ $has_settings == yes ]]; then
  for name in menu_settings menu_gbk_settings month_settings; do settings_of[$name]=$work/settings; done
  startup menu_settings $utf8 "$quit" "$zhcal"
  startup menu_gbk_settings C "$quit" "$zhcal"
  startup month_settings $utf8 /dev/null "$zhcal" 2019 5
fi
in_turns "$rounds" $((short_runs / rounds)) "${startups[@]}"
declare -A up
for name in "${startups[@]}"; do up[$name]=$(timed_of "$name"); done
if [[ $has_holidays == yes ]]; then
  # The same with a small user's file, against its own turns of the floor.
  startups=()
  startup floor_workday_user $utf8 /dev/null "$work/floor" "$workday_bytes"
  startup workday_user $utf8 /dev/null "$zhcal" -w 2026 2 14
  XDG_DATA_HOME=$work/user-data in_turns "$rounds" $((short_runs / rounds)) "${startups[@]}"
  for name in "${startups[@]}"; do up[$name]=$(timed_of "$name"); done
fi
if [[ $has_agenda == yes ]]; then
  # The next 30 days' facts, arrangements and local date, against a floor
  # writing as many bytes.
  startups=()
  startup floor_agenda $utf8 /dev/null "$work/floor" "$agenda_bytes"
  startup agenda $utf8 /dev/null "$zhcal" -a
  if [[ $has_json == yes ]]; then
    startup floor_json $utf8 /dev/null "$work/floor" "$json_bytes"
    startup json_month $utf8 /dev/null "$zhcal" --json 2019 5
  fi
  in_turns "$rounds" $((short_runs / rounds)) "${startups[@]}"
  for name in "${startups[@]}"; do up[$name]=$(timed_of "$name"); done
fi
if [[ $has_layouts == yes ]]; then
  # The compact forms on 80 columns, against floors writing as many bytes.
  startups=()
  startup floor_three $utf8 /dev/null "$work/floor" "$three_bytes"
  startup three $utf8 /dev/null "$zhcal" -3 2019 5
  startup floor_compact $utf8 /dev/null "$work/floor" "$compact_bytes"
  startup compact $utf8 /dev/null "$zhcal" -c 2019
  # COLUMNS is the timer's own, which the programs inherit: each run starts zhcal alone.
  COLUMNS=80 in_turns "$rounds" $((short_runs / rounds)) "${startups[@]}"
  for name in "${startups[@]}"; do up[$name]=$(timed_of "$name"); done
  # -c -l against the plain -l year view, a year in every 50 of 1..9999, each
  # its own process.
  compact_lunar=$(time_of 3 1 "for y in \$(seq 1 50 9999); do COLUMNS=80 $zhcal -c -l \$y; done >$work/out")
  year_lunar=$(time_of 3 1 "for y in \$(seq 1 50 9999); do $zhcal -l \$y; done >$work/out")
fi
if [[ $has_workdays == yes ]]; then
  # 100 years of working days counted, each year's 农历 computed for its
  # statutory days; its warning (provisional years) thrown away.
  startups=()
  startup floor_count $utf8 /dev/null "$work/floor" 6
  startup count_workdays $utf8 /dev/null "$zhcal" --count-workdays 2027 1 1 2126 12 31
  in_turns "$rounds" $((short_runs / rounds / 4)) "${startups[@]}" 2>/dev/null
  for name in "${startups[@]}"; do up[$name]=$(timed_of "$name"); done
fi

rss_years=$(rss_of "$work/years.in" "$zhcal")
rss_cal=$(rss_of /dev/null "${cal[@]}" -y 2019)
rss_lunar=""
[[ $has_lunar == no ]] || rss_lunar=$(rss_of "$work/lunar.in" "$zhcal" --lunar)
ir_menu=$(LC_ALL=$utf8 instructions_of "$quit" "$zhcal")
ir_lunar=""
[[ $has_lunar == no ]] || ir_lunar=$(LC_ALL=$utf8 instructions_of "$quit" "$zhcal" --lunar)
ir_date_lunar=""
ir_from_lunar=""
if [[ $has_from_lunar == yes ]]; then
  ir_date_lunar=$(LC_ALL=$utf8 instructions_of /dev/null "$zhcal" -l 2025 10 6)
  ir_from_lunar=$(LC_ALL=$utf8 instructions_of /dev/null "$zhcal" -L 2025 8 15)
fi

# The full-screen calendar: 1,000 keys on a pseudo-terminal, each to its
# written screen, and cat passing the same screens on, one by one.
keys=""
keys_cat=""
key_bytes=""
if [[ $has_screen == yes ]]; then
  mapfile -t key_rows < <(python3 "$root/bench/screen_keys.py" "$zhcal" 1000)
  keys=${key_rows[0]% *}
  keys_cat=${key_rows[1]% *}
  key_bytes=${key_rows[0]##* }
fi

# --- report -------------------------------------------------------------------
# One line per goal: its name, zhcal's and the baseline's "median minimum",
# and the limit on the ratio of the medians; "" for a figure not measured,
# with what it needs.
python3 - <<PY
needs_version = "needs zhcal --version (the command line)"
needs_month = "needs zhcal YEAR MONTH (the command line)"
needs_lunar = "needs zhcal --lunar (the lunar calendar)"
needs_from_lunar = "needs zhcal -L (lunar to Gregorian)"
needs_tree = "built from this tree: unset ZHCAL"
needs_holidays = "needs zhcal -H and -w (the holiday arrangements)"
needs_settings = "needs zhcal --no-config (the settings file)"
needs_screen = "needs zhcal -i (the full-screen calendar)"
needs_ics = "needs zhcal --ics (the iCalendar export)"
needs_workdays = "needs zhcal --count-workdays (working days counted)"
needs_layouts = "needs zhcal -3 and -c (the compact forms)"
needs_json = "needs zhcal --json FIRST..LAST (the JSON export of years)"
needs_agenda = "needs zhcal -a (what is coming)"
rows = [
    ("1 distance: 3000 dates, max / 2019", "$dates_max", "$dates_2019", 1.5, ""),
    ("2 year views 1-9999 / cat, UTF-8", "$years", "$cat", 1.3, ""),
    ("2 year views 1-9999 / cat, GBK", "$years_gbk", "$cat_gbk", 1.3, ""),
    ("2 year views 1-9999: GBK / UTF-8", "$years_gbk", "$years", 1.1, ""),
    ("2 year views 1-9999 / python3", "$years", "$python", 0.02, ""),
    ("3 start-up: 0y / floor, UTF-8", "${up[menu]}", "${up[floor]}", 1.1, ""),
    ("3 start-up: 0y / floor, GBK", "${up[menu_gbk]}", "${up[floor_gbk]}", 1.1, ""),
    ("3 start-up: --version / floor", "${up[version]:-}", "${up[floor]}", 1.1, needs_version),
    ("3 start-up: --version / floor, GBK", "${up[version_gbk]:-}", "${up[floor_gbk]}", 1.1,
     needs_version),
    ("3 start-up: 2019 5 / floor", "${up[month]:-}", "${up[floor]}", 1.1, needs_month),
    ("3 start-up: 2019 5 / floor, GBK", "${up[month_gbk]:-}", "${up[floor_gbk]}", 1.1,
     needs_month),
    ("3 start-up: 0y / cal -y 2019", "${up[menu]}", "${up[cal_y]}", 1, ""),
    ("3 start-up: 0y, file / floor", "${up[menu_settings]:-}", "${up[floor]}", 1.1,
     needs_settings),
    ("3 start-up: 0y, file / floor, GBK", "${up[menu_gbk_settings]:-}",
     "${up[floor_gbk]}", 1.1, needs_settings),
    ("3 start-up: 2019 5, file / floor", "${up[month_settings]:-}", "${up[floor]}",
     1.1, needs_settings),
    # The same work but for one argument more: medians of equal times part by a
    # few per cent, so the instructions below hold the goal to 1 %.
    ("5 start-up: --lunar 0y / 0y", "${up[menu_lunar]:-}", "${up[menu]}", 1.05, needs_lunar),
    ("5 start-up: -L 2025 8 15 / -l date", "${up[from_lunar]:-}", "${up[date_lunar]:-}", 1.05,
     needs_from_lunar),
    # 10,000 lookups each way of the same days: scattered over 1..9999, where
    # nearly each computes its year, and the days of 2025, whose tables stay cached.
    ("5 -L lookups / date's, 1..9999", "${lookups[spread_from_lunar]:-}",
     "${lookups[spread_day_of]:-}", 2, needs_tree),
    ("5 -L lookups / date's, cached", "${lookups[cached_from_lunar]:-}",
     "${lookups[cached_day_of]:-}", 2, needs_tree),
    ("6 start-up: -w 2026 2 14 / floor", "${up[workday]:-}", "${up[floor_workday]:-}", 1.1,
     needs_holidays),
    ("6 start-up: -w, user's file / floor", "${up[workday_user]:-}",
     "${up[floor_workday_user]:-}", 1.1, needs_holidays),
    ("9 start-up: -3 2019 5 / floor", "${up[three]:-}", "${up[floor_three]:-}", 1.1,
     needs_layouts),
    ("9 start-up: -c 2019 / floor", "${up[compact]:-}", "${up[floor_compact]:-}", 1.1,
     needs_layouts),
    ("9 -c -l / -l year views, 1..9999", "${compact_lunar:-}", "${year_lunar:-}", 1.5,
     needs_layouts),
    ("6 --count-workdays: 100 years / floor", "${up[count_workdays]:-}", "${up[floor_count]:-}",
     20, needs_workdays),
    ("9 start-up: -a / floor", "${up[agenda]:-}", "${up[floor_agenda]:-}", 1.2, needs_agenda),
    ("8 start-up: --json 2019 5 / floor", "${up[json_month]:-}", "${up[floor_json]:-}", 1.1,
     needs_json),
    ("6 year views 2004-2026: -H / -l", "$held_holidays", "$held_lunar", 1, needs_holidays),
    ("8 ics: -l -H 1901-2100 / lunar views", "$ics", "$lunar", 2, needs_ics),
    ("8 json: 1901..2100 / lunar views", "$json", "$lunar", 5, needs_json),
    # From a key to its written screen (${key_bytes:-0} bytes a key), against
    # cat passing the same screens on, each also a round trip through a terminal.
    ("7 screen: a key to its screen / cat", "$keys", "$keys_cat", 3, needs_screen),
]
absolute = [
    ("5 lunar: 200 year views 1901-2100", "$lunar", 0.050, needs_lunar),
    ("7 screen: a key to its screen", "$keys", 1 / 60 / 10, needs_screen),  # a tenth of a frame
]
sizes = [
    ("4 max RSS: year views / cal -y 2019", "$rss_years", "$rss_cal", ""),
    ("5 max RSS: lunar 1901-2100 / year views", "$rss_lunar", "$rss_years", needs_lunar),
]

ms = lambda v, w: f"{v * 1000:.{3 if v < 0.01 else 2}f} ({w * 1000:.{3 if v < 0.01 else 2}f}) ms"
print(f"\n{'goal':<38}{'zhcal':>22}{'baseline':>22}{'ratio':>18}  limit")
missed = unmeasured = 0
def verdict(ok):
    global missed
    missed += not ok
    return "met" if ok else "NOT MET"
def not_measured(name, why):
    global unmeasured
    unmeasured += 1
    print(f"{name:<38}{'not measured (' + why + ')':>62}")
for name, zhcal, baseline, limit, why in rows:
    if not zhcal:
        not_measured(name, why)
        continue
    (a, a_min), (b, b_min) = map(float, zhcal.split()), map(float, baseline.split())
    ratio = f"{a / b:.3f} ({a_min / b_min:.3f})"
    print(f"{name:<38}{ms(a, a_min):>22}{ms(b, b_min):>22}{ratio:>18}  <= {limit:g} "
          + verdict(a / b <= limit))
for name, zhcal, limit, why in absolute:
    if not zhcal:
        not_measured(name, why)
        continue
    a, a_min = map(float, zhcal.split())
    print(f"{name:<38}{ms(a, a_min):>22}{'':>22}{'':>18}  <= {limit * 1000:g} ms "
          + verdict(a <= limit))
counts = [("5 start-up instructions: --lunar 0y / 0y", "$ir_lunar", "$ir_menu", 1.01, needs_lunar),
          ("5 start-up instructions: -L / -l date", "$ir_from_lunar", "$ir_date_lunar", 1.01,
           needs_from_lunar)]
for name, zhcal, baseline, limit, why in counts:
    if not zhcal:
        not_measured(name, why)
        continue
    a, b = int(zhcal), int(baseline)
    print(f"{name:<38}{a:>22}{b:>22}{a / b:>18.3f}  <= {limit:g} " + verdict(a / b <= limit))
for name, zhcal, baseline, why in sizes:
    if not zhcal:
        not_measured(name, why)
        continue
    a, b = int(zhcal), int(baseline)
    print(f"{name:<38}{f'{a} KiB':>22}{f'{b} KiB':>22}{a / b:>18.3f}  <= 1 " + verdict(a <= b))
print()
print("all measured goals met" if not missed else f"{missed} goal(s) not met", end="")
print(f"; {unmeasured} not measured" if unmeasured else "")
PY
python3 "$work/counts.py" "$counts" "$floor_ir" "${BASE:-}"
