#!/usr/bin/env bash
# The learning, database and judging commands through hostsim's real windows
# under Wine, with the stand-in bsfilter: the boxes each command shows, with
# their icons, over the host's main window, and what the commands ask of the
# host (run on a display, by tests/ui/ui-run.sh).
source "$(dirname "$0")/lib.sh"
use_stub_bsfilter

make_data_folder "$work/data"
mkdir -p "$box/!!!!Inbox"
settings() { printf '[Tolvane]\r\nDontCheckDbOnStart=True\r\n%s' "$1" >"$workfolder/Tolvane.ini"; }

# Enough messages for the watcher to see the progress dialog.
for n in $(seq -w 1 40); do
  if [ $((10#$n % 4)) -eq 0 ]; then body='casino'; else body='see you'; fi
  printf 'From: Sender %s <s%s@x.test>\r\nSubject: m%s\r\n\r\n%s\r\n' "$n" "$n" "$n" "$body" >"$box/!!!!Inbox/$n.eml"
done

export TOLVANE_STUB_OUTPUT=$'db C 7\nlast'
# run SCRIPT ITEM: the submenu command ITEM (a menu_item name) on the inbox
# with the watcher following the window lines of SCRIPT; the output in UTF-8,
# without carriage returns.
run() {
  printf '%s\n' "$1" >"$work/watch"
  hostsim --data "$(host_path "$data")\\" --mailbox 'Main.mb\' --watch "$(host_path "$work/watch")" \
    command "$loaded" "$(menu_item "$2")" "$(host_path "$box/!!!!Inbox")" | tr -d '\r' | iconv -f CP932 -t UTF-8
}
boxline='^window: box caption=\[[^]]*\]'
out="$work/out"

settings ''
mkdir -p "$work/record"
TOLVANE_STUB_RECORD="$(host_path "$work/record")" run $'box ok\nprogress none\nbox ok' add-spam >"$out"
# The batches after the first two are sized by what the runs took.
runs=$(cut -f5- "$work/record/args" | awk '{ print $1 "/" NF }' | tr '\n' ' ')
check "the 40 messages are learned in runs that grow 1, 8, then take the rest, then the update and the status" \
  bash -c "[[ '$runs' == '--add-spam/1 --show-process/10 '*'--update/1 --show-db-status/1 ' ]]"
check "every message once" \
  test "$(cut -f5- "$work/record/args" | awk '$1 == "--add-spam" { n += 1 } $1 == "--show-process" { n += NF - 2 } END { print n }')" -eq 40
check "each file of a batch is named on the command line by its name, bsfilter running in the work folder's batch folder" \
  bash -c "grep -qP '\tm0016\.eml(\t|\$)' '$work/record/args' && grep -qiF '$(host_path "$workfolder")\\Batch' '$work/record/folders'"
check "no batch file is left afterwards" test -z "$(ls -A "$workfolder/Batch" 2>/dev/null)"
check "learning asks first" grep -q "$boxline icon=information buttons=ok,cancel owner=main text=\[選択中のメールを --add-spam した後" "$out"
check "its progress dialog is up while the host is disabled" grep -q '^window: progress .*host=disabled' "$out"
check "the result reports 40 learned, then the status" \
  grep -q "$boxline icon=information buttons=ok owner=main text=\[40 通のメールを --add-spam して学習しました。\\\\n\\\\ndb C 7\\\\nlast\] -> ok" "$out"
check "every window came" test "$(grep -c '^window: missing' "$out")" -eq 0

settings $'DisableResultMsgbox=True\r\n'
TOLVANE_STUB_EXIT_FOR='--update=1' run $'box ok\nprogress none\nbox ok' add-clean >"$out"
check "a failed update is shown with the error icon even without result boxes" \
  grep -q "$boxline icon=error buttons=ok owner=main text=\[メールの学習に失敗しました。\] -> ok" "$out"

# Under the emulated 32-bit Wine every process start costs about 2 s: the
# judging cases below start the stand-in up to some 45 times each, past the
# watcher's 30 s bound on the progress dialog; they run in the x86_64 tests.
if [ -n "${TOLVANE_WINE32_ROOT:-}" ]; then
  echo "skipped on the emulator: the judging cases, up to some 45 runs of the stand-in bsfilter each"
  finish
  exit
fi

settings $'ProcessSpamMail=GoTrash\r\nSetReadToSpamMail=True\r\n'
# The stand-in prints only what bsfilter would, so that each batch's verdicts are read from its run.
rm "$work/record/args"
TOLVANE_STUB_OUTPUT= TOLVANE_STUB_SPAM_WORD=casino TOLVANE_STUB_RECORD="$(host_path "$work/record")" \
  run $'box ok\nprogress none\nbox ok' judge-and-process >"$out"
check "judge and process reports 10 of 40 as spam" grep -q "$boxline icon=information buttons=ok owner=main text=\[40 通のうち 10 通が spam と判定されました。\] -> ok" "$out"
check "the spam is marked read" test "$(grep -c '^host: BKA_SetStatus .* set=1 reset=0$' "$out")" -eq 10
check "and moved to the trash in one call" grep -q '^host: BKA_MoveMessages \[04.eml|08.eml|.*|40.eml\] -> \[Main.mb\\!Trash\\\] copy=0$' "$out"
check "the host filters the clean messages again" grep -qx 'host: BKA_Command FilterSelected' "$out"
check "through the plug-in's filter, which keeps all 30" test "$(grep -c '^filter .*-> (stays)' "$out")" -eq 30
# The first message alone as a file of its own, the other 39 named in
# "--list-spam" runs: the host's filtering took the command's verdicts.
check "and starts no bsfilter run for them" test "$(grep -v -c -- '--list-spam' "$work/record/args")" -eq 1
check "the batches named the other 39" test "$(grep -- '--list-spam' "$work/record/args" | grep -o '\.eml' | wc -l)" -eq 39
check "the trash holds them" test "$(ls "$box/!Trash" | grep -c '\.eml$')" -eq 10
# One of the clean messages received again after the command is judged by bsfilter again.
rm "$work/record/args"
TOLVANE_STUB_OUTPUT= TOLVANE_STUB_SPAM_WORD=casino TOLVANE_STUB_RECORD="$(host_path "$work/record")" \
  hostsim --data "$(host_path "$data")\\" receive "$loaded" Main.mb "$(host_path "$box/!!!!Inbox/01.eml")" >"$work/received"
check "a message received after the command is judged again" test "$(grep -v -c -- '--show-db-status' "$work/record/args")" -eq 1
check "and kept" grep -q '^01.eml:.* -> Main.mb\\!!!!Inbox\\ unread' "$work/received"
rm "$box/!!!!Inbox/1-01.eml"

# A "--list-spam" that names nothing while it exits 0 cannot be mapped: each
# such batch is judged again message by message, with the same result.
mv "$box/!Trash/"*.eml "$box/!!!!Inbox/"
rm "$work/record/args"
TOLVANE_STUB_LIST_MUTE=1 TOLVANE_STUB_SPAM_WORD=casino TOLVANE_STUB_RECORD="$(host_path "$work/record")" \
  run $'box ok\nprogress none\nbox ok' judge-and-process >"$out"
check "the fallback reports 10 of 40 as spam too" grep -q "$boxline icon=information buttons=ok owner=main text=\[40 通のうち 10 通が spam と判定されました。\] -> ok" "$out"
check "and moves the same messages" grep -q '^host: BKA_MoveMessages \[04.eml|08.eml|.*|40.eml\] -> \[Main.mb\\!Trash\\\] copy=0$' "$out"
# Batches 01, 02-09 and the rest, each with spam: the list runs, then the 39
# messages one by one; the host's filtering of the 30 clean ones takes the
# command's verdicts.
lists=$(grep -c -- '--list-spam' "$work/record/args")
check "the batches after the first were judged with --list-spam" test "$lists" -ge 2
check "and judged again one by one" test "$(wc -l <"$work/record/args")" -eq $((1 + lists + 39))

TOLVANE_STUB_EXIT=2 run 'report ok' judge-one-mail >"$out"
check "the one-message test reports a failed run in its report window over the host, its story first" \
  grep -q "^window: report caption=\[判定結果\] buttons=copy,notspam,addsender,ok owner=main readonly=yes multiline=yes vscroll=yes screenshot=[a-z]* layout=\[ok\] text=\[bsfilter の判定: なし。判定できませんでした (終了コード 2)。\\\\n受信したとき: bsfilter が判定できないので spam とせず、Becky! の振り分けのままです。\\\\n判定・処置コマンドでは: bsfilter が spam と判定しないので残し、Becky! の振り分け (上の受信時の判定を含む) に任せます。\\\\n\\\\n判定結果の取得に失敗しました。\\\\n\\\\ndb C 7\\\\nlast\\\\n\\\\n■ 受信時の判定 (現在の設定と一覧で)\\\\n" "$out"
check "and explains that no rule made it spam" grep -q '\\n3. bsfilter: 判定できず (終了コード 2)\\n.*\\n結論: spam ではない\\n' "$out"

# A white-listed friend's message that bsfilter calls spam: the report says
# why it stays, with bsfilter's clues (an EUC-JP token shown as Japanese);
# its picture is kept as verdict-report-ja.png.
printf 'friend@friends.test\tOld friend\r\n' >"$workfolder/WhiteList.txt"
mkdir -p "$work/one"
printf 'From: Old Friend <friend@friends.test>\r\nSubject: casino night\r\n\r\ncasino \xcc\xb5\xce\xc1 meeting agenda\r\n' \
  >"$work/one/1.eml"
printf 'report ok\n' >"$work/watch"
TOLVANE_STUB_SPAM_WORD=casino hostsim --data "$(host_path "$data")\\" --mailbox 'Main.mb\' --watch "$(host_path "$work/watch")" \
  command "$loaded" "$(menu_item judge-one-mail)" "$(host_path "$work/one")" | tr -d '\r' | iconv -f CP932 -t UTF-8 >"$out"
check "the report says first what bsfilter says, beside its cutoff" \
  grep -qF ' text=[bsfilter の判定: spam。確率 1.000000 が spam の境界 0.95 を超えています。\n' "$out"
check "then what happens on arrival: the white list keeps it" \
  grep -qF '\n受信したとき: ホワイトリストの「friend@friends.test」に一致するので、bsfilter の判定は使わず spam としません。Becky! の振り分けのままです。\n判定・処置コマンドでは: bsfilter だけで判定して spam とし、フォルダ「' "$out"
check "and that judge and process would move it and mark it read, naming the folder by its display name" \
  grep -qF '」へ移動します。既読にします。\n\nspam と判定されました。\n' "$out"
check "the white list entry that saves it" grep -qF '\n1. ホワイトリスト: 「friend@friends.test」に一致 → spam ではない\n' "$out"
check "bsfilter's verdict, which the filter would not ask for" grep -qF '\n3. bsfilter: 実行しない (前の段で決定。今回のテストでの判定: spam)\n' "$out"
check "the clue towards spam" grep -qF '\nspam 寄りの語 (確率の高い順):\n   0.999000  casino  (body)\n' "$out"
check "the Japanese token in code page 932" grep -qF '   0.010000  無料  (body)\n' "$out"
check "its picture was taken" grep -q '^window: report .* screenshot=taken ' "$out"
shots=${TOLVANE_UI_SHOTS:-}
shots=${shots#Z:}
shots=${shots//\\//}
if [ -f "$shots/hostsim-verdict-report.png" ]; then mv "$shots/hostsim-verdict-report.png" "$shots/verdict-report-ja.png"; fi
rm -f "$workfolder/WhiteList.txt"

settings $'DisableResultMsgbox=True\r\n'
run 'box ok' show-db-status >"$out"
check "the status is shown even without result boxes, the filter's record below it" \
  grep -q "$boxline icon=information buttons=ok owner=main text=\[データベースの状態を取得しました。\\\\n\\\\ndb C 7\\\\nlast\\\\n\\\\n■ フィルターの記録 (" "$out"

# bsfilter's lines stay as they are, then a line a language it reports, in
# words; a learning result ends the same way.
TOLVANE_STUB_OUTPUT=$'db C 5 25 7 30 9' run 'box ok' show-db-status >"$out"
check "the status of one language says what it has learned" grep -qF \
  'text=[データベースの状態を取得しました。\n\ndb C 5 25 7 30 9\n日本語以外: spam 30 通、clean 25 通を学習済み\n\n■ フィルターの記録 (' "$out"
TOLVANE_STUB_OUTPUT=$'db C 5 15 7 16 9\ndb ja 2 9 3 8 4' run 'box ok' show-db-status >"$out"
check "the status of two languages says it a line a language" grep -qF \
  'text=[データベースの状態を取得しました。\n\ndb C 5 15 7 16 9\ndb ja 2 9 3 8 4\n日本語以外: spam 16 通、clean 15 通を学習済み\n日本語: spam 8 通、clean 9 通を学習済み\n\n■ フィルターの記録 (' "$out"
settings ''
TOLVANE_STUB_OUTPUT=$'db C 5 15 7 16 9\ndb ja 2 9 3 8 4' run $'box ok\nprogress none\nbox ok' add-clean >"$out"
check "and so does a learning result" grep -qF \
  '通のメールを --add-clean して学習しました。\n\ndb C 5 15 7 16 9\ndb ja 2 9 3 8 4\n日本語以外: spam 16 通、clean 15 通を学習済み\n日本語: spam 8 通、clean 9 通を学習済み\n] -> ok' "$out"
finish
