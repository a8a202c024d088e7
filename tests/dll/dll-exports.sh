#!/usr/bin/env bash
# What the host needs of the DLL users install, checked without running it:
# a 32-bit DLL, the 16 callbacks exported by their plain names with the
# stdcall convention, and nothing imported but system DLLs.
#   dll-exports.sh OBJDUMP DLL
set -euo pipefail
export LC_ALL=C
objdump=$1
dll=$2
headers=$("$objdump" -p "$dll")
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

grep -q 'file format pei-i386' <<<"$("$objdump" -f "$dll")" || fail "not a 32-bit DLL"

exports=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" | sed -n 's/^\s*\[ *[0-9]*\] //p' | sort)
expected=$(printf '%s\n' BKC_OnBeforeFilter2 BKC_OnDragDrop BKC_OnEveryMinute BKC_OnExit BKC_OnFinishRetrieve \
  BKC_OnKeyDispatch BKC_OnMenuInit BKC_OnOpenCompose BKC_OnOpenFolder BKC_OnOpenMail BKC_OnOutgoing \
  BKC_OnPlugInInfo BKC_OnPlugInSetup BKC_OnRetrieve BKC_OnSend BKC_OnStart | sort)
[ "$exports" = "$expected" ] || fail "exports differ: $(diff <(echo "$expected") <(echo "$exports") | tr '\n' ' ')"

# stdcall: each callback pops its own arguments (4 bytes each).
declare -A argument_bytes=([BKC_OnStart]=0 [BKC_OnOpenFolder]=4 [BKC_OnRetrieve]=8 [BKC_OnKeyDispatch]=12
  [BKC_OnDragDrop]=16 [BKC_OnMenuInit]=12 [BKC_OnPlugInInfo]=4 [BKC_OnBeforeFilter2]=16)
symbols=$("$objdump" -t "$dll")
for name in "${!argument_bytes[@]}"; do
  grep -q "_${name}@${argument_bytes[$name]}\$" <<<"$symbols" || fail "$name does not take ${argument_bytes[$name]} bytes by stdcall"
done

allowed='^(KERNEL32|USER32|GDI32|ADVAPI32|SHELL32|COMCTL32|COMDLG32|OLE32|SHLWAPI|UXTHEME|VERSION|dbghelp|msvcrt)\.dll$'
while read -r name; do
  grep -qiE "$allowed" <<<"$name" || fail "imports $name, not a system DLL"
done < <(sed -n 's/^\s*DLL Name: //p' <<<"$headers")

if [ "$failures" -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; exit 1; fi
