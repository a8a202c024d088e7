#!/usr/bin/env bash
# The English language library through hostsim under Wine with an English
# or German user interface (Japanese code page), or chosen in Tolvane.ini:
# the submenu, a command's message boxes and progress dialog, and every page
# of the settings sheet show its texts, read back from the real windows; without it, with one in another
# language's folder, or with one that lacks the dialogs, the plug-in's own
# Japanese resources are used (run on a display, by tests/ui/ui-run.sh).
#   english-windows.sh wine HOSTSIM PLUGIN STUBS LIBRARY STRINGS_ONLY_LIBRARY OTHER_VERSION_LIBRARY
source "$(dirname "$0")/lib.sh"
library=$5
strings_only=$6
other_version=$7

make_data_folder "$work/data"
selection="$work/selection"
mkdir -p "$selection"
printf 'From: Ken <ken@office.test>\r\nSubject: hi\r\n\r\nbody\r\n' >"$selection/1"
# Many more from the same sender, so that the progress dialog stays up long
# enough for the watcher to see it.
for n in $(seq 2 400); do cp "$selection/1" "$selection/$n"; done

plugins="$work/plugins"
mkdir -p "$plugins/Tolvane"
cp "$plugin" "$plugins/"
loaded="$plugins/$(basename "$plugin")"

# language FOLDER LIBRARY: LIBRARY as the only language library, in
# Tolvane\FOLDER\Resource.dll; none when LIBRARY is empty.
language() {
  rm -rf "$plugins/Tolvane/"[0-9]*
  if [ -n "$2" ]; then
    mkdir -p "$plugins/Tolvane/$1"
    cp "$2" "$plugins/Tolvane/$1/Resource.dll"
  fi
}

run() {
  printf '%s\n' "$1" >"$work/watch"
  shift
  hostsim --data "$data/" --watch "$work/watch" "$@" | tr -d '\r' | iconv -f CP932 -t UTF-8
}

export TOLVANE_WINE_MESSAGES=en_US.UTF-8
out="$work/out"
language 1033 "$library"

run 'menu' menu "$loaded" "$selection" >"$out"
check "the submenu is built" grep -qx 'window: menu submenu=open screenshot=taken' "$out"
check "its items are English" grep -qx '  Process selected messages as spam' "$out"
check "bsfilter's options come after words" grep -qx '  Learn as spam (--add-spam + --update)' "$out"
check "and the lists say what they do" grep -qx '  Add sender to the OK words (never spam)' "$out"
check "no item is Japanese" bash -c "! grep -P '^  .*[^\x00-\x7f]' '$out'"

run $'box ok\nprogress none\nbox ok' command "$loaded" "$(menu_item add-sender-to-white-list en)" "$selection" >"$out"
check "the confirmation is English" \
  grep -q '^window: box caption=\[Add sender to the white list\] .* text=\[The senders of the selected messages will be added to the white list\.' "$out"
check "so is the progress dialog" \
  grep -Eq '^window: progress caption=\[Add sender to the white list\] text=\[(Processing [0-9]+ of 400|Finishing)\.\.\.\]' "$out"
check "and the result, formatted with the same argument" \
  grep -q '^window: box caption=\[Senders added\] .* text=\[Senders added to the white list: 1\.\]' "$out"
check "every window came" test "$(grep -c '^window: missing' "$out")" -eq 0

# Without bsfilter the one-message test says which files it looked for.
run 'box ok' command "$loaded" "$(menu_item judge-one-mail en)" "$selection" >"$out"
check "without bsfilter the one-message test names the files looked for" grep -qF \
  "text=[bsfilter cannot be run.\\nPlease check the settings.\\n\\nFiles looked for:\\n  $(host_path "$plugins/Tolvane/bsfilter.exe") (not found)\\n  $(host_path "$plugins/Tolvane/iconv.dll") (not found)]" "$out"

