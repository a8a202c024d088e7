#!/usr/bin/env bash
# Start-up's bsfilter steps through the stand-in host: the default
# configuration file, the database folder and the status run; natively also
# the status run of the real bsfilter in script mode.
source "$(dirname "$0")/lib.sh"

use_stub_bsfilter

record_stub_runs
export TOLVANE_STUB_READ=0 TOLVANE_STUB_OUTPUT="stub status" TOLVANE_STUB_EXIT=0

data_folder_paths "$work/data"
load() { hostsim --data "$data/" info "$loaded"; }
runs() { if [ -f "$record/args" ]; then wc -l <"$record/args"; else echo 0; fi; }

# A first start: the default configuration file, the database folder, one status run.
mkdir -p "$workfolder"
printf '[Tolvane]\r\nLogLevel=INFO\r\n' >"$workfolder/Tolvane.ini"
check "a first start loads" load
check "the missing bsfilter.conf is made with the default line" \
  cmp -s <(printf '## bsfilter.conf\r\n') "$workfolder/bsfilter.conf"
check "the database folder is made" test -d "$workfolder/bsfilterdb"
expected=$(printf -- '--homedir\t%s\t--config-file\t%s\t--show-db-status' \
  "$(host_path "$workfolder/bsfilterdb")" "$(host_path "$workfolder/bsfilter.conf")")
check "one status run with the database and the configuration file" test "$(cat "$record/args")" = "$expected"
check "its exit code is logged" grep -q 'INFO: Tolvane\.cpp: [0-9]*: Initialize(): ExecBsfilter(): status: \[0\]\.' \
  "$workfolder/Tolvane.log"

# An existing configuration file is left as it is.
printf 'max-line 300\r\n' >"$workfolder/bsfilter.conf"
TOLVANE_STUB_EXIT=1 load >/dev/null
check "an existing bsfilter.conf is untouched" cmp -s <(printf 'max-line 300\r\n') "$workfolder/bsfilter.conf"
check "a failed status run does not stop the start" test "$(runs)" -eq 2
check "its exit code is logged" grep -q 'ExecBsfilter(): status: \[1\]\.' "$workfolder/Tolvane.log"

# Switched off, start-up starts no child.
printf '[Tolvane]\r\nDontCheckDbOnStart=True\r\n' >"$workfolder/Tolvane.ini"
check "DontCheckDbOnStart loads" load
check "DontCheckDbOnStart starts no child" test "$(runs)" -eq 2

# Without iconv.dll bsfilter is unavailable: no run, the start goes on.
printf '[Tolvane]\r\n' >"$workfolder/Tolvane.ini"
rm "$plugins/Tolvane/iconv.dll"
check "an unavailable bsfilter does not stop the start" load
check "an unavailable bsfilter is not run" test "$(runs)" -eq 2
# It says so once, at the default level, naming what is missing and nothing
# else (paths compared with "/" for "\\").
unavailable() { grep -c 'ERROR: Tolvane\.cpp: [0-9]*: Initialize(): bsfilter is not available: missing: ' "$workfolder/Tolvane.log"; }
logged() { tr '\\' '/' <"$workfolder/Tolvane.log" | grep -qF "bsfilter is not available: missing: [$(tr '\\' '/' <<<"$1")]."; }
check "start-up says bsfilter is not available, once" test "$(unavailable)" -eq 1
check "naming iconv.dll alone" logged "$(host_path "$plugins/Tolvane/iconv.dll")"
# In script mode: the script, and the interpreter whose path is not set or not there.
printf '[ExecBsfilterScript]\r\nUseBsfilterScript=True\r\n' >"$workfolder/Tolvane.ini"
check "script mode without the script loads" load
check "it names the script and the empty RubyModulePath" logged "$(host_path "$plugins/Tolvane/bsfilter"), RubyModulePath (empty)"
printf '[ExecBsfilterScript]\r\nUseBsfilterScript=True\r\nRubyModulePath=%s\r\n' "$(host_path "$work/no-ruby.exe")" \
  >"$workfolder/Tolvane.ini"
load >/dev/null
check "or the interpreter that is not there" logged "$(host_path "$plugins/Tolvane/bsfilter"), $(host_path "$work/no-ruby.exe")"
check "nothing was run" test "$(runs)" -eq 2
printf '[Tolvane]\r\n' >"$workfolder/Tolvane.ini"

# A database folder that cannot be made refuses the load and says why. A file
# in its place makes the folder fail here; Windows' call takes that file for
# the folder, and as root no permission stops it, so only natively.
if [ "$mode" = native ]; then
  rm -rf "$workfolder/bsfilterdb"
  printf 'not a folder' >"$workfolder/bsfilterdb"
  check "a database folder that cannot be made refuses the load" fails load
  last=$(tail -n 1 "$workfolder/Tolvane.log" | tr -d '\r')
  check "the log's last line is the MakeSureDirectoryPathExists() failure" \
    grep -qE '^[0-9/:-]{19} ERROR: Tolvane\.cpp: [0-9]+: Initialize\(\): MakeSureDirectoryPathExists\(\): LastError: \[[0-9]+\]\.$' <<<"$last"
fi

# Natively, the real bsfilter in script mode: its status run at start-up.
if [ "$mode" = native ] && [ -x /usr/bin/bsfilter ] && [ -x /usr/bin/ruby ]; then
  rm -rf "$data"
  mkdir -p "$workfolder"
  cp /usr/bin/bsfilter "$plugins/Tolvane/bsfilter"
  printf '[Tolvane]\r\nLogLevel=DEBUG\r\n[ExecBsfilterScript]\r\nUseBsfilterScript=True\r\nRubyModulePath=/usr/bin/ruby\r\n' \
    >"$workfolder/Tolvane.ini"
  check "the real bsfilter: loads in script mode" load
  check "the real bsfilter: the status run succeeded" grep -q 'ExecBsfilter(): status: \[0\]\.' "$workfolder/Tolvane.log"
  check "the real bsfilter: its command line" grep -qF "command: [\"/usr/bin/ruby\" \"$(dirname "$loaded")/Tolvane/bsfilter\" --homedir" \
    <(tr '\\' '/' <"$workfolder/Tolvane.log")
  check "the stand-in was not run" test "$(runs)" -eq 2
fi

finish
