#!/usr/bin/env bash
# The distribution zip, packed twice from the same i686 binaries: the same
# bytes both times; the files listed, the English language library in
# Tolvane/1033; the executables and the library 32-bit, stripped of any
# build path, with a zero PE time stamp, importing only system DLLs; the
# installer's version resource; the guides' encodings and line ends; and the
# installation steps of both guides naming the files the zip holds.
#   dist-pack.sh OBJDUMP STRIP TOLVANE_DLL INSTALLTOLVANE_EXE ENGLISH_RESOURCE_DLL OUT_DIR
set -euo pipefail
export LC_ALL=C
objdump=$1
strip=$2
dll=$3
exe=$4
english=$5
out=$6
root=$(cd "$(dirname "$0")/../.." && pwd)
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

rm -rf "$out"
zip=$(bash "$root/dist/pack.sh" "$strip" "$dll" "$exe" "$english" "$out/first")
sleep 1  # a time stamp taken from the clock would now differ
bash "$root/dist/pack.sh" "$strip" "$dll" "$exe" "$english" "$out/second" >/dev/null
name=$(basename "$zip" .zip)
cmp -s "$zip" "$out/second/$name.zip" || fail "packing twice gives different zips"
cmp -s "$out/first/SHA256SUMS" "$out/second/SHA256SUMS" || fail "packing twice gives different SHA-256 lists"

mkdir -p "$out/unpacked"
unzip -q "$zip" -d "$out/unpacked"
(cd "$out/unpacked" && sha256sum --quiet -c <(grep -v "  $name.zip\$" "$out/first/SHA256SUMS")) ||
  fail "the SHA-256 list does not match the packed files"
(cd "$out/first" && sha256sum --quiet -c <(grep "  $name.zip\$" SHA256SUMS)) || fail "the zip's own SHA-256 differs"

expected="InstallTolvane.exe LICENSE.txt NOTE-en.txt NOTE.txt Readme-en.txt Readme.txt Tolvane.dll Tolvane.inf TolvaneSc.inf
Tolvane/1033/Resource.dll"
expected=${expected//$'\n'/ }
listed=$(unzip -Z1 "$zip" | sed "s|^$name/||" | tr '\n' ' ' | sed 's/ $//')
[ "$listed" = "$expected" ] || fail "the zip holds '$listed', not '$expected'"
dir=$out/unpacked/$name

allowed='^(KERNEL32|USER32|GDI32|ADVAPI32|SHELL32|COMCTL32|COMDLG32|OLE32|SHLWAPI|UXTHEME|VERSION|dbghelp|msvcrt)\.dll$'
for binary in Tolvane.dll InstallTolvane.exe Tolvane/1033/Resource.dll; do
  grep -q 'file format pei-i386' <<<"$("$objdump" -f "$dir/$binary")" || fail "$binary is not 32-bit"
  headers=$("$objdump" -p "$dir/$binary")
  grep -qP '^Time/Date\t+Thu Jan  1 00:00:00 1970$' <<<"$headers" || fail "$binary has a PE time stamp"
  grep -q '\.debug' <<<"$("$objdump" -h "$dir/$binary")" && fail "$binary is not stripped"
  while read -r import; do
    grep -qiE "$allowed" <<<"$import" || fail "$binary imports $import, not a system DLL"
  done < <(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
  for path in "$root" "$(dirname "$dll")"; do
    grep -qF "$path" "$dir/$binary" && fail "$binary holds the build path $path"
  done
done

# The installer's version resource, stored as UTF-16.
utf16() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 | tr -d ' \n'; }
resources=$(od -An -tx1 "$dir/InstallTolvane.exe" | tr -d ' \n')
for value in "1.0.0.0" "InstallTolvane" "Tolvane 用セットアッププログラム"; do
  grep -q "$(utf16 "$value")" <<<"$resources" || fail "the installer's version resource lacks '$value'"
done

for text in Readme.txt NOTE.txt Readme-en.txt NOTE-en.txt LICENSE.txt Tolvane.inf TolvaneSc.inf; do
  grep -qv $'\r$' "$dir/$text" && fail "$text has a line without CR LF"
done
for text in Readme.txt NOTE.txt; do
  iconv -f CP932 -t UTF-8 "$dir/$text" >/dev/null 2>&1 || fail "$text is not code page 932"
done

# Each guide's installation section names every program and description the
# zip holds, and names no other file but the user's own and the host's.
outside='^(Tolvane/)?(bkpiinst\.exe|bsfilter\.exe|iconv\.dll|B2\.exe|ruby\.exe)$'
check_steps() {
  local guide=$1 section=$2 named
  named=$(grep -oE '[A-Za-z0-9_\\-]+\.(exe|dll|inf)' <<<"$section" | tr '\\' / | sort -u)
  [ -n "$named" ] || fail "$guide: no installation section found"
  for file in InstallTolvane.exe Tolvane.dll Tolvane.inf TolvaneSc.inf; do
    grep -qxF "$file" <<<"$named" || fail "$guide: the installation steps do not name $file"
  done
  grep -qxF Tolvane/1033/Resource.dll <<<"$named" || fail "$guide: the installation steps do not name Tolvane\\1033\\Resource.dll"
  while read -r file; do
    [ -e "$dir/$file" ] || grep -qE "$outside" <<<"$file" || fail "$guide: the installation steps name $file, not in the zip"
  done <<<"$named"
}
check_steps Readme.txt "$(iconv -f CP932 -t UTF-8 "$dir/Readme.txt" | tr -d '\r' | sed -n '/^◇ 1\.2 インストール/,/^◇ 1\.3 /p')"
check_steps Readme-en.txt "$(tr -d '\r' <"$dir/Readme-en.txt" | sed -n '/^--- 1\.2 Installing ---/,/^--- 1\.3 /p')"

if [ "$failures" -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; exit 1; fi
