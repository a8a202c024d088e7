#!/usr/bin/env bash
# rcgen --check-translation, which stops the build of a language library whose
# string table differs from the plug-in's own in its ids or in a text's format
# arguments: LoadMessage formats both languages with the same arguments, so
# one "%s" too many or a "%d" for a "%s" would read past them or misread one.
#   translation-check.sh RCGEN
set -uo pipefail
rcgen=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

printf '#define IDS_A 2001\n#define IDS_B 2002\n#define IDS_C 2003\n' > ids.h
printf 'STRINGTABLE\nBEGIN\n    IDS_A, "%%d 通のうち %%d 通"\n    IDS_B, "%%s を 100%%%% 学習"\nEND\n' > own.rc

passed=0
failed=0
# check NAME STATUS TRANSLATED-LINES MESSAGE: the check of a table holding the
# lines must exit with STATUS, print MESSAGE, and leave its stamp only on success.
check() {
  local name=$1 status=$2 lines=$3 message=$4
  printf 'STRINGTABLE\nBEGIN\n%sEND\n' "$lines" > translated.rc
  rm -f stamp
  local said code
  said=$("$rcgen" --check-translation stamp ids.h own.rc translated.rc 2>&1)
  code=$?
  local stamped=no
  [ -f stamp ] && stamped=yes
  if [ $code -ne "$status" ] || [[ $said != *"$message"* ]] || [ $stamped != "$([ "$status" = 0 ] && echo yes || echo no)" ]; then
    echo "FAIL $name: exit $code, said [$said], expected exit $status and [$message]"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
}

check "same arguments, other words" 0 $'    IDS_A, "Of %d messages, %d"\n    2002, "%s learned 100%% of it"\n' ""
check "an argument missing" 1 $'    IDS_A, "%d messages"\n    IDS_B, "%s"\n' \
  "translated.rc: string 2001 has the format arguments %d, not %d %d as in own.rc"
check "an argument of another type" 1 $'    IDS_A, "%d of %d"\n    IDS_B, "%d learned"\n' \
  "string 2002 has the format arguments %d, not %s"
check "arguments in another order" 1 $'    IDS_A, "%d of %d"\n    IDS_B, "%s %d"\n' \
  "string 2002 has the format arguments %s %d, not %s"
check "a percent sign read as an argument" 1 $'    IDS_A, "%d of %d"\n    IDS_B, "%s 100% learned"\n' \
  "string 2002 has the format arguments %s % le, not %s"
check "an id missing" 1 $'    IDS_A, "%d of %d"\n' "translated.rc: string 2002 is missing"
check "an id the plug-in does not have" 1 $'    IDS_A, "%d of %d"\n    IDS_B, "%s"\n    IDS_C, "c"\n' \
  "translated.rc: string 2003 is not in own.rc"

echo "translation-check: $passed passed, $failed failed"
[ $failed -eq 0 ]
