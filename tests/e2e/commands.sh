#!/usr/bin/env bash
# The context menu and one list command through the stand-in host, with the
# scripted user interface answering (natively only: under Wine the plug-in
# shows real windows).
source "$(dirname "$0")/lib.sh"

make_data_folder "$work/data"
selection="$work/selection"
mkdir -p "$selection"
printf 'noted@x.test\tMy note\r\n' >"$workfolder/WhiteList.txt"

# mail NAME FROM: a message file in the selection.
mail() { printf 'From: %s\r\nSubject: hi\r\n\r\nbody\r\n' "$2" >"$selection/$1"; }
mail 1 'Ken <ken@office.test>'
mail 2 'Noted <noted@x.test>'
mail 3 'user@example.test'
mail 4 'Lost <lost@x.test>'
mail 5 'Amy <amy@x.test>'

out="$work/out"
hostsim --data "$data/" menu "$plugin" >"$out"
# The host's own items, then the upper separator and the submenu at the bottom.
check "the menu keeps the host's items" grep -qx 'Properties' "$out"
check "the submenu is added at the bottom below a separator" \
  bash -c "grep -A1 -x 'Properties' '$out' | tail -1 | grep -qx -- '----'"
check "the submenu has nineteen items" test "$(grep '^  ' "$out" | grep -cvx '  ----')" -eq 19
check "the submenu has ten separators" test "$(grep -c '^  ----$' "$out")" -eq 10
check "without a selection seventeen items are greyed" test "$(grep -c '(disabled)$' "$out")" -eq 17
check "Not spam comes last, below a separator of its own" \
  test "$(grep '^  ' "$out" | tail -2 | iconv -f CP932 -t UTF-8 | tr '\n' '|')" = '  ----|  スパムではない  (disabled)|'
check "--update stays enabled" grep -qx '  --update' "$out"

hostsim --data "$data/" menu "$plugin" "$selection" >"$out"
check "with a selection nothing is greyed" test "$(grep -c '(disabled)$' "$out")" -eq 0

TOLVANE_UI_SCRIPT=ok,ok hostsim --data "$data/" --undeliverable "$selection/4" command "$plugin" "$(menu_item add-sender-to-white-list)" "$selection" \
  >"$out"
check "the confirmation is asked first" grep -q '^ui: messagebox .*buttons=okcancel.* -> ok$' "$out"
check "four of five messages are delivered and stepped" grep -q '^ui: progress step 80% \[4 / 5 ' "$out"
check "no fifth step" test "$(grep -c '^ui: progress step' "$out")" -eq 5
check "the host is enabled again at the end" grep -qx 'ui: enable window=0x1000 on' "$out"
check "the result box reports two" \
  bash -c "grep '^ui: messagebox .*buttons=ok caption' '$out' | iconv -f CP932 -t UTF-8 | grep -q 'text=\[2 '"
printf 'amy@x.test\tAmy\r\nken@office.test\tKen\r\nnoted@x.test\tMy note\r\n' >"$work/expected"
check "the white list file holds the two new senders and the kept note" cmp -s "$work/expected" \
  "$workfolder/WhiteList.txt"

# Removing the senders, cancelled once two messages are done: the first two
# are taken out and saved, the rest of the selection is not looked at.
TOLVANE_UI_SCRIPT=ok,ok TOLVANE_UI_CANCEL_AFTER=2 hostsim --data "$data/" command "$plugin" "$(menu_item remove-sender-from-white-list)" "$selection" >"$out"
check "the cancelled command stops after the second step" test "$(grep -c '^ui: progress step' "$out")" -eq 3
printf 'amy@x.test\tAmy\r\n' >"$work/expected"
check "what was removed before the cancel is saved" cmp -s "$work/expected" "$workfolder/WhiteList.txt"

TOLVANE_UI_SCRIPT=cancel hostsim --data "$data/" command "$plugin" "$(menu_item add-sender-to-white-list)" "$selection" >"$out"
check "a declined confirmation does nothing more" test "$(grep '^ui: ' "$out" | grep -cv '^ui: menu ')" -eq 1

# A subject folded with a TAB, registered as an NG word: the list file holds
# it on one line, and after a restart the word matches the message it came
# from when it comes in (the stand-in bsfilter calls it clean).
use_stub_bsfilter
printf 'From: x@y.test\r\nSubject: Weekly report for the project\r\n\tteam meeting\r\n\r\nbody\r\n' \
  >"$work/folded.eml"
TOLVANE_UI_SCRIPT=ok,ok hostsim --data "$data/" command "$loaded" "$(menu_item register-subject-as-ng-word)" "$work/folded.eml" >"$out"
printf 'Weekly report for the project team meeting\tSubject\tText\tIgnoreCase\r\n' >"$work/expected"
check "the folded subject is one line of the NG word list" cmp -s "$work/expected" "$workfolder/NgWordList.txt"
printf '[Tolvane]\r\nDontCheckDbOnStart=True\r\nProcessSpamMail=GoTrash\r\n[NgWord]\r\nUseNgWord=True\r\n' \
  >"$workfolder/Tolvane.ini"
TOLVANE_STUB_EXIT=1 hostsim --data "$data/" receive "$loaded" Main.mb "$work/folded.eml" >"$out"
check "the word matches the message it came from" grep -qF -- '-> Main.mb\!Trash\' "$out"
finish
