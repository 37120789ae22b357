#!/usr/bin/env bash
# Writes docs/screenshot.png: the game window, frame included, in the middle
# of a game, photographed in a private Xvfb with openbox.
# Usage: tools/screenshot.sh [PATH/TO/duomori]   (default: build/app/duomori, built if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/app/duomori}"
if [ $# -eq 0 ] && [ ! -x "$program" ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
  cmake --build build --target duomori -j"$(nproc)"
fi
mkdir -p docs
PYTHONDONTWRITEBYTECODE=1 exec /usr/bin/python3 tests/e2e/take_screenshot.py "$program" docs/screenshot.png
