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
