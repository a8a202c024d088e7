#!/usr/bin/env bash
# Runs a Windows program of the x86_64 tree under Wine's 64-bit loader, in the
# test prefix, with a Japanese locale (code page 932) and, unless
# TOLVANE_WINE_MESSAGES says otherwise, a Japanese user interface. With
# TOLVANE_WINE32_ROOT naming the root scripts/prepare-wine32-emulated.sh makes,
# it runs a program of the i686 tree under the emulated 32-bit Wine instead,
# in a 32-bit prefix.
#   wine-run.sh --init        make the prefix completely (or fail naming what
#                             is missing) and start a persistent wineserver
#   wine-run.sh --end         end every Wine process of the prefix and wait
#                             until they are gone
#   wine-run.sh PROGRAM ARGS  run one program
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the test prefix}"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
if [ -n "${TOLVANE_WINE32_ROOT:-}" ]; then
  export WINEARCH=win32
  wine=("$TOLVANE_WINE32_ROOT/../qemu-i386" -L "$TOLVANE_WINE32_ROOT" "$TOLVANE_WINE32_ROOT/usr/lib/wine/wine")
  [ -x "${wine[0]}" ] && [ -x "${wine[3]}" ] ||
    { echo "wine-run: no emulated 32-bit Wine in $TOLVANE_WINE32_ROOT: run scripts/install-deps.sh" >&2; exit 1; }
else
  export WINEARCH=win64
  wine=(/usr/lib/wine/wine64)
fi
# TOLVANE_WINE_MESSAGES=en_US.UTF-8 runs the program with another user-interface
# language: Wine takes the code page from LC_CTYPE and the interface language
# from LC_MESSAGES, which LC_ALL would override.
if [ -n "${TOLVANE_WINE_MESSAGES:-}" ]; then
  unset LC_ALL
  export LC_CTYPE=ja_JP.UTF-8 LC_MESSAGES=$TOLVANE_WINE_MESSAGES
fi
# A prefix's first boot takes about a minute on a busy machine; each step is
# bounded well above that.
step_seconds=${TOLVANE_WINE_STEP_SECONDS:-600}

fail() {
  echo "wine-run: prefix $WINEPREFIX: $*" >&2
  exit 1
}

# step DESCRIPTION COMMAND...: one Wine step, bounded; its output is shown
# only when it fails. The output goes to a file, not a pipe: the processes a
# step starts (the prefix's services) inherit it and outlive the step.
step() {
  local description=$1 output status=0
  shift
  output=$(mktemp)
  timeout "$step_seconds" "$@" </dev/null >"$output" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    local shown
    shown=$(cat "$output")
    rm -f "$output"
    [ "$status" -ne 124 ] || fail "$description did not end within $step_seconds s${shown:+:
$shown}"
    fail "$description failed with exit code $status${shown:+:
$shown}"
  fi
  rm -f "$output"
}

end_prefix() {
  # -k answers 1 when no server runs, which is the state wanted; -w confirms it.
  local status=0
  timeout 60 wineserver -k >/dev/null 2>&1 || status=$?
  [ "$status" -le 1 ] || fail "wineserver -k failed with exit code $status"
  step "waiting for its processes to end (wineserver -w)" wineserver -w
}

# What a complete prefix has and this one lacks, one item a line.
missing_parts() {
  local reg=$WINEPREFIX/system.reg user=$WINEPREFIX/user.reg
  [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ] || echo "drive_c/windows/system32/kernel32.dll"
  if [ ! -f "$reg" ]; then
    echo "system.reg"
  else
    grep -q '^"PATH"=' "$reg" || echo "PATH in system.reg (the first boot did not finish)"
  fi
  if [ ! -f "$user" ]; then
    echo "user.reg"
  else
    grep -q '^"MS UI Gothic"="IPAGothic"' "$user" || echo "the font replacement of MS UI Gothic in user.reg"
    grep -q '^"Managed"="N"' "$user" || echo "Managed=N of the X11 driver in user.reg"
    grep -q '^"Decorated"="N"' "$user" || echo "Decorated=N of the X11 driver in user.reg"
  fi
  if [ -n "${TOLVANE_WINE32_ROOT:-}" ]; then
    [ -f "$WINEPREFIX/drive_c/windows/system32/zlib1.dll" ] || echo "drive_c/windows/system32/zlib1.dll"
    [ ! -f "$reg" ] || [ -z "$(auto_start_services)" ] ||
      echo "manual start of the services $(auto_start_services | paste -sd ' ') in system.reg"
  fi
}

