#!/usr/bin/env bash
# Natively with Debian's bsfilter in script mode: filtering that stops is told
# to the user once a session, after the retrieval or at the minute, never from
# the filter's own call: an option in bsfilter.conf that silences bsfilter's
# verdicts, judging runs that keep failing, a missing bsfilter. A run that
# judges again ends it; the status box says it while it lasts.
source "$(dirname "$0")/lib.sh"
corpus="$(cd "$(dirname "$0")/../fixtures/mail" && pwd)"

use_real_bsfilter
settings() {
  printf '[Tolvane]\r\nProcessSpamMail=GoTrash\r\n[ExecBsfilterScript]\r\nUseBsfilterScript=True\r\nRubyModulePath=%s\r\n' \
    "$1" >"$workfolder/Tolvane.ini"
}
settings /usr/bin/ruby
printf '## bsfilter.conf\r\n' >"$workfolder/bsfilter.conf"
for f in "$corpus"/spam/*.eml; do direct_bsfilter --add-spam <"$f"; done
for f in "$corpus"/clean/*.eml; do direct_bsfilter --add-clean <"$f"; done
direct_bsfilter --update

spam="$corpus/inbox/04-spam-en.eml"
clean="$corpus/inbox/06-clean-en.eml"
# A message bsfilter cannot read: an uncaught Ruby error, exit code 1.
printf 'From: Someone <someone@elsewhere.test>\r\nTo: user@example.test\r\nSubject: a note\r\nMessage-Id: <broken@elsewhere.test>\r\nContent-Type: text/html\r\n\r\n<html><body>\033$B\202\010\250</body></html>\r\n' \
  >"$work/broken.eml"
for n in 1 2 3; do cp "$work/broken.eml" "$work/broken-$n.eml"; done

receive() { hostsim --data "$data/" --retrieve-end on --minutes 2 receive "$loaded" Main.mb "$@" | iconv -f CP932 -t UTF-8; }
boxes() { grep -c '^ui: messagebox ' "$1" || true; }
caption='caption=[受信メールを判定できません]'

# "quiet": bsfilter prints no verdict line. Start-up finds it in bsfilter.conf;
# the user is told once, after the retrieval, with the option to delete.
printf '## bsfilter.conf\r\nquiet\r\n' >"$workfolder/bsfilter.conf"
receive "$spam" "$clean" >"$work/out"
check "with quiet, trained spam passes unfiltered" grep -qF '04-spam-en.eml: return 0 action -1; -> Main.mb\!!!!Inbox\' "$work/out"
check "one box in the session, though the host called three times after the messages" test "$(boxes "$work/out")" -eq 1
check "the box comes after the retrieval, not from the filter's call" \
  grep -qx 'BKC_OnFinishRetrieve(2)' <(grep -B1 '^ui: messagebox ' "$work/out" | head -n 1)
check "it names the option and what to do" \
  grep -qF "$caption text=[bsfilter.conf にオプション「quiet」があるため" "$work/out"
check "start-up logged the option" grep -qF 'the option [quiet] stops' "$workfolder/Tolvane.log"
# Cut short, as bsfilter takes it, the option is found too; with nothing
# received the first minute tells it.
printf 'q\r\n' >"$workfolder/bsfilter.conf"
hostsim --data "$data/" --minutes 1 info "$loaded" | iconv -f CP932 -t UTF-8 >"$work/out"
check "\"q\" is quiet: told at the first minute" grep -qF 'オプション「q」があるため' <(grep -A1 -x 'BKC_OnEveryMinute' "$work/out")
# The status box says it while it lasts.
TOLVANE_UI_SCRIPT=ok hostsim --data "$data/" command "$loaded" "$(menu_item show-db-status)" "$clean" | iconv -f CP932 -t UTF-8 >"$work/out"
check "the status box begins with it" grep -qF 'caption=[データベースの状態] text=[bsfilter.conf にオプション「q」があるため' "$work/out"

# A tokenizer that cannot load (mecab without its Ruby library): every
# judging run fails. Two in a row are not yet told; three are, with the cause.
printf 'jtokenizer mecab\r\n' >"$workfolder/bsfilter.conf"
receive "$spam" "$clean" >"$work/out"
check "two failed runs are not yet told" test "$(boxes "$work/out")" -eq 0
receive "$spam" "$clean" "$spam" >"$work/out"
check "three failed runs in a row are told once" test "$(boxes "$work/out")" -eq 1
check "with their number, the exit code and bsfilter's own words" \
  grep -qE "$(printf '%s' "$caption" | sed 's/[][]/\\&/g') text=\[bsfilter が 3 回続けて判定に失敗したため.*終了コード 1、出力「.*MeCab" "$work/out"

# A run that judges ends it: three messages bsfilter cannot read, then one it
# judges, and nothing is told; after the same three alone, it is.
printf '## bsfilter.conf\r\n' >"$workfolder/bsfilter.conf"
receive "$work"/broken-{1,2,3}.eml "$spam" >"$work/out"
check "the good run judges" grep -qF '04-spam-en.eml: return 2 action 0 [\!Trash\]' "$work/out"
check "after a run that judged nothing is told" test "$(boxes "$work/out")" -eq 0
receive "$work"/broken-{1,2,3}.eml >"$work/out"
check "three unreadable messages in a row are told" test "$(boxes "$work/out")" -eq 1

# bsfilter missing: the interpreter is not there. Told after the retrieval,
# naming what is missing; the status command says bsfilter cannot be run.
settings "$work/no-ruby"
receive "$clean" >"$work/out"
check "a missing bsfilter is told once" test "$(boxes "$work/out")" -eq 1
check "naming the missing interpreter" grep -qF "$work/no-ruby (見つかりません)" <(grep '^ui: messagebox ' "$work/out")
check "after the retrieval" grep -qx 'BKC_OnFinishRetrieve(1)' <(grep -B1 '^ui: messagebox ' "$work/out" | head -n 1)
finish
