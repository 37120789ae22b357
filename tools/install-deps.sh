#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running or testing the game
# needs, when any is missing. Usage: tools/install-deps.sh run|test
set -euo pipefail

run_packages=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev
  libfluidsynth-dev fluid-soundfont-gm timgm6mb-soundfont libasound2-plugins
  fonts-noto-cjk
)
test_packages=(
  xvfb xauth xdotool openbox x11-utils python3 python3-xlib python3-pil python3-mido
  desktop-file-utils appstream file
  util-linux
  python3-pyatspi gir1.2-atspi-2.0 at-spi2-core dbus libglib2.0-bin
)

packages=("${run_packages[@]}")
if [ "${1:-run}" = test ]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
