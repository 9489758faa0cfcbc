#!/bin/sh
# Installs the Debian packages named on the command line, for the tests: as
# root, or through sudo where that needs no password; never asks anything,
# so it runs the same in CI and without standard input. Lists the packages
# again first if an install from the current lists fails.
# Usage: install-test-deps.sh PACKAGE...
set -eu

if ! command -v apt-get >/dev/null 2>&1; then
  echo "install-test-deps: no apt-get on this system" >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root="sudo -n"
else
  echo "install-test-deps: neither root nor sudo without a password" >&2
  exit 1
fi

apt() {
  # shellcheck disable=SC2086 # $as_root is empty or two words
  $as_root env DEBIAN_FRONTEND=noninteractive apt-get -y -q "$@" </dev/null
}
install() { apt install --no-install-recommends "$@"; }

echo "install-test-deps: installing $*"
install "$@" || { apt update && install "$@"; }
