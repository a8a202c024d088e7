#!/usr/bin/env bash
# Natively with Debian's bsfilter in script mode: a friend's message that
# bsfilter took for spam on arrival, taught as spam by hand as well, is put
# right with "Not spam". bsfilter's database is then the one a copy of the
# database taught that message as clean directly has (the same token counts,
# the same status and the same token probabilities), the message is back in
# the inbox, its sender on the white list, and the record counts one false
# positive, also after the command is repeated.
source "$(dirname "$0")/lib.sh"

use_real_bsfilter
mkdir -p "$box/!!!!Inbox" "$box/!Trash"
printf '#!/usr/bin/env bash\nprintf "%%s\\n" "$*" >>"%s/runs"\nexec /usr/bin/ruby "$@"\n' "$work" >"$work/ruby"
chmod +x "$work/ruby"
printf '[Tolvane]\r\nProcessSpamMail=GoTrash\r\n[ExecBsfilterScript]\r\nUseBsfilterScript=True\r\nRubyModulePath=%s\r\n' \
  "$work/ruby" >"$workfolder/Tolvane.ini"

bash "$(dirname "$0")/make-mail.sh" "$work/train" 20 20 1 0
bash "$(dirname "$0")/make-mail.sh" "$work/unseen" 3 3 2 0
mv "$work/train/spam" "$box/TrainSpam"
mv "$work/train/clean" "$box/TrainClean"
# The friend writes like the spam senders do.
sed 's/^From: .*/From: Old Friend <friend@pals.test>\r/' "$work/unseen/spam/spam-00001.eml" >"$work/friend.eml"

run() {
  local script=$1 item=$2
  shift 2
  TOLVANE_UI_SCRIPT=$script hostsim --data "$data/" --mailbox 'Main.mb\' command "$loaded" "$(menu_item "$item")" "$@" |
    iconv -f CP932 -t UTF-8
}
out="$work/out"
run ok,ok add-spam "$box/TrainSpam" >"$out"
run ok,ok add-clean "$box/TrainClean" >"$out"

hostsim --data "$data/" receive "$loaded" Main.mb "$work/friend.eml" >"$out"
check "the friend's message is taken for spam and goes to the trash" grep -q '^friend.eml:.* -> Main.mb\\!Trash\\' "$out"
friend=$(find "$box/!Trash" -name '*friend.eml')

# The database as it would be had the message been taught as clean directly
# instead: the one before the wrong lesson, taught it as clean.
direct() { ruby "$plugins/Tolvane/bsfilter" --homedir "$1" --config-file "$workfolder/bsfilter.conf" "${@:2}"; }
cp -r "$workfolder/bsfilterdb" "$work/beforedb"
cp "$friend" "$work/friend-as-kept.eml"
cp -r "$work/beforedb" "$work/cleandb"
direct "$work/cleandb" --add-clean "$work/friend-as-kept.eml"
direct "$work/cleandb" --update

run ok,ok add-spam "$friend" >"$out"
check "the friend's message is taught as spam by hand" grep -q 'text=\[1 通のメールを --add-spam して学習しました。' "$out"
# And again, as a user teaching the spam folder once more does: bsfilter
# learns it twice.
run ok,ok add-spam "$friend" >"$out"
check "and taught as spam by hand again" grep -q 'text=\[1 通のメールを --add-spam して学習しました。' "$out"

: >"$work/runs"
run ok,yes,ok not-spam "$friend" >"$out"
learning() { grep -o -e '--sub-spam' -e '--add-clean' -e '--update' "$work/runs" | tr '\n' ' '; }
check "both lessons are taken back, the message taught clean, the database updated once" \
  test "$(learning)" = "--sub-spam --sub-spam --add-clean --update "
check "one box tells what was done and asks about the white list" \
  grep -qF 'buttons=yesno caption=[スパムではない: 結果] text=[1 通のメールのうち:\r\n   spam としての学習を取り消したメール: 1 通\r\n   clean として学習したメール: 1 通\r\n   受信箱に戻したメール: 1 通\r\n\r\nこれらのメールの差出人をホワイトリストに追加しますか?] -> yes' "$out"
check "the message goes back to the inbox in one move, not through the host's filtering" \
  bash -c "grep -qx 'host: BKA_MoveMessages \[$(basename "$friend")\] -> \[Main.mb\\\\!!!!Inbox\\\\\] copy=0' '$out' && ! grep -q FilterSelected '$out'"
check "and is there" test -f "$box/!!!!Inbox/$(basename "$friend")"
check "its sender joins the white list" grep -qP '^friend@pals\.test\tOld Friend\r$' "$workfolder/WhiteList.txt"

# bsfilter's database against the one taught clean directly.
dump() {
  direct "$1" --show-db-status
  direct "$1" --export-spam | sort
  direct "$1" --export-clean | sort
  for message in "$work/unseen/spam/"* "$work/unseen/clean/"* "$work/friend-as-kept.eml"; do
    # The exit code is the verdict, 1 for clean.
    { direct "$1" --debug "$message" 2>&1 || true; } | grep '^word probability' | sort
  done
}
dump "$workfolder/bsfilterdb" >"$work/after-not-spam"
dump "$work/cleandb" >"$work/taught-clean"
dump "$work/beforedb" >"$work/before"
check "the database equals the one taught clean directly: counts, status and token probabilities" \
  cmp -s "$work/after-not-spam" "$work/taught-clean"
check "which is a real comparison: taught clean is not what it was before" \
  bash -c "! cmp -s '$work/taught-clean' '$work/before'"
check "with word probabilities to compare" grep -q '^word probability' "$work/taught-clean"

record="$workfolder/TolvaneRecord.txt"
check "the record counts one false positive, bsfilter's" \
  grep -qP '^day\t\d{8}\t.*\tfalsePositives=1\tbsfilterFalsePositives=1\r$' "$record"

: >"$work/runs"
run ok,no not-spam "$box/!!!!Inbox/$(basename "$friend")" >"$out"
check "again: nothing left to take back, nor taught clean a second time" test "$(learning)" = ""
check "which the box says" grep -qF '1 通は、すでに clean として学習済みのため、もう一度は学習しませんでした (受信箱には戻しました)。' "$out"
check "and the record still counts one" grep -qP '^day\t\d{8}\t.*\tfalsePositives=1\tbsfilterFalsePositives=1\r$' "$record"
run ok show-db-status >"$out"
check "the status box shows bsfilter's accuracy from its own verdict" \
  grep -qF '   bsfilter の正解率: 0.0% (bsfilter が判定した 1 通のうち、誤検出 1 通、見逃し 0 通)\r\n' "$out"
finish
