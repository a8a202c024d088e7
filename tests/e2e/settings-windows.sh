#!/usr/bin/env bash
# The host's settings command through hostsim under Wine: the plug-in shows
# its real settings sheet over the host's main window, and hostsim's watcher
# closes it with OK or Cancel (run on a display, by tests/ui/ui-run.sh).
source "$(dirname "$0")/lib.sh"

make_data_folder "$work/data"
printf '[Tolvane]\r\nProcessSpamMail=NoMove\r\n' >"$workfolder/Tolvane.ini"
cp "$workfolder/Tolvane.ini" "$work/before.ini"

run() {
  printf '%s\n' "$1" >"$work/watch"
  shift
  hostsim --data "$data/" --watch "$work/watch" "$@" | tr -d '\r' | iconv -f CP932 -t UTF-8
}

out="$work/out"
run 'sheet cancel' setup "$plugin" >"$out"
check "the sheet of six pages opens over the host's main window with the version in its caption" \
  grep -qx 'window: sheet caption=\[Tolvane 設定 - バージョン '"$plugin_version"'\] tabs=6 owner=main -> cancel' "$out"
check "the settings command returns 1" grep -qx 'BKC_OnPlugInSetup returned 1' "$out"
check "Cancel leaves Tolvane.ini as it was" cmp -s "$work/before.ini" "$workfolder/Tolvane.ini"
check "and writes TolvaneEnv.ini" grep -q '^\[WhiteListUISettings\]' "$workfolder/TolvaneEnv.ini"
check "and no list file" test ! -e "$workfolder/WhiteList.txt"

run 'sheet ok' setup "$plugin" >"$out"
check "OK closes the sheet" grep -q '^window: sheet .* -> ok$' "$out"
check "and saves the settings" grep -q '^ProcessSpamMail=NoMove' "$workfolder/Tolvane.ini"
check "with every key" grep -q '^RemoveSpamFromWhiteList=False' "$workfolder/Tolvane.ini"
check "and the lists" test -e "$workfolder/WhiteList.txt" -a -e "$workfolder/NgWordList.txt" -a -e "$workfolder/OkWordList.txt"
check "every window came" test "$(grep -c '^window: missing' "$out")" -eq 0

finish
