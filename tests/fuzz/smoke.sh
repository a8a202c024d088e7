#!/usr/bin/env bash
# A short fuzz run as a smoke test: smoke.sh PROGRAM SCRATCH_CORPUS SEED_CORPUS
# Fails on any crash, sanitizer report or time-out.
set -euo pipefail
program=$1
scratch=$2
seeds=$3
mkdir -p "$scratch"
corpora=("$scratch")
[ -d "$seeds" ] && corpora+=("$seeds")
exec "$program" -max_total_time="${TOLVANE_FUZZ_SECONDS:-15}" -timeout=10 -rss_limit_mb=2048 "${corpora[@]}"
