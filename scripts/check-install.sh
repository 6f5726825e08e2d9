#!/usr/bin/env bash
# Installs a build into a throwaway prefix as `make install PREFIX=...` does
# and checks what lands there: the program, the desktop entry (valid, and
# naming the installed program and icon) and the icons of the hicolor theme.
set -euo pipefail
build=${1:?usage: check-install.sh BUILD_DIR}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "check-install: $*" >&2; exit 1; }
[ -x "$prefix/bin/zorva97" ] || fail "bin/zorva97 was not installed"
entry=$prefix/share/applications/dorozazu.desktop
[ -f "$entry" ] || fail "share/applications/dorozazu.desktop was not installed"
for icon in scalable/apps/dorozazu.svg 48x48/apps/dorozazu.png 256x256/apps/dorozazu.png; do
  [ -s "$prefix/share/icons/hicolor/$icon" ] || fail "share/icons/hicolor/$icon was not installed"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "the desktop entry does not validate"
else
  fail "desktop-file-validate is missing (scripts/install-deps.sh installs it)"
fi
grep -qx 'Exec=zorva97' "$entry" || fail "the entry does not start zorva97"
grep -qx 'Icon=dorozazu' "$entry" || fail "the entry does not name the dorozazu icon"
grep -qx 'StartupWMClass=DorozAZU' "$entry" || fail "the entry's window class is not DorozAZU"
echo "installed and valid under a fresh prefix"
