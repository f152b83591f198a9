#!/usr/bin/env bash
# Builds and runs every test: the main build (with the processor's tests, the VST3 bundle loaded
# through a VST3 host and the standalone program on a virtual display), the core and processor
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, the random pool and the processor's
# threads under ThreadSanitizer, and a short run of every fuzz target. Set FUZZ_SECONDS to fuzz
# longer (default 20 seconds per target).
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

step "Processor tests under AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-asan-processor -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELOR_BUILD_BENCH=OFF \
  -DVELOR_SANITIZE=address,undefined
cmake --build build-asan-processor -j "$jobs" --target processor_tests
build-asan-processor/tests/processor_tests

step "Random pool under ThreadSanitizer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELOR_CORE_ONLY=ON -DVELOR_BUILD_BENCH=OFF \
  -DVELOR_SANITIZE=thread
cmake --build build-tsan -j "$jobs" --target patch_tests
TSAN_OPTIONS="halt_on_error=1" build-tsan/tests/patch_tests --gtest_filter='DspRandom*'

step "Processor threads under ThreadSanitizer"
cmake -S . -B build-tsan-processor -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELOR_BUILD_BENCH=OFF \
  -DVELOR_SANITIZE=thread
cmake --build build-tsan-processor -j "$jobs" --target processor_tests processor_vst3_tests
export TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/processor/proc_tsan.supp"
build-tsan-processor/tests/processor_tests \
  --gtest_filter='StateHandOver*:HostParameters*:EngineCallbacks*:MtsEsp*:Processor.*'
build-tsan-processor/tests/processor_vst3_tests
unset TSAN_OPTIONS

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
for bench in build/bench/velor_bench build/bench/velor_processor_bench; do
  if [ -x "$bench" ]; then
    "$bench" --benchmark_min_time=0.01 >/dev/null
  fi
done

echo
echo "All tests passed."
