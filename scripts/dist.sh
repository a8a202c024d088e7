#!/usr/bin/env bash
# Builds the distribution users download: the i686 plug-in, installer and
# English language library in
# Release, stripped, packed with the installation descriptions, NOTE.txt, the
# guides and the licence into build/dist/Tolvane-VERSION.zip, with SHA256SUMS
# beside it. Its build tree (build/dist-win32) is built only here, never by
# the test command.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${TOLVANE_BUILD_DIR:-build}
tree=$build/dist-win32
if [ ! -f "$tree/CMakeCache.txt" ]; then
  cmake -S . -B "$tree" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DTOLVANE_TESTS=OFF
fi
cmake --build "$tree" -j2 --target Tolvane InstallTolvane TolvaneEnglish
zip=$(bash dist/pack.sh i686-w64-mingw32-strip "$tree/plugin/Tolvane.dll" "$tree/installer/InstallTolvane.exe" \
  "$tree/plugin/Tolvane/1033/Resource.dll" "$build/dist")
unzip -l "$zip"
cat "$build/dist/SHA256SUMS"
echo "$zip"
