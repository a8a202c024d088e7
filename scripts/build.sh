#!/usr/bin/env bash
# Configures and builds.
#   build.sh        everything: the native tree (plug-in, hostsim, tests,
#                   sanitizer and fuzz builds) and, inside it, the two Windows trees
#   build.sh demo   only what the main job runs: the native plug-in and
#                   hostsim, and the x86_64 Windows plug-in, hostsim and
#                   stand-in bsfilter (in the same folders the full build uses)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TOLVANE_BUILD_DIR:-build}
# ccache (outside the work tree, in its default folder) hashes paths below the
# clone as relative ones, so a clean clone elsewhere reuses an earlier build.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
if [ "${1:-}" != demo ]; then
  cmake --build "$build" -j2
  exit 0
fi
cmake --build "$build" -j2 --target Tolvane hostsim
# The tree the full build makes as its "win64" step, configured the same way.
if [ ! -f "$build/win64/CMakeCache.txt" ]; then
  cmake -S . -B "$build/win64" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_TESTS=ON
fi
cmake --build "$build/win64" -j2 --target Tolvane hostsim bsfilter_stub
