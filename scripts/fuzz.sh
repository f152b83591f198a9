#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) in build-fuzz
# and runs each for FUZZ_SECONDS (default 600) from its seed corpus, JOBS targets at a time (default
# one per core); the corpus a run grows is kept in build-fuzz/corpus/<target>, so the next run goes
# on from there. Name targets to run only those:
#   scripts/fuzz.sh fuzz_process_midi
# scripts/test.sh runs the same loop for 20 s a target with a fresh corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=${JOBS:-$(nproc)}
fuzz_seconds=${FUZZ_SECONDS:-600}
corpus_root=${FUZZ_CORPUS:-build-fuzz/corpus}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}

# Line tables are enough for the stack of a crash a target finds.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELOR_FUZZ=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DVELOR_CORE_ONLY=ON -DVELOR_BUILD_TESTS=OFF -DVELOR_BUILD_BENCH=OFF -DVELOR_SANITIZE=address,undefined \
  -DVELOR_WERROR="${VELOR_WERROR:-OFF}" >/dev/null
cmake --build build-fuzz -j "$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for target in build-fuzz/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] && targets+=("$(basename "$target")")
  done
fi
# The targets run side by side, as many at a time as there are jobs (each fuzzes on one core); each
# one's log is read once all have finished, in the order named.
logs=$(mktemp -d)
for name in "${targets[@]}"; do
  while [ "$(jobs -pr | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  corpus=$corpus_root/$name
  mkdir -p "$corpus"
  # New inputs go into the first folder; the committed seeds (read only) let short runs reach deep
  # into the formats.
  folders=("$corpus")
  if [ -d "fuzz/corpus/$name" ]; then folders+=("fuzz/corpus/$name"); fi
  {
    status=0
    "build-fuzz/fuzz/$name" -max_total_time="$fuzz_seconds" -print_final_stats=1 "${folders[@]}" \
      >"$logs/$name.log" 2>&1 || status=$?
    echo "$status" >"$logs/$name.status"
  } &
done
wait
failed=0
for name in "${targets[@]}"; do
  echo "--- $name, ${fuzz_seconds} s"
  if [ "$(cat "$logs/$name.status")" -ne 0 ]; then
    tail -n 60 "$logs/$name.log"
    failed=1
  else
    grep -E 'stat::number_of_executed_units|stat::average_exec_per_sec' "$logs/$name.log" || true
  fi
done
rm -rf "$logs"
exit "$failed"
