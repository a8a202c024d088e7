#!/usr/bin/env bash
# Natively with Debian's bsfilter in script mode: a selection handed over in
# batches gives what the same messages give one command each. Two work
# folders learn the same 12 spam and 12 clean messages, one in a command per
# folder, the other in a command per message, and end with identical token
# databases; then 100 unseen messages, spam and clean mixed, are judged in one
# command and in a command each, with the same verdict for every message. A
# message file that vanishes from its batch (as a virus scanner may remove it)
# makes bsfilter die part-way: judging still gives every message its own
# verdict, and learning takes every other message exactly once, also when the
# file is the first of its batch. A message
# bsfilter fails on after naming it (a token too long for its database) is
# the one not learned, and a failed run that takes messages off a database
# leaves no count below 0. The batch folder is gone after every command.
source "$(dirname "$0")/lib.sh"

plugins="$work/plugins"
mkdir -p "$plugins/Tolvane"
cp "$plugin" "$plugins/"
loaded="$plugins/$(basename "$plugin")"
# Debian's bsfilter behind a stand-in virus scanner: a batch file (named
# without a folder, bsfilter running in the batch folder) that holds VANISH-ME
# is removed before bsfilter reads it, so a batch holding one dies part-way,
# as bsfilter does on an uncaught error.
cat >"$plugins/Tolvane/bsfilter" <<'EOF'
in_batch = Dir.pwd.end_with?('/Batch')
ARGV.each { |a| File.delete(a) if in_batch && !a.include?('/') && File.file?(a) && File.binread(a).include?('VANISH-ME') }
$0 = '/usr/bin/bsfilter'
load '/usr/bin/bsfilter'
EOF

# make_data NAME: a data folder with one mailbox, judged spam moved to its trash.
make_data() {
  local data="$work/$1"
  mkdir -p "$data/PlugIns/Tolvane/bsfilterdb" "$data/Main.mb"
  printf 'Main.mb\r\n' >"$data/Folder.lst"
  printf '[Account]\r\nMailAddress=user@example.test\r\n' >"$data/Main.mb/Mailbox.ini"
  printf '[Tolvane]\r\nProcessSpamMail=GoTrash\r\nDontCheckDbOnStart=True\r\nLogLevel=WARN\r\n[ExecBsfilterScript]\r\nUseBsfilterScript=True\r\nRubyModulePath=/usr/bin/ruby\r\n' \
    >"$data/PlugIns/Tolvane/Tolvane.ini"
  printf '## bsfilter.conf\r\n' >"$data/PlugIns/Tolvane/bsfilter.conf"
}
make_data batched
make_data single
make_data vanish

bash "$(dirname "$0")/make-mail.sh" "$work/train" 12 12 3 0.2
bash "$(dirname "$0")/make-mail.sh" "$work/unseen" 50 50 4
for data in batched single vanish; do
  cp -r "$work/train/spam" "$work/$data/Main.mb/TrainSpam"
  cp -r "$work/train/clean" "$work/$data/Main.mb/TrainClean"
done
# Sixth in name order: the fifth message of the second batch.
{ cat "$work/train/spam/spam-00001.eml"; printf 'VANISH-ME\r\n'; } >"$work/vanish/Main.mb/TrainSpam/spam-00005a.eml"

# run DATA ITEM MESSAGE...: the submenu command ITEM (a menu_item name) on the
# selection, answered OK twice.
run() {
  local data=$1 item=$2
  shift 2
  TOLVANE_UI_SCRIPT=ok,ok hostsim --data "$work/$data/" --mailbox 'Main.mb\' command "$loaded" "$(menu_item "$item")" "$@" |
    iconv -f CP932 -t UTF-8
}
export_db() {
  ruby "$plugins/Tolvane/bsfilter" --homedir "$work/$1/PlugIns/Tolvane/bsfilterdb" \
    --config-file "$work/$1/PlugIns/Tolvane/bsfilter.conf" "$2" | sort
}
# The batch folder stays between commands, empty.
no_batch_file() { test -z "$(ls -A "$work/$1/PlugIns/Tolvane/Batch" 2>/dev/null)"; }

