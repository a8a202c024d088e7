#!/usr/bin/env bash
# The mail demonstration: a data folder with one mailbox, a white list and OK
# and NG words; natively the real bsfilter is taught the project's corpus
# through the plug-in's learning commands (under Wine the stand-in, which
# calls mail with "click here" in it spam, needs no teaching); then the inbox
# is received under several settings, one line per message: sender, subject,
# verdict and reason, action and destination. Natively the received inbox is
# then judged again by the judge-and-process command, and the database status
# command shows what bsfilter learned.
#   demo-mail.sh MODE HOSTSIM PLUGIN STUBS OUTPUT_FOLDER
set -euo pipefail
mode=$1
hostsim_program=$2
plugin=$3
stub_folder=$4
demo=$5
corpus="$(cd "$(dirname "$0")/../tests/fixtures/mail" && pwd)"
export LC_ALL=C

rm -rf "$demo"
mkdir -p "$demo"
hostsim() {
  if [ "$mode" = wine ]; then bash "$(dirname "$0")/../tests/wine-run.sh" "$hostsim_program" "$@"; else "$hostsim_program" "$@"; fi
}
host_path() {
  if [ "$mode" = wine ]; then local p="Z:$1"; echo "${p//\//\\}"; else echo "$1"; fi
}
utf8() { iconv -f CP932 -t UTF-8 | tr -d '\r'; }
# pad TEXT COLUMNS: TEXT, then blanks up to COLUMNS display columns. A
# character of three UTF-8 bytes (Japanese) takes two columns; `printf %-Ns`
# would count its bytes.
pad() {
  local text=$1 columns=$2 chars bytes wide
  LC_ALL=C.UTF-8
  chars=${#text}
  LC_ALL=C
  bytes=${#text}
  wide=$(((bytes - chars) / 2))
  printf '%s%*s' "$text" $((columns - chars - wide > 0 ? columns - chars - wide : 0)) ''
}

# command_boxes ITEM MESSAGE...: runs a submenu command on the selection,
# answering OK, and prints its result box and what it asked the host to do.
command_boxes() {
  TOLVANE_UI_SCRIPT=ok,ok hostsim --data "$data/" --mailbox 'Main.mb\' command "$loaded" "$@" | utf8 |
    sed -n -e 's/^command: /  command: /p' -e 's/^host: BKA_MoveMessages /  host: moves /p' \
      -e 's/^ui: messagebox .*buttons=ok caption=\[\([^]]*\)\] text=\[\(.*\)\] -> ok$/  [\1] \2/p' |
    sed 's/\\r\\n/\n    /g'
}

plugins="$demo/plugins"
source "$(dirname "$0")/../tests/e2e/data-folder.sh"
source "$(dirname "$0")/../tests/e2e/menu-items.sh"
make_data_folder "$demo/data"
mkdir -p "$plugins/Tolvane"
cp "$plugin" "$plugins/"
loaded="$plugins/$(basename "$plugin")"
printf 'friend@friends.test\tOld friend\r\nwork.test\tmy office\r\n' >"$workfolder/WhiteList.txt"
printf '[Order\tSubject\tText\tCase\r\n' >"$workfolder/OkWordList.txt"
printf 'bitcoin\tAll\tText\tIgnoreCase\r\n' >"$workfolder/NgWordList.txt"

if [ "$mode" = wine ]; then
  cp "$stub_folder/bsfilter.exe" "$stub_folder/iconv.dll" "$plugins/Tolvane/"
  engine=''
  # "click here", and クリック as ISO-2022-JP bytes.
  export TOLVANE_STUB_SPAM_WORD='lick here|%/%j%C%/'
  echo "bsfilter: the stand-in (spam = mail saying \"click here\")"
else
  cp /usr/bin/bsfilter "$plugins/Tolvane/bsfilter"
  engine=$'[ExecBsfilterScript]\r\nUseBsfilterScript=True\r\nRubyModulePath=/usr/bin/ruby\r\n'
  # Copies: a message taught as clean loses the spam header, written back to its file.
  mkdir -p "$workfolder/bsfilterdb" "$demo/teach"
  cp -r "$corpus/spam" "$corpus/clean" "$demo/teach/"
  printf '[Tolvane]\r\n%s' "$engine" >"$workfolder/Tolvane.ini"
  echo "bsfilter: the real one, with a fresh database, taught through the plug-in's learning commands:"
  command_boxes 4 "$demo/teach/spam"
  command_boxes 5 "$demo/teach/clean"
fi
echo "white list: friend@friends.test, the domain work.test; OK word: \"[Order\" in the subject; NG word: \"bitcoin\""

# The log lines a receive added tell why the plug-in decided as it did.
reason() {
  local lines=$1
  if grep -q 'in white list' <<<"$lines"; then echo "clean (white list)"
  elif grep -q 'g_okWordList: match' <<<"$lines"; then echo "clean (OK word)"
  elif grep -q 'g_ngWordList: match' <<<"$lines"; then echo "spam  (NG word)"
  elif grep -q 'rc: \[0\]' <<<"$lines"; then echo "spam  (bsfilter)"
  else echo "clean (bsfilter)"
  fi
}

scenario() {
  local title=$1
  shift
  { printf '[Tolvane]\r\nLogLevel=INFO\r\nDontCheckDbOnStart=True\r\n'; printf '%s\r\n' "$@"
    printf '[OkWord]\r\nUseOkWord=True\r\n[NgWord]\r\nUseNgWord=True\r\n%s' "$engine"; } >"$workfolder/Tolvane.ini"
  echo
  echo "== $title"
  printf '%-34s %-52s %-18s %s\n' "sender" "subject" "verdict" "action -> destination"
  for message in "$corpus"/inbox/*.eml; do
    local before after line sender subject
    before=0
    [ -f "$workfolder/Tolvane.log" ] && before=$(wc -l <"$workfolder/Tolvane.log")
    line=$(hostsim --data "$data/" receive "$loaded" Main.mb "$(host_path "$message")" | tr -d '\r')
    after=$(tail -n +"$((before + 1))" "$workfolder/Tolvane.log" 2>/dev/null || true)
    sender=$(sed -n 's/^From: //p' "$message" | head -n 1 | tr -d '\r')
    subject=$(hostsim decode "$(sed -n 's/^Subject: //p' "$message" | head -n 1 | tr -d '\r')" | utf8)
    printf '%s %s %s %s\n' "$(pad "$sender" 34)" "$(pad "$subject" 52)" "$(pad "$(reason "$after")" 18)" \
      "${line#*: }" | sed 's/; -> / -> /'
  done
}

scenario "Spam to the trash" 'ProcessSpamMail=GoTrash'
scenario "Spam to the folder Spam, marked read" 'ProcessSpamMail=GoFolder' 'SpamFolder=Main.mb\Spam\' 'SetReadToSpamMail=True'
scenario "Spam kept, tagged with a header field" 'ProcessSpamMail=AddHeader' 'SpamHeaderFieldName=Spam' 'SpamHeaderFieldBody=yes'

echo
echo "== The mailbox afterwards (each scenario received the inbox once)"
hostsim --data "$data/" view | utf8

if [ "$mode" = native ]; then
  printf '[Tolvane]\r\nProcessSpamMail=GoTrash\r\n[OkWord]\r\nUseOkWord=True\r\n[NgWord]\r\nUseNgWord=True\r\n%s' "$engine" \
    >"$workfolder/Tolvane.ini"
  echo
  echo "== The inbox judged again by the judge-and-process command (spam to the trash), then the database status"
  command_boxes 2 "$data/Main.mb/!!!!Inbox"
  command_boxes 9
  echo
  hostsim --data "$data/" view | utf8 | awk '/^  [^ ]/ { shown = $1 == "!!!!Inbox\\" || $1 == "!Trash\\" } shown'
fi

# Why this verdict: the one-message test on the friend's spam-like message,
# which the white list saves from bsfilter's spam verdict.
printf '[Tolvane]\r\nProcessSpamMail=GoTrash\r\nDontCheckDbOnStart=True\r\n[OkWord]\r\nUseOkWord=True\r\n[NgWord]\r\nUseNgWord=True\r\n%s' "$engine" \
  >"$workfolder/Tolvane.ini"
echo
echo "== The one-message test on the old friend's message: the verdict, and why it stays in the inbox"
friend="$(host_path "$corpus/inbox/01-friend-spammy.eml")"
if [ "$mode" = wine ]; then
  # The report is a window there: shown on a virtual display, read back by
  # hostsim's watcher, and photographed into the demonstration's folder.
  printf 'report ok\n' >"$demo/watch"
  bash "$(dirname "$0")/../tests/ui/ui-run.sh" "$demo/screenshots" \
    bash "$(dirname "$0")/../tests/wine-run.sh" "$hostsim_program" --data "$(host_path "$data")\\" \
    --watch "$(host_path "$demo/watch")" --mailbox 'Main.mb\' command "$loaded" "$(menu_item judge-one-mail)" "$friend" | utf8 |
    sed -n 's/^window: report caption=\[\([^]]*\)\] .* text=\[\(.*\)\] -> ok$/  [\1]\n    \2/p' | sed 's/\\n/\n    /g'
  echo "  (its picture: $demo/screenshots/hostsim-verdict-report.png)"
else
  TOLVANE_UI_SCRIPT=ok hostsim --data "$data/" --mailbox 'Main.mb\' command "$loaded" "$(menu_item judge-one-mail)" "$friend" | utf8 |
    sed -n 's/^ui: report .*caption=\[\([^]]*\)\] text=\[\(.*\)\] -> ok$/  [\1]\n    \2/p' | sed 's/\\r\\n/\n    /g'
fi
