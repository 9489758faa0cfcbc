#!/usr/bin/env bash
# Installs zhcal the ways the README tells and checks each result: the files
# of `cmake --install`, the manual page (mandoc and groff, as man renders it),
# the Debian package's control data and contents, and a `dpkg -i` that puts a
# working zhcal and its page on the system, then a `dpkg -r` that takes them
# away again. Run as root, after the tests.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "package-check: $*" >&2
  exit 1
}
step() { echo "== package-check: $*"; }

scratch=$(mktemp -d)
installed_by_us=0
cleanup() {
  if ((installed_by_us)); then dpkg -r zhcal >/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# The README's commands, as written there.
step "build the package with the README's command"
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
cmake --workflow --preset package --fresh

build=build/default
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "no project version in $build/CMakeCache.txt"
arch=$(dpkg --print-architecture)
deb=$build/zhcal_${version}_${arch}.deb
[[ -f $deb ]] || fail "cpack made no $deb"

# Runs a zhcal on "0y" in UTF-8 and in GBK; the output must be the quit
# dialogue's, the status 0.
check_runs() {
  local zhcal=$1 out=$scratch/out
  printf '0y\n' | LC_ALL=C.UTF-8 "$zhcal" >"$out" || fail "$zhcal (UTF-8) exited with $?"
  cmp "$out" tests/dialogues/quit.out || fail "$zhcal (UTF-8) printed something else"
  printf '0y\n' | LC_ALL=C "$zhcal" >"$out" || fail "$zhcal (GBK) exited with $?"
  iconv -f UTF-8 -t GBK tests/dialogues/quit.out | cmp "$out" - ||
    fail "$zhcal (GBK) printed something else"
}

step "cmake --install into a scratch prefix"
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix"
want=$'./bin/zhcal\n./share/bash-completion/completions/zhcal\n./share/doc/zhcal/README.md\n./share/man/man1/zhcal.1\n./share/zsh/vendor-completions/_zhcal'
got=$(cd "$prefix" && find . ! -type d | sort)
[[ $got == "$want" ]] || fail $'installed files differ; got:\n'"$got"
cmp README.md "$prefix/share/doc/zhcal/README.md"
check_runs "$prefix/bin/zhcal"
page=$prefix/share/man/man1/zhcal.1

step "lint the manual page"
# mandoc counts a Chinese character as its 8-byte \[uXXXX] escape, so any
# line of Chinese holding a space is "longer than 80 bytes"; that style note
# says nothing about the page and is the only one let through.
mandoc -T lint -W all "$page" >"$scratch/mandoc" 2>&1 || true
if grep -v 'STYLE: input text line longer than 80 bytes' "$scratch/mandoc"; then
  fail "mandoc -T lint reports the lines above"
fi
# man-db's own pipeline (preconv, groff -ww) on terminals of 80 and of 60
# columns.
for width in 60 80; do
  LC_ALL=C.UTF-8 MANWIDTH=$width man --warnings=w -l "$page" >"$scratch/page.txt" 2>"$scratch/groff"
  if [[ -s $scratch/groff ]]; then
    cat "$scratch/groff" >&2
    fail "groff warns about the page on $width columns"
  fi
done
# Narrower terminals get warnings but must still get a page: groff 1.22.4
# with its Chinese line-breaking rules loaded never finishes on some widths.
for width in 10 20 24 30 40 50 100 132; do
  timeout 20 groff -k -z -man -Tutf8 -rLL=${width}n -rLT=${width}n "$page" 2>/dev/null ||
    fail "groff failed or did not finish on a line of $width columns"
done
grep -q "zhcal $version" "$scratch/page.txt" || fail "the page does not carry version $version"

# The page quotes the program's texts; compare without white space, which
# the formatter moves. %d and %c stand as the letters the page uses.
text_of() {
  local t
  t=$(sed -n "s/^ *at(text::$1) = \"\(.*\)\";\$/\1/p" src/texts/texts.hpp)
  [[ -n $t ]] || fail "no text $1 in src/texts/texts.hpp"
  shift
  for letter in "$@"; do t=${t/'%'[dcs]/$letter}; done
  t=${t//'\n'/}
  tr -d '[:space:]' <<<"$t"
}
flat=$(tr -d '[:space:]' <"$scratch/page.txt")
while read -r id letters; do
  # shellcheck disable=SC2086 # the letters are meant to split
  quoted=$(text_of "$id" $letters)
  [[ $flat == *"$quoted"* ]] || fail "the page does not quote text::$id ($quoted)"
done <<'EOF'
choice_prompt
confirm_prompt X
ask_yes_no
chose_no
not_a_number
not_a_choice
press_any_key
year_prompt
month_prompt
month_wrong
date_prompt
no_such_day M D
no_such_month M
week_line Y M D
distance_line N
not_a_holiday
new_year
valentines
womens_day
arbor_day
april_fools
tomb_sweeping
labor_day
youth_day
childrens_day
army_day
teachers_day
national_day
halloween
christmas
see_help
bad_short_option
bad_long_option
option_takes_no_value
too_many_numbers
not_an_int32
cli_no_such_month M
cli_no_such_day M D
cli_year_first
write_error
read_error
from_lunar_needs_three
lunar_no_such_month M
lunar_no_such_day D
lunar_lookup_out_of_range
today_takes_no_numbers
bad_color_when
modes_conflict -t -w
settings_unreadable
settings_not_key_value
settings_unknown_key
settings_twice N
settings_lunar_value
settings_holidays_value
settings_week_start_value
settings_color_value
settings_agenda_days_value
agenda_days_range
settings_not_regular
tui_not_a_terminal
tui_no_sequences
tui_too_small 63 20
tui_go_prompt
tui_lunar_prompt
tui_three_numbers
tui_year_edge
tui_int32_edge
tui_key_move
tui_key_months
tui_key_years
tui_key_today
tui_key_go
tui_key_lunar
tui_key_help
tui_key_quit
tui_dumb_terminal
EOF

step "the Debian package's control data and contents"
dpkg-deb --info "$deb"
field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == zhcal ]] || fail "package name is $(field Package)"
[[ $(field Version) == "$version" ]] || fail "package version is $(field Version)"
[[ $(field Architecture) == "$arch" ]] || fail "architecture is $(field Architecture)"
# Every shared library the binary links must be a dependency (the C++ runtime
# is linked in statically, so usually that is the C library alone).
depends=$(field Depends)
[[ $depends == *libc6* ]] || fail "shared-library dependencies missing: Depends: $depends"
for lib in $(objdump -p "$prefix/bin/zhcal" | awk '/NEEDED/ {print $2}'); do
  pkg=$(dpkg -S "$(ldconfig -p | awk -v l="$lib" '$1 == l {print $NF; exit}')" 2>/dev/null | head -n 1 | cut -d: -f1)
  [[ -z $pkg || $depends == *"$pkg"* ]] || fail "$lib comes from $pkg, which Depends lacks: $depends"
