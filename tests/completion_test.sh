#!/bin/bash
# The bash completion script, sourced into a plain bash and called as bash
# calls it: its options, --color's values, nothing after "--", and every
# option that --help lists offered. Arguments: the script, the zhcal binary.
set -u
script=$1 zhcal=$2
source "$script" || exit 1
failed=0
fail() { echo "FAIL: $*"; failed=1; }

[[ $(complete -p zhcal) == "complete -F _zhcal zhcal" ]] || fail "complete -p: $(complete -p zhcal)"

# complete WORD...: COMPREPLY, sorted and joined by spaces, for the last word.
complete_words() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _zhcal zhcal "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}
expect() {
  local want=$1
  shift
  local got
  got=$(complete_words "$@")
  [[ $got == "$want" ]] || fail "zhcal ${*:2}: want '$want', got '$got'"
}

expect "--chinese-weekdays --color --color= --compact --count-workdays" zhcal --c
expect "--color=always --color=auto" zhcal --color=a
expect "auto" zhcal --color = au     # as bash splits the word at '='
expect "always auto never" zhcal --color =
expect "" zhcal -- -
expect "" zhcal 2026 -- --c
expect "" zhcal 20
expect "-3" zhcal -3

# Every option of --help is offered.
all=$(complete_words zhcal -)
for option in $(LC_ALL=C.UTF-8 "$zhcal" --help | grep -oE -- '(^|[ ,])--?[A-Za-z0-9][A-Za-z0-9-]*' |
  tr -d ' ,' | grep -vxE -- '-[0-9]{2,}' | sort -u); do
  [[ " $all " == *" $option "* ]] || fail "--help lists $option, which is not offered"
done
exit $failed
