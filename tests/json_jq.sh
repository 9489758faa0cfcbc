#!/bin/sh
# --json read by jq: the document parses, its days are in order, and the
# facts a script asks for come out as the README says. Skipped (77) where
# jq is not installed. Arguments: the zhcal binary.
set -u
zhcal=$1
command -v jq >/dev/null 2>&1 || { echo "jq is not installed"; exit 77; }
failed=0
export XDG_DATA_HOME=/nonexistent XDG_CONFIG_HOME=/nonexistent

# expect WANT FILTER ARGS...: jq -c FILTER of zhcal --json ARGS is WANT.
expect() {
  want=$1 filter=$2
  shift 2
  got=$("$zhcal" --json "$@" | jq -c "$filter") || { echo "FAIL: $*: jq failed"; failed=1; return; }
  [ "$got" = "$want" ] || { echo "FAIL: $* | jq '$filter': want $want, got $got"; failed=1; }
}

expect 365 '.days | length' 2026
expect 366 '.days | length' 2024
expect true '[.days[].date] == ([.days[].date] | sort)' 2026
expect '"2026-02-17"' '.days[] | select(.festivals | index("春节")) | .date' 2026
expect '["2026-02-15","2026-02-16","2026-02-17","2026-02-18","2026-02-19","2026-02-20","2026-02-21","2026-02-22","2026-02-23"]' \
  '[.days[] | select(.holiday.kind == "休" and .holiday.name == "春节") | .date]' 2026
expect '["2026-02-14","2026-02-28"]' '[.days[] | select(.holiday.kind == "班") | .date]' 2026 2
expect '{"name":"立春","time":"2026-02-03T20:02Z"}' '.days[0].term' 2026 2 4
expect '"闰六月初一"' '.days[] | select(.lunar.leap and .lunar.day == 1) | .lunar.text' 2025 7
expect '[1,3]' '[.days[0].weekday, .days[-1].weekday]' 2024 7
expect '[2020,53]' '.days[0].week' 2021 1 3
expect '[null,null,null]' '.days[0] | [.lunar, .ganzhi, .workday]' 10000 1 1
expect 248 '[.days[] | select(.workday)] | length' 2026
exit $failed
