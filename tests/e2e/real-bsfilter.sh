#!/usr/bin/env bash
# Natively with Debian's bsfilter in script mode: once taught the corpus, the
# plug-in moves trained spam to the trash and lets trained clean mail pass.
source "$(dirname "$0")/lib.sh"
corpus="$(cd "$(dirname "$0")/../fixtures/mail" && pwd)"

use_real_bsfilter
printf '[Tolvane]\r\nProcessSpamMail=GoTrash\r\n[ExecBsfilterScript]\r\nUseBsfilterScript=True\r\nRubyModulePath=/usr/bin/ruby\r\n' \
  >"$workfolder/Tolvane.ini"
printf '## bsfilter.conf\r\n' >"$workfolder/bsfilter.conf"
for f in "$corpus"/spam/*.eml; do direct_bsfilter --add-spam <"$f"; done
for f in "$corpus"/clean/*.eml; do direct_bsfilter --add-clean <"$f"; done
direct_bsfilter --update

out=$(hostsim --data "$data/" receive "$loaded" Main.mb "$corpus"/inbox/0{4,5,6,7}-*.eml)
check "trained English spam goes to the trash" grep -qF '04-spam-en.eml: return 2 action 0 [\!Trash\]; -> Main.mb\!Trash\ unread' <<<"$out"
check "trained Japanese spam goes to the trash" grep -qF '05-spam-ja.eml: return 2 action 0 [\!Trash\]; -> Main.mb\!Trash\ unread' <<<"$out"
check "trained English clean mail passes" grep -qF '06-clean-en.eml: return 0 action -1; -> Main.mb\!!!!Inbox\ unread' <<<"$out"
check "trained Japanese clean mail passes" grep -qF '07-clean-ja.eml: return 0 action -1; -> Main.mb\!!!!Inbox\ unread' <<<"$out"
finish
