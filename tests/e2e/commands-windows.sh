#!/usr/bin/env bash
# The context menu and one list command through hostsim's real windows under
# Wine: the menu is a real one, the plug-in shows real message boxes and its
# progress dialog, and hostsim's watcher answers them (run on a display, by
# tests/ui/ui-run.sh).
source "$(dirname "$0")/lib.sh"

make_data_folder "$work/data"
selection="$work/selection"
mkdir -p "$selection"

# mail NAME FROM: a message file in the selection.
mail() { printf 'From: %s\r\nSubject: hi\r\n\r\nbody\r\n' "$2" >"$selection/$1"; }
mail 1 'Ken <ken@office.test>'
mail 2 'user@example.test'
mail 3 'Amy <amy@x.test>'
# Many more from a sender already added, so that the progress dialog stays up
# long enough for the watcher to see it.
for n in $(seq 4 400); do mail "$n" 'Ken <ken@office.test>'; done

# run SCRIPT ARGS...: hostsim with its watcher following the window lines of
# SCRIPT; the output in UTF-8, without carriage returns.
run() {
  printf '%s\n' "$1" >"$work/watch"
  shift
  hostsim --data "$data/" --watch "$work/watch" "$@" | tr -d '\r' | iconv -f CP932 -t UTF-8
}

out="$work/out"
run 'menu' menu "$plugin" "$selection" >"$out"
check "the real menu is shown with the submenu open" grep -qx 'window: menu submenu=open screenshot=taken' "$out"
check "the plug-in's submenu is built into the real menu" grep -qx 'bsfilter (Tolvane) >' "$out"
check "its nineteen items are read back from it" test "$(grep '^  ' "$out" | grep -cvx '  ----')" -eq 19
check "and its ten separators" test "$(grep -c '^  ----$' "$out")" -eq 10
check "Not spam comes last" test "$(grep '^  ' "$out" | tail -1)" = '  スパムではない'
check "with a selection nothing is greyed" test "$(grep -c '(disabled)$' "$out")" -eq 0

run $'box ok\nprogress none\nbox ok' command "$plugin" "$(menu_item add-sender-to-white-list)" "$selection" >"$out"
information_box='^window: box caption=\[[^]]*\] icon=information'
check "the confirmation asks OK or Cancel over the host's main window" \
  grep -q "$information_box buttons=ok,cancel owner=main text=.* -> ok$" "$out"
# The watcher may first see the dialog at any step, or already in post-processing.
check "the progress dialog is up while the host's window is disabled" \
  grep -Eq '^window: progress caption=\[[^]]*\] text=\[([0-9]+ / 400 を処理中|後処理中)...\] host=disabled' "$out"
check "the command closes it" grep -q '^window: progress ended' "$out"
check "the result box reports the two senders added" grep -q "$information_box buttons=ok owner=main text=\[2 " "$out"
check "every window came" test "$(grep -c '^window: missing' "$out")" -eq 0
printf 'amy@x.test\tAmy\r\nken@office.test\tKen\r\n' >"$work/expected"
check "the white list file holds the two senders" cmp -s "$work/expected" "$workfolder/WhiteList.txt"

# Without the result box nothing else gives the host its focus back: its
# window is enabled before the progress dialog goes, so it is the one activated.
printf '[Tolvane]\r\nDisableResultMsgbox=True\r\n' >"$workfolder/Tolvane.ini"
run $'box ok\nprogress none' command "$plugin" "$(menu_item remove-sender-from-white-list)" "$selection" >"$out"
check "the progress dialog came" grep -q '^window: progress ended' "$out"
check "the host's window is the foreground one after the command" grep -qx 'window: foreground=main' "$out"
rm "$workfolder/Tolvane.ini"

run $'box cancel\nprogress none' command "$plugin" "$(menu_item add-sender-to-white-list)" "$selection" >"$out"
check "a declined confirmation shows no progress dialog" grep -qx 'window: missing progress none' "$out"
finish
