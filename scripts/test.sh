#!/usr/bin/env bash
# Builds and runs every test, in four build configurations and the plug-in validator:
#   build        the main build, warnings as errors: every unit test, the VST3 bundle loaded through
#                a VST3 host and the standalone program on a virtual display, one short pass of
#                the benchmarks;
#   build-pluginval  the plug-in validator (third_party/pluginval), a CMake project of its own, run
#                on the main build's bundle in its default order and twenty fixed random orders;
#   build-asan   AddressSanitizer + UndefinedBehaviorSanitizer: the patch, engine and processor
#                tests, and on a virtual display the editor opened and closed fifty times in the
#                hosted bundle and a thousand random sequences of use of the advanced view;
#   build-tsan   ThreadSanitizer: the random pool, the processor's threads and the hosted bundle;
#   build-fuzz   clang with libFuzzer: a short run of every fuzz target (scripts/fuzz.sh).
# Each configuration compiles its sources (the framework's included) once and builds only what its
# tests need. Set FUZZ_SECONDS to fuzz longer (default 20 seconds per target); scripts/fuzz.sh runs
# the fuzz targets alone, and the benchmarks' full sweep is build/bench/velor_bench.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
# The editor's precompiled framework headers: ccache may reuse compilations that include them.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
start=$SECONDS
step_start=

step() {
  [ -z "$step_start" ] || echo "(step took $((SECONDS - step_start)) s)"
  step_start=$SECONDS
  echo; echo "=== $* ==="
}
configure() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DVELOR_WERROR=ON "$@" >/dev/null
}
# Runs the named functions side by side (one test program alone leaves a core idle), each one's
# output kept apart and shown in the order named once all have finished; fails if any failed.
run_together() {
  local logs fn i=0 status failed=0 pids=()
  logs=$(mktemp -d)
  for fn in "$@"; do
    "$fn" >"$logs/$i" 2>&1 &
    pids+=($!)
    i=$((i + 1))
  done
  i=0
  for fn in "$@"; do
    status=0
    wait "${pids[$i]}" || status=$?
    cat "$logs/$i"
    if [ "$status" -ne 0 ]; then
      echo "$fn failed (exit status $status)"
      failed=1
    fi
    i=$((i + 1))
  done
  rm -rf "$logs"
  return "$failed"
}

step "Main build"
# Line tables are enough for the backtraces a failing test prints, and compile faster than full
# debug information.
lines_only=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lines_only[@]}"
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

step "Plug-in validator build"
# At -O1: its own code does little work (the plug-in's is what runs), and it compiles the framework
# a third faster than at -O3.
cmake -S third_party/pluginval -B build-pluginval -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLUGINVAL_FETCH_JUCE=OFF \
  -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O1 -DNDEBUG" \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build-pluginval -j "$jobs"

# Its orders: the default one and twenty random ones, fixed so that a failure can be run again by
# hand (the seeds of the orders in which restored values once read wrong among them: 9, 12, 36, 159).
validator_orders=(default 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 36 100 159 200)
step "The bundle through the plug-in validator at strictness 10 without its GUI tests, in ${#validator_orders[@]} orders, $jobs at a time"
pluginval=build-pluginval/pluginval_artefacts/Release/pluginval
bundle="build/processor/VelorV_artefacts/RelWithDebInfo/VST3/Velor V.vst3"
# One order's run, its log shown when it fails. The framework version the validator is built on can
# abort inside its own message lock (a failed assertion in pthread_mutex_lock, or a system_error,
# thrown as it signals a lock's event): a run that ends so without a failed check proves nothing
# either way and runs once more.
validate_in_order() {
  local order=$1 args=(--strictness-level 10 --skip-gui-tests) log status started=$SECONDS
  [ "$order" = default ] || args+=(--randomise --random-seed "$order")
  log=$(mktemp)
  for attempt in 1 2; do
    status=0
    "$pluginval" "${args[@]}" --validate "$bundle" >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ] && [ "$attempt" -eq 1 ] && ! grep -q '^!!! Test' "$log" &&
       tail -n 3 "$log" | grep -q "___pthread_mutex_lock: Assertion\|instance of 'std::system_error'"; then
      echo "order $order: the validator aborted in its framework's message lock; running it once more"
      continue
    fi
    break
  done
  if [ "$status" -ne 0 ]; then
    cat "$log"
    echo "order $order: FAILED (exit status $status)"
  else
    echo "order $order: passed in $((SECONDS - started)) s"
  fi
  rm -f "$log"
  return "$status"
}
validator_logs=$(mktemp -d)
for order in "${validator_orders[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  (validate_in_order "$order" >"$validator_logs/$order" 2>&1; echo $? >"$validator_logs/$order.status") &
done
wait
validator_failed=0
for order in "${validator_orders[@]}"; do
  cat "$validator_logs/$order"
  [ "$(cat "$validator_logs/$order.status")" -eq 0 ] || validator_failed=1
