#!/usr/bin/env bash
# Long random-play soak: builds the soak test and runs a million events of
# random play on the real main window, then prints what the stream went
# through and how fast it ran.
#
#   tools/soak.sh [events] [seeds]
#
# events   events per seed, default 1000000 (or $DUOMORI_SOAK_EVENTS)
# seeds    one seed or a comma-separated list, default a new one from the
#          clock (or $DUOMORI_SOAK_SEED); printed, so a failing run can be
#          repeated exactly
# BUILD_DIR  build folder, default build-soak at the top of the work tree
# JOBS       parallel build jobs, default the number of processors
#
# A broken rule stops the run with its seed and event number; a crash or a
# hang prints them on stderr. Exits non-zero when the soak failed.
set -euo pipefail

tree=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$tree/build-soak}
events=${1:-${DUOMORI_SOAK_EVENTS:-1000000}}
seeds=${2:-${DUOMORI_SOAK_SEED:-$(date +%s)}}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$tree" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
fi
cmake --build "$build" --target tst_soak -j"${JOBS:-$(nproc)}"

export QT_QPA_PLATFORM=offscreen
export QT_QPA_FONTDIR=${QT_QPA_FONTDIR:-/usr/share/fonts}
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

echo "soak: seeds $seeds, $events events each"
log=$(mktemp)
start=$(date +%s.%N)
status=0
DUOMORI_SOAK_SEED=$seeds DUOMORI_SOAK_EVENTS=$events \
  "$build/tests/soak/tst_soak" randomPlay >"$log" 2>&1 || status=$?
end=$(date +%s.%N)

grep -E "figures:|FAIL|broken:|events before:|reproduce with|^soak:|Totals:" "$log" | sed 's/^QINFO  : //' || true
awk -v start="$start" -v end="$end" '
  /figures:/ { for (i = 1; i < NF; i++) if ($(i + 1) == "events") total += $i }
  END {
    seconds = end - start
    rate = seconds > 0 ? total / seconds : 0
    printf "soak: %d events in %.1f s, %.0f events/s\n", total, seconds, rate
  }' "$log"
if [ "$status" -ne 0 ]; then
  echo "soak: FAILED (exit status $status); the whole log: $log"
  exit "$status"
fi
rm -f "$log"
echo "soak: passed"
