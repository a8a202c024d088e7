#!/usr/bin/env bash
# Configures and builds everything: the native tree (plug-in, hostsim, tests,
# sanitizer and fuzz builds) and, inside it, the two Windows trees.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TOLVANE_BUILD_DIR:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j2
