#!/usr/bin/env bash
# Installs the Debian packages Tarnwick needs to build, test and run; only what is missing.
# Usage: scripts/install-deps.sh [run]   ("run" adds what the program needs to show windows
# on a machine without a desktop)
set -euo pipefail

packages=(
  cmake make g++ clang libclang-rt-14-dev pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libgif-dev libcurl4-openssl-dev qtkeychain-qt6-dev libssl-dev libcsv-dev
  fonts-liberation poppler-utils python3 python3-pyftpdlib python3-openssl
  cups printer-driver-cups-pdf cups-ipp-utils
  gnome-keyring dbus-daemon dbus-bin
  help2man librsvg2-bin desktop-file-utils appstream lintian dpkg-dev
  # the installed program's first start, tried on a virtual display with a user's key presses
  xvfb xauth xdotool x11-utils
)
if [ "${1:-}" = run ]; then
  packages+=(xvfb xauth)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "These Debian packages are missing; run this as root or install them: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
