#!/usr/bin/env bash
# A fault in the id header or in the ids of a string table stops the build
# with its file and line, in rcgen and, where it reads the same thing, in
# expected-strings.sh: a name silently dropped or resolved twice would move or
# lose a text.
#   id-errors.sh RCGEN EXPECTED-STRINGS.SH
set -uo pipefail
rcgen=$1
expectedStrings=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

good_ids=$'#pragma once\n// strings\n#define IDS_A 2001\n#define IDS_B 2002\n'
good_table=$'STRINGTABLE\nBEGIN\n    IDS_A, "a"\n    IDS_B, "b"\nEND\n'

passed=0
failed=0
# check NAME IDS TABLE MESSAGE BOTH: rcgen must fail and print MESSAGE; with
# BOTH=both, expected-strings.sh must fail on the same file and line.
check() {
  local name=$1 message=$4 both=$5
  printf '%s' "$2" > ids.h
  printf '%s' "$3" > table.rc
  local said ok=1
  said=$("$rcgen" out.cpp ids.h table.rc 2>&1)
  if [ $? -ne 1 ] || [[ $said != *"$message"* ]]; then
    echo "FAIL $name: rcgen said [$said], expected [$message]"
    ok=0
  fi
  if [ "$both" = both ]; then
    said=$(bash "$expectedStrings" ids.h table.rc out.inc 2>&1)
    if [ $? -eq 0 ] || [[ $said != "${message%%: *}: "* ]]; then
      echo "FAIL $name: expected-strings.sh said [$said], expected [${message%%: *}: ...]"
      ok=0
    fi
  fi
  if [ $ok = 1 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
}

check "unknown name" "$good_ids" $'STRINGTABLE\nBEGIN\n    IDS_A, "a"\n    IDS_C, "c"\nEND\n' \
  "table.rc:4: string id IDS_C is not defined in ids.h" both
check "name given twice" "$good_ids" $'STRINGTABLE\nBEGIN\n    IDS_A, "a"\n    IDS_A, "b"\nEND\n' \
  "table.rc:4: string IDS_A (2001) given twice" rcgen
check "name and number of one id" "$good_ids" $'STRINGTABLE\nBEGIN\n    IDS_B, "b"\n    2002, "c"\nEND\n' \
  "table.rc:4: string 2002 given twice" rcgen
check "name defined twice" $'#define IDS_A 2001\n#define IDS_B 2002\n#define IDS_A 2003\n' "$good_table" \
  "ids.h:3: IDS_A defined twice" rcgen
check "octal number" $'#define IDS_A 2001\n#define IDS_B 02002\n' "$good_table" \
  "ids.h:2: not a \`#define NAME number\` line" rcgen
check "text after the number" $'#define IDS_A 2001 // menu\n' "$good_table" \
  "ids.h:1: not a \`#define NAME number\` line" rcgen

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
