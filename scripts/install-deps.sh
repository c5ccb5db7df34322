#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# A no-op when they are all present.
set -euo pipefail
packages=(
  cmake g++ make
  qt6-base-dev qt6-webengine-dev libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc
  pxlib-dev libxlsxwriter-dev libzint-dev qt6-charts-dev zlib1g-dev
  fonts-liberation poppler-utils qt6-translations-l10n
  postgresql xvfb xauth ccache lld
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
