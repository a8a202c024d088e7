#!/usr/bin/env bash
# "Not spam" on N messages of realistic size and variety
# (tests/e2e/make-mail.sh, its varied style) that the learning command taught
# as spam (hostsim, the plug-in, the real bsfilter: the lessons taken back, the messages taught
# clean, one "--update", one move to the inbox), against bsfilter run
# directly with "--sub-spam" and then "--add-clean", once each over the same
# N messages, and against the same two runs followed by "--update". Both
# sides start from the same database; each side's shortest of ROUNDS rounds.
# Prints the times and the ratios; never fails on time.
#   not-spam.sh BUILD_FOLDER [N [ROUNDS]]
set -euo pipefail
build=$1
count=${2:-1000}
rounds=${3:-2}
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

source "$here/support/real-bsfilter.sh"
use_real_bsfilter /usr/bin/ruby
mkdir -p "$box/!!!!Inbox" "$box/!Trash"

# Good mail of realistic size and variety, taken for spam.
bash "$here/../tests/e2e/make-mail.sh" "$work/start" 400 400 41 0.4 varied
bash "$here/../tests/e2e/make-mail.sh" "$work/mail" 0 "$count" 42 0.4 varied
train_database "$work/start"
cp "$work/mail/clean/"*.eml "$box/!Trash/"
messages=("$box/!Trash/"*.eml)

# What the plug-in is to put right: the messages taught as spam through its
# own command, so that its record knows the lesson.
TOLVANE_UI_SCRIPT=ok,ok "$build/tools/hostsim/hostsim" --data "$data/" --mailbox 'Main.mb\' \
  command "$plugins/Tolvane.so" "$(menu_item add-spam)" "$box/!Trash" >"$work/out"
grep -q "text=\[$count " "$work/out" || { echo "the messages were not all taught as spam" >&2; exit 1; }
cp -r "$workfolder/bsfilterdb" "$work/taught"
cp "$workfolder/TolvaneRecord.txt" "$work/record"

now() { date +%s%N; }
shortest() { [ "$1" -eq 0 ] || [ "$2" -lt "$1" ] && echo "$2" || echo "$1"; }
direct=0
update=0
plugin=0
not_spam=$(menu_item not-spam)
for ((round = 0; round < rounds; round++)); do
  find "$box/!!!!Inbox" -name '*.eml' -exec mv -t "$box/!Trash/" {} +
  rm -rf "$work/direct" && cp -r "$work/taught" "$work/direct"
  start=$(now)
  bsfilter "$work/direct" --sub-spam "${messages[@]}"
  bsfilter "$work/direct" --add-clean "${messages[@]}"
  took=$(($(now) - start))
  direct=$(shortest "$direct" "$took")
  bsfilter "$work/direct" --update
  update=$(shortest "$update" $(($(now) - start)))

  rm -rf "$workfolder/bsfilterdb" && cp -r "$work/taught" "$workfolder/bsfilterdb"
  cp "$work/record" "$workfolder/TolvaneRecord.txt"
  start=$(now)
  TOLVANE_UI_SCRIPT=ok,no "$build/tools/hostsim/hostsim" --data "$data/" --mailbox 'Main.mb\' \
    command "$plugins/Tolvane.so" "$not_spam" "$box/!Trash" >"$work/out"
  plugin=$(shortest "$plugin" $(($(now) - start)))
  taken=$(iconv -f CP932 -t UTF-8 "$work/out" | grep -o 'spam としての学習を取り消したメール: [0-9]*' | grep -o '[0-9]*$' || true)
  [ "$(ls "$box/!!!!Inbox" | wc -l)" -eq "$count" ] || { echo "the command did not move every message" >&2; exit 1; }
done

awk -v n="$count" -v r="$rounds" -v d="$direct" -v u="$update" -v p="$plugin" -v t="${taken:-?}" 'BEGIN {
  printf "messages put right: %d, each side the shortest of %d rounds\n", n, r
  printf "bsfilter directly, --sub-spam and --add-clean once each: %8.1f ms\n", d / 1e6
  printf "the same and --update:                                   %8.1f ms\n", u / 1e6
  printf "Not spam via hostsim (%s taken back, all taught, moved):  %8.1f ms\n", t, p / 1e6
  printf "ratio to --sub-spam and --add-clean once each: %.3f (goal at most 1.3)\n", p / d
  printf "ratio to the same with --update:               %.3f\n", p / u
}'
