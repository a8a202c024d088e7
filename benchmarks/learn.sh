#!/usr/bin/env bash
# Teaching N messages through the learning command (hostsim, the plug-in, the
# real bsfilter), followed by the "--update" and "--show-db-status" runs the
# command makes, against running bsfilter directly with the same option on the
# same N messages followed by the same two runs: once a message, and once for
# all of them. Each side keeps a database of its own, started from the same
# trained one. Prints the times and the ratios, and how long one run of a full
# batch takes; never fails on time.
#   learn.sh BUILD_FOLDER [N]
set -euo pipefail
build=$1
count=${2:-200}
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

source "$here/support/real-bsfilter.sh"
use_real_bsfilter /usr/bin/ruby
mkdir -p "$work/direct"

bash "$here/../tests/e2e/make-mail.sh" "$work/start" 100 100 11
bash "$here/../tests/e2e/make-mail.sh" "$work/mail" "$count" 0 12
train_database "$work/start"
cp -r "$workfolder/bsfilterdb" "$work/direct/db"
cp -r "$workfolder/bsfilterdb" "$work/direct/once"
messages=("$work/mail/spam/"*.eml)
add_spam=$(menu_item add-spam)

now() { date +%s%N; }
# The two are interleaved in rounds, so drift of the machine's speed during
# the run falls on both alike.
rounds=4
direct=0
once=0
plugin=0
for ((round = 0; round < rounds; round++)); do
  part=("${messages[@]:round * count / rounds:count / rounds}")
  start=$(now)
  for file in "${part[@]}"; do bsfilter "$work/direct/db" --add-spam <"$file"; done
  bsfilter "$work/direct/db" --update
  bsfilter "$work/direct/db" --show-db-status >/dev/null
  direct=$((direct + $(now) - start))
  start=$(now)
  bsfilter "$work/direct/once" --add-spam "${part[@]}"
  bsfilter "$work/direct/once" --update
  bsfilter "$work/direct/once" --show-db-status >/dev/null
  once=$((once + $(now) - start))
  start=$(now)
  TOLVANE_UI_SCRIPT=ok,ok "$build/tools/hostsim/hostsim" --data "$data/" command "$plugins/Tolvane.so" "$add_spam" "${part[@]}" \
    >"$work/out"
  plugin=$((plugin + $(now) - start))
  grep -q "text=\[$((count / rounds)) " "$work/out" || { echo "the command did not learn every message" >&2; exit 1; }
done

# The longest run the command makes: a full batch, during which incoming mail
# waits for g_bsfilterLock and a cancel waits for the batch's end.
cp -r "$work/direct/once" "$work/direct/full"
full=("${messages[@]:0:64}")
start=$(now)
bsfilter "$work/direct/full" --show-process --add-spam "${full[@]}" >/dev/null
longest=$(($(now) - start))

awk -v n="$count" -v d="$direct" -v o="$once" -v p="$plugin" -v l="$longest" -v b="${#full[@]}" 'BEGIN {
  printf "messages taught as spam: %d, in 4 rounds, each followed by --update and --show-db-status\n", n
  printf "bsfilter directly, a run a message: %8.1f ms (%.2f ms a message)\n", d / 1e6, d / 1e6 / n
  printf "bsfilter directly, one run a round: %8.1f ms (%.2f ms a message)\n", o / 1e6, o / 1e6 / n
  printf "learning command via hostsim:       %8.1f ms (%.2f ms a message)\n", p / 1e6, p / 1e6 / n
  printf "ratio to a run a message: %.4f (target at most 1.02)\n", p / d
  printf "ratio to one run a round: %.4f (target at most 1.5: the price of batches kept short for the lock)\n", p / o
  printf "one run of a full batch of %d messages: %.1f ms (the longest the lock is held, and a cancel waits)\n", b, l / 1e6
}'
