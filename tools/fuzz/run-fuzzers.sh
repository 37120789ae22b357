#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz_*) with clang and runs each for a bounded time.
#
#   tools/fuzz/run-fuzzers.sh [build-folder]
#
# build-folder      default: build-fuzz at the top of the work tree
# FUZZ_SECONDS      time for each target, default 60
# FUZZ_SOURCE_DIR   CMake source folder to configure, default the work tree
#
# A target's committed seeds are <room>/fuzz/corpus beside its source
# <room>/fuzz/<target>.cpp; they are only read. New inputs go to
# <build-folder>/corpus/<target>, crashing ones to
# <build-folder>/artifacts/<target>/. Exits non-zero when a target fails.
set -euo pipefail

tree=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$tree/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
source=${FUZZ_SOURCE_DIR:-$tree}

cmake -S "$source" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DDUOMORI_FUZZ=ON -DDUOMORI_SANITIZE=ON -DBUILD_TESTING=OFF

mapfile -t targets < <(ninja -C "$build" -t targets all \
  | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\): phony$/\1/p' | grep -v '_autogen' | sort -u)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz_* targets in $build" >&2
  exit 1
fi
cmake --build "$build" -j1 --target "${targets[@]}"

failed=()
for target in "${targets[@]}"; do
  executable=$(find "$build" -type f -name "$target" -perm -u+x | head -n 1)
  seeds=$(find "$tree" -path "$build" -prune -o -type f -path "*/fuzz/$target.cpp" -print | head -n 1)
  seeds=${seeds:+$(dirname "$seeds")/corpus}
  mkdir -p "$build/corpus/$target" "$build/artifacts/$target"

  echo "== $target for ${seconds}s"
  corpora=("$build/corpus/$target")
  [ -n "$seeds" ] && [ -d "$seeds" ] && corpora+=("$seeds")
  if ! "$executable" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$target/" "${corpora[@]}"; then
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]} (inputs in $build/artifacts/)" >&2
  exit 1
fi
echo "all fuzz targets ran clean"
