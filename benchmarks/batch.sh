#!/usr/bin/env bash
# The commands that walk a selection through bsfilter, batched, against the
# same work message by message, in one run with the real bsfilter: judge and
# process N selected messages, and teach N messages as spam. Batched is the
# command through hostsim and the plug-in; message by message is one bsfilter
# start per message, as the commands made before (judging each from standard
# input; learning each with "--add-spam", then the one "--update" the command
# also makes). Each side has its own copy of the same trained database. After
# judging, the command has the host filter the clean messages again, and the
# host calls the plug-in's incoming filter for each: one bsfilter run a
# message, as incoming mail always is. That is the host's work, not the
# command's: the senders' domains are on the white list, so that filter takes
# no bsfilter run. Prints the times and their ratios; never fails on time.
#   batch.sh BUILD_FOLDER [N]
set -euo pipefail
build=$1
count=${2:-500}
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

source "$here/support/real-bsfilter.sh"
use_real_bsfilter /usr/bin/ruby $'ProcessSpamMail=NoMove\r\n'
mkdir -p "$work/single"
printf 'office.test\t\r\npromo-mail.test\t\r\n' >"$workfolder/WhiteList.txt"

bash "$here/../tests/e2e/make-mail.sh" "$work/start" 100 100 21
bash "$here/../tests/e2e/make-mail.sh" "$work/judge" $((count / 2)) $((count - count / 2)) 22
bash "$here/../tests/e2e/make-mail.sh" "$work/learn" "$count" 0 23
train_database "$work/start"
cp -r "$workfolder/bsfilterdb" "$work/single/db"
judged=("$work/judge/spam/"*.eml "$work/judge/clean/"*.eml)
learned=("$work/learn/spam/"*.eml)

now() { date +%s%N; }
command_run() {
  TOLVANE_UI_SCRIPT=ok,ok "$build/tools/hostsim/hostsim" --data "$data/" --mailbox 'Main.mb\' command \
    "$plugins/Tolvane.so" "$@" >"$work/out"
}

start=$(now)
for file in "${judged[@]}"; do bsfilter "$work/single/db" <"$file" || true; done
judge_single=$(($(now) - start))
judge_and_process=$(menu_item judge-and-process)
start=$(now)
command_run "$judge_and_process" "${judged[@]}"
judge_batched=$(($(now) - start))
grep -q "text=\[$count " "$work/out" || { echo "the judging command did not judge every message" >&2; exit 1; }

start=$(now)
for file in "${learned[@]}"; do bsfilter "$work/single/db" --add-spam <"$file"; done
bsfilter "$work/single/db" --update
learn_single=$(($(now) - start))
add_spam=$(menu_item add-spam)
start=$(now)
command_run "$add_spam" "${learned[@]}"
learn_batched=$(($(now) - start))
grep -q "text=\[$count " "$work/out" || { echo "the learning command did not learn every message" >&2; exit 1; }

awk -v n="$count" -v js="$judge_single" -v jb="$judge_batched" -v ls="$learn_single" -v lb="$learn_batched" 'BEGIN {
  printf "%d selected messages; target: batched at least 10 times faster\n", n
  printf "judge and process, message by message: %9.1f ms (%.2f ms a message)\n", js / 1e6, js / 1e6 / n
  printf "judge and process, batched:            %9.1f ms (%.2f ms a message)\n", jb / 1e6, jb / 1e6 / n
  printf "judge and process: %.1f times faster\n", js / jb
  printf "learn as spam, message by message:     %9.1f ms (%.2f ms a message)\n", ls / 1e6, ls / 1e6 / n
  printf "learn as spam, batched:                %9.1f ms (%.2f ms a message)\n", lb / 1e6, lb / 1e6 / n
  printf "learn as spam: %.1f times faster\n", ls / lb
}'
