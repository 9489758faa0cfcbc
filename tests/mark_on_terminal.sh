#!/usr/bin/env bash
# Today's mark with standard output on a terminal: script(1)'s pseudo-terminal
# stands in for one, faketime pins today to 2026-12-24. Each case gives the
# number of marks expected, the environment, zhcal's arguments and what its
# output goes to; a mark is ESC[7m 24 ESC[27m, and without it the bytes are
# those of the same run with --color=never. With an EMULATOR (Wine), zhcal.exe
# writes to the console Wine makes of the terminal, which redraws the screen
# its own way: there the marks are counted, the rest is not compared.
# Usage: mark_on_terminal.sh ZHCAL FAKETIME WORK_DIR [EMULATOR...]
set -euo pipefail
shopt -s inherit_errexit
zhcal=$(realpath "$1") faketime=$2 work=$3
emulator=${*:4}
rm -rf "$work"
mkdir -p "$work"
cd "$work"
printf '2y2026 12\n\n1y2026\n\n0y' >dialogue.in

# Runs "env ENV zhcal ARGS TAIL" on a pseudo-terminal; its bytes go to $4.
on_terminal() {
  local env=$1 args=$2 tail=$3 out=$4
  script -qec "env -u TERM -u NO_COLOR LC_ALL=C.UTF-8 TZ=UTC $env \
    '$faketime' -f '@2026-12-24 12:00:00' $emulator '$zhcal' $args $tail" /dev/null >"$out"
}

failed=0
check() {
  local want=$1 env=$2 args=$3 tail=${4:-}
  on_terminal "$env" "$args" "$tail" marked
  on_terminal "$env" "$args --color=never" "$tail" plain
  local marks wrong
  marks=$( (grep -o $'\e\\[7m24\e\\[27m' marked || true) | wc -l)
  wrong=$(sed $'s/\e\\[7m24\e\\[27m//g' marked | grep -c $'\e\\[[0-9]*m' || true)
  local same=1
  if [ -z "$emulator" ]; then
    cmp -s <(sed $'s/\e\\[7m\\(24\\)\e\\[27m/\\1/g' marked) plain || same=0
  fi
  if [ "$marks" != "$want" ] || [ "$wrong" != 0 ] || ((!same)); then
    echo "FAILED: env $env zhcal $args $tail: $marks marks, expected $want"
    cat -v marked | head -20
    failed=1
  fi
}

check 1 "TERM=xterm" "-t"
check 1 "TERM=xterm" "--color=auto 2026"
check 1 "TERM=xterm" "-l 2026 12"
check 2 "TERM=xterm" "" "<dialogue.in"  # its month view and its year view
check 1 "" "-t"  # no TERM at all is not a dumb one
check 1 "TERM=xterm NO_COLOR=" "-t"
check 0 "TERM=xterm NO_COLOR=1" "-t"
check 0 "TERM=dumb" "-t"
check 0 "TERM=xterm" "-t" "| cat"
check 1 "TERM=dumb NO_COLOR=1" "--color=always -t"
check 1 "TERM=xterm" "--color -t" "| cat"
check 0 "TERM=xterm" "--color=always --color=never -t"
exit $failed