done
rm -rf "$validator_logs"
[ "$validator_failed" -eq 0 ]

step "AddressSanitizer + UndefinedBehaviorSanitizer build: patch, engine, processor and editor tests, the hosted bundle"
configure build-asan -DCMAKE_BUILD_TYPE=Debug -DVELOR_BUILD_BENCH=OFF -DVELOR_SANITIZE=address,undefined
cmake --build build-asan -j "$jobs" --target patch_tests engine_tests processor_tests editor_sanitizer_tests VelorV_VST3

step "Patch, engine and processor tests, and the editor hosted and opened 50 times and in random use, under AddressSanitizer + UndefinedBehaviorSanitizer"
asan_patch_and_engine() {
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -L '^(patch|engine)$'
}
asan_processor() {
  build-asan/tests/processor_tests
}
asan_editor() {
  local log status=0
  log=$(mktemp)
  run_editor() {
    xvfb-run -a build-asan/tests/editor_sanitizer_tests \
      --gtest_filter='EditorShellTest.HostedPluginOpensAndClosesItsEditorFiftyTimes:AdvancedRandomTest.*' >"$log" 2>&1
  }
  # LeakSanitizer's own thread-stopping tracer can crash at exit on a loaded machine ("LeakSanitizer
  # has encountered a fatal error", no report); that run proves nothing either way, so it runs once
  # more.
  run_editor || status=$?
  if [ "$status" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$log" &&
     ! grep -q "ERROR: AddressSanitizer\|ERROR: LeakSanitizer: detected\|runtime error" "$log"; then
    echo "LeakSanitizer's tracer failed; running the editor under AddressSanitizer once more"
    status=0
    run_editor || status=$?
  fi
  cat "$log"
  [ "$status" -eq 0 ] || return "$status"
  # The framework's debug checks report leaked objects and failed assertions without stopping.
  if grep -E "Leaked objects detected|JUCE Assertion failure" "$log"; then
    return 1
  fi
  rm -f "$log"
}
run_together asan_patch_and_engine asan_processor asan_editor

step "Random pool, processor threads and the hosted bundle under ThreadSanitizer"
configure build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lines_only[@]}" -DVELOR_BUILD_BENCH=OFF -DVELOR_SANITIZE=thread
cmake --build build-tsan -j "$jobs" --target thread_sanitizer_tests processor_vst3_tests
tsan_random_and_processor() {
  TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/processor/proc_tsan.supp" build-tsan/tests/thread_sanitizer_tests
}
tsan_hosted_bundle() {
  TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/processor/proc_tsan.supp" build-tsan/tests/processor_vst3_tests
}
run_together tsan_random_and_processor tsan_hosted_bundle

fuzz_seconds=${FUZZ_SECONDS:-20}
step "Fuzz targets, ${fuzz_seconds} s each"
fuzz_corpus=$(mktemp -d)
FUZZ_SECONDS=$fuzz_seconds FUZZ_CORPUS=$fuzz_corpus VELOR_WERROR=ON JOBS=$jobs scripts/fuzz.sh
rm -rf "$fuzz_corpus"

step "Benchmarks (one short pass, to prove they run)"
# The engine's program runs as three, the factory patches split by even and odd number and the
# rest (the third filter takes whatever the first two leave); the editor's needs a display.
factory_even='^BM_FactoryPatch/[0-9]*[02468] '
factory_odd='^BM_FactoryPatch/[0-9]*[13579] '
bench_factory_even() {
  build/bench/velor_bench --benchmark_min_time=0.01 --benchmark_filter="$factory_even" >/dev/null
}
bench_factory_odd() {
  build/bench/velor_bench --benchmark_min_time=0.01 --benchmark_filter="$factory_odd" >/dev/null
}
bench_rest() {
  build/bench/velor_bench --benchmark_min_time=0.01 --benchmark_filter="-($factory_even|$factory_odd)" >/dev/null
  build/bench/velor_processor_bench --benchmark_min_time=0.01 >/dev/null
  xvfb-run -a build/bench/velor_editor_bench --benchmark_min_time=0.01 >/dev/null
}
run_together bench_factory_even bench_factory_odd bench_rest

step "Done"
echo "All tests passed in $((SECONDS - start)) s."
