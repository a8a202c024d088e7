#!/usr/bin/env bash
# Runs the README's test command on a clean clone of this repository's HEAD
# while CPU burners keep the cores busy, and prints its result and time: the
# proof that the tests do not depend on an idle machine. A cold compiler cache
# is had with CCACHE_DIR naming an empty folder.
#   test-under-load.sh [BURNERS]    (default: one per core)
set -euo pipefail
cd "$(dirname "$0")/.."
burners=${1:-$(nproc)}
clone=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-load.XXXXXX")
git clone -q . "$clone"

pids=()
stop_burners() {
  if [ "${#pids[@]}" -gt 0 ]; then
    kill "${pids[@]}"
    wait "${pids[@]}" 2>/dev/null || [ $? -gt 128 ]
    pids=()
  fi
}
trap stop_burners EXIT
for _ in $(seq "$burners"); do
  bash -c 'while :; do :; done' &
  pids+=("$!")
done

start=$(date +%s)
status=0
(cd "$clone" && bash scripts/test.sh) || status=$?
seconds=$(($(date +%s) - start))
stop_burners
echo "test-under-load: exit code $status after $seconds s, $burners burners, clone $clone"
[ "$status" -ne 0 ] || rm -rf "$clone"
exit "$status"
