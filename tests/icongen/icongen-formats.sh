#!/usr/bin/env bash
# icongen's pictures read back by ImageMagick: sizes whose rows need padding
# (14 and 18 pixels wide), the colours where the text puts them, transparency
# as the icon's mask and as the key colour of a bitmap, and a source with a
# fault that writes nothing.
#   icongen-formats.sh ICONGEN
set -euo pipefail
icongen=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-icongen.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
checks=0
check() {
  local description=$1
  shift
  checks=$((checks + 1))
  if "$@" >/dev/null 2>&1; then echo "ok: $description"; else echo "FAILED: $description"; failures=$((failures + 1)); fi
}
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info: 2>/dev/null; }
equals() { [ "$1" = "$2" ]; }

# A picture W x H: "." transparent, "r" red at the top left, "b" blue at the
# bottom right, green elsewhere.
art() {
  local width=$1 height=$2 key=${3:-}
  echo "# a test picture"
  echo "size $width $height"
  echo "colour r FF0000"
  echo "colour g 00FF00"
  echo "colour b 0000FF"
  [ -n "$key" ] && echo "key $key"
  echo "pixels"
  for ((y = 0; y < height; y++)); do
    row=""
    for ((x = 0; x < width; x++)); do
      if ((x == 0 && y == 0)); then row+="r"
      elif ((x == width - 1 && y == height - 1)); then row+="b"
      elif ((x == width - 1 && y == 0)); then row+="."
      else row+="g"; fi
    done
    echo "$row"
  done
}

art 14 14 00FFFF >"$work/bitmap.txt"
check "a 14 x 14 bitmap is drawn" "$icongen" "$work/bitmap.txt" "$work/bitmap.bmp"
check "its size" equals "$(identify -format '%m %w %h' "$work/bitmap.bmp")" "BMP3 14 14"
check "its top left pixel" equals "$(pixel "$work/bitmap.bmp" 0 0)" "srgb(255,0,0)"
check "its bottom right pixel" equals "$(pixel "$work/bitmap.bmp" 13 13)" "srgb(0,0,255)"
check "a transparent pixel takes the key colour" equals "$(pixel "$work/bitmap.bmp" 13 0)" "srgb(0,255,255)"

art 18 16 >"$work/icon.txt"
check "an 18 x 16 icon is drawn" "$icongen" "$work/icon.txt" "$work/icon.ico"
check "its size" equals "$(identify -format '%m %w %h' "$work/icon.ico")" "ICO 18 16"
check "its top left pixel" equals "$(pixel "$work/icon.ico" 0 0)" "srgba(255,0,0,1)"
check "its bottom right pixel" equals "$(pixel "$work/icon.ico" 17 15)" "srgba(0,0,255,1)"
check "a transparent pixel is masked" equals "$(pixel "$work/icon.ico" 17 0)" "srgba(0,0,0,0)"

art 18 16 >"$work/default-key.txt"
"$icongen" "$work/default-key.txt" "$work/default-key.bmp"
check "the default key colour is magenta" equals "$(pixel "$work/default-key.bmp" 17 0)" "srgb(255,0,255)"

sed '$s/.$//' "$work/icon.txt" >"$work/short-row.txt"
check "a row of the wrong width fails" bash -c "! '$icongen' '$work/short-row.txt' '$work/short-row.ico'"
check "and writes nothing" test ! -e "$work/short-row.ico"
grep -v '^colour b' "$work/icon.txt" >"$work/no-colour.txt"
check "a pixel without a colour fails" bash -c "! '$icongen' '$work/no-colour.txt' '$work/no-colour.ico'"
check "another output kind is refused" bash -c "! '$icongen' '$work/icon.txt' '$work/icon.png'"

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
