#!/usr/bin/env bash
# Natively with Debian's bsfilter in script mode: the database status points
# out a class learned too little (empty, one-sided, trained), and the
# one-message test explains each rule's decision on the trained database
# with bsfilter's clues, agreeing with what incoming filtering does with the
# same message; above the steps it says what bsfilter says beside its
# cutoff, what happens on arrival and why, and what judge and process, which
# goes by bsfilter alone, would do; and the unsure band sets aside what
# bsfilter's probability puts in it.
source "$(dirname "$0")/lib.sh"
corpus="$(cd "$(dirname "$0")/../fixtures/mail" && pwd)"

use_real_bsfilter
mkdir -p "$box/!Trash"
printf '[Tolvane]\r\nProcessSpamMail=GoTrash\r\nRemoveSpamFromWhiteList=True\r\nLogLevel=WARN\r\nMinLearnedMails=5\r\n[OkWord]\r\nUseOkWord=True\r\n[NgWord]\r\nUseNgWord=True\r\n[ExecBsfilterScript]\r\nUseBsfilterScript=True\r\nRubyModulePath=/usr/bin/ruby\r\n' \
  >"$workfolder/Tolvane.ini"
printf '## bsfilter.conf\r\n' >"$workfolder/bsfilter.conf"
printf 'friend@friends.test\tOld friend\r\nwork.test\tmy office\r\n' >"$workfolder/WhiteList.txt"
printf '[Order\tSubject\tText\tCase\r\n' >"$workfolder/OkWordList.txt"
printf 'bitcoin\tAll\tText\tIgnoreCase\r\n' >"$workfolder/NgWordList.txt"
utf8() { iconv -f CP932 -t UTF-8; }
# run_command ITEM [MESSAGE...]: the submenu command ITEM (a menu_item name), its transcript in UTF-8.
run_command() {
  local item
  item=$(menu_item "$1")
  shift
  TOLVANE_UI_SCRIPT=ok hostsim --data "$data/" --mailbox 'Main.mb\' command "$loaded" "$item" "$@" | utf8
}
status_box() { run_command show-db-status | grep '^ui: messagebox .*caption=\[データベースの状態\]'; }
out="$work/out"

status_box >"$out"
check "an empty database: both classes short" \
  grep -qF '学習が足りません: spam メール 0 通、clean メール 0 通です (それぞれ 5 通以上を勧めます)。\r\n\r\n■ フィルターの記録 (' "$out"
check "the line follows bsfilter's status and what each language has learned" \
  grep -qF 'db ja 1 0 1 0 1\r\n日本語以外: spam 0 通、clean 0 通を学習済み\r\n日本語: spam 0 通、clean 0 通を学習済み\r\n学習が足りません' "$out"
check "the start-up run logs it at WARN" \
  grep -qF 'WARN: Tolvane.cpp: ' "$workfolder/Tolvane.log"
check "with the counts and the setting" \
  grep -qF 'Initialize(): bsfilter has learned too few messages: spam: [0], clean: [0], MinLearnedMails: [5].' "$workfolder/Tolvane.log"

