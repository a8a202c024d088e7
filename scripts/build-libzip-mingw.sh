#!/usr/bin/env bash
# Builds libzip from Debian's source package for i686 and x86_64 MinGW into
# TOLVANE_DEPS_CACHE (default /var/cache/tolvane-deps). Idempotent: a target
# whose library is already installed there is skipped.
set -euo pipefail

cache="${TOLVANE_DEPS_CACHE:-/var/cache/tolvane-deps}"
targets=(i686-w64-mingw32 x86_64-w64-mingw32)

all_built=1
for t in "${targets[@]}"; do
  [ -f "$cache/libzip/$t/lib/libzip.a" ] || all_built=0
done
[ "$all_built" = 1 ] && exit 0

# Source entries: the machine's own Debian entries again with deb-src, so no
# registry address is written here.
srcfile=/etc/apt/sources.list.d/tolvane-deb-src.sources
codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
if ! apt-get source --print-uris libzip >/dev/null 2>&1; then
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && [ "$f" != "$srcfile" ] || continue
      # Stanzas of type deb whose suites are this release's, as deb-src.
      awk -v rel="$codename" 'BEGIN { RS = ""; ORS = "\n\n" }
        /(^|\n)Types:[^\n]*deb/ && $0 ~ ("Suites:[^\n]*" rel) {
          sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      awk -v rel="$codename" '$1 == "deb" && $0 ~ (" " rel) {
          $1 = ""; sub(/^ /, "")
          n = split($0, w, " "); line = "Types: deb-src\n"
          i = 1; key = ""
          if (w[1] ~ /^\[/) {
            for (; i <= n; i++) {
              if (w[i] ~ /signed-by=/) { key = w[i]; sub(/.*signed-by=/, "", key); sub(/\]$/, "", key) }
              if (w[i] ~ /\]$/) break
            }
            i++
          }
          line = line "URIs: " w[i] "\nSuites: " w[i + 1] "\nComponents:"
          for (j = i + 2; j <= n; j++) line = line " " w[j]
          if (key != "") line = line "\nSigned-By: " key
          print line "\n" }' "$f"
    done
  } > "$srcfile"
  apt-get update -q
fi

work="$cache/libzip/src"
mkdir -p "$work"
if ! ls -d "$work"/libzip-*/ >/dev/null 2>&1; then
  (cd "$work" && apt-get source -q libzip)
fi
source_dir="$(ls -d "$work"/libzip-*/ | head -n1)"

for t in "${targets[@]}"; do
  prefix="$cache/libzip/$t"
  [ -f "$prefix/lib/libzip.a" ] && continue
  build="$cache/libzip/build-$t"
  rm -rf "$build"
  cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_SYSTEM_NAME=Windows \
    -DCMAKE_C_COMPILER="$t-gcc-posix" \
    -DCMAKE_RC_COMPILER="$t-windres" \
    -DCMAKE_FIND_ROOT_PATH="/usr/$t" \
    -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER \
    -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY \
    -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF \
    -DZLIB_INCLUDE_DIR="/usr/$t/include" \
    -DZLIB_LIBRARY="/usr/$t/lib/libz.a" \
    -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF \
    -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
    -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    >"$build.log" 2>&1 || { cat "$build.log"; exit 1; }
  cmake --build "$build" -j2 >>"$build.log" 2>&1 || { tail -50 "$build.log"; exit 1; }
  cmake --install "$build" >>"$build.log" 2>&1
  rm -rf "$build"
done
