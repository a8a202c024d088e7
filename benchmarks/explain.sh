#!/usr/bin/env bash
# The one-message test with its explanation (hostsim, the plug-in, the real
# bsfilter run once with "--debug") against the plug-in's incoming filter on
# the same message, which makes the one judging run without "--debug" that
# the test made before it explained: the same start of hostsim and the
# plug-in, the same bsfilter start, on a trained database. Prints the times
# and the ratio; never fails on time.
#   explain.sh BUILD_FOLDER [ROUNDS]
set -euo pipefail
build=$1
rounds=${2:-10}
here="$(cd "$(dirname "$0")" && pwd)"
corpus="$here/../tests/fixtures/mail"
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

source "$here/support/real-bsfilter.sh"
use_real_bsfilter /usr/bin/ruby $'ProcessSpamMail=NoMove\r\n'
train_database "$corpus"

hostsim=("$build/tools/hostsim/hostsim" --data "$data/" --mailbox 'Main.mb\')
now() { date +%s%N; }
# Interleaved, so drift of the machine's speed falls on both alike.
filtered=0
explained=0
judge_one_mail=$(menu_item judge-one-mail)
messages=("$corpus/inbox/04-spam-en.eml" "$corpus/inbox/05-spam-ja.eml" "$corpus/inbox/06-clean-en.eml")
for ((round = 0; round < rounds; round++)); do
  for message in "${messages[@]}"; do
    start=$(now)
    "${hostsim[@]}" receive "$plugins/Tolvane.so" Main.mb "$message" >/dev/null
    filtered=$((filtered + $(now) - start))
    start=$(now)
    TOLVANE_UI_SCRIPT=ok "${hostsim[@]}" command "$plugins/Tolvane.so" "$judge_one_mail" "$message" >"$work/out"
    explained=$((explained + $(now) - start))
  done
done
grep -q '^ui: report ' "$work/out"
runs=$((rounds * ${#messages[@]}))
awk -v f="$filtered" -v e="$explained" -v n="$runs" 'BEGIN {
  printf "one judging run through the plug-in: %.3f s a message\n", f / n / 1e9
  printf "the one-message test explaining it:  %.3f s a message\n", e / n / 1e9
  printf "ratio: %.2f (goal: at most 1.3)\n", e / f
}'
