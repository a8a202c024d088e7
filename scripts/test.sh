#!/usr/bin/env bash
# Every test: installs what is missing, builds, and runs the native, sanitizer,
# fuzz smoke, end-to-end and Wine tests in one CTest run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build=${TOLVANE_BUILD_DIR:-build}
status=0
ctest --test-dir "$build" --output-on-failure -j2 || status=$?
# The test prefixes' wineservers outlive the run otherwise.
for prefix in wineprefix wineprefix-ui wineprefix-i686 wineprefix-i686-ui; do
  if [ -d "$build/$prefix" ]; then WINEPREFIX="$PWD/$build/$prefix" bash tests/wine-run.sh --end; fi
done
exit "$status"
