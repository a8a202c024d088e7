#!/usr/bin/env bash
# Builds and runs every benchmark; each prints its figures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
build=${TOLVANE_BUILD_DIR:-build}
for program in "$build"/benchmarks/bench_*; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program"
done
for script in benchmarks/*.sh; do
  echo "== $(basename "$script")"
  bash "$script" "$build"
done
# The list page's benchmark shows the real settings sheet: under Wine, in a
# prefix of its own made on the virtual display it runs on.
page_bench="$build/win64/tests/bench_list_page.exe"
if [ -f "$page_bench" ]; then
  echo "== bench_list_page (Wine)"
  export WINEPREFIX="$PWD/$build/wineprefix-bench"
  bash tests/ui/ui-run.sh "$build/screenshots" \
    bash -c 'bash tests/wine-run.sh --init && bash tests/wine-run.sh "$0"' "$page_bench"
  bash tests/wine-run.sh --end
fi