# The one-message test's report: its own window with English texts; the
# sender was just white-listed, and the stand-in calls "body" spam. Its
# picture is kept as verdict-report-en.png.
cp "$stub_folder/bsfilter.exe" "$stub_folder/iconv.dll" "$plugins/Tolvane/"
TOLVANE_STUB_SPAM_WORD=body run 'report ok' command "$loaded" "$(menu_item judge-one-mail en)" "$selection" >"$out"
check "the report window is English" \
  grep -q '^window: report caption=\[Test verdict\] buttons=copy,notspam,addsender,ok owner=main readonly=yes multiline=yes vscroll=yes screenshot=[a-z]* layout=\[ok\] text=\[bsfilter says: spam\. Its probability 1\.000000 is above its spam cutoff 0\.95\.\\n' "$out"
check "then what happens on arrival, and what judge and process would do" \
  grep -qF "\\nOn arrival: the white-list entry 'ken@office.test' matches, so bsfilter's verdict is not used and the message is not spam; Becky!'s own filters decide where it goes.\\nJudge and process: bsfilter alone decides; it finds this spam and moves it to the folder '\\!Trash\\'.\\n\\nJudged as spam.\\n" "$out"
check "the decision step by step" \
  grep -qF "\\n1. White list: matches 'ken@office.test' -> not spam\\n2. OK words: not consulted (decided above)\\n3. bsfilter: not run (decided above; this test's verdict: spam)\\n" "$out"
check "bsfilter's clues" grep -qF '\nWords that point to spam (highest probability first):\n   0.999000  body  (body)\n' "$out"
check "no text of it is Japanese" bash -c "! grep -P '^window: report .*[^\x00-\x7f]' '$out'"
check "its picture was taken" grep -q '^window: report .* screenshot=taken ' "$out"
TOLVANE_STUB_OUTPUT=$'db C 5 15 7 16 9\ndb ja 2 9 3 8 4' run 'box ok' command "$loaded" "$(menu_item show-db-status en)" "$selection" >"$out"
check "the status says in English what each language has learned, the filter's record below it" grep -qF \
  'text=[The database status was read.\n\ndb C 5 15 7 16 9\ndb ja 2 9 3 8 4\nOther languages: spam 16, clean 15 messages learned\nJapanese: spam 8, clean 9 messages learned\n\n== Filter record (kept since ' "$out"
rm "$plugins/Tolvane/bsfilter.exe" "$plugins/Tolvane/iconv.dll"

run 'sheet cancel pages' setup "$loaded" >"$out"
check "the sheet's caption is English" grep -q '^window: sheet caption=\[Tolvane Settings - Version '"$plugin_version"'\] tabs=6 ' "$out"
for title in Operation 'Other Settings' 'White List' 'NG Words' 'OK Words' Acknowledgements; do
  check "the page \"$title\" is there" grep -q "^window: page [1-6] title=\[$title\] screenshot=taken " "$out"
