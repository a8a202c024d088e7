#!/usr/bin/env bash
# Runs a command that shows windows (a test program under Wine, or a script
# that runs hostsim under Wine) on a virtual X display of its own, and takes
# the screenshots the program asks for: it creates SHOTS/NAME.request when its
# window is up and waits (bounded) for SHOTS/NAME.png.
#   ui-run.sh SHOTS COMMAND ARGS...
# Wine's desktop takes the display of the process that starts it and ends with
# that display: so the runs of one prefix take turns (CTest's RESOURCE_LOCK),
# nothing without a display may run in the prefix meanwhile, and every Wine
# process of the prefix (WINEPREFIX) is ended before this run's display starts
# and again before it goes away.
set -euo pipefail
shots=$1
shift
mkdir -p "$shots"
rm -f "$shots"/*.request
wine_run=$(dirname "$0")/../wine-run.sh
end_prefix() {
  if [ -n "${WINEPREFIX:-}" ]; then bash "$wine_run" --end; fi
}
# A run that was killed (a timeout) left its processes behind.
end_prefix

displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
xvfb=$!
program=
cleanup() {
  if [ -n "$program" ]; then
    kill "$program" 2>/dev/null
    wait "$program" 2>/dev/null
    end_prefix
  fi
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
status=0
wait "$program" || status=$?
program=
end_prefix
exit $status
