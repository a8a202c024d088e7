#!/usr/bin/env bash
# The main job: installs what is missing, builds what it runs (the plug-in,
# hostsim and the stand-in bsfilter; not the tests), then loads the plug-in
# into the stand-in host natively and under Wine, shows its information and
# the folders and files its start-up made, runs the mail demonstration
# (bsfilter taught a corpus through the learning commands, a mixed inbox
# received under several settings, then judged again by the judge-and-process
# command, and the database status), and the commands demonstration (the context menu, and a list
# command on a selection); ends by building and listing the distribution.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh demo
build=$PWD/${TOLVANE_BUILD_DIR:-build}
demo=$build/demo
rm -rf "$demo"
mkdir -p "$demo"

show() {  # the host's output is code page 932
  iconv -f CP932 -t UTF-8 | tr -d '\r'
}

echo "== Native: hostsim with $build/plugin/Tolvane.so"
"$build/tools/hostsim/hostsim" --data "$demo/native-data/" --show-env PATH info "$build/plugin/Tolvane.so" | show
echo "-- files made at start-up:"
(cd "$demo/native-data" && find . | sort)

echo
echo "== Wine: hostsim.exe with $build/win64/plugin/Tolvane.dll"
export WINEPREFIX=$build/wineprefix
bash tests/wine-run.sh --init
bash tests/wine-run.sh "$build/win64/tools/hostsim/hostsim.exe" --data "$demo/wine-data/" info \
  "$build/win64/plugin/Tolvane.dll" | show
echo "-- files made at start-up:"
(cd "$demo/wine-data" && find . | sort)

echo
echo "######## Mail, natively"
bash scripts/demo-mail.sh native "$build/tools/hostsim/hostsim" "$build/plugin/Tolvane.so" "$build/tests/stubs" \
  "$demo/mail-native"
echo
echo "######## Mail, under Wine"
bash scripts/demo-mail.sh wine "$build/win64/tools/hostsim/hostsim.exe" "$build/win64/plugin/Tolvane.dll" \
  "$build/win64/tests/stubs" "$demo/mail-wine"
echo
echo "######## Commands, natively"
bash scripts/demo-commands.sh "$build/tools/hostsim/hostsim" "$build/plugin/Tolvane.so" "$demo/commands"
bash tests/wine-run.sh --end
echo
echo "######## The distribution"
bash scripts/dist.sh