done
check "the pages' labels and buttons are English" grep -q 'texts=\[Tolvane settings|Do not check the bsfilter &database' "$out"
check "and none of them Japanese" bash -c "! grep -P '^window: page .*[^\x00-\x7f]' '$out'"
check "six pages were read" test "$(grep -c '^window: page ' "$out")" -eq 6
# Each page whole in the sheet: nothing past an edge, no text cut or broken
# inside a word (the watcher's layout check); so for every case below.
whole_pages() { test "$(grep -c '^window: page [1-6] .* layout=\[ok\] ' "$out")" -eq 6; }
check "every English page is whole" whole_pages
# The English pages' pictures are kept apart from the runs below.
shots=${TOLVANE_UI_SHOTS:-}
shots=${shots#Z:}
shots=${shots//\\//}
if [ -f "$shots/hostsim-verdict-report.png" ]; then mv "$shots/hostsim-verdict-report.png" "$shots/verdict-report-en.png"; fi
if [ -f "$shots/hostsim-context-menu.png" ]; then mv "$shots/hostsim-context-menu.png" "$shots/english-context-menu.png"; fi
for n in 1 2 3 4 5 6; do
  if [ -f "$shots/hostsim-sheet-page-$n.png" ]; then
    mv "$shots/hostsim-sheet-page-$n.png" "$shots/english-sheet-page-$n.png"
  fi
done

japanese_sheet() { grep -q '^window: sheet caption=\[Tolvane 設定 - バージョン '"$plugin_version"'\]' "$out"; }
japanese_pages() { grep -q '^window: page 1 title=\[動作設定\] .*texts=\[Tolvane の設定|' "$out"; }

language 1033 ""
run 'sheet cancel pages' setup "$loaded" >"$out"
check "without a library the sheet is Japanese" japanese_sheet
check "and its pages" japanese_pages
check "every Japanese page is whole on an English Windows" whole_pages

language 1031 "$library"
run 'sheet cancel pages' setup "$loaded" >"$out"
check "a library in another language's folder is not taken" japanese_sheet
check "for the pages either" japanese_pages

language 1033 "$strings_only"
run 'sheet cancel pages' setup "$loaded" >"$out"
check "a library without dialogs gives its texts" \
  grep -q '^window: sheet caption=\[Tolvane Settings - Version '"$plugin_version"'\] tabs=6 ' "$out"
check "and the plug-in's own dialogs" japanese_pages
check "which are whole in the sheet of English texts" whole_pages

# Any English takes the library of US English.
english_sheet() { grep -q '^window: sheet caption=\[Tolvane Settings - Version '"$plugin_version"'\] ' "$out"; }
TOLVANE_WINE_MESSAGES=en_GB.UTF-8 run 'sheet cancel' setup "$loaded" >"$out"
check "an English-UK user interface takes the English library" english_sheet

# A library of another version is refused, and the log says so at the default level.
language 1033 "$other_version"
run 'sheet cancel' setup "$loaded" >"$out"
check "a library of another version is not taken" japanese_sheet
check "the log names it and both versions" grep -qF \
  "Initialize(): language library not used: [$(host_path "$plugins/Tolvane/1033/Resource.dll")]: version: [0.0.0.1], plug-in version: [0.0.0.51]." \
  "$workfolder/Tolvane.log"
check "and with its version the English library is not refused" test "$(grep -c 'language library not used' "$workfolder/Tolvane.log")" -eq 1

unset TOLVANE_WINE_MESSAGES
language 1033 "$library"
run 'sheet cancel' setup "$loaded" >"$out"
check "with a Japanese user interface the English library is not taken" japanese_sheet

# Every user-interface language but Japanese takes the English library.
TOLVANE_WINE_MESSAGES=de_DE.UTF-8 run 'sheet cancel pages' setup "$loaded" >"$out"
check "a German user interface takes the English library" english_sheet
check "for the pages too" grep -q 'texts=\[Tolvane settings|Do not check the bsfilter &database' "$out"

# "Language" in Tolvane.ini chooses whatever Windows shows; anything but
# Japanese or English leaves the choice to Windows.
language_setting() { printf '[Tolvane]\r\nLanguage=%s\r\n' "$1" >"$workfolder/Tolvane.ini"; }
language_setting Japanese
TOLVANE_WINE_MESSAGES=en_US.UTF-8 run 'sheet cancel' setup "$loaded" >"$out"
check "Language=Japanese on an English user interface gives the Japanese sheet" japanese_sheet
TOLVANE_WINE_MESSAGES=de_DE.UTF-8 run 'sheet cancel' setup "$loaded" >"$out"
check "and on a German one" japanese_sheet
language_setting english
run 'sheet cancel pages' setup "$loaded" >"$out"
check "Language=english on a Japanese user interface gives the English sheet" english_sheet
check "with its English pages" grep -q 'texts=\[Tolvane settings|Do not check the bsfilter &database' "$out"
language_setting Klingon
run 'sheet cancel' setup "$loaded" >"$out"
check "an unknown Language leaves the choice to Windows" japanese_sheet
rm "$workfolder/Tolvane.ini"

finish
