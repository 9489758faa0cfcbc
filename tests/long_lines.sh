#!/usr/bin/env bash
# Lines of about 100 MB where a number is read: digits, zeros before a
# number, blanks before a number, and bytes of every value but the line feed.
# Each must be read or dropped as it streams: the output equals that of the
# same line cut short, and the peak resident size stays within a few MB of
# that of a run on "0y" alone.
# Usage: long_lines.sh ZHCAL GNU_TIME WORK_DIR
set -euo pipefail
shopt -s inherit_errexit
zhcal=$(realpath "$1") gnu_time=$2 work=$3
if [ ! -x "$gnu_time" ]; then
  echo "GNU time is needed (apt-get install time)"
  exit 1
fi
size=100000000
slack_kb=4096
rm -rf "$work"
mkdir -p "$work"
cd "$work"
export LC_ALL=C.UTF-8 TZ=UTC

# Runs zhcal on standard input with its output to $1; prints its peak RSS in KB.
peak_kb() {
  "$gnu_time" -f %M -o rss "$zhcal" >"$1"
  cat rss
}

repeat_byte() { head -c "$size" /dev/zero | tr '\0' "$1"; }

every_byte_but_lf() {
  local b
  for b in $(seq 1 255) 0; do
    [ "$b" = 10 ] || printf "\\$(printf %03o "$b")"
  done >pattern
  for _ in $(seq 12); do cat pattern pattern >twice && mv twice pattern; done
  local blocks=$(((size + $(stat -c %s pattern) - 1) / $(stat -c %s pattern)))
  for _ in $(seq "$blocks"); do cat pattern; done
}

digits() { printf 2y; repeat_byte 7; printf ' 2\n2019 2\n\n0y\n'; }
zeros() { printf 2y; repeat_byte 0; printf '2019 2\n\n0y\n'; }
blanks() { printf 2y; repeat_byte ' '; printf '2019 2\n\n0y\n'; }
garbage() { printf 2y; every_byte_but_lf; printf '\n2019 2\n\n0y\n'; }

base=$(printf '0y\n' | peak_kb base.out)
failed=0
check() {
  local name=$1 short=$2 got
  printf "$short" | "$zhcal" >"$name.want"
  got=$("$name" | peak_kb "$name.got")
  echo "$name: peak resident size $got KB (\"0y\" alone: $base KB)"
  if ! cmp -s "$name.want" "$name.got"; then
    echo "FAILED: the output differs from that of the short line ($work/$name.*)"
    failed=1
  fi
  if ((got > base + slack_kb)); then
    echo "FAILED: more than $slack_kb KB above \"0y\" alone"
    failed=1
  fi
}
check digits '2y77777777777 2\n2019 2\n\n0y\n'
check zeros '2y02019 2\n\n0y\n'
check blanks '2y 2019 2\n\n0y\n'
check garbage '2y\001\n2019 2\n\n0y\n'
exit "$failed"
