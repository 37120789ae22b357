#!/usr/bin/env bash
# Builds the Debian package: tools/make-deb.sh [build-folder]; prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
# Configured for /usr, where the package installs: the program takes its installed folder
# (where it keeps no scores) from the configured prefix.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/duomori_*.deb
