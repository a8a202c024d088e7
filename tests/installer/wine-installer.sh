#!/usr/bin/env bash
# InstallTolvane under Wine and Xvfb: one dialog_driver process per
# user-interface language (Japanese, English, German) runs the installer once
# per case, each in a folder of its own prepared here, and answers its message
# boxes and file dialogs; then the transcripts, the "Tolvane" folders, the
# stand-in bkpiinst.exe's record and the untouched rest of each folder are
# checked. Every language but Japanese gets the English texts.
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
for c in script present caps wrong no-sc-inf in-the-way cancel \
  en-script en-wrong en-no-sc-inf en-in-the-way en-cancel de-present de-no-sc-inf; do
  prepare "$c"
done
for c in present de-present; do
  mkdir -p "$out/cases/$c/Tolvane"
  echo old >"$out/cases/$c/Tolvane/iconv.dll"
  echo old >"$out/cases/$c/Tolvane/bsfilter.exe"
done
for c in wrong en-wrong; do mkdir -p "$out/cases/$c/Tolvane" && echo old >"$out/cases/$c/Tolvane/bsfilter.exe"; done
for c in no-sc-inf en-no-sc-inf de-no-sc-inf; do rm "$out/cases/$c/TolvaneSc.inf"; done
for c in in-the-way en-in-the-way; do echo in-the-way >"$out/cases/$c/Tolvane"; done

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
cat >"$out/script-en.txt" <<SCRIPT
run $(case_exe en-script)
snap $(win "$out/question-en.bmp")
no
snap $(win "$out/dialog-en.bmp")
file $S\iconv.dll
file $S\bsfilter
end
run $(case_exe en-wrong)
yes
file $S\bsfilter
snap $(win "$out/wrong-en.bmp")
ok
file $S\iconv.dll
end
run $(case_exe en-no-sc-inf)
yes
ok
end
run $(case_exe en-in-the-way)
yes
ok
end
run $(case_exe en-cancel)
yes
cancel
ok
end
SCRIPT
cat >"$out/script-de.txt" <<SCRIPT
run $(case_exe de-present)
snap $(win "$out/question-de.bmp")
yes
end
run $(case_exe de-no-sc-inf)
yes
snap $(win "$out/missing-de.bmp")
ok
end
SCRIPT

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
# drive NAME [MESSAGES]: the driver through script NAME, with the user-interface
# language of the locale MESSAGES (Japanese without it).
drive() {
  local status=0
  TOLVANE_WINE_MESSAGES=${2:-} bash "$TOLVANE_WINE_RUN" "$stubs/dialog_driver.exe" "$(win "$out/$1.txt")" \
    >"$out/transcript${1#script}.txt" || status=$?
  [ "$status" = 0 ] || fail "the driver reported a failed step in $1 ($status)"
}
drive script
drive script-en en_US.UTF-8
drive script-de de_DE.UTF-8
rm -f "$out"/*.png
for bmp in "$out"/*.bmp; do
  [ -f "$bmp" ] && convert "$bmp" "${bmp%.bmp}.png" && rm "$bmp"
done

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
transcript_is() {
  local actual
  actual=$(tr -d '\r' <"$out/$1")
  [ "$actual" = "$2" ] || fail "$1 differs:
$(diff <(echo "$2") <(echo "$actual") || true)"
}
transcript_is transcript.txt "$expected"

question='Do you want to use bsfilter.exe?\n\nIf not, the bsfilter script is used instead.\n\nNote: with the bsfilter script, the plug-in has to be set up after the installation.'
dialog() { echo "dialog|Please choose $1.|$1"; }
check_again='Please check the files and run the setup again.'
transcript_is transcript-en.txt "$(
  echo "run $(case_exe en-script)"; ask; dialog iconv.dll; dialog bsfilter; echo "exit 0"
  echo "run $(case_exe en-wrong)"; ask; dialog iconv.dll; error "This is not the right file. Please choose iconv.dll."
  dialog iconv.dll; echo "exit 0"
  echo "run $(case_exe en-no-sc-inf)"; ask; error "The file TolvaneSc.inf does not exist. $check_again"; echo "exit 1"
  echo "run $(case_exe en-in-the-way)"; ask
  error "The folder Tolvane cannot be created in the current folder. Please create it by hand and run the setup again."
  echo "exit 1"
  echo "run $(case_exe en-cancel)"; ask; dialog iconv.dll
  error "iconv.dll was not obtained. Please check the file and run the setup again."; echo "exit 1"
)"
transcript_is transcript-de.txt "$(
  echo "run $(case_exe de-present)"; ask; echo "exit 0"
  echo "run $(case_exe de-no-sc-inf)"; ask; error "The file TolvaneSc.inf does not exist. $check_again"; echo "exit 1"
)"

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
record_is en-script TolvaneSc
record_is en-wrong Tolvane
record_is de-present Tolvane
for c in no-sc-inf in-the-way cancel en-no-sc-inf en-in-the-way en-cancel de-no-sc-inf; do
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
folder_is en-script "bsfilter=script iconv.dll=iconv "
folder_is en-wrong "bsfilter.exe=old iconv.dll=iconv "
folder_is en-cancel ""
folder_is de-present "bsfilter.exe=old iconv.dll=old "
for c in no-sc-inf en-no-sc-inf de-no-sc-inf; do
  [ ! -e "$out/cases/$c/Tolvane" ] || fail "$c: the Tolvane folder was made"
done

after=$(snapshot)
[ "$before" = "$after" ] || fail "files outside the Tolvane folders changed:
$(diff <(echo "$before") <(echo "$after") || true)"

echo "screenshots:" "$out"/*.png
if [ "$failures" -eq 0 ]; then echo "1 passed, 0 failed"; else
  for t in "$out"/transcript*.txt; do echo "--- $(basename "$t")"; cat "$t"; done
  echo "0 passed, 1 failed"; exit 1
fi