# The services of the prefix that every new session starts, one a line.
auto_start_services() {
  awk '/^\[System\\\\CurrentControlSet\\\\Services\\\\[^\\]*\]/ { name = $1; sub(/.*\\/, "", name); sub(/\]$/, "", name) }
    /^\[/ && !/^\[System\\\\CurrentControlSet\\\\Services\\\\[^\\]*\]/ { name = "" }
    name != "" && /^"Start"=dword:00000002$/ { print name }' "$WINEPREFIX/system.reg"
}

make_prefix() {
  mkdir -p "$WINEPREFIX"
  if [ -n "${TOLVANE_WINE32_ROOT:-}" ]; then
    # This release's 32-bit user32.dll imports zlib1.dll, which the first
    # boot's own programs already need and Wine finds only in system32.
    mkdir -p "$WINEPREFIX/drive_c/windows/system32"
    cp "$TOLVANE_WINE32_ROOT/usr/i686-w64-mingw32/lib/zlib1.dll" "$WINEPREFIX/drive_c/windows/system32/"
  fi
  step "its first boot (wineboot -i)" "${wine[@]}" wineboot -i
  # Wine has no "MS UI Gothic", the font of the plug-in's dialogs.
  step "the font replacement" "${wine[@]}" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS UI Gothic' \
    /d IPAGothic /f
  # The test display has no window manager: Wine draws the frames itself and
  # does not wait for a manager to map or withdraw a window.
  for value in Managed Decorated; do
    step "the X11 driver's $value value" "${wine[@]}" reg add 'HKCU\Software\Wine\X11 Driver' /v $value /d N /f
  done
  # The boot's processes go on after wineboot returns; the registry reaches
  # the disk when the server ends.
  step "waiting for the first boot to end (wineserver -w)" wineserver -w
  if [ -n "${TOLVANE_WINE32_ROOT:-}" ]; then
    # Under the emulator each process start costs seconds: the services every
    # session would start first are started only when asked for.
    local service
    for service in $(auto_start_services); do
      step "manual start of the service $service" "${wine[@]}" reg add \
        "HKLM\\System\\CurrentControlSet\\Services\\$service" /v Start /t REG_DWORD /d 3 /f
    done
    step "waiting for the services' changes to be written (wineserver -w)" wineserver -w
  fi
}

case "${1:-}" in
  --init)
    if [ -d "$WINEPREFIX" ] && [ -n "$(missing_parts)" ]; then
      echo "wine-run: prefix $WINEPREFIX is incomplete, making it again; it lacks: $(missing_parts | paste -sd ';')" >&2
      end_prefix
      rm -rf "$WINEPREFIX"
    fi
    [ -f "$WINEPREFIX/system.reg" ] || make_prefix
    missing=$(missing_parts)
    [ -z "$missing" ] || fail "incomplete; it lacks:
$missing"
    # A started wineserver keeps the caller's output open: detach it. The
    # prefix's services are started here too, with no output, or the first
    # program run would start them holding the test runner's output open.
    wineserver -p </dev/null >/dev/null 2>&1 &
    step "starting its services" "${wine[@]}" cmd /c exit
    exit 0
    ;;
  --end)
    end_prefix
    exit 0
    ;;
esac
exec "${wine[@]}" "$@"
