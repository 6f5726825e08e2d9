#!/usr/bin/env bash
# Installs a build into a throwaway prefix as `make install PREFIX=...` does
# and checks what lands there: the program, the desktop entry (valid, and
# naming the installed program and icon), the icons of the hicolor theme,
# the AppStream metainfo (valid, launching that entry) and the manual page
# (rendered without warnings, of the program's own version).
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
metainfo=$prefix/share/metainfo/org.dorozazu.DorozAZU.metainfo.xml
[ -f "$metainfo" ] || fail "share/metainfo/org.dorozazu.DorozAZU.metainfo.xml was not installed"
command -v appstreamcli >/dev/null || fail "appstreamcli is missing (scripts/install-deps.sh installs it)"
validation=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "the AppStream metainfo does not validate: $validation"
grep -q '<launchable type="desktop-id">dorozazu.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch the desktop entry"
grep -q '<binary>zorva97</binary>' "$metainfo" || fail "the metainfo does not name the program"

page=$prefix/share/man/man1/zorva97.1
[ -f "$page" ] || fail "share/man/man1/zorva97.1 was not installed"
command -v man >/dev/null || fail "man is missing (scripts/install-deps.sh installs man-db)"
warnings=$(MANWIDTH=80 man -l --warnings=w,mac "$page" 2>&1 >/dev/null) || fail "man -l cannot show the page"
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
text=$(MANWIDTH=200 man -l "$page" 2>/dev/null)
for part in NAME SYNOPSIS OPTIONS ENVIRONMENT FILES "EXIT STATUS" --root --help --version ZORVA97_ROOT .zorva97; do
  grep -qF -- "$part" <<<"$text" || fail "the manual page does not speak of $part"
done
version=$("$prefix/bin/zorva97" --version | awk '{print $2}')
grep -qF "DorozAZU $version" <<<"$text" || fail "the manual page is not of version $version"
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"

echo "installed and valid under a fresh prefix"
