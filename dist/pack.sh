#!/usr/bin/env bash
# Packs the distribution from the built i686 binaries: the stripped plug-in,
# installer and English language library (Tolvane\1033\Resource.dll beside
# the plug-in, where it looks for it), the installation descriptions, the
# notes on bsfilter's configuration file and the guide, each in Japanese (code
# page 932) and in English, and the licence, all text with CR LF, in one
# folder "Tolvane-VERSION" of OUT_DIR/Tolvane-VERSION.zip, with a SHA-256 list
# of the packed files and of the zip beside it in OUT_DIR/SHA256SUMS.
# The same binaries give the same zip: fixed time stamps, modes and order, and
# no extra fields.
#   pack.sh STRIP TOLVANE_DLL INSTALLTOLVANE_EXE ENGLISH_RESOURCE_DLL OUT_DIR
set -euo pipefail
strip=$1
dll=$2
exe=$3
english=$4
out=$5
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
# strip writes the current time into the PE header unless given this one.
export LC_ALL=C TZ=UTC SOURCE_DATE_EPOCH=0

version=$(sed -n 's/^ *VALUE "FileVersion", "\([0-9.]*\)".*/\1/p' "$root/plugin/resources/Version.rc")
[ -n "$version" ] || { echo "no FileVersion in plugin/resources/Version.rc" >&2; exit 1; }
name=Tolvane-$version
stage=$out/stage
rm -rf "$stage" "$out/$name.zip" "$out/SHA256SUMS"
mkdir -p "$stage/$name"
dir=$stage/$name

crlf() { sed 's/\r*$/\r/'; }
"$strip" -o "$dir/Tolvane.dll" "$dll"
"$strip" -o "$dir/InstallTolvane.exe" "$exe"
mkdir -p "$dir/Tolvane/1033"
"$strip" -o "$dir/Tolvane/1033/Resource.dll" "$english"
crlf <"$here/Tolvane.inf" >"$dir/Tolvane.inf"
crlf <"$here/TolvaneSc.inf" >"$dir/TolvaneSc.inf"
crlf <"$here/NOTE.txt" | iconv -f UTF-8 -t CP932 >"$dir/NOTE.txt"
crlf <"$here/NOTE.en.txt" >"$dir/NOTE-en.txt"
crlf <"$here/Readme.ja.txt" | iconv -f UTF-8 -t CP932 >"$dir/Readme.txt"
crlf <"$here/Readme.en.txt" >"$dir/Readme-en.txt"
crlf <"$root/LICENSE" >"$dir/LICENSE.txt"

files=(InstallTolvane.exe LICENSE.txt NOTE-en.txt NOTE.txt Readme-en.txt Readme.txt Tolvane.dll Tolvane.inf TolvaneSc.inf
  Tolvane/1033/Resource.dll)
for f in "${files[@]}"; do
  chmod 644 "$dir/$f"
  touch -d '2026-01-01 00:00:00' "$dir/$f"
done
(cd "$stage" && printf "$name/%s\n" "${files[@]}" | zip -q -X -D -9 "../$name.zip" -@)
(cd "$stage" && sha256sum "${files[@]/#/$name/}") >"$out/SHA256SUMS"
(cd "$out" && sha256sum "$name.zip") >>"$out/SHA256SUMS"
rm -rf "$stage"
echo "$out/$name.zip"
