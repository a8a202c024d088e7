#!/usr/bin/env bash
# The commands demonstration (natively, where the plug-in answers through its
# scripted user interface): the host's message-list context menu with the
# plug-in's submenu, then one list command on a selection of messages, with
# the message boxes and progress the user would have seen and answered, and
# the white list file before and after.
#   demo-commands.sh HOSTSIM PLUGIN OUTPUT_FOLDER
set -euo pipefail
hostsim=$1
plugin=$2
demo=$3
corpus="$(cd "$(dirname "$0")/../tests/fixtures/mail" && pwd)"
export LC_ALL=C

utf8() { iconv -f CP932 -t UTF-8 | tr -d '\r'; }

rm -rf "$demo"
source "$(dirname "$0")/../tests/e2e/data-folder.sh"
source "$(dirname "$0")/../tests/e2e/menu-items.sh"
make_data_folder "$demo/data"
selection="$demo/selection"
mkdir -p "$selection"
printf '[Tolvane]\r\nDontCheckDbOnStart=True\r\n' >"$workfolder/Tolvane.ini"
printf 'friend@friends.test\tOld friend\r\n' >"$workfolder/WhiteList.txt"
cp "$corpus/inbox/01-friend-spammy.eml" "$corpus/inbox/06-clean-en.eml" "$corpus/inbox/07-clean-ja.eml" "$selection/"
# 山田 太郎 <yamada@example.jp>, the name MIME-encoded as mail carries it.
printf 'From: =?ISO-2022-JP?B?GyRCOzNFRBsoQiAbJEJCQE86GyhC?= <yamada@example.jp>\r\nSubject: hello\r\n\r\nhi\r\n' \
  >"$selection/08-yamada.eml"
printf 'From: Me <user@example.test>\r\nSubject: note to self\r\n\r\nhi\r\n' >"$selection/09-me.eml"

echo "== The message list's context menu, as the host shows it with messages selected"
"$hostsim" --data "$data/" menu "$plugin" "$selection" | utf8 | grep -v '^ui: \|^BKC_OnMenuInit'
echo "(with nothing selected the same menu greys $("$hostsim" --data "$data/" menu "$plugin" |
  grep -c '(disabled)$') items; --update and --show-db-status stay enabled)"

echo
echo "== The white list before"
utf8 <"$workfolder/WhiteList.txt"
echo
item=$(menu_item add-sender-to-white-list)
echo "== The submenu's item \"$item\" on $(ls "$selection" | wc -l) messages: $(ls "$selection" | tr '\n' ' ')"
echo "   (the scripted user interface answers OK to both boxes; 'ui:' lines are what the user saw)"
TOLVANE_UI_SCRIPT=ok,ok "$hostsim" --data "$data/" command "$plugin" "$item" "$selection" | utf8 |
  grep -v '^ui: menu \|^BKC_OnMenuInit'
echo
echo "== The white list after (the friend's note is kept; the user's own address is not added)"
utf8 <"$workfolder/WhiteList.txt"
