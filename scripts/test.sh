#!/usr/bin/env bash
# Builds and runs every test: the main build, the core tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the random pool under ThreadSanitizer, and a short run of every
# fuzz target. Set FUZZ_SECONDS to fuzz longer (default 20 seconds per target).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-20}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}

step() { echo; echo "=== $* ==="; }

step "Main build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

step "Core tests under AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELOR_CORE_ONLY=ON -DVELOR_BUILD_BENCH=OFF \
  -DVELOR_SANITIZE=address,undefined
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

step "Random pool under ThreadSanitizer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELOR_CORE_ONLY=ON -DVELOR_BUILD_BENCH=OFF \
  -DVELOR_SANITIZE=thread
cmake --build build-tsan -j "$jobs" --target patch_tests
TSAN_OPTIONS="halt_on_error=1" build-tsan/tests/patch_tests --gtest_filter='DspRandom*'

step "Fuzz targets, ${fuzz_seconds} s each"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELOR_FUZZ=ON \
  -DVELOR_CORE_ONLY=ON -DVELOR_BUILD_TESTS=OFF -DVELOR_BUILD_BENCH=OFF -DVELOR_SANITIZE=address,undefined
cmake --build build-fuzz -j "$jobs"
for target in build-fuzz/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  corpus=$(mktemp -d)
  log=$(mktemp)
  # Start from the committed seeds, so that short runs reach deep into the formats.
  seeds=fuzz/corpus/$(basename "$target")
  if [ -d "$seeds" ]; then cp "$seeds"/* "$corpus"/; fi
  echo "--- $(basename "$target")"
  if ! "$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 "$corpus" >"$log" 2>&1; then
    tail -n 60 "$log"
    exit 1
  fi
  grep -E 'stat::number_of_executed_units' "$log" || true
  rm -rf "$corpus" "$log"
done

step "Benchmarks (one short pass, to prove they run)"
if [ -x build/bench/velor_bench ]; then
  build/bench/velor_bench --benchmark_min_time=0.01 >/dev/null
fi

echo
echo "All tests passed."
