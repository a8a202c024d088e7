#!/usr/bin/env bash
# Runs a Windows program of the x86_64 tree under Wine's 64-bit loader, in the
# test prefix, with a Japanese locale (code page 932) and, unless
# TOLVANE_WINE_MESSAGES says otherwise, a Japanese user interface.
#   wine-run.sh --init        prepare the prefix and start a persistent wineserver
#   wine-run.sh PROGRAM ARGS  run one program
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the test prefix}"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
export WINEARCH=win64
# TOLVANE_WINE_MESSAGES=en_US.UTF-8 runs the program with another user-interface
# language: Wine takes the code page from LC_CTYPE and the interface language
# from LC_MESSAGES, which LC_ALL would override.
if [ -n "${TOLVANE_WINE_MESSAGES:-}" ]; then
  unset LC_ALL
  export LC_CTYPE=ja_JP.UTF-8 LC_MESSAGES=$TOLVANE_WINE_MESSAGES
fi
wine=/usr/lib/wine/wine64

if [ "${1:-}" = "--init" ]; then
  mkdir -p "$WINEPREFIX"
  # A started wineserver keeps the caller's output open: detach it.
  wineserver -p </dev/null >/dev/null 2>&1 &
  "$wine" cmd /c exit </dev/null >/dev/null 2>&1 || true
  # Wine has no "MS UI Gothic", the font of the plug-in's dialogs.
  "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS UI Gothic' /d IPAGothic /f \
    </dev/null >/dev/null 2>&1 || true
  # The test display has no window manager: Wine draws the frames itself and
  # does not wait for a manager to map or withdraw a window.
  for value in Managed Decorated; do
    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v $value /d N /f </dev/null >/dev/null 2>&1 || true
  done
  exit 0
fi
exec "$wine" "$@"
