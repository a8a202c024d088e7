#!/usr/bin/env bash
# Writes the code page 932 bytes that every string of a resource script's
# string table must load as, one C++ row `{id, "\xNN...", length},` a string,
# for the string-table tests of both builds. It reads the script and the id
# header on its own and converts with the iconv program, apart from rcgen; the
# Windows build's rows thus pin what windres and LoadStringA give against the
# same bytes as the Linux build's rcgen table.
#   expected-strings.sh IDS.h SCRIPT.rc OUTPUT.inc
set -euo pipefail
export LC_ALL=C
header=$1
script=$2
output=$3

declare -A ids
while read -r directive name number _; do
  if [ "$directive" = "#define" ] && [[ $number =~ ^[0-9]+$ ]]; then ids[$name]=$number; fi
done < "$header"

rows=()
inTable=0
lineNumber=0
while IFS= read -r line || [ -n "$line" ]; do
  lineNumber=$((lineNumber + 1))
  line=${line%$'\r'}
  trimmed=${line#"${line%%[! 	]*}"}
  case $trimmed in
    STRINGTABLE*) inTable=1; continue ;;
    END*|'}'*) inTable=0; continue ;;
    BEGIN*|'{'*) continue ;;
  esac
  [ "$inTable" = 1 ] || continue
  [[ $trimmed =~ ^[0-9A-Za-z_] ]] || continue
  if ! [[ $trimmed =~ ^([0-9]+|[A-Za-z_][0-9A-Za-z_]*)[[:space:]]*,[[:space:]]*\"(.*)\"[[:space:]]*$ ]]; then
    echo "$script:$lineNumber: not one ID, \"text\" line" >&2
    exit 1
  fi
  id=${BASH_REMATCH[1]}
  text=${BASH_REMATCH[2]}
  if ! [[ $id =~ ^[0-9]+$ ]]; then
    if [ -z "${ids[$id]+set}" ]; then
      echo "$script:$lineNumber: string id $id is not defined in $header" >&2
      exit 1
    fi
    id=${ids[$id]}
  fi
  # The escapes a resource script's literal may hold: \r \n \t \\ \" and "".
  # printf %b turns the backslash escapes into their bytes.
  case $text in *'\"'*|*'""'*|*'\x'*|*'\0'*|*'\c'*)
    echo "$script:$lineNumber: string $id uses an escape this check does not read" >&2
    exit 1 ;;
  esac
  hex=$(printf '%b' "$text" | iconv -f UTF-8 -t CP932 | od -An -v -tx1 | tr -d ' \n')
  length=$(( ${#hex} / 2 ))
  bytes=$(printf '%s' "$hex" | sed 's/\(..\)/\\x\1/g')
  rows+=("    {$id, \"$bytes\", $length},")
done < "$script"

if [ "${#rows[@]}" -eq 0 ]; then
  echo "$script: no string table" >&2
  exit 1
fi
{
  echo "// Made by expected-strings.sh from $(basename "$script") with iconv; do not edit."
  printf '%s\n' "${rows[@]}"
} > "$output.tmp"
mv "$output.tmp" "$output"
