#!/usr/bin/env bash
# The commands that walk a large selection through bsfilter, with the default
# settings (spam goes to the trash, the host filters the kept messages again
# through the plug-in), against bsfilter run once over the same messages, in
# one run with the real bsfilter: judge and process N messages of realistic
# size and variety (tests/e2e/make-mail.sh, its varied style), and each
# learning command on N messages, each followed by the "--update" and
# "--show-db-status" runs the command makes (bsfilter alone makes the same
# two). Each side has its own copy of the same database and goes through the
# same steps in the same order.
# Every bsfilter run the plug-in starts goes through a wrapper that times it:
# the longest run over the selection is the longest that the command held
# g_bsfilterLock for it.
# Each side's time is its shortest over ROUNDS rounds (2 unless given).
# Prints the times, their ratios and the runs; never fails on time.
#   selection.sh BUILD_FOLDER [N [ROUNDS]]
set -euo pipefail
build=$1
count=${2:-3000}
rounds=${3:-2}
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

source "$here/support/real-bsfilter.sh"
use_real_bsfilter "$work/ruby"
inbox="$box/!!!!Inbox"
mkdir -p "$work/alone" "$inbox" "$box/!Trash"
# The interpreter the plug-in starts: ruby, timed.
cat >"$work/ruby" <<WRAP
#!/usr/bin/env bash
start=\$(date +%s%N)
/usr/bin/ruby "\$@"
code=\$?
echo "\$(( (\$(date +%s%N) - start) / 1000000 )) \${@: -1}" >>"$work/runs"
exit \$code
WRAP
chmod +x "$work/ruby"

bash "$here/../tests/e2e/make-mail.sh" "$work/start" 400 400 31 0.4 varied
bash "$here/../tests/e2e/make-mail.sh" "$work/judge" $((count / 2)) $((count - count / 2)) 32 0.4 varied
bash "$here/../tests/e2e/make-mail.sh" "$work/learn" "$count" 0 33 0.4 varied
train_database "$work/start"
cp -r "$workfolder/bsfilterdb" "$work/trained"
mkdir "$work/empty"
# fresh_databases NAME: each side gets a copy of the trained or the empty
# database. Judging runs on the trained one; each learning command starts
# from an empty one, shared with the command that takes the same messages
# back: 3,000 messages more on the trained database outgrow what bsfilter's
# SDBM database can store.
fresh_databases() {
  rm -rf "$workfolder/bsfilterdb" "$work/alone/db"
  cp -r "$work/$1" "$workfolder/bsfilterdb"
  cp -r "$work/$1" "$work/alone/db"
}

now() { date +%s%N; }
# The messages are put into the inbox afresh for each command, as the command
# moves them; bsfilter alone reads the same files.
fill_inbox() {
  rm -rf "$inbox" "$data/Main.mb/!Trash"
  mkdir -p "$inbox" "$data/Main.mb/!Trash"
  cp "$@" "$inbox/"
}
command_run() {
  : >"$work/runs"
  TOLVANE_UI_SCRIPT=ok,ok "$build/tools/hostsim/hostsim" --data "$data/" --mailbox 'Main.mb\' command \
    "$plugins/Tolvane.so" "$1" "$inbox" >"$work/out"
  grep -q "text=\[$count " "$work/out" || { echo "command $1 did not take every message" >&2; exit 1; }
  runs=$(wc -l <"$work/runs")
  inside=$(awk '{ s += $1 } END { print s + 0 }' "$work/runs")
  # The runs over the selection; "--update" and the status are one run each, whatever the selection.
  longest=$(grep -v -e ' --update$' -e ' --show-db-status$' "$work/runs" | sort -n | tail -1 | cut -d' ' -f1)
  longest_all=$((longest > longest_all ? longest : longest_all))
}
longest_all=0
results=()
# measure NAME OPTION MESSAGE...: the menu command NAME (a menu_item name)
# against bsfilter run once with OPTION on the same messages.
measure() {
  local name=$1 option=$2
  shift 2
  local start alone plugin item
  item=$(menu_item "$name")
  fill_inbox "$@"
  start=$(now)
  bsfilter "$work/alone/db" "$option" "$inbox/"* >/dev/null 2>&1 || true
  if [ "$option" != --list-spam ]; then
    bsfilter "$work/alone/db" --update
    bsfilter "$work/alone/db" --show-db-status >/dev/null
  fi
  alone=$(($(now) - start))
  start=$(now)
  command_run "$item"
  plugin=$(($(now) - start))
  results+=("$name $alone $plugin $runs $inside $longest")
}

judged=("$work/judge/spam/"*.eml "$work/judge/clean/"*.eml)
learned=("$work/learn/spam/"*.eml)
for round in $(seq "$rounds"); do
  fresh_databases trained
  measure "judge-and-process" --list-spam "${judged[@]}"
  judge_spam=$(ls "$data/Main.mb/!Trash" | wc -l)
  judge_filtered=$(grep -c '^filter ' "$work/out" || true)
  fresh_databases empty
  measure "add-spam" --add-spam "${learned[@]}"
  measure "sub-spam" --sub-spam "${learned[@]}"
  fresh_databases empty
  measure "add-clean" --add-clean "${judged[@]}"
  measure "sub-clean" --sub-clean "${judged[@]}"
done

echo "$count selected messages ($(du -sk "$work/judge" | cut -f1) KB to judge), $rounds rounds; goals: each command at most 1.3 times bsfilter run once"
echo "judge and process: $judge_spam moved to the trash, $judge_filtered filtered again by the host"
# Each side's shortest time over the rounds: what is left of it when the
# machine's other work is least in the way; and the spread of the rounds' ratios.
printf '%s\n' "${results[@]}" | awk '
  !($1 in alone) { order[++names] = $1; alone[$1] = $2; plugin[$1] = $3; low[$1] = high[$1] = $3 / $2 }
  {
    if ($2 < alone[$1]) alone[$1] = $2
    if ($3 < plugin[$1]) plugin[$1] = $3
    ratio = $3 / $2
    if (ratio < low[$1]) low[$1] = ratio
    if (ratio > high[$1]) high[$1] = ratio
    runs[$1] = $4; inside[$1] = $5
    if ($6 > longest[$1]) longest[$1] = $6
  }
  END {
    for (i = 1; i <= names; i++) {
      n = order[i]
      printf "%-18s bsfilter once %8.1f ms, command %8.1f ms: %.2f times (rounds %.2f to %.2f); %d bsfilter runs taking %d ms, the longest over the selection %d ms\n",
        n, alone[n] / 1e6, plugin[n] / 1e6, plugin[n] / alone[n], low[n], high[n], runs[n], inside[n], longest[n]
    }
  }'
echo "the longest hold of bsfilter's lock for a run over the selection: $longest_all ms"
