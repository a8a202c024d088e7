#!/usr/bin/env bash
# Installs everything the build and the tests need on a fresh Debian 12 machine.
# Idempotent: packages already present are left alone.
set -euo pipefail

packages=(
  cmake make g++ clang libclang-rt-14-dev
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix mingw-w64-tools
  libz-mingw-w64-dev
  wine wine64 xvfb xauth x11-apps imagemagick fonts-ipafont-gothic locales
  bsfilter ruby
  libzip-dev zlib1g-dev googletest libgtest-dev libbenchmark-dev
  zip unzip dpkg-dev ccache
)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Wine needs a Japanese locale for code page 932, and an English and a German
# one for the user-interface languages of the language library's tests.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP.utf8$' || ! locale -a 2>/dev/null | grep -qi '^en_US.utf8$' ||
   ! locale -a 2>/dev/null | grep -qi '^de_DE.utf8$'; then
  for name in ja_JP en_US de_DE; do
    sed -i "s/^# *\(${name}.UTF-8 UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${name}.UTF-8 UTF-8" /etc/locale.gen || echo "${name}.UTF-8 UTF-8" >> /etc/locale.gen
  done
  locale-gen
fi

# libzip for the two MinGW targets, built from Debian's source package into a
# cache outside the work tree (static; zlib from libz-mingw-w64-dev; no
# crypto, bzip2, lzma or zstd). The Windows builds find it through
# cmake/LibzipMinGW.cmake; a later run reuses what is there.
bash "$(dirname "$0")/build-libzip-mingw.sh"

# The emulated 32-bit Wine that runs the i686 binaries in the tests: this
# release's wine32 packages for i386 and the next release's qemu-i386, only
# unpacked into the same cache; nothing is installed into the system.
bash "$(dirname "$0")/prepare-wine32-emulated.sh"
