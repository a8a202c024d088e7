#!/usr/bin/env bash
# Start-up reads the settings files and takes the log level from "LogLevel";
# it writes neither settings file.
source "$(dirname "$0")/lib.sh"

data_folder_paths "$work/data"
log="$workfolder/Tolvane.log"

hostsim --data "$data/" info "$plugin" >/dev/null
no_debug_lines() { ! grep -q ' DEBUG: ' "$log" 2>/dev/null; }
check "with the default level no DEBUG line is written" no_debug_lines
check "start-up writes no Tolvane.ini" test ! -e "$workfolder/Tolvane.ini"
check "start-up writes no TolvaneEnv.ini" test ! -e "$workfolder/TolvaneEnv.ini"

printf '[Other]\r\nx=1\r\n[tolvane]\r\nLogLevel = debug \r\n' >"$workfolder/Tolvane.ini"
cp "$workfolder/Tolvane.ini" "$work/before.ini"
hostsim --data "$data/" info "$plugin" >/dev/null
check "LogLevel debug turns on the DEBUG lines" grep -q ' DEBUG: Tolvane.cpp: [0-9]*: Initialize(): begin\.' "$log"
check "the settings file is left as it was" cmp -s "$work/before.ini" "$workfolder/Tolvane.ini"

# Without windows the settings sheet cannot be shown: that closes it as Cancel
# does, which writes only the list pages' display settings. (Under Wine the
# real sheet opens: the user-interface tests drive it.)
if [ "$mode" = native ]; then
  setup_returns_1() { hostsim --data "$data/" setup "$plugin" | grep -qx 'BKC_OnPlugInSetup returned 1'; }
  check "the settings command returns 1" setup_returns_1
  check "a sheet that cannot be shown writes TolvaneEnv.ini" grep -q '^\[WhiteListUISettings\]' "$workfolder/TolvaneEnv.ini"
  check "and leaves Tolvane.ini as it was" cmp -s "$work/before.ini" "$workfolder/Tolvane.ini"
fi

finish
