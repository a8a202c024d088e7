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

plugins="$work/plugins"
source "$(dirname "$0")/../tests/e2e/data-folder.sh"
make_data_folder "$work/data"
mkdir -p "$plugins/Tolvane" "$workfolder/bsfilterdb" "$work/mail"
cp "$build/plugin/Tolvane.so" "$plugins/"
cp /usr/bin/bsfilter "$plugins/Tolvane/bsfilter"
# The lists are used (switched on, a few entries) but match nothing, so every message reaches bsfilter.
printf '[Tolvane]\r\nProcessSpamMail=GoTrash\r\nDontCheckDbOnStart=True\r\n[ExecBsfilterScript]\r\nUseBsfilterScript=True\r\nRubyModulePath=/usr/bin/ruby\r\n[OkWord]\r\nUseOkWord=True\r\n[NgWord]\r\nUseNgWord=True\r\n' \
  >"$workfolder/Tolvane.ini"
printf 'nobody@nowhere.test\t\r\nnowhere.test\t\r\n' >"$workfolder/WhiteList.txt"
printf 'zzz-never\tAll\tText\tIgnoreCase\r\n^never$\tSubject\tRegex\tCase\r\n' | tee "$workfolder/OkWordList.txt" >"$workfolder/NgWordList.txt"
printf '## bsfilter.conf\r\n' >"$workfolder/bsfilter.conf"
bsfilter() { ruby "$plugins/Tolvane/bsfilter" --homedir "$workfolder/bsfilterdb" --config-file "$workfolder/bsfilter.conf" "$@"; }
for f in "$corpus"/spam/*.eml; do bsfilter --add-spam <"$f"; done
for f in "$corpus"/clean/*.eml; do bsfilter --add-clean <"$f"; done
bsfilter --update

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
  for file in "${part[@]}"; do bsfilter <"$file" >/dev/null || true; done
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
