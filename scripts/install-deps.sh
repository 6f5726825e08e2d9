#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Skips everything already present so repeated runs cost nothing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libqt6svg6 libgl-dev
  libzip-dev zip unzip
  unixodbc-dev libsqliteodbc odbc-postgresql postgresql tdsodbc
  libcurl4-openssl-dev nlohmann-json3-dev
  fonts-liberation2 xvfb xauth
  openbox xdotool x11-utils imagemagick python3-xlib
  libfreetype-dev libfontconfig-dev qt6-svg-dev libwmf-dev
  python3-ezdxf python3-fonttools python3-matplotlib poppler-utils librecad-data
  desktop-file-utils appstream man-db sound-theme-freedesktop
  libcanberra-dev libglib2.0-dev gsettings-desktop-schemas
  libcups2-dev cups printer-driver-cups-pdf
  locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

export DEBIAN_FRONTEND=noninteractive

# Runs a command as root: itself when root, else through sudo where sudo
# can be had. Where it cannot (no sudo, or no right to use it), or the
# command fails, says what to run as root and stops.
asroot() {
  local what="$1"
  shift
  if [ "$(id -u)" -eq 0 ]; then
    "$@" && return 0
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@" && return 0
  fi
  {
    echo "install-deps: $what could not be done here (it needs root). As root, run:"
    echo "  $TORUN"
    echo "then run this again."
  } >&2
  exit 1
}

if [ ${#missing[@]} -gt 0 ]; then
  TORUN="apt-get update -qq && apt-get install -y -qq --no-install-recommends ${missing[*]}"
  asroot "installing ${missing[*]}" sh -c "$TORUN"
fi

# A German locale, so that the tests prove numbers and dates are read the
# same whatever the host's locale.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  TORUN="sed -i 's/^# *\\(de_DE\\.UTF-8 UTF-8\\)/\\1/' /etc/locale.gen; grep -q '^de_DE\\.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen; locale-gen"
  asroot "making the de_DE.UTF-8 locale" sh -c "$TORUN"
fi
