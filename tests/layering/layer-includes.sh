#!/usr/bin/env bash
# The layer check refuses an upward include however the depfile spells it,
# and passes what the layers allow. Each case is one object's depfile.
#   layer-includes.sh CHECK_SCRIPT PLUGIN_DIR
set -euo pipefail
check=$1
plugin=$(cd "$2" && pwd)
layers=text,platform,log,host,ui,mail,config,lists,bsfilter,record,filter,commands,archive,folderchooser,settings
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# An include root as the build makes them: links to the folders a layer sees.
mkdir -p "$work/root"
ln -s "$plugin/filter" "$work/root/filter"
ln -s "$plugin/lists" "$work/root/lists"

failures=0
run_case() {  # expected(pass|fail) name source dependency...
  local expected=$1 name=$2 source=$3
  shift 3
  rm -rf "$work/obj" && mkdir -p "$work/obj"
  { printf 'x.o: %s' "$source"; printf ' \\\n  %s' "$@"; printf '\n'; } > "$work/obj/x.cpp.o.d"
  local got=pass
  cmake -DOBJECT_DIR="$work/obj" -DBASE_DIR="$work" -DPLUGIN_DIR="$plugin" -DLAYERS="$layers" \
    -P "$check" > "$work/out" 2>&1 || got=fail
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $name: expected $expected, got $got"; cat "$work/out"; failures=$((failures + 1))
  else
    echo "ok: $name ($got)"
  fi
}

filter_source=$plugin/filter/SpamAction.cpp
run_case pass "a lower layer through the root" "$filter_source" root/lists/WhiteList.h "$plugin/Util.h"
run_case pass "its own layer and the resource ids" "$filter_source" "$plugin/filter/SpamAction.h" \
  "$plugin/resources/ResourceIds.h" /usr/include/stdio.h
run_case fail "a higher layer by ../" "$filter_source" "$plugin/filter/../commands/MailEdits.h"
run_case fail "a higher layer by ../ through a root's link" "$filter_source" root/filter/../commands/MailEdits.h
run_case fail "a higher layer by a whole path" "$filter_source" "$plugin/settings/SettingsWorkingCopy.h"
run_case fail "the entry's header from a layer" "$plugin/lists/WhiteList.cpp" "$plugin/lists/../DllMain.h"
run_case fail "the core from the text layer" "$plugin/text/Cp932Case.cpp" "$plugin/text/../platform/Files.h"
run_case pass "the root's sources see all" "$plugin/Tolvane.cpp" "$plugin/settings/SettingsWorkingCopy.h"
[ "$failures" -eq 0 ]
