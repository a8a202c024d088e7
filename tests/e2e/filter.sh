#!/usr/bin/env bash
# Incoming mail through the stand-in host with the stand-in bsfilter: every
# row of the judgement's decision table, every disposition, the two-call
# sequence of a read mark, and what bsfilter is given.
source "$(dirname "$0")/lib.sh"
use_stub_bsfilter
export TOLVANE_STUB_SPAM_WORD=STUB-SPAM TOLVANE_STUB_RECORD
TOLVANE_STUB_RECORD=$(host_path "$work/record")

make_data_folder "$work/data"
mkdir -p "$work/mail" "$work/record"
printf 'friend@friends.test\tOld friend\r\nwork.test\t\r\n' >"$workfolder/WhiteList.txt"
printf '[Order\tSubject\tText\tCase\r\n' >"$workfolder/OkWordList.txt"
printf 'bitcoin\tAll\tText\tIgnoreCase\r\n^Re: cheap pills$\tSubject\tRegex\tCase\r\n' >"$workfolder/NgWordList.txt"

# mail NAME FROM SUBJECT BODY: a message file.
mail() {
  printf 'From: %s\r\nTo: user@example.test\r\nSubject: %s\r\nMessage-Id: <%s@x.test>\r\n\r\n%s\r\n' \
    "$2" "$3" "$1" "$4" >"$work/mail/$1"
}
mail spam 'Deals <deals@promo.test>' 'Great offer' 'STUB-SPAM inside'
mail clean 'Ken <ken@office.test>' 'Agenda' 'See you on Thursday.'
mail friend 'Old friend <friend@friends.test>' 'Offer' 'STUB-SPAM but from a friend'
mail domain 'boss@work.test' 'Offer' 'STUB-SPAM but from the domain'
mail ok-word 'shop@shop.test' '[Order 1] shipped' 'STUB-SPAM and an OK word'
mail ng-word 'x@y.test' 'Double your BitCoin' 'clean text'
mail ng-regex 'x@y.test' 'Re: cheap pills' 'clean text'
printf 'From: x@y.test\r\nSubject: Re: cheap\r\n pills\r\n\r\nfolded\r\n' >"$work/mail/folded"

# settings LINE...: Tolvane.ini's [Tolvane] section, switches for both word lists on.
settings() {
  { printf '[Tolvane]\r\nDontCheckDbOnStart=True\r\n'; printf '%s\r\n' "$@"
    printf '[OkWord]\r\nUseOkWord=True\r\n[NgWord]\r\nUseNgWord=True\r\n'; } >"$workfolder/Tolvane.ini"
}

# receives NAME EXPECTED [hostsim options]: the line hostsim prints for one message.
receives() {
  local name=$1 expected=$2
  shift 2
  local got
  got=$(hostsim --data "$data/" "$@" receive "$loaded" Main.mb "$(host_path "$work/mail/$name")" | tr -d '\r')
  got=${got#*: }
  [ "$got" = "$expected" ] || { echo "  $name: got [$got]" >&2; return 1; }
}
runs() { if [ -f "$work/record/args" ]; then wc -l <"$work/record/args"; else echo 0; fi; }

nothing='return 0 action -1; -> Main.mb\!!!!Inbox\ unread'
trash='return 2 action 0 [\!Trash\]; -> Main.mb\!Trash\ unread'

settings 'ProcessSpamMail=GoTrash'
check "spam goes to the trash" receives spam "$trash"
check "clean mail stays" receives clean "$nothing"
rm -f "$work/record/args"
check "a white-listed sender passes" receives friend "$nothing"
check "a white-listed domain passes" receives domain "$nothing"
check "an OK word clears the message" receives ok-word "$nothing"
check "none of them reached bsfilter" test "$(runs)" -eq 0
check "an NG word makes clean mail spam, ignoring case" receives ng-word "$trash"
check "an NG regular expression on the subject" receives ng-regex "$trash"
check "a folded subject is matched as one line" receives folded "$trash"

settings 'ProcessSpamMail=GoTrash' 'SetReadToSpamMail=True'
check "read mark, then the trash, in two calls" \
  receives spam 'return 3 action 2 [R]; return 2 action 0 [\!Trash\]; -> Main.mb\!Trash\ read'
check "an NG word with the read mark" \
  receives ng-word 'return 3 action 2 [R]; return 2 action 0 [\!Trash\]; -> Main.mb\!Trash\ read'
check "clean mail is not marked" receives clean "$nothing"

settings 'ProcessSpamMail=NoMove' 'SetReadToSpamMail=True'
check "no move: the read mark, then nothing" \
  receives spam 'return 3 action 2 [R]; return 0 action -1; -> Main.mb\!!!!Inbox\ read'
settings 'ProcessSpamMail=NoMove'
check "no move without the read mark: nothing" receives spam "$nothing"

settings 'ProcessSpamMail=GoFolder' 'SpamFolder=Main.mb\Spam\'
check "to the spam folder" receives spam 'return 2 action 0 [Main.mb\Spam\]; -> Main.mb\Spam\ unread'
settings 'ProcessSpamMail=GoFolder' 'SpamFolder=Other.mb\Spam\Junk\' 'GoFolderSameRelativeFolderPath=True'
check "to the same folder in the receiving mailbox" \
  receives spam 'return 2 action 0 [Main.mb\Spam\Junk\]; -> Main.mb\Spam\Junk\ unread'
settings 'ProcessSpamMail=GoFolder' 'SetReadToSpamMail=True'
check "an empty spam folder: the read mark only" \
  receives spam 'return 3 action 2 [R]; return 0 action -1; -> Main.mb\!!!!Inbox\ read'

settings 'ProcessSpamMail=AddHeader'
check "a header field with the defaults" \
  receives spam 'return 1 action 8 [X-Tolvane: spam]; -> Main.mb\!!!!Inbox\ unread'
settings 'ProcessSpamMail=AddHeader' 'SpamHeaderFieldName=Spam-Flag' 'SpamHeaderFieldBody=YES' 'SetReadToSpamMail=True'
check "a header field after the read mark" \
  receives spam 'return 3 action 2 [R]; return 1 action 8 [X-Spam-Flag: YES]; -> Main.mb\!!!!Inbox\ read'
view=$(hostsim --data "$data/" view | tr -d '\r')
check "the host added the header line" grep -qF 'spam [read] X-Spam-Flag: YES' <<<"$view"

# What bsfilter reads: the message without a final "." line; a "." line
# inside it is the message's own.
settings 'ProcessSpamMail=NoMove'
printf 'From: a@b.test\r\nSubject: dot\r\n\r\nhi\r\n.\r\nbody\r\n.\r\n' >"$work/mail/dot"
: >"$work/record/files"
receives dot "$nothing" >/dev/null
check "bsfilter gets the message up to the line end before the final dot" \
  cmp -s "$work/record/files" <(printf 'From: a@b.test\r\nSubject: dot\r\n\r\nhi\r\n.\r\nbody')
check "bsfilter is run with no option but the message's file" \
  bash -c '[[ "$(tail -n 1 "$1")" != *--add* && "$(tail -n 1 "$1")" == *bsfilter.conf$'"'"'\t'"'"'*Message[/\\]j*.eml ]]' _ "$work/record/args"
check "the message's file is gone after the run" bash -c '! ls "$1"/Message/* 2>/dev/null | grep -q .' _ "$workfolder"

# Without bsfilter the host's own action code comes back untouched.
rm "$plugins/Tolvane/iconv.dll"
check "bsfilter missing: the action code is left as it came" \
  receives spam 'return 0 action 5; -> Main.mb\!!!!Inbox\ unread' --initial-action 5

finish