for f in "$corpus"/spam/*.eml; do direct_bsfilter --add-spam <"$f"; done
direct_bsfilter --update
status_box >"$out"
check "spam only: the clean class is short" \
  grep -qF '学習が足りません: clean メールの学習が 0 通です (5 通以上を勧めます)。\r\n\r\n■ フィルターの記録 (' "$out"

for f in "$corpus"/clean/*.eml; do direct_bsfilter --add-clean <"$f"; done
direct_bsfilter --update
status_box >"$out"
check "trained: the status has no such line" bash -c "grep -q 'db C' '$out' && ! grep -q '学習が足りません' '$out'"
: >"$workfolder/Tolvane.log"
run_command show-db-status >/dev/null
check "and the start-up run logs nothing" test ! -s "$workfolder/Tolvane.log"

# "--debug" changes neither bsfilter's verdict nor, without its own lines, its output.
for message in "$corpus"/inbox/*.eml; do
  plain=0 debug=0
  direct_bsfilter <"$message" >"$work/plain" 2>&1 || plain=$?
  direct_bsfilter --debug <"$message" >"$work/debug" 2>&1 || debug=$?
  check "$(basename "$message"): the same exit code with --debug" test "$plain" -eq "$debug"
  check "$(basename "$message"): the same output without the debug lines" \
    cmp -s "$work/plain" <(grep -v -e '^tokenizer ' -e '^lang ' -e '^word probability ' -e '^combined probability ' "$work/debug")
done

# The report's text, one line of it a line, and what the filter does with the same message.
report() { run_command judge-one-mail "$1" | sed -n 's/^ui: report .*caption=\[判定結果\] text=\[\(.*\)\] -> ok$/\1/p' | sed 's/\\r\\n/\n/g'; }
receive() { hostsim --data "$data/" receive "$loaded" Main.mb "$1" | tr -d '\r'; }

# The report's first lines tell one story: what bsfilter says with its
# probability beside its own cutoff (0.95, its default method's), then what
# happens to the message on arrival, then what judge and process would do;
# bsfilter's own verdict text follows them.
trash='フォルダ「[Main] ごみ箱」へ移動します。'
listed_arrival() { printf '受信したとき: %s「%s」に一致するので、bsfilter の判定は使わず spam としません。Becky! の振り分けのままです。' "$1" "$2"; }
#        message                  rule line                                         verdict   arrival   white-list entry
cases=(
  "01-friend-spammy.eml|1. ホワイトリスト: 「friend@friends.test」に一致 → spam ではない|結論: spam ではない|$(listed_arrival ホワイトリストの friend@friends.test)|friend@friends.test"
  "02-colleague-domain.eml|1. ホワイトリスト: 「work.test」に一致 → spam ではない|結論: spam ではない|$(listed_arrival ホワイトリストの work.test)|work.test"
  "03-ok-word.eml|2. OKワード: 「[Order」(件名) に一致 → spam ではない|結論: spam ではない|$(listed_arrival OKワード '[Order')"
  "04-spam-en.eml|3. bsfilter: spam と判定 → NGワードを待たず spam と決まる|結論: spam|受信したとき: bsfilter の判定どおり spam とし、$trash"
  "05-spam-ja.eml|3. bsfilter: spam と判定 → NGワードを待たず spam と決まる|結論: spam|受信したとき: bsfilter の判定どおり spam とし、$trash"
  "06-clean-en.eml|3. bsfilter: clean と判定 → spam になるのは NGワードに一致したときだけ|結論: spam ではない|受信したとき: bsfilter の判定どおり spam とせず、Becky! の振り分けのままです。"
  "07-clean-ja.eml|3. bsfilter: clean と判定 → spam になるのは NGワードに一致したときだけ|結論: spam ではない|受信したとき: bsfilter の判定どおり spam とせず、Becky! の振り分けのままです。"
  "08-ng-word.eml|4. NGワード: 「bitcoin」(件名と差出人) に一致 → spam|結論: spam|受信したとき: bsfilter は spam としませんが、NGワード「bitcoin」に一致するので spam とし、$trash"
)
moved='判定・処置コマンドでは: bsfilter だけで判定して spam とし、フォルダ「[Main] ごみ箱」へ移動します。'
kept='判定・処置コマンドでは: bsfilter が spam と判定しないので残し、Becky! の振り分け (上の受信時の判定を含む) に任せます。'
# bsfilter's own verdict text, below the three lines of the story and a blank line.
verdict_text() { sed -n 5p "$1"; }
for entry in "${cases[@]}"; do
  IFS='|' read -r name rule verdict arrival listed <<<"$entry"
  message="$corpus/inbox/$name"
  report "$message" >"$work/report"
  check "$name: bsfilter's verdict text and its output follow the story" \
    grep -qx -e 'spam と判定されました。' -e 'clean と判定されました。' <(verdict_text "$work/report")
  check "$name: $rule" grep -qxF "$rule" "$work/report"
  check "$name: $verdict" grep -qxF "$verdict" "$work/report"
  # The first line: spam exactly when the probability is above bsfilter's cutoff.
  if [ "$(verdict_text "$work/report")" = 'spam と判定されました。' ]; then
    check "$name: first what bsfilter says, its probability above the cutoff" \
      grep -qxE 'bsfilter の判定: spam。確率 (0\.9[5-9][0-9]{4}|1\.000000) が spam の境界 0\.95 を超えています。' <(head -n 1 "$work/report")
  else
    check "$name: first what bsfilter says, its probability not above the cutoff" \
      grep -qxE 'bsfilter の判定: clean。確率 0\.[0-9]{6} は spam の境界 0\.95 以下です。' <(head -n 1 "$work/report")
  fi
  # Judge and process goes by bsfilter's verdict alone, and takes the entry of a sender it calls spam off the list.
  command=$kept
  if [ "$(verdict_text "$work/report")" = 'spam と判定されました。' ]; then
    command=$moved
    if [ -n "$listed" ]; then command="$moved""ホワイトリストから「$listed」を外します。"; fi
  fi
  check "$name: then what happens on arrival, then what judge and process would do" \
    cmp -s <(sed -n '2,3p' "$work/report") <(printf '%s\n%s\n' "$arrival" "$command")
  # The filter's own call on the same message: a move to the trash exactly when the report says so.
  filtered=$(receive "$message")
  if grep -qF 'return 2 action 0 [\!Trash\]' <<<"$filtered"; then
    check "$name: the filter moves it to the trash, as the report says" \
      grep -qxF '処置: フォルダ「[Main] ごみ箱」へ移動' "$work/report"
    check "$name: and calls it spam" grep -qxF '結論: spam' "$work/report"
  else
    check "$name: the filter lets it pass ($filtered), as the report says" \
      grep -qxF '処置: なし (Becky! の振り分けのまま)' "$work/report"
    check "$name: and calls it no spam" grep -qxF '結論: spam ではない' "$work/report"
  fi
done

# clues FILE HEADING: the probability and token of each clue under the heading.
clues() { awk -v heading="$2" '$0 == heading { on = 1; next } on && /^   [0-9]/ { print $1, $2; next } on { exit }' "$1"; }
report "$corpus/inbox/04-spam-en.eml" >"$work/report"
clues "$work/report" 'spam 寄りの語 (確率の高い順):' >"$work/spam"
clues "$work/report" 'clean 寄りの語 (確率の低い順):' >"$work/clean"
check "the English spam has clues towards spam" test -s "$work/spam"
check "at most ten" test "$(wc -l <"$work/spam")" -le 10
check "each above 0.5 and at most 1, highest first" \
  awk 'NR > 1 && $1 > last { exit 1 } { if ($1 <= 0.5 || $1 > 1) exit 1; last = $1 }' "$work/spam"
check "each clean clue at least 0 and below 0.5, lowest first" \
  awk 'NR > 1 && $1 < last { exit 1 } { if ($1 < 0 || $1 >= 0.5) exit 1; last = $1 }' "$work/clean"
check "every clue is a word of the message" \
  bash -c "while read -r p token; do grep -qiF -- \"\$token\" '$corpus/inbox/04-spam-en.eml' || exit 1; done <'$work/spam'"
check "the message goes to bsfilter as a named file, so the report shows its combined probability" \
  grep -qxE '   総合確率: [01]\.[0-9]{6} \(spam の境界 0\.95\)' "$work/report"

# Judged as a named file, each message has the verdict bsfilter gives it on
# its standard input.
for message in "$corpus"/inbox/*.eml; do
  code=0
  direct_bsfilter <"$message" >/dev/null 2>&1 || code=$?
  expected='clean と判定されました。'
  [ "$code" -eq 0 ] && expected='spam と判定されました。'
  check "$(basename "$message"): the report's verdict is bsfilter's on standard input" \
    grep -qxF "$expected" <(report "$message" | sed -n 5p)
done

# A lone "." line inside a message hides nothing from bsfilter: the spam
# after it is judged, by the filter and by the report alike.
dotted="$work/dotted.eml"
{ printf 'From: Someone <someone@elsewhere.test>\r\nTo: user@example.test\r\nSubject: hello\r\n'
  printf 'Message-Id: <dotted@elsewhere.test>\r\n\r\nHello,\r\n.\r\n'
  sed -n '/^\r*$/,$p' "$corpus/inbox/04-spam-en.eml" | tail -n +2
  printf '.\r\n'; } >"$dotted"
check "the spam after a lone \".\" line goes to the trash" \
  grep -qF 'return 2 action 0 [\!Trash\]' <<<"$(receive "$dotted")"
check "and the report calls it spam" grep -qxF 'spam と判定されました。' <(report "$dotted" | sed -n 5p)

# A message bsfilter cannot read (an uncaught Ruby error, exit code 1) is no
# "clean": the report says the judgement failed, the filter lets it pass
# unless an NG word catches it, and logs it at ERROR with its Message-Id.
broken() {
  printf 'From: Someone <someone@elsewhere.test>\r\nTo: user@example.test\r\nSubject: %s\r\n' "$2"
  printf 'Message-Id: <%s@elsewhere.test>\r\nContent-Type: text/html\r\n\r\n' "$1"
  printf '<html><body>\033$B\202\010\250</body></html>\r\n'
}
broken unread 'a note' >"$work/broken.eml"
broken caught 'bitcoin offer' >"$work/broken-ng.eml"
check "bsfilter itself raises an error on it" grep -qF '(ArgumentError)' <(direct_bsfilter "$work/broken.eml" 2>&1)
report "$work/broken.eml" >"$work/report"
check "the report says the judgement failed" grep -qxF '判定結果の取得に失敗しました。' <(sed -n 5p "$work/report")
check "and so does its first line" grep -qxF 'bsfilter の判定: なし。判定できませんでした (終了コード 1)。' <(head -n 1 "$work/report")
check "and never clean" bash -c "! grep -qF 'clean と判定されました' '$work/report'"
check "its explanation gives bsfilter's exit code" grep -qxF '3. bsfilter: 判定できず (終了コード 1)' "$work/report"
: >"$workfolder/Tolvane.log"
check "the filter lets it pass" grep -qF 'return 0 action -1' <<<"$(receive "$work/broken.eml")"
check "and logs the failure with its Message-Id" \
  grep -qE 'ERROR: .*bsfilter did not judge the message: exitCode: \[1\], Message-Id: \[<unread@elsewhere.test>\]' \
  "$workfolder/Tolvane.log"
check "an NG word still catches it" grep -qF 'return 2 action 0 [\!Trash\]' <<<"$(receive "$work/broken-ng.eml")"
# Judge and process moves what it finds spam: it works on copies in the mailbox.
mkdir -p "$data/Main.mb/Judged"
cp "$work/broken.eml" "$corpus/inbox/04-spam-en.eml" "$data/Main.mb/Judged/"
TOLVANE_UI_SCRIPT=ok,ok hostsim --data "$data/" --mailbox 'Main.mb\' command "$loaded" "$(menu_item judge-and-process)" "$data/Main.mb/Judged" |
  utf8 >"$work/out"
check "judge and process says how many it could not have judged" \
  grep -qF 'text=[2 通のうち 1 通が spam と判定されました。\r\n1 通は bsfilter が判定できませんでした (spam ではないものとして扱いました)。]' "$work/out"

# The unsure band with bsfilter's own probabilities: with "spam-cutoff 1.0"
# in bsfilter.conf bsfilter calls nothing spam, so its spam lies in the band
# from 0.5 up to that cutoff and is set aside with the header value of its
# own, while its clean mail passes; the lists still decide first, and the
# record counts what was set aside.
printf '## bsfilter.conf\r\nspam-cutoff 1.0\r\n' >"$workfolder/bsfilter.conf"
sed -i 's/^\[Tolvane\]\r$/[Tolvane]\r\nUseUnsureBand=True\r\nUnsureLowerBound=0.5\r/' "$workfolder/Tolvane.ini"
check "the band is on" grep -q '^UseUnsureBand=True' "$workfolder/Tolvane.ini"
check "bsfilter's spam is unsure under that cutoff" \
  grep -qF 'return 1 action 8 [X-Tolvane: unsure]' <<<"$(receive "$corpus/inbox/04-spam-en.eml")"
check "its clean mail passes" grep -qF 'return 0 action -1' <<<"$(receive "$corpus/inbox/06-clean-en.eml")"
check "a white-listed sender passes whatever its probability" \
  grep -qF 'return 0 action -1' <<<"$(receive "$corpus/inbox/01-friend-spammy.eml")"
report "$corpus/inbox/04-spam-en.eml" >"$work/report"
check "the report places the probability against both bounds" \
  grep -qxE 'bsfilter の判定: clean。確率 (0\.[5-9][0-9]{5}|1\.000000) は spam の境界 1\.0 以下です。保留の範囲 \(0\.5 以上、1\.0 以下\) の中です。' \
  <(head -n 1 "$work/report")
check "and says it is set aside on arrival" grep -qxF \
  '受信したとき: bsfilter は spam としませんが、確率が保留の範囲にあるので保留とし、ヘッダ「X-Tolvane: unsure」を付けます。' \
  <(sed -n 2p "$work/report")
check "and that judge and process keeps it" grep -qxF \
  '判定・処置コマンドでは: bsfilter が spam と判定しないので残し、Becky! の振り分けに任せます。保留にはしません。' \
  <(sed -n 3p "$work/report")
check "the record counts the unsure message" grep -qF '   保留: 1 通 (その後 spam と学習 0 通、clean と学習 0 通)' <(status_box)
printf '## bsfilter.conf\r\n' >"$workfolder/bsfilter.conf"

report "$corpus/inbox/05-spam-ja.eml" >"$work/report"
clues "$work/report" 'spam 寄りの語 (確率の高い順):' >"$work/spam"
check "the Japanese spam's clues are shown as Japanese text" grep -qE '^[0-9.]+ (無料|登録|出会|収入|クリック)$' "$work/spam"
check "nothing of it is left escaped" bash -c "! grep -q '\\\\x' '$work/spam'"
finish
