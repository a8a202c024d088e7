#!/usr/bin/env bash
# A restore cut off part-way, as the host's end leaves it, and the next start:
# before bsfilter runs, the commit the journal shows under way is undone,
# staging folders are cleared, the log says so, and the settings tell the user
# once.
source "$(dirname "$0")/lib.sh"

use_stub_bsfilter
record_stub_runs
export TOLVANE_STUB_READ=0 TOLVANE_STUB_OUTPUT="stub status" TOLVANE_STUB_EXIT=0
make_data_folder "$work/data"
printf '[Tolvane]\r\nLogLevel=DEBUG\r\n' >"$workfolder/Tolvane.ini"

archive='C:\backup\bsfilterdb_20270104_120000.zip'
# Cut off after bsfilter.conf was moved aside, before the staged one came in:
# bsfilter.conf is missing and ja.db not reached; en.db would be new.
lay_out_cut_off_restore() {
  local staging="$workfolder/RestoreStaging.0"
  rm -f "$workfolder/bsfilter.conf"
  mkdir -p "$staging" "$workfolder/bsfilterdb"
  printf 'Tolvane restore journal 1\r\narchive\t%s\r\nitem\t0\taside\tbsfilter.conf\r\nitem\t1\taside\tbsfilterdb\\ja.db\r\nitem\t2\tnew\tbsfilterdb\\en.db\r\nend\t3\r\n' \
    "$archive" >"$staging/RestoreJournal.txt"
  printf 'homedir old\r\n' >"$staging/o0"
  printf 'homedir archived\r\n' >"$staging/n0"
  printf 'old ja' >"$workfolder/bsfilterdb/ja.db"
  printf 'archived ja' >"$staging/n1"
  printf 'archived en' >"$staging/n2"
  # A restore that ended while it was still unpacking: no journal.
  mkdir -p "$workfolder/RestoreStaging.3"
  printf 'half unpacked' >"$workfolder/RestoreStaging.3/n0"
}
lay_out_cut_off_restore

check "the start loads" hostsim --data "$data/" info "$loaded"
check "bsfilter.conf is the old one, not a default one" \
  cmp -s <(printf 'homedir old\r\n') "$workfolder/bsfilter.conf"
check "ja.db is the old one" cmp -s <(printf 'old ja') "$workfolder/bsfilterdb/ja.db"
check "en.db, which the restore would have added, is not there" test ! -e "$workfolder/bsfilterdb/en.db"
check "no staging folder is left" test -z "$(find "$workfolder" -maxdepth 1 -name 'RestoreStaging*')"
log=$(tr -d '\r' <"$workfolder/Tolvane.log")
check "the log says the restore was undone" grep -qF \
  "ERROR: RestoreRecovery.cpp: " <<<"$log"
check "naming the archive" grep -qF "the restore from [$archive] was cut off part-way and is undone" <<<"$log"
check "and the folder without a journal is cleared" grep -qE 'INFO: .*staging folder cleared: \[.*RestoreStaging\.3\\\]' <<<"$log"
undone=$(grep -n 'is undone' <<<"$log" | head -n 1 | cut -d: -f1)
status=$(grep -n 'ExecBsfilter(): status:' <<<"$log" | head -n 1 | cut -d: -f1)
check "before bsfilter's start-up run" test "${undone:-0}" -gt 0 -a "${status:-0}" -gt "${undone:-0}"

# A start and the settings in one session: natively the settings command shows
# the scripted box; under Wine the real windows are driven by the
# user-interface tests.
if [ "$mode" = native ]; then
  lay_out_cut_off_restore
  out="$work/setup.out"
  TOLVANE_UI_SCRIPT=ok hostsim --data "$data/" setup "$loaded" >"$out"
  check "the settings showing tells the user, with the archive" \
    bash -c "grep '^ui: messagebox .*icon=warning buttons=ok' '$out' | grep -qF '$archive'"
  TOLVANE_UI_SCRIPT=ok hostsim --data "$data/" setup "$loaded" >"$out"
  check "the next session, with nothing to undo, tells nothing" fails grep -q '^ui: messagebox' "$out"
fi

finish
