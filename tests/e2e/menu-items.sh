# The plug-in's menu items by name, for the scripts that run them through
# hostsim's "command PLUGIN ITEM" (sourced by lib.sh and the benchmarks).
menu_strings="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../plugin/resources" && pwd)"

# menu_item NAME [LANGUAGE]: the text of the menu item NAME as the string
# table gives it, NAME being its string's id without IDS_MENU_, in lower case
# with hyphens (add-spam for IDS_MENU_ADD_SPAM); LANGUAGE "en" takes the
# English library's text, anything else the plug-in's own Japanese one.
menu_item() {
  local id table="$menu_strings/Strings.rc" text
  id=IDS_MENU_$(printf '%s' "$1" | tr 'a-z-' 'A-Z_')
  [ "${2:-ja}" = en ] && table="$menu_strings/en/Strings.rc"
  text=$(LC_ALL=C sed -n "s/^ *$id, \"\(.*\)\"\r\{0,1\}\$/\1/p" "$table")
  if [ -z "$text" ]; then
    echo "menu_item: no $id in $table" >&2
    return 1
  fi
  printf '%s' "$text"
}
