#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests and runs the whole
# suite headless: unit and widget tests on Qt's offscreen platform,
# end-to-end tests in a virtual X server.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh test
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build build-tests -j"$(nproc)"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
ctest --test-dir build-tests --output-on-failure -j"$(nproc)"