run batched add-spam "$work/batched/Main.mb/TrainSpam" >"$work/out"
check "the spam is learned in one command" grep -q 'text=\[12 通のメールを --add-spam して学習しました。' "$work/out"
run batched add-clean "$work/batched/Main.mb/TrainClean" >"$work/out"
check "the clean mail is learned in one command" grep -q 'text=\[12 通のメールを --add-clean して学習しました。' "$work/out"
check "no batch file is left after learning" no_batch_file batched
for file in "$work/single/Main.mb/TrainSpam/"*; do run single add-spam "$file"; done >"$work/out"
for file in "$work/single/Main.mb/TrainClean/"*; do run single add-clean "$file"; done >>"$work/out"
check "the single runs learned each message" test "$(grep -c 'text=\[1 通のメールを' "$work/out")" -eq 24
for kind in --export-clean --export-spam; do
  export_db batched "$kind" >"$work/batched$kind"
  export_db single "$kind" >"$work/single$kind"
  check "$kind: batched and single learning give the same database" cmp -s "$work/batched$kind" "$work/single$kind"
  check "$kind: and it is not empty" test -s "$work/batched$kind"
done

# A learning batch that dies on its fifth message: bsfilter took the four
# before it, the one it died on fails, the rest go again; the database holds
# every other message once, as one run per message gives.
run vanish add-spam "$work/vanish/Main.mb/TrainSpam" >"$work/out"
check "the batch that died counts the twelve others as learned" \
  grep -q 'text=\[12 通のメールを --add-spam して学習しました。' "$work/out"
export_db vanish --export-spam >"$work/vanish--export-spam"
check "each of the others is learned exactly once" cmp -s "$work/vanish--export-spam" "$work/single--export-spam"
check "the failed run is logged" grep -q 'LearnBatch(): --add-spam of 8 messages failed: exitCode: \[1\]; 4 count as learned, the next one as failed' \
  "$work/vanish/PlugIns/Tolvane/Tolvane.log"
check "no batch file is left after the failed batch" no_batch_file vanish

# A learning batch whose first file is gone: bsfilter names none of its
# messages and dies opening that file, which fails; the rest go again. The
# box says one could not be learned.
make_data vanishfirst
cp -r "$work/train/spam" "$work/vanishfirst/Main.mb/TrainSpam"
# Second in name order: the first of the second batch.
cp "$work/vanish/Main.mb/TrainSpam/spam-00005a.eml" "$work/vanishfirst/Main.mb/TrainSpam/spam-00001a.eml"
run vanishfirst add-spam "$work/vanishfirst/Main.mb/TrainSpam" >"$work/out"
check "the batch without its first file counts the twelve others as learned" \
  grep -q 'text=\[12 通のメールを --add-spam して学習しました。' "$work/out"
check "and says one could not be learned" grep -q '1 通は bsfilter が学習できませんでした' "$work/out"
export_db vanishfirst --export-spam >"$work/vanishfirst--export-spam"
check "each of the others is learned exactly once, after the first file" \
  cmp -s "$work/vanishfirst--export-spam" "$work/single--export-spam"
check "the failed run blames its first file" \
  grep -q 'LearnBatch(): --add-spam of 8 messages failed: exitCode: \[1\]; 0 count as learned, the first one as failed, 7 go again' \
  "$work/vanishfirst/PlugIns/Tolvane/Tolvane.log"
check "no batch file is left after the batch without its first file" no_batch_file vanishfirst

