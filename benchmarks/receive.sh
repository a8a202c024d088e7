#!/usr/bin/env bash
# Receiving N messages through hostsim and the plug-in against running the
# real bsfilter directly on the same N messages, measured in one run.
# Prints the two times and their ratio; never fails on time.
#   receive.sh BUILD_FOLDER [N]
set -euo pipefail
build=$1
count=${2:-200}
corpus="$(cd "$(dirname "$0")/../tests/fixtures/mail" && pwd)"
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/support/real-bsfilter.sh"
# The lists are used (switched on, a few entries) but match nothing, so every message reaches bsfilter.
use_real_bsfilter /usr/bin/ruby $'ProcessSpamMail=GoTrash\r\n' $'[OkWord]\r\nUseOkWord=True\r\n[NgWord]\r\nUseNgWord=True\r\n'
mkdir -p "$work/mail"
printf 'nobody@nowhere.test\t\r\nnowhere.test\t\r\n' >"$workfolder/WhiteList.txt"
printf 'zzz-never\tAll\tText\tIgnoreCase\r\n^never$\tSubject\tRegex\tCase\r\n' | tee "$workfolder/OkWordList.txt" >"$workfolder/NgWordList.txt"
for f in "$corpus"/spam/*.eml; do bsfilter "$workfolder/bsfilterdb" --add-spam <"$f"; done
for f in "$corpus"/clean/*.eml; do bsfilter "$workfolder/bsfilterdb" --add-clean <"$f"; done
bsfilter "$workfolder/bsfilterdb" --update

sources=("$corpus"/spam/*.eml "$corpus"/clean/*.eml "$corpus"/inbox/*.eml)
messages=()
for ((i = 0; i < count; i++)); do
  file="$work/mail/$(printf '%04d' "$i").eml"
  cp "${sources[i % ${#sources[@]}]}" "$file"
  messages+=("$file")
done

now() { date +%s%N; }
# The two are interleaved in rounds, so drift of the machine's speed during
# the run falls on both alike.
rounds=4
direct=0
plugin=0
for ((round = 0; round < rounds; round++)); do
  part=("${messages[@]:round * count / rounds:count / rounds}")
  start=$(now)
  for file in "${part[@]}"; do bsfilter "$workfolder/bsfilterdb" <"$file" >/dev/null || true; done
  direct=$((direct + $(now) - start))
  start=$(now)
  "$build/tools/hostsim/hostsim" --data "$data/" receive "$plugins/Tolvane.so" Main.mb "${part[@]}" >/dev/null
  plugin=$((plugin + $(now) - start))
done

awk -v n="$count" -v d="$direct" -v p="$plugin" 'BEGIN {
  printf "messages: %d\n", n
  printf "bsfilter directly:          %8.1f ms (%.2f ms a message)\n", d / 1e6, d / 1e6 / n
  printf "through hostsim and plug-in: %7.1f ms (%.2f ms a message)\n", p / 1e6, p / 1e6 / n
  printf "ratio: %.4f (the plug-in adds %.2f%%; target at most 2%%)\n", p / d, (p / d - 1) * 100
}'
