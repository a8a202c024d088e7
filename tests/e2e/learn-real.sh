#!/usr/bin/env bash
# Natively with Debian's bsfilter in script mode, from a fresh database: the
# learning commands teach it 20 spam and 20 clean messages, judge and process
# then moves the unseen spam of a mixed selection to the trash and leaves the
# clean mail, and the status command shows bsfilter's own counts, after
# them what each language has learned, and the filter's record of it all. The
# host's filtering that judge and process asks for at its end takes the
# command's verdicts and starts no bsfilter run; a message received after the
# command is judged by bsfilter again. A result box names the white-list
# entries the command took off. Process as spam with the spam header tags
# each message once, also one whose text ends with the line ".", and the
# host's filtering after it takes its verdicts.
source "$(dirname "$0")/lib.sh"

use_real_bsfilter
mkdir -p "$box/!!!!Inbox"
# The interpreter the plug-in starts: ruby, each run's arguments noted in $work/runs.
printf '#!/usr/bin/env bash\nprintf "%%s\\n" "$*" >>"%s/runs"\nexec /usr/bin/ruby "$@"\n' "$work" >"$work/ruby"
chmod +x "$work/ruby"
printf '[Tolvane]\r\nProcessSpamMail=GoTrash\r\nRemoveSpamFromWhiteList=True\r\n[ExecBsfilterScript]\r\nUseBsfilterScript=True\r\nRubyModulePath=%s\r\n' \
  "$work/ruby" >"$workfolder/Tolvane.ini"
# A trained spam sender's domain on the white list: teaching its message as spam takes it off.
printf 'friend@else.test\t\r\npromo-mail.test\t\r\n' >"$workfolder/WhiteList.txt"

bash "$(dirname "$0")/make-mail.sh" "$work/train" 20 20 1 0
bash "$(dirname "$0")/make-mail.sh" "$work/unseen" 5 5 2 0
mv "$work/train/spam" "$box/TrainSpam"
mv "$work/train/clean" "$box/TrainClean"
cp "$work/unseen/spam/"* "$work/unseen/clean/"* "$box/!!!!Inbox/"
# One clean message still carries the spam header an earlier judgement added, in another letter case.
clean1="$box/TrainClean/clean-00001.eml"
{ printf 'X-TOLVANE: spam\r\n\tfolded\r\n'; cat "$clean1"; } >"$work/tagged" && mv "$work/tagged" "$clean1"

# run ITEM MESSAGE...: the submenu command ITEM (a menu_item name) on the selection,
# answered OK twice; the output in UTF-8.
run() {
  local item=$1
  shift
  TOLVANE_UI_SCRIPT=ok,ok hostsim --data "$data/" --mailbox 'Main.mb\' command "$loaded" "$(menu_item "$item")" "$@" |
    iconv -f CP932 -t UTF-8
}
result() { grep '^ui: messagebox .*buttons=ok caption' "$1"; }
out="$work/out"

run add-spam "$box/TrainSpam" >"$out"
check "the spam is taught: 20 learned" bash -c "grep -q 'text=\[20 通のメールを --add-spam して学習しました。\\\\r\\\\n\\\\r\\\\ndb ' '$out'"
check "the learning shows the progress of all 20" grep -q '^ui: progress step 100% \[20 / 20 ' "$out"
check "the taught sender's domain left the white list, and the list was saved" \
  cmp -s <(printf 'friend@else.test\t\r\n') "$workfolder/WhiteList.txt"
check "and the result box names it below the status" \
  grep -q 'text=\[20 通のメールを --add-spam して学習しました。.*\\r\\nホワイトリストから外した項目 (1 件): promo-mail.test\]' "$out"

run add-clean "$box/TrainClean" >"$out"
check "the clean mail is taught: 20 learned" grep -q 'text=\[20 通のメールを --add-clean して学習しました。' "$out"
check "the spam header of a message taught as clean is written away" grep -qx 'host: BKA_SetSource clean-00001.eml' "$out"
check "with its continuation line" bash -c "! grep -qi -e '^X-Tolvane' -e 'folded' '$clean1'"
check "the other clean messages are left as they were" test "$(grep -c '^host: BKA_SetSource' "$out")" -eq 1

: >"$work/runs"
run judge-and-process "$box/!!!!Inbox" >"$out"
check "judge and process reports 5 of 10 as spam" grep -q 'text=\[10 通のうち 5 通が spam と判定されました。' "$out"
check "the spam is moved to the trash in one call" \
  grep -qx 'host: BKA_MoveMessages \[spam-00001.eml|spam-00002.eml|spam-00003.eml|spam-00004.eml|spam-00005.eml\] -> \[Main.mb\\!Trash\\\] copy=0' "$out"
