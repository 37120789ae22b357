#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running or testing the game
# needs, when any is missing. Usage: tools/install-deps.sh run|test|artwork
# (artwork: what tools/artwork/generate.py needs to redraw the pictures).
set -euo pipefail

run_packages=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev
  libfluidsynth-dev fluid-soundfont-gm timgm6mb-soundfont libasound2-plugins
  fonts-noto-cjk qt6-translations-l10n
)
test_packages=(
  xvfb xauth xdotool openbox x11-utils python3 python3-xlib python3-pil python3-mido
  desktop-file-utils appstream file
  lintian man-db groff-base dpkg-dev python3-debian
  util-linux
  python3-pyatspi gir1.2-atspi-2.0 at-spi2-core dbus libglib2.0-bin
  orca
)
artwork_packages=(
  python3 python3-pil fonts-noto-color-emoji imagemagick
)

case "${1:-run}" in
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  artwork) packages=("${artwork_packages[@]}") ;;
  *) packages=("${run_packages[@]}") ;;
esac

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
