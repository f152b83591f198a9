#!/usr/bin/env bash
# The standalone program closes its window from the editor's "Close Window" command (Ctrl+W, after
# a click into the editor): it saves the processor's state as the close button does ("filterState"
# in its settings) and ends with status 0. Usage: standalone_close_window.sh <program> <x_input>;
# run it under xvfb-run.
set -euo pipefail
program=$1
x_input=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config
# Not the first run (no settings dialog in the way); painted in software.
mkdir -p "$XDG_CONFIG_HOME/Velor V"
cat >"$XDG_CONFIG_HOME/Velor V/VelorV.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="DidFirstRun" val="1"/>
  <VALUE name="UseSoftwareRenderer" val="1"/>
</PROPERTIES>
XML

"$program" >"$home/out.log" 2>&1 &
pid=$!
# A click on the status bar's help text (above the 48-pixel keyboard), then Ctrl+W.
if ! "$x_input" "Velor V" 100 60 ctrl+w; then
  kill "$pid" 2>/dev/null || true
  echo "could not reach the window"; cat "$home/out.log"; exit 1
fi
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill -INT "$pid"; wait "$pid" || true
  echo "Ctrl+W did not close the program"; cat "$home/out.log"; exit 1
fi
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then
  echo "exit status $status"; cat "$home/out.log"; exit 1
fi
settings="$home/.config/Velor V.settings"
if ! grep -q 'name="filterState" val="[A-Za-z0-9+/.]' "$settings"; then
  echo "no filterState saved"; cat "$settings" 2>/dev/null || ls -laR "$home"; exit 1
fi
echo "closed from the editor with its state saved"
