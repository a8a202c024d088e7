#!/usr/bin/env bash
# Filtering that stops, told through hostsim's real windows under Wine with
# the stand-in bsfilter (run on a display, by tests/ui/ui-run.sh): nothing is
# shown while the plug-in loads (under the loader lock) or while the filter
# runs; after the retrieval one box, owned by the host's main window, names
# the option found in bsfilter.conf and the failed runs; the next minute
# shows none. Then the same in English, with the English language library.
#   filter-stops-windows.sh wine HOSTSIM PLUGIN STUBS LIBRARY
source "$(dirname "$0")/lib.sh"
library=$5
use_stub_bsfilter

make_data_folder "$work/data"
mkdir -p "$work/mail"
printf '[Tolvane]\r\nDontCheckDbOnStart=True\r\n' >"$workfolder/Tolvane.ini"
printf '## bsfilter.conf\r\nquiet\r\n' >"$workfolder/bsfilter.conf"
for n in 1 2 3; do printf 'Message-Id: <%s@x.test>\r\nFrom: a@x.test\r\nSubject: s\r\n\r\nbody\r\n' $n >"$work/mail/$n.eml"; done
# The stand-in gives no verdict: every judging run fails.
export TOLVANE_STUB_EXIT=2
shots=${TOLVANE_UI_SHOTS:-}
shots=${shots#Z:}
shots=${shots//\\//}

receive() {
  printf '%s\n' "$1" >"$work/watch"
  hostsim --data "$(host_path "$data")\\" --retrieve-end on --minutes 1 --watch "$(host_path "$work/watch")" \
    receive "$loaded" Main.mb "$(host_path "$work/mail/1.eml")" "$(host_path "$work/mail/2.eml")" \
    "$(host_path "$work/mail/3.eml")" | tr -d '\r' | iconv -f CP932 -t UTF-8
}
keep_picture() {
  if [ -f "$shots/hostsim-message-box.png" ]; then mv "$shots/hostsim-message-box.png" "$shots/$1.png"; fi
}
out="$work/out"

receive 'box ok shot' >"$out"
check "the messages pass unfiltered" test "$(grep -c ' -> Main.mb\\!!!!Inbox\\ unread$' "$out")" -eq 3
check "one box in the session" test "$(grep -c '^window: box ' "$out")" -eq 1
check "after the retrieval, not while the filter runs" \
  grep -qx 'BKC_OnFinishRetrieve(3)' <(grep -B1 '^window: box ' "$out" | head -n 1)
check "the box is the host main window's, an error with OK" \
  grep -qF 'window: box caption=[受信メールを判定できません] icon=error buttons=ok owner=main screenshot=taken ' "$out"
check "it names the option in bsfilter.conf" grep -qF 'text=[bsfilter.conf にオプション「quiet」があるため' "$out"
check "and the three failed runs with their exit code" grep -qF 'bsfilter が 3 回続けて判定に失敗したため' "$out"
check "with the exit code and the first line of the output" grep -qF '最後の失敗: 終了コード 2、出力「combined probability ' "$out"
keep_picture filter-stop-ja

mkdir -p "$plugins/Tolvane/1033"
cp "$library" "$plugins/Tolvane/1033/Resource.dll"
export TOLVANE_WINE_MESSAGES=en_US.UTF-8
receive 'box ok shot' >"$out"
check "en: one box after the retrieval" \
  grep -qx 'BKC_OnFinishRetrieve(3)' <(grep -B1 '^window: box ' "$out" | head -n 1)
check "en: its caption and the option" \
  grep -qF "window: box caption=[Incoming mail cannot be judged] icon=error buttons=ok owner=main screenshot=taken text=[bsfilter.conf holds the option 'quiet'," "$out"
check "en: the failed runs" grep -qF "bsfilter failed to judge 3 messages in a row" "$out"
check "en: no text of the box is Japanese" bash -c "! grep -P '^window: box .*[^\x00-\x7f]' '$out'"
keep_picture filter-stop-en
check "every window came" test "$(grep -c '^window: missing' "$out")" -eq 0
finish