# A learning batch that fails after naming its fifth message: a run of 700
# katakana makes a token too long for bsfilter's database. That message is
# not learned; the ones after it go again, and the English database ends as
# the one run per message gives.
make_data katakana
cp -r "$work/train/spam" "$work/katakana/Main.mb/TrainSpam"
{ printf 'From: Someone <someone@kana.test>\r\nSubject: kana\r\nMessage-Id: <kana@kana.test>\r\n'
  printf 'Content-Type: text/plain; charset=shift_jis\r\n\r\n'
  ruby -e 'print (0...700).map { |i| (0x30A2 + i * 7 % 80).chr(Encoding::UTF_8) }.join.encode("Shift_JIS")'
  printf '\r\n'; } >"$work/katakana/Main.mb/TrainSpam/spam-00005a.eml"
run katakana add-spam "$work/katakana/Main.mb/TrainSpam" >"$work/out"
check "the batch that failed on the katakana message counts the twelve others as learned" \
  grep -q 'text=\[12 通のメールを --add-spam して学習しました。' "$work/out"
check "the failed run blames the last message it named" \
  grep -q 'LearnBatch(): --add-spam of 8 messages failed: exitCode: \[1\]; 4 count as learned, the last named one as failed' \
  "$work/katakana/PlugIns/Tolvane/Tolvane.log"
export_db katakana --export-spam | grep '^C ' >"$work/katakana-C"
check "every English message is learned exactly once" cmp -s "$work/katakana-C" <(grep '^C ' "$work/single--export-spam")
check "bsfilter counts twelve spam messages" \
  test "$(export_db katakana --show-db-status | awk '$1 == "db" { n += $6 } END { print n }')" -eq 12

# Taking messages off a database that holds none: the batch dies on its
# vanished fifth message, and the repair of the count takes it no lower than 0.
make_data unlearn
cp -r "$work/vanish/Main.mb/TrainSpam" "$work/unlearn/Main.mb/TrainSpam"
run unlearn sub-spam "$work/unlearn/Main.mb/TrainSpam" >"$work/out"
check "the failed run is logged" grep -q 'LearnBatch(): --sub-spam of 8 messages failed' \
  "$work/unlearn/PlugIns/Tolvane/Tolvane.log"
export_db unlearn --show-db-status >"$work/status"
check "bsfilter shows its counts" grep -q '^db C ' "$work/status"
check "and none is below 0" bash -c "! grep -qE '^db .* -[0-9]' '$work/status'"

# Each side judges with its own database, the two being the same. One
# message's file vanishes from its batch: it is judged from its text, as a
# single run judges it.
printf 'VANISH-ME\r\n' >>"$work/unseen/spam/spam-00010.eml"
for data in batched single; do
  mkdir -p "$work/$data/Main.mb/!!!!Inbox"
  cp "$work/unseen/spam/"* "$work/unseen/clean/"* "$work/$data/Main.mb/!!!!Inbox/"
done
# moved OUTPUT: the ids of the moved messages, one a line, sorted.
moved() { sed -n 's/^host: BKA_MoveMessages \[\([^]]*\)\] -> .*/\1/p' "$1" | tr '|' '\n' | sort; }
run batched judge-and-process "$work/batched/Main.mb/!!!!Inbox" >"$work/out"
moved "$work/out" >"$work/batched-spam"
check "the batched judging shows every message's step" grep -q '^ui: progress step 100% \[100 / 100 ' "$work/out"
for file in "$work/single/Main.mb/!!!!Inbox/"*; do run single judge-and-process "$file"; done >"$work/out"
moved "$work/out" >"$work/single-spam"
check "batched and single judging find the same messages spam" cmp -s "$work/batched-spam" "$work/single-spam"
check "both find some spam" test "$(wc -l <"$work/batched-spam")" -gt 25
check "and not every message" test "$(wc -l <"$work/batched-spam")" -lt 100
check "no batch file is left after judging" no_batch_file batched
check "only the batch with the vanished file was judged again" \
  test "$(grep -c -e 'judged again' -e 'LearnBatch' "$work/batched/PlugIns/Tolvane/Tolvane.log")" -eq 1
finish
