#!/usr/bin/env bash
# Runs a command that shows windows (a test program under Wine, or a script
# that runs hostsim under Wine) on a virtual X display of its own, and takes
# the screenshots the program asks for: it creates SHOTS/NAME.request when its
# window is up and waits (bounded) for SHOTS/NAME.png.
#   ui-run.sh SHOTS COMMAND ARGS...
# Wine's desktop takes the display of the process that starts it and ends with
# that display: so the runs of one prefix take turns (CTest's RESOURCE_LOCK),
# and nothing without a display may run in the prefix meanwhile.
set -euo pipefail
shots=$1
shift
mkdir -p "$shots"
rm -f "$shots"/*.request

displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
xvfb=$!
program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -f "$displayfile"
}
trap cleanup EXIT
for _ in $(seq 100); do
  [ -s "$displayfile" ] && break
  sleep 0.1
done
[ -s "$displayfile" ] || { echo "ui-run: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$displayfile")

# The program sees the folder as a Windows path on drive Z:.
TOLVANE_UI_SHOTS="Z:$(realpath "$shots" | tr / '\\')"
export TOLVANE_UI_SHOTS
"$@" &
program=$!
while kill -0 "$program" 2>/dev/null; do
  for request in "$shots"/*.request; do
    [ -e "$request" ] || continue
    name=${request%.request}
    xwd -root -display "$DISPLAY" | convert xwd:- png:"$name.tmp.png"
    mv "$name.tmp.png" "$name.png"
    rm -f "$request"
    echo "ui-run: screenshot $name.png"
  done
  sleep 0.1
done
set +e
wait "$program"
status=$?
program=
exit $status
