#!/usr/bin/env bash
# InstallTolvane under Wine and Xvfb: one dialog_driver process runs the
# installer once per case, each in a folder of its own prepared here, and
# answers its message boxes and file dialogs; then the transcript, the
# "Tolvane" folders, the stand-in bkpiinst.exe's record and the untouched rest
# of each folder are checked.
#   wine-installer.sh INSTALLER_EXE STUB_DIR OUT_DIR
# STUB_DIR holds bkpiinst.exe and dialog_driver.exe; OUT_DIR gets the prefix,
# the case folders and the screenshots.
set -euo pipefail
installer=$1
stubs=$2
out=$3
: "${TOLVANE_WINE_RUN:?TOLVANE_WINE_RUN must name tests/wine-run.sh}"

if [ -z "${INSTALLER_UNDER_XVFB:-}" ]; then
  export INSTALLER_UNDER_XVFB=1
  exec timeout 500 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

export WINEPREFIX=$out/prefix
win() { local p=$1; echo "Z:${p//\//\\}"; }
mkdir -p "$out"
fresh_prefix=0
[ -f "$WINEPREFIX/system.reg" ] || fresh_prefix=1
bash "$TOLVANE_WINE_RUN" --init
trap 'bash "$TOLVANE_WINE_RUN" --end' EXIT
if [ "$fresh_prefix" = 1 ]; then
  # Wine has no "MS UI Gothic": without IPAGothic in its place Japanese does not render.
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"MS UI Gothic"="IPAGothic"\r\n"MS Shell Dlg"="IPAGothic"\r\n"MS Shell Dlg 2"="IPAGothic"\r\n' \
    >"$out/fonts.reg"
  bash "$TOLVANE_WINE_RUN" regedit /s "$(win "$out/fonts.reg")"
fi

# Sources the user picks, and one folder per case with what ships beside the installer.
rm -rf "$out/cases" "$out/src" "$out/caps"
mkdir -p "$out/src" "$out/caps"
echo iconv >"$out/src/iconv.dll"
echo ICONV >"$out/caps/ICONV.DLL"
echo exe >"$out/src/bsfilter.exe"
echo script >"$out/src/bsfilter"
prepare() {
  local dir=$out/cases/$1
  mkdir -p "$dir"
  cp "$installer" "$dir/InstallTolvane.exe"
  cp "$stubs/bkpiinst.exe" "$dir/bkpiinst.exe"
  for name in Tolvane.inf TolvaneSc.inf Tolvane.dll; do echo "$name" >"$dir/$name"; done
}
for c in script present caps wrong no-sc-inf in-the-way cancel; do prepare "$c"; done
mkdir -p "$out/cases/present/Tolvane" "$out/cases/wrong/Tolvane"
echo old >"$out/cases/present/Tolvane/iconv.dll"
echo old >"$out/cases/present/Tolvane/bsfilter.exe"
echo old >"$out/cases/wrong/Tolvane/bsfilter.exe"
rm "$out/cases/no-sc-inf/TolvaneSc.inf"
echo in-the-way >"$out/cases/in-the-way/Tolvane"

# Everything but the "Tolvane" folders and the stand-in's record, before and after.
snapshot() {
  (cd "$out" && find cases src caps -type d -path 'cases/*/Tolvane' -prune -o -type f ! -name bkpiinst.txt -print0 |
    sort -z | xargs -0 sha256sum)
}
before=$(snapshot)

case_exe() { win "$out/cases/$1/InstallTolvane.exe"; }
S=$(win "$out/src")
C=$(win "$out/caps")
cat >"$out/script.txt" <<SCRIPT
run $(case_exe script)
snap $(win "$out/question.bmp")
no
snap $(win "$out/dialog.bmp")
file $S\\iconv.dll
file $S\\bsfilter
end
run $(case_exe present)
yes
end
run $(case_exe caps)
yes
file $C\\ICONV.DLL
file $S\\bsfilter.exe
end
run $(case_exe wrong)
yes
file $S\\bsfilter
snap $(win "$out/wrong.bmp")
ok
file $S\\iconv.dll
end
run $(case_exe no-sc-inf)
yes
ok
end
run $(case_exe in-the-way)
yes
ok
end
run $(case_exe cancel)
yes
cancel
ok
end
SCRIPT