check "the host filters the clean messages again" grep -qx 'host: BKA_Command FilterSelected' "$out"
check "its filter sees the five clean ones" test "$(grep -c '^filter clean-.*-> (stays)' "$out")" -eq 5
# Each of the ten is judged once, in the command's batches (named on a
# "--list-spam" line, or alone as a file of its own): the host's filtering of
# the five took the command's verdicts. A start-up run shows the status.
judged() { grep -o '\.eml' "$work/runs" | wc -l; }
check "and starts no bsfilter run for them: each message is judged once" test "$(judged)" -eq 10
# A clean message received after the command is judged by bsfilter again.
: >"$work/runs"
hostsim --data "$data/" receive "$loaded" Main.mb "$work/unseen/clean/clean-00001.eml" >"$work/received"
check "a message received after the command is judged again" test "$(judged)" -eq 1
check "and stays in the inbox" grep -q '^clean-00001.eml:.* -> Main.mb\\!!!!Inbox\\ unread$' "$work/received"
rm "$box/!!!!Inbox/1-clean-00001.eml"
hostsim --data "$data/" view >"$out"
check "the trash holds the five unseen spam messages" \
  test "$(sed -n '/^  !Trash\\$/,/^  [^ ]/p' "$out" | grep -c '^    spam-')" -eq 5
check "the inbox keeps the five clean ones and nothing else" \
  test "$(sed -n '/^  !!!!Inbox\\$/,/^  [^ ]/p' "$out" | grep -c '^    ')" -eq 5

run show-db-status >"$out"
ruby "$plugins/Tolvane/bsfilter" --homedir "$workfolder/bsfilterdb" --config-file "$workfolder/bsfilter.conf" \
  --show-db-status >"$work/status-lines"
sed 's/$/\\r\\n/' "$work/status-lines" | tr -d '\n' >"$work/status"
# Then a line a language with its "db" line's clean and spam messages.
awk '$1 == "db" { name = $2 == "ja" ? "日本語" : $2 == "C" ? "日本語以外" : $2
  printf "%s: spam %d 通、clean %d 通を学習済み\\r\\n", name, $6, $4 }' "$work/status-lines" >"$work/learned"
check "the status box shows bsfilter's own counts, then what each language has learned, then the filter's record" \
  grep -qF "$(cat "$work/status" "$work/learned")\r\n■ フィルターの記録 (" "$out"
check "with the status caption" grep -q 'caption=\[データベースの状態\]' "$out"

# The record, kept across the host's runs: what the commands taught and
# judged, and the one message received after the command; the five clean
# messages the host filtered again at the command's end did not come in.
record="$workfolder/TolvaneRecord.txt"
check "the record file has CR LF lines" bash -c "head -c 17 '$record' | cmp -s - <(printf 'TolvaneRecord\t1\r\n')"
check "today's line has every count" grep -qP \
  '^day\t\d{8}\tbsfilterClean=1\ttaughtSpam=20\ttaughtClean=20\tprocessedSpam=5\tprocessedClean=5\r$' "$record"
check "and the journal its verdict" test "$(grep -c $'^verdict\t[0-9a-f]\\{16\\}\t[0-9]\\{8\\}\tC\t0\r$' "$record")" -eq 1
check "the box shows the one judged" grep -qF '\r\n過去 30 日: 判定 1 通\r\n   spam と判定: 0 通 (bsfilter 0、NGワード 0)\r\n   spam でないと判定: 1 通 (ホワイトリスト 0、OKワード 0、bsfilter 1、bsfilter を実行しないか失敗 0)\r\n   訂正の学習: 誤検出 0 通、見逃し 0 通\r\n   bsfilter の正解率: 100.0% (bsfilter が判定した 1 通のうち、誤検出 0 通、見逃し 0 通)\r\n記録の開始から: 判定 1 通\r\n' "$out"

# Process as spam, tagging: two unseen messages, one whose text ends with the
# line ".". The host's filtering that follows takes the command's verdict for
# both (no bsfilter run, none counted as incoming) and adds no second header.
printf '[Tolvane]\r\nProcessSpamMail=AddHeader\r\n[ExecBsfilterScript]\r\nUseBsfilterScript=True\r\nRubyModulePath=%s\r\n' \
  "$work/ruby" >"$workfolder/Tolvane.ini"
mkdir -p "$box/Tagging"
{ cat "$work/unseen/clean/clean-00002.eml"; printf '.\r\n'; } >"$box/Tagging/a-dotted.eml"
cp "$work/unseen/spam/spam-00002.eml" "$box/Tagging/b-spam.eml"
: >"$work/runs"
run process-as-spam "$box/Tagging" >"$out"
check "process as spam learns both" grep -q 'text=\[2 通のうち 2 通を spam として学習しました。' "$out"
check "the host filters both again" test "$(grep -c '^filter .*-> (stays)' "$out")" -eq 2
check "and starts no bsfilter run for them" test "$(judged)" -eq 0
for file in "$box/Tagging/"*; do
  check "$(basename "$file") carries the spam header once" test "$(grep -ci '^X-Tolvane: spam' "$file")" -eq 1
done
check "neither counts as incoming mail" grep -qP \
  '^day\t\d{8}\tbsfilterClean=1\ttaughtSpam=22\ttaughtClean=20\tprocessedSpam=5\tprocessedClean=5\r$' "$record"
finish
