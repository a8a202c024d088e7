#!/usr/bin/env bash
# The filter's record through hostsim under Wine, with the stand-in bsfilter,
# in Japanese and then in English (the English language library and an
# English user interface): two messages received on one run of the host, one
# taught as spam on the next; the status box shows the record's figures below
# bsfilter's status, and the one-message test's report adds the verdict the
# message got on arrival, read back from the real windows (run on a display,
# by tests/ui/ui-run.sh).
#   record-windows.sh wine HOSTSIM PLUGIN STUBS LIBRARY
source "$(dirname "$0")/lib.sh"
library=$5
use_stub_bsfilter

data="$work/data"
box="$data/Main.mb"
workfolder="$data/PlugIns/Tolvane"
mkdir -p "$box/!!!!Inbox" "$workfolder" "$work/mail"
printf 'Main.mb\r\n' >"$data/Folder.lst"
printf '[Account]\r\nMailAddress=user@example.test\r\n' >"$box/Mailbox.ini"
printf '[Tolvane]\r\nDontCheckDbOnStart=True\r\nProcessSpamMail=GoTrash\r\n' >"$workfolder/Tolvane.ini"
printf 'Message-Id: <1@x.test>\r\nFrom: a@x.test\r\nSubject: win\r\n\r\ncasino\r\n' >"$work/mail/1-spam.eml"
printf 'Message-Id: <2@x.test>\r\nFrom: b@x.test\r\nSubject: offer\r\n\r\ncheap watches\r\n' >"$work/mail/2-missed.eml"
# The stand-in judges "casino" spam in the runs that judge; the others print a status.
export TOLVANE_STUB_OUTPUT=$'db C 7\nlast'

# run SCRIPT ITEM MESSAGE: the submenu command ITEM (a menu_item name, in the
# texts of $language) on one message with the watcher following SCRIPT; the
# output in UTF-8, without carriage returns.
# Every run's output is kept in $work/$language.log too.
run() {
  printf '%s\n' "$1" >"$work/watch"
  hostsim --data "$(host_path "$data")\\" --mailbox 'Main.mb\' --watch "$(host_path "$work/watch")" \
    command "$loaded" "$(menu_item "$2" "$language")" "$(host_path "$3")" | tr -d '\r' | iconv -f CP932 -t UTF-8 | tee -a "$work/$language.log"
}
out="$work/out"
shots=${TOLVANE_UI_SHOTS:-}
shots=${shots#Z:}
shots=${shots//\\//}
keep_report_picture() {
  if [ -f "$shots/hostsim-verdict-report.png" ]; then mv "$shots/hostsim-verdict-report.png" "$shots/$1.png"; fi
}

TOLVANE_STUB_SPAM_WORD=casino hostsim --data "$(host_path "$data")\\" receive "$loaded" Main.mb "$(host_path "$work/mail/1-spam.eml")" \
  "$(host_path "$work/mail/2-missed.eml")" | tr -d '\r' >"$out"
check "the spam goes to the trash, the other stays" \
  bash -c "grep -q '^1-spam.eml:.* -> Main.mb\\\\!Trash\\\\' '$out' && grep -q '^2-missed.eml:.* -> Main.mb\\\\!!!!Inbox\\\\' '$out'"
check "the host's exit wrote the record" grep -qP '^day\t\d{8}\tbsfilterSpam=1\tbsfilterClean=1\r$' "$workfolder/TolvaneRecord.txt"

missed="$box/!!!!Inbox/2-missed.eml"
language=ja
run $'box ok\nprogress none\nbox ok' add-spam "$missed" >"$out"
check "teaching the one let through as spam is counted as missed spam" \
  grep -qP '^day\t\d{8}\tbsfilterSpam=1\tbsfilterClean=1\ttaughtSpam=1\tmissedSpam=1\tbsfilterMissedSpam=1\r$' "$workfolder/TolvaneRecord.txt"

today=$(date +%Y%m%d)
ja_date="${today:0:4}/${today:4:2}/${today:6:2}"
en_date="${today:0:4}-${today:4:2}-${today:6:2}"

run 'box ok' show-db-status "$missed" >"$out"
check "ja: the status box has bsfilter's status, then the record" \
  grep -qF "text=[データベースの状態を取得しました。\\n\\ndb C 7\\nlast\\n\\n■ フィルターの記録 ($ja_date から)\\n" "$out"
check "ja: the last 30 days and since the record began" grep -qF "\\n過去 30 日: 判定 2 通\\n   spam と判定: 1 通 (bsfilter 1、NGワード 0)\\n   spam でないと判定: 1 通 (ホワイトリスト 0、OKワード 0、bsfilter 1、bsfilter を実行しないか失敗 0)\\n   訂正の学習: 誤検出 0 通、見逃し 1 通\\n   bsfilter の正解率: 50.0% (bsfilter が判定した 2 通のうち、誤検出 0 通、見逃し 1 通)\\n記録の開始から: 判定 2 通\\n" "$out"
TOLVANE_STUB_SPAM_WORD=casino run 'report ok' judge-one-mail "$missed" >"$out"
check "ja: the report ends with the verdict on arrival" \
  grep -qF "\\n受信したときの判定 ($ja_date): spam ではない (bsfilter)。その後、訂正の学習をしました\\n]" "$out"
check "ja: its picture was taken" grep -q '^window: report .* screenshot=taken ' "$out"
keep_report_picture record-report-ja

mkdir -p "$plugins/Tolvane/1033"
cp "$library" "$plugins/Tolvane/1033/Resource.dll"
export TOLVANE_WINE_MESSAGES=en_US.UTF-8
language=en
run 'box ok' show-db-status "$missed" >"$out"
check "en: the status box has bsfilter's status, then the record" \
  grep -qF "text=[The database status was read.\\n\\ndb C 7\\nlast\\n\\n== Filter record (kept since $en_date) ==\\n" "$out"
check "en: the last 30 days and since the record began" grep -qF "\\nLast 30 days: 2 messages judged\\n   Spam: 1 (bsfilter 1, NG words 0)\\n   Not spam: 1 (white list 0, OK words 0, bsfilter 1, bsfilter not run or failed 0)\\n   Corrected by learning: 0 false positives, 1 missed spam\\n   bsfilter's accuracy: 50.0% (of 2 messages bsfilter judged: 0 false positives, 1 missed spam)\\nSince the record began: 2 messages judged\\n" "$out"
TOLVANE_STUB_SPAM_WORD=casino run 'report ok' judge-one-mail "$box/!Trash/1-spam.eml" >"$out"
check "en: the report ends with the verdict on arrival" \
  grep -qF "\\nVerdict on arrival ($en_date): spam (bsfilter)\\n]" "$out"
# The trash's name is the host's own, in the host's language.
check "en: no text of the box or the report is Japanese, the host's name of the trash aside" \
  bash -c "! sed 's/\[Main\] ごみ箱//g' '$work/en.log' | grep -P '^window: (box|report) .*[^\x00-\x7f]'"
keep_report_picture record-report-en
check "every window came" test "$(cat "$work/ja.log" "$work/en.log" | grep -c '^window: missing')" -eq 0
finish