status=0
bash "$TOLVANE_WINE_RUN" "$stubs/dialog_driver.exe" "$(win "$out/script.txt")" >"$out/transcript.txt" || status=$?
for shot in question dialog wrong; do
  [ -f "$out/$shot.bmp" ] && convert "$out/$shot.bmp" "$out/$shot.png" && rm "$out/$shot.bmp"
done

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
[ "$status" = 0 ] || fail "the driver reported a failed step ($status)"

title=InstallTolvane
question='bsfilter.exe と bsfilter スクリプトのどちらを使用しますか？。\n\nbsfilter.exe を使用する場合は「はい」を、\nbsfilter スクリプトを使用する場合は「いいえ」を選んでください。\n\n※bsfilter スクリプトを使用する場合、インストール後にプラグインの設定が必要です。'
ask() { echo "box|$title|$question|yes,no|information"; }
dialog() { echo "dialog|$1 を指定してください。|$1"; }
error() { echo "box|$title|$1|ok|error"; }
expected=$(
  echo "run $(case_exe script)"; ask; dialog iconv.dll; dialog bsfilter; echo "exit 0"
  echo "run $(case_exe present)"; ask; echo "exit 0"
  echo "run $(case_exe caps)"; ask; dialog iconv.dll; dialog bsfilter.exe; echo "exit 0"
  echo "run $(case_exe wrong)"; ask; dialog iconv.dll; error "ファイルが違います。iconv.dll を指定してください。"
  dialog iconv.dll; echo "exit 0"
  echo "run $(case_exe no-sc-inf)"; ask
  error "ファイル TolvaneSc.inf が存在しません。ファイルを確認してから再度実行してください。"; echo "exit 1"
  echo "run $(case_exe in-the-way)"; ask
  error "カレントディレクトリにフォルダ Tolvane を作成できません。手作業で作成してから再度実行してください。"; echo "exit 1"
  echo "run $(case_exe cancel)"; ask; dialog iconv.dll
  error "iconv.dll を取得できません。ファイルを確認してから再度実行してください。"; echo "exit 1"
)
actual=$(tr -d '\r' <"$out/transcript.txt")
[ "$actual" = "$expected" ] || fail "transcript differs:
$(diff <(echo "$expected") <(echo "$actual") || true)"

# The stand-in's record: its command line and current folder; bounded wait,
# since the installer does not wait for it.
record_is() {
  local file=$out/cases/$1/bkpiinst.txt want
  want=$(printf '%s\n%s' "bkpiinst.exe $2" "$(win "$out/cases/$1")")
  for _ in $(seq 50); do [ -s "$file" ] && break; sleep 0.2; done
  [ "$(tr -d '\r' <"$file" 2>/dev/null)" = "$want" ] ||
    fail "$1: bkpiinst.exe recorded '$(cat "$file" 2>/dev/null)', not '$want'"
}
record_is script TolvaneSc
record_is present Tolvane
record_is caps Tolvane
record_is wrong Tolvane
for c in no-sc-inf in-the-way cancel; do
  [ ! -e "$out/cases/$c/bkpiinst.txt" ] || fail "$c: bkpiinst.exe was started"
done

# What each "Tolvane" folder holds afterwards: names and contents.
folder_is() {
  local dir=$out/cases/$1/Tolvane listing
  listing=$(cd "$dir" 2>/dev/null && shopt -s nullglob && for f in *; do printf '%s=%s ' "$f" "$(cat "$f")"; done)
  [ "$listing" = "$2" ] || fail "$1: Tolvane holds '$listing', not '$2'"
}
folder_is script "bsfilter=script iconv.dll=iconv "
folder_is present "bsfilter.exe=old iconv.dll=old "
folder_is caps "bsfilter.exe=exe iconv.dll=ICONV "
folder_is wrong "bsfilter.exe=old iconv.dll=iconv "
folder_is cancel ""
[ ! -e "$out/cases/no-sc-inf/Tolvane" ] || fail "no-sc-inf: the Tolvane folder was made"

after=$(snapshot)
[ "$before" = "$after" ] || fail "files outside the Tolvane folders changed:
$(diff <(echo "$before") <(echo "$after") || true)"

echo "screenshots: $out/question.png $out/dialog.png $out/wrong.png"
if [ "$failures" -eq 0 ]; then echo "1 passed, 0 failed"; else
  echo "--- transcript"; cat "$out/transcript.txt"; echo "0 passed, 1 failed"; exit 1
fi
