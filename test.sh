#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests and runs the whole
# suite headless: unit and widget tests on Qt's offscreen platform,
# end-to-end tests in a virtual X server. Then builds the suite again with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs it once more.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh test

jobs=$(nproc)
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build build-tests -j"$jobs"
ctest --test-dir build-tests --output-on-failure -j"$jobs"

# The end-to-end tests drive the release build above; the sanitizer pass
# covers everything else.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DDUOMORI_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
export ASAN_OPTIONS="detect_leaks=1"
# The fault tests run the game as "nobody" too, which may not read a checkout in a private folder:
# the suppressions go where every user can read them.
suppressions=$(mktemp /tmp/duomori-lsan.XXXXXX)
trap 'rm -f "$suppressions"' EXIT
cp tools/sanitizers/lsan.supp "$suppressions"
chmod 644 "$suppressions"
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -LE e2e