done
summary=$(field Description | head -n 1)
[[ $summary == *控制台日历* && $summary == *"console calendar"* ]] ||
  fail "the summary is not in Chinese and English: $summary"
[[ -n $(field Maintainer) ]] || fail "no maintainer"

dpkg-deb --contents "$deb" | tee "$scratch/contents"
files=$(awk '$1 !~ /^d/ {print $1, $2, $6}' "$scratch/contents" | sort -k3)
want_files="-rwxr-xr-x root/root ./usr/bin/zhcal
-rw-r--r-- root/root ./usr/share/bash-completion/completions/zhcal
-rw-r--r-- root/root ./usr/share/doc/zhcal/README.md
-rw-r--r-- root/root ./usr/share/man/man1/zhcal.1.gz
-rw-r--r-- root/root ./usr/share/zsh/vendor-completions/_zhcal"
[[ $files == "$want_files" ]] || fail $'package files differ; got:\n'"$files"
if awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root")' "$scratch/contents" | grep .; then
  fail "directories above are not root-owned 0755"
fi
mkdir "$scratch/deb"
dpkg-deb --extract "$deb" "$scratch/deb"
gzip -dc "$scratch/deb/usr/share/man/man1/zhcal.1.gz" | cmp - "$page" ||
  fail "the packaged page differs from the installed one"
file "$scratch/deb/usr/bin/zhcal" | grep -q 'ELF.*, stripped' || fail "the packaged binary is not stripped"

# Neither a copyright file nor a changelog can be written before the project
# has chosen a licence and keeps release notes; every other finding fails.
lintian --fail-on error,warning --suppress-tags no-copyright-file,no-changelog "$deb"

step "dpkg -i, run zhcal from PATH, dpkg -r"
# A plain system PATH, so that nothing in a user's directories can answer.
system_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
[[ -z $(PATH=$system_path command -v zhcal) ]] ||
  fail "a zhcal is already on PATH: $(PATH=$system_path command -v zhcal)"
installed_by_us=1
dpkg -i "$deb"
[[ $(dpkg-query -W -f='${Status} ${Version}' zhcal) == "install ok installed $version" ]] ||
  fail "dpkg does not list zhcal $version as installed"
[[ $(PATH=$system_path command -v zhcal) == /usr/bin/zhcal ]] || fail "zhcal is not /usr/bin/zhcal on PATH"
check_runs "$(PATH=$system_path command -v zhcal)"
bash -c 'source /usr/share/bash-completion/completions/zhcal && complete -p zhcal' |
  grep -qx 'complete -F _zhcal zhcal' || fail "the installed bash completion does not load"
[[ $(man -w zhcal) == /usr/share/man/man1/zhcal.1.gz ]] || fail "man -w zhcal finds $(man -w zhcal)"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w zhcal 2>"$scratch/groff" | grep -q "zhcal $version" ||
  fail "man zhcal does not show the page"
[[ ! -s $scratch/groff ]] || fail "man zhcal warns: $(cat "$scratch/groff")"

dpkg -r zhcal
installed_by_us=0
status=$(dpkg-query -W -f='${Status}' zhcal 2>/dev/null || true)
[[ $status != *" installed" ]] || fail "dpkg still lists zhcal: $status"
for path in /usr/bin/zhcal /usr/share/man/man1/zhcal.1.gz /usr/share/doc/zhcal \
  /usr/share/bash-completion/completions/zhcal /usr/share/zsh/vendor-completions/_zhcal; do
  [[ ! -e $path ]] || fail "$path is still there after dpkg -r"
done
[[ -z $(PATH=$system_path command -v zhcal) ]] || fail "zhcal is still on PATH after dpkg -r"
step "all checks passed"
