#!/usr/bin/env bash
# No two controls of one dialog share an access key, in either language:
# rcgen --check-access-keys over small scripts that show what it must catch
# and let pass, then over every dialog script of the plug-in and of the
# English library.
#   access-keys.sh RCGEN RESOURCES_DIR
set -uo pipefail
rcgen=$1
resources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed=0
failed=0
# check NAME STATUS BODY MESSAGE: a dialog holding BODY's lines must give
# exit STATUS and say MESSAGE.
check() {
  local name=$1 status=$2 body=$3 message=$4
  printf 'IDD_A DIALOGEX 0, 0, 10, 10\nCAPTION "&Caption"\nBEGIN\n%sEND\n' "$body" >"$work/a.rc"
  local said code
  said=$("$rcgen" --check-access-keys "$work/a.rc" 2>&1)
  code=$?
  if [ $code -ne "$status" ] || [[ $said != *"$message"* ]]; then
    echo "FAIL $name: exit $code, said [$said], expected exit $status and [$message]"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
}

check "distinct keys" 0 $'    PUSHBUTTON "&Edit", 1, 0, 0, 1, 1\n    LTEXT "E&xit", 2, 0, 0, 1, 1\n' ""
check "a clash, letters in either case" 1 \
  $'    AUTOCHECKBOX "Show &errors", 1, 0, 0, 1, 1\n    PUSHBUTTON "&Edit", 2, 0, 0, 1, 1\n' \
  'a.rc:5: IDD_A: "&Edit" has the access key e of "Show &errors"'
check "Japanese texts with the key in brackets" 1 \
  $'    PUSHBUTTON "編集(&E)", 1, 0, 0, 1, 1\n    PUSHBUTTON "追加(&E)", 2, 0, 0, 1, 1\n' 'has the access key e of "編集(&E)"'
check "an ampersand written as && is no key" 0 \
  $'    LTEXT "Spam && ham", 1, 0, 0, 1, 1\n    LTEXT "&Spam", 2, 0, 0, 1, 1\n' ""
check "the caption is not a control" 0 $'    PUSHBUTTON "&Cancel", 1, 0, 0, 1, 1\n' ""
check "the key of the first single ampersand" 1 \
  $'    LTEXT "A && &b", 1, 0, 0, 1, 1\n    LTEXT "&B", 2, 0, 0, 1, 1\n' 'has the access key b'

# Two dialogs may use the same key.
printf 'IDD_A DIALOG 0, 0, 1, 1\nBEGIN\n    LTEXT "&Name", 1, 0, 0, 1, 1\nEND\nIDD_B DIALOG 0, 0, 1, 1\nBEGIN\n    LTEXT "&Name", 1, 0, 0, 1, 1\nEND\n' >"$work/b.rc"
if "$rcgen" --check-access-keys "$work/b.rc"; then passed=$((passed + 1)); else echo "FAIL two dialogs"; failed=$((failed + 1)); fi

# Every dialog the plug-in shows, in Japanese and in English.
if "$rcgen" --check-access-keys "$resources"/*.rc "$resources"/en/*.rc; then
  passed=$((passed + 1))
else
  echo "FAIL the plug-in's dialogs share access keys (above)"
  failed=$((failed + 1))
fi

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
