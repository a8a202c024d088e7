#!/usr/bin/env bash
# Loading the plug-in through the stand-in host: the version check, the host
# table, the work folder, PATH and the information record.
source "$(dirname "$0")/lib.sh"

data_folder_paths "$work/data"

status=0
out=$(hostsim --data "$data/" --version 2.50 info "$plugin" | tr -d '\r') || status=$?
check "version 2.50 loads" test "$status" -eq 0
check "and names the plug-in" grep -q '^name: Tolvane$' <<<"$out"
check "the work folder is made" test -d "$workfolder"
check "version field" grep -q '^version: '"$plugin_version"'$' <<<"$out"
check "vendor field" grep -q '^vendor: Tolvane Project$' <<<"$out"
description=$(printf 'description: bsfilter \202\360 Becky! \202\251\202\347\227\230\227p\202\267\202\351\202\275\202\337\202\314\203v\203\211\203O\203C\203\223\202\305\202\267')
check "description field in code page 932" grep -qF "$description" <<<"$out"

status=0
out=$(hostsim --data "$data/" --show-env PATH info "$plugin" | tr -d '\r') || status=$?
check "a second start succeeds" test "$status" -eq 0
plugin_folder="$(dirname "$plugin")/Tolvane"
separator=':'
if [ "$mode" = wine ]; then
  plugin_folder="Z:${plugin_folder//\//\\}"
  separator=';'
fi
path_value=$(sed -n 's/^env PATH: //p' <<<"$out")
check "after start PATH ends with the separator and the plug-in folder" ends_with "$path_value" "$separator$plugin_folder"

check "version 10 loads" hostsim --data "$data/" --version 10 info "$plugin"
check "version 2.49.9 is refused" fails hostsim --data "$data/" --version 2.49.9 info "$plugin"

rm -rf "$data"
hostsim --data "$data" info "$plugin" >/dev/null
check "a data folder without its trailing separator gives the same work folder" test -d "$workfolder"
check "nothing is made beside it" test "$(ls "$data")" = PlugIns

check "a hidden required host function refuses the load" \
  fails hostsim --data "$data/" --hide BKA_SerializeRcpts info "$plugin"
check "a hidden optional host function does not" hostsim --data "$data/" --hide BKA_GetSize info "$plugin"
check "without BKA_SetStatus a 2.00.05 host is too old anyway" \
  fails hostsim --data "$data/" --version 2.00.05 --hide BKA_SetStatus info "$plugin"

# An unset PATH refuses the load and leaves its reason last in the log.
rm -rf "$data"
check "an unset PATH refuses the load" fails hostsim --data "$data/" --unset-env PATH info "$plugin"
last=$(tail -n 1 "$workfolder/Tolvane.log" | tr -d '\r')
check "the log's last line is the GetEnvironmentVariable() failure" \
  grep -qE '^[0-9/:-]{19} ERROR: Tolvane\.cpp: [0-9]+: Initialize\(\): GetEnvironmentVariable\(\): LastError: \[[0-9]+\]\.$' <<<"$last"

# Language=English asks for the English library; where none can be used the
# windows stay Japanese, and the log says why.
rm -rf "$data"
mkdir -p "$workfolder"
printf '[Tolvane]\r\nLanguage=English\r\n' >"$workfolder/Tolvane.ini"
hostsim --data "$data/" info "$plugin" >/dev/null
if [ -e "$(dirname "$plugin")/Tolvane/1033/Resource.dll" ]; then
  check "with the English library there, nothing is said" fails grep -q 'no English language library' "$workfolder/Tolvane.log"
else
  check "without the English library, the log says the choice could not be followed" \
    grep -q 'ERROR: Tolvane\.cpp: [0-9]*: Initialize(): Language is English, but no English language library can be used' \
    "$workfolder/Tolvane.log"
fi

finish
