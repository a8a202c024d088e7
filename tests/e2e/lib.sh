# Shared by the end-to-end scripts: run as `SCRIPT MODE HOSTSIM PLUGIN STUBS`, MODE
# being "native" or "wine". Each script makes its own data folder.
set -euo pipefail
export LC_ALL=C

mode=$1
hostsim_program=$2
plugin=$3
# The folder of the stand-in bsfilter (bsfilter or bsfilter.exe, and iconv.dll).
stub_folder=${4:-}

work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
checks=0

hostsim() {
  if [ "$mode" = wine ]; then
    "$TOLVANE_WINE_RUN" "$hostsim_program" "$@"
  else
    "$hostsim_program" "$@"
  fi
}

# check DESCRIPTION COMMAND...: counts a failure when the command fails.
check() {
  local description=$1
  shift
  checks=$((checks + 1))
  if "$@" >/dev/null; then
    echo "ok: $description"
  else
    echo "FAILED: $description"
    failures=$((failures + 1))
  fi
}

# fails COMMAND...: the command ran and reported failure (exit code 1).
fails() {
  local code=0
  "$@" >/dev/null || code=$?
  [ "$code" -eq 1 ]
}

ends_with() { [[ "$1" == *"$2" ]]; }

finish() {
  echo "$((checks - failures)) passed, $failures failed"
  [ "$failures" -eq 0 ]
}
