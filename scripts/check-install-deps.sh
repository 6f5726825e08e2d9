#!/usr/bin/env bash
# install-deps.sh run by an ordinary user who cannot become root (no sudo,
# or sudo refused), with a package or the locale missing: it stops with the
# exact command to run as root, and runs nothing of it. The machine's own
# packages and locales are not looked at: dpkg-query, locale, id and sudo
# are stand-ins on a PATH of their own.
set -u
script=${1:-$(dirname "$0")/install-deps.sh}
failed=0
fail() { echo "$1"; failed=1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
bin=$dir/bin
mkdir "$bin"
for tool in grep sh sed cat; do ln -s "$(command -v $tool)" "$bin/$tool"; done
printf '#!/bin/sh\necho 1000\n' >"$bin/id"
printf '#!/bin/sh\necho "$0 $*" >>%s/ran\nexit 1\n' "$dir" >"$bin/sudo"
printf '#!/bin/sh\necho "$0 $*" >>%s/ran\nexit 1\n' "$dir" >"$bin/apt-get"
printf '#!/bin/sh\necho "$0 $*" >>%s/ran\nexit 1\n' "$dir" >"$bin/locale-gen"
chmod +x "$bin"/*

# run NAME INSTALLED LOCALES WITHSUDO: the script with dpkg-query saying
# every package is installed (yes) or none (no), locale -a listing LOCALES.
run() {
  local installed=$2 locales=$3 withsudo=$4
  if [ "$installed" = yes ]; then
    printf '#!/bin/sh\nprintf "install ok installed"\n' >"$bin/dpkg-query"
  else
    printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
  fi
  printf '#!/bin/sh\nprintf "%s\\n"\n' "$locales" >"$bin/locale"
  chmod +x "$bin/dpkg-query" "$bin/locale"
  [ "$withsudo" = yes ] || mv "$bin/sudo" "$dir/sudo.off"
  rm -f "$dir/ran"
  PATH=$bin /bin/bash "$script" >"$dir/out" 2>"$dir/err"
  status=$?
  [ -e "$dir/sudo.off" ] && mv "$dir/sudo.off" "$bin/sudo"
  return 0
}

for withsudo in no yes; do
  run packages no "C.utf8" "$withsudo"
  [ "$status" -ne 0 ] || fail "sudo $withsudo: a missing package did not stop the script"
  grep -q "^  apt-get update -qq && apt-get install -y -qq --no-install-recommends build-essential cmake .* locales$" \
    "$dir/err" || fail "sudo $withsudo: the apt-get command was not said: $(cat "$dir/err")"
  grep -q "apt-get" "$dir/ran" 2>/dev/null && [ "$withsudo" = no ] && fail "apt-get ran without root"

  run locale yes "C.utf8" "$withsudo"
  [ "$status" -ne 0 ] || fail "sudo $withsudo: a missing locale did not stop the script"
  grep -qF "  sed -i 's/^# *\\(de_DE\\.UTF-8 UTF-8\\)/\\1/' /etc/locale.gen; grep -q '^de_DE\\.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen; locale-gen" \
    "$dir/err" || fail "sudo $withsudo: the locale-gen command was not said: $(cat "$dir/err")"
done

# Everything present: nothing to do, nothing said.
run nothing yes "de_DE.utf8" no
[ "$status" -eq 0 ] || fail "with everything present the script failed: $(cat "$dir/err")"
[ -s "$dir/err" ] && fail "with everything present the script said: $(cat "$dir/err")"

[ "$failed" -eq 0 ] && echo "install-deps says what to run as root"
exit "$failed"
