#!/usr/bin/env bash
# The names the stand-in host gives its mailboxes and folders
# (BKA_GetFolderDisplayName): every existing mailbox of Folder.lst and every
# folder in it, in forms the folder chooser cuts; nothing for the rest.
source "$(dirname "$0")/lib.sh"

data="$work/data"
mkdir -p "$data/Main.mb/!!!!Inbox/!Spam" "$data/Main.mb/!!!!Inbox/仕事/!Old" "$data/Main.mb/!Trash" \
  "$data/Sub.mb" "$data/Other.mb" "$data/PlugIns/Tolvane"
printf 'Main.mb\r\nSub.mb\r\n' >"$data/Folder.lst"

# Code page 932 bytes as the program receives them: natively as they are;
# under Wine the command line is Unicode, converted to the program's code page.
cp932_arg() {
  if [ "$mode" = wine ]; then printf '%s' "$1" | iconv -f CP932 -t UTF-8; else printf '%s' "$1"; fi
}
inbox=$(printf '\216\363\220\115\224\240')
trash=$(printf '\202\262\202\335\224\240')
work_name=$(printf '\216\144\216\226')

status=0
out=$(hostsim --data "$data/" folder-names 'Main.mb\' 'Main.mb\!!!!Inbox\' 'Main.mb\!!!!Inbox\!Spam\' \
  "$(cp932_arg "Main.mb\\!!!!Inbox\\$work_name\\!Old\\")" 'Main.mb\!Trash\' 'Sub.mb\' \
  'Main.mb\!Gone\' 'Other.mb\' 'PlugIns\' 'PlugIns\Tolvane\' | tr -d '\r') || status=$?
check "hostsim names the folders" test "$status" -eq 0
has() { grep -qxF "$1" <<<"$out"; }
check "a mailbox by its name" has 'Main.mb\ -> [Main]'
check "the inbox with its mailbox in brackets" has "Main.mb\\!!!!Inbox\\ -> [[Main] $inbox]"
check "a folder below it with the path of names" has "Main.mb\\!!!!Inbox\\!Spam\\ -> [[Main] $inbox/Spam]"
check "a folder below one with a Japanese name" \
  has "Main.mb\\!!!!Inbox\\$work_name\\!Old\\ -> [[Main] $inbox/$work_name/Old]"
check "the trash" has "Main.mb\\!Trash\\ -> [[Main] $trash]"
check "a second mailbox" has 'Sub.mb\ -> [Sub]'
check "nothing for a folder that does not exist" has 'Main.mb\!Gone\ -> none'
check "nothing for a folder that Folder.lst does not list" has 'Other.mb\ -> none'
check "nothing for the plug-ins' folder" has 'PlugIns\ -> none'
check "nothing for a folder below it" has 'PlugIns\Tolvane\ -> none'
finish
