#!/usr/bin/env bash
# Prepares the emulated 32-bit Wine that runs the i686 binaries in the tests
# (this machine's kernel cannot run 32-bit x86 code): this release's wine32
# packages for i386, of the same version as the installed wine64, and the
# newer release's static qemu-i386, only unpacked into
# TOLVANE_DEPS_CACHE/wine32 (default /var/cache/tolvane-deps); nothing is
# installed into the system. Idempotent: a complete root is left alone.
#   root/              wine32 and its libraries, unpacked with dpkg -x
#   qemu-i386          the user-mode emulator
# tests/wine-run.sh runs it when TOLVANE_WINE32_ROOT names the root.
set -euo pipefail

cache="${TOLVANE_DEPS_CACHE:-/var/cache/tolvane-deps}"
top=$cache/wine32
root=$top/root
# bookworm's qemu-user (7.2) runs Wine about a hundred times slower than the
# next release's.
newer_release=trixie
wine_version=$(dpkg-query -W -f '${Version}' wine64)
complete_mark=$root/.complete
# The emulator takes a path from the root when the root has it, so a font
# folder there (DejaVu, unpacked as a dependency) would hide the system's,
# and with it the Japanese font the dialogs are drawn in: the system's
# folder has the same fonts and more.
use_system_fonts() {
  [ -d "$root/usr/share/fonts" ] || return 0
  rm -rf "$root/usr/share/fonts"
  # The emulated font library's caches of that time list too few fonts.
  rm -f /var/cache/fontconfig/*-le32d4.cache-* "${HOME:-}"/.cache/fontconfig/*-le32d4.cache-*
}
if [ "$(cat "$complete_mark" 2>/dev/null)" = "$wine_version" ] && [ -x "$top/qemu-i386" ]; then
  use_system_fonts
  exit 0
fi
codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"

# sources_of RELEASE: the machine's own binary package entries of this
# release, with its name changed to RELEASE, so no registry address is
# written here.
sources_of() {
  local release=$1 f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v rel="$codename" 'BEGIN { RS = ""; ORS = "\n\n" }
      /(^|\n)Types:[^\n]*deb([ \n]|$)/ && $0 ~ ("Suites:[^\n]*" rel) {
        sub(/Types:[^\n]*/, "Types: deb"); print }' "$f"
  done | sed "/^Suites:/s/\b$codename\b/$release/g"
}
list_sources_of() {
  local release=$1 f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk -v rel="$codename" '$1 == "deb" && $0 ~ (" " rel) { print }' "$f"
  done | sed "s/\b$codename\b/$release/g"
}

# private_apt DIR ARCH ARGS...: apt-get with lists, status and cache of its
# own below DIR, for packages of architecture ARCH only.
private_apt() {
  local dir=$1 arch=$2
  shift 2
  apt-get -q -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts="$dir/sources.list.d" \
    -o Dir::Etc::Preferences=/dev/null -o Dir::Etc::PreferencesParts="$dir/preferences.d" \
    -o Dir::State="$dir/state" -o Dir::State::status="$dir/state/status" -o Dir::Cache="$dir/cache" \
    -o APT::Architecture="$arch" -o APT::Architectures::="$arch" -o Acquire::Languages=none "$@"
}

# prepare_apt DIR RELEASE: DIR made ready for private_apt, its lists fetched.
prepare_apt() {
  local dir=$1 release=$2
  mkdir -p "$dir/sources.list.d" "$dir/preferences.d" "$dir/state/lists/partial" "$dir/cache/archives/partial"
  touch "$dir/state/status"
  list_sources_of "$release" >"$dir/sources.list"
  sources_of "$release" >"$dir/sources.list.d/machine.sources"
  [ -s "$dir/sources.list" ] || [ -s "$dir/sources.list.d/machine.sources" ] ||
    { echo "prepare-wine32: no package entries of $codename in the machine's apt sources" >&2; exit 1; }
}

mkdir -p "$top"

if [ ! -x "$top/qemu-i386" ]; then
  dir=$top/apt-$newer_release
  prepare_apt "$dir" "$newer_release"
  private_apt "$dir" amd64 update
  rm -rf "$dir/download"
  mkdir -p "$dir/download"
  (cd "$dir/download" && private_apt "$dir" amd64 download qemu-user)
  dpkg -x "$dir"/download/qemu-user_*.deb "$dir/download/unpacked"
  cp "$dir/download/unpacked/usr/bin/qemu-i386" "$top/qemu-i386.tmp"
  mv "$top/qemu-i386.tmp" "$top/qemu-i386"
  rm -rf "$dir"
fi

dir=$top/apt-i386
prepare_apt "$dir" "$codename"
private_apt "$dir" i386 update
# With an empty status every dependency is fetched, down to the C library.
private_apt "$dir" i386 install -d -y --no-install-recommends "wine32=$wine_version"
rm -rf "$root"
mkdir -p "$root"
for deb in "$dir"/cache/archives/*.deb; do
  dpkg -x "$deb" "$root"
done

# The emulated loader reads the root's library cache (qemu-i386 -L takes
# /etc from the root); without one it takes the host's /lib32.
mkdir -p "$root/etc"
printf '%s\n' /lib/i386-linux-gnu /usr/lib/i386-linux-gnu /usr/lib/i386-linux-gnu/wine >"$root/etc/ld.so.conf"
ldconfig -r "$root"

wine_lib=$root/usr/lib/wine
[ -x "$wine_lib/wine" ] || { echo "prepare-wine32: $wine_lib/wine is missing after unpacking" >&2; exit 1; }
# Wine's own user32.dll of this release imports zlib1.dll (libz-mingw-w64,
# unpacked with it), which it looks for beside its own DLLs.
cp "$root/usr/i686-w64-mingw32/lib/zlib1.dll" "$root/usr/lib/i386-linux-gnu/wine/i386-windows/zlib1.dll"

# Wine starts every new process as "<its folder>/wine-preloader LOADER ARGS".
# The kernel cannot run the 32-bit preloader; a script of that name runs the
# loader under the emulator instead, so no binfmt_misc entry is needed.
cat >"$wine_lib/wine-preloader" <<'SCRIPT'
#!/bin/sh
root=$(cd "$(dirname "$0")/../../.." && pwd)
exec "$root/../qemu-i386" -L "$root" "$@"
SCRIPT
chmod +x "$wine_lib/wine-preloader"
# The root's wineserver script starts the system's 64-bit wineserver of the
# same version, which serves the 32-bit prefix.
[ -x /usr/lib/wine/wineserver64 ] || { echo "prepare-wine32: /usr/lib/wine/wineserver64 is missing" >&2; exit 1; }

use_system_fonts
rm -rf "$dir/cache/archives"
echo "$wine_version" >"$complete_mark"
