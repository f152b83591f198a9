#!/usr/bin/env bash
# The standalone program starts on a (virtual) display without any audio device, keeps running,
# and quits cleanly when interrupted, writing its settings into its own (temporary) home.
# Usage: proc_standalone_smoke.sh <program>; run it under xvfb-run.
set -euo pipefail
program=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config

"$program" >"$home/out.log" 2>&1 &
pid=$!
# Give it time to open its window and its (absent) devices; a crash ends it earlier.
for _ in $(seq 1 50); do
  sleep 0.1
  kill -0 "$pid" 2>/dev/null || break
done
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid" || true
  echo "the program ended on its own"; cat "$home/out.log"; exit 1
fi
kill -INT "$pid"
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then
  echo "exit status $status"; cat "$home/out.log"; exit 1
fi
if [ ! -f "$home/.config/Velor V.settings" ]; then
  echo "no settings written on the way out"; ls -laR "$home"; exit 1
fi
echo "started and quit cleanly"
