#!/usr/bin/env bash
# "Not spam" through hostsim's real windows under Wine, with the stand-in
# bsfilter: good mail that arrived as spam and went to the trash is taught
# clean and moved back to the inbox in one move, one box tells what was done
# and asks (Yes or No) whether to put the senders on the white list, where an
# entry already there keeps its note; and the one-message test's report runs
# the same command, or adds the sender, from its buttons (run on a display,
# by tests/ui/ui-run.sh).
source "$(dirname "$0")/lib.sh"
use_stub_bsfilter

make_data_folder "$work/data"
mkdir -p "$box/!!!!Inbox" "$box/!Trash" "$work/mail" "$work/record"
printf '[Tolvane]\r\nDontCheckDbOnStart=True\r\nProcessSpamMail=GoTrash\r\n' >"$workfolder/Tolvane.ini"
printf 'Message-Id: <1@friends.test>\r\nFrom: Anna <a@friends.test>\r\nSubject: casino night\r\n\r\ncasino\r\n' \
  >"$work/mail/1.eml"
printf 'Message-Id: <2@club.test>\r\nFrom: The Club <news@club.test>\r\nSubject: news\r\n\r\ncasino prizes\r\n' \
  >"$work/mail/2.eml"
# Judging finds "casino" spam; learning and the update succeed whatever the message.
export TOLVANE_STUB_SPAM_WORD=casino TOLVANE_STUB_RECORD="$(host_path "$work/record")" \
  TOLVANE_STUB_EXIT_FOR='--sub-spam=0|--add-clean=0|--update=0'
hostsim --data "$(host_path "$data")\\" receive "$loaded" Main.mb "$(host_path "$work/mail/1.eml")" \
  "$(host_path "$work/mail/2.eml")" >/dev/null
check "both arrive as spam and go to the trash" test "$(ls "$box/!Trash" | grep -c '\.eml$')" -eq 2
# The friend's address was put on the white list since, with a note.
printf 'a@friends.test\tmy oldest friend\r\n' >"$workfolder/WhiteList.txt"

# run SCRIPT ITEM FOLDER: the submenu command ITEM (a menu_item name) on a
# folder with the watcher following SCRIPT; the output in UTF-8, without
# carriage returns.
run() {
  printf '%s\n' "$1" >"$work/watch"
  : >"$work/record/args"
  hostsim --data "$(host_path "$data")\\" --mailbox 'Main.mb\' --watch "$(host_path "$work/watch")" \
    command "$loaded" "$(menu_item "$2")" "$(host_path "$3")" | tr -d '\r' | iconv -f CP932 -t UTF-8
}
boxline='^window: box caption=\[スパムではない: 結果\]'
options() { cut -f5- "$work/record/args" | awk '{ print ($1 == "--show-process" ? $2 : $1) }' | tr '\n' ' '; }
out="$work/out"

run $'box ok\nbox yes\nbox ok' not-spam "$box/!Trash" >"$out"
check "nothing was taught as spam: both are taught clean in the batches, then one update" \
  test "$(options)" = "--add-clean --add-clean --update "
check "one move of both to the inbox, not through the host's filtering" \
  bash -c "grep -q '^host: BKA_MoveMessages \[1.eml|2.eml\] -> \[Main.mb\\\\!!!!Inbox\\\\\] copy=0$' '$out' && ! grep -q FilterSelected '$out'"
check "they are in the inbox" test "$(ls "$box/!!!!Inbox" | grep -c '\.eml$')" -eq 2
check "one box tells it and asks Yes or No over the host's window" \
  grep -q "$boxline icon=question buttons=yes,no owner=main text=\[2 通のメールのうち:\\\\n   spam としての学習を取り消したメール: 0 通\\\\n   clean として学習したメール: 2 通\\\\n   受信箱に戻したメール: 2 通\\\\n\\\\nこれらのメールの差出人をホワイトリストに追加しますか?\] -> yes" "$out"
check "Yes: the new sender joins the list, the one there keeps its note" \
  cmp -s <(printf 'a@friends.test\tmy oldest friend\r\nnews@club.test\tThe Club\r\n') "$workfolder/WhiteList.txt"
check "and says how many joined" grep -q '^window: box caption=\[差出人追加結果\] icon=information .*text=\[1 通の差出人をホワイトリストに追加しました。\]' "$out"
check "every window came" test "$(grep -c '^window: missing' "$out")" -eq 0

printf 'x@else.test\t\r\n' >"$workfolder/WhiteList.txt"
run $'box ok\nbox no' not-spam "$box/!!!!Inbox" >"$out"
check "again, No: the list is left alone" cmp -s <(printf 'x@else.test\t\r\n') "$workfolder/WhiteList.txt"
check "and no box follows" test "$(grep -c '^window: box' "$out")" -eq 2

# The report's buttons act on the reported message.
mkdir -p "$work/one"
# A message of its own: the club's news stands taught clean since the first run.
sed 's/<2@club.test>/<3@club.test>/' "$work/mail/2.eml" >"$work/one/3.eml"
run $'report notspam\nbox no' judge-one-mail "$work/one" >"$out"
check "the report offers both buttons" grep -q '^window: report .* buttons=copy,notspam,addsender,ok .* -> notspam$' "$out"
check "Not spam there teaches the reported message clean without asking first" \
  bash -c "test '$(options)' = '--debug --add-clean --update ' && ! grep -q 'icon=information buttons=ok,cancel' '$out'"
check "and moves it to the inbox" grep -q '^host: BKA_MoveMessages \[3.eml\] -> \[Main.mb\\!!!!Inbox\\\] copy=0$' "$out"
check "with the one result box" grep -q "$boxline icon=question buttons=yes,no owner=main text=\[1 通のメールのうち:" "$out"

printf '' >"$workfolder/WhiteList.txt"
cp "$work/mail/1.eml" "$work/one/4.eml"
run $'report addsender\nbox ok' judge-one-mail "$work/one" >"$out"
check "the other button puts the sender on the white list" cmp -s <(printf 'a@friends.test\tAnna\r\n') "$workfolder/WhiteList.txt"
check "with its result, and no learning" \
  bash -c "grep -q '^window: box caption=\[差出人追加結果\] .*text=\[1 通の差出人をホワイトリストに追加しました。\]' '$out' && test '$(options)' = '--debug '"
finish
