# Shared by the end-to-end scripts: run as `SCRIPT MODE HOSTSIM PLUGIN STUBS`, MODE
# being "native" or "wine". Each script makes its own data folder.
set -euo pipefail
export LC_ALL=C
source "$(dirname "${BASH_SOURCE[0]}")/data-folder.sh"
source "$(dirname "${BASH_SOURCE[0]}")/menu-items.sh"

mode=$1
hostsim_program=$2
plugin=$3
# The folder of the stand-in bsfilter (bsfilter or bsfilter.exe, and iconv.dll).
stub_folder=${4:-}

work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The plug-in's version, as its version resource gives it.
plugin_version=$(sed -n 's/.*"ProductVersion", "\([^"]*\)".*/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../../plugin/resources/Version.rc")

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
    local command="$*"
    echo "  the check: ${command:0:400}"
    failures=$((failures + 1))
  fi
}

# fails COMMAND...: the command ran and reported failure (exit code 1).
fails() {
  local code=0
  "$@" >/dev/null || code=$?
  [ "$code" -eq 1 ]
}

# The path as the plug-in and its child see it.
host_path() {
  if [ "$mode" = wine ]; then
    local path="Z:$1"
    echo "${path//\//\\}"
  else
    echo "$1"
  fi
}

# Copies the plug-in into $plugins with its folder "Tolvane" beside it
# holding the stand-in bsfilter and "iconv.dll"; $loaded is the copy.
use_stub_bsfilter() {
  plugins="$work/plugins"
  mkdir -p "$plugins/Tolvane"
  cp "$plugin" "$plugins/"
  loaded="$plugins/$(basename "$plugin")"
  if [ "$mode" = wine ]; then
    cp "$stub_folder/bsfilter.exe" "$plugins/Tolvane/bsfilter.exe"
  else
    cp "$stub_folder/bsfilter" "$plugins/Tolvane/bsfilter.exe"
  fi
  cp "$stub_folder/iconv.dll" "$plugins/Tolvane/"
}

# record_stub_runs: the stand-in bsfilter records each run's command line and
# input in $record.
record_stub_runs() {
  record="$work/record"
  mkdir -p "$record"
  export TOLVANE_STUB_RECORD
  TOLVANE_STUB_RECORD=$(host_path "$record")
}

# Copies the plug-in into $plugins with Debian's bsfilter script in its
# folder "Tolvane"; $loaded is the copy. Makes the data folder $data with an
# empty database folder in the plug-in's work folder $workfolder.
use_real_bsfilter() {
  plugins="$work/plugins"
  make_data_folder "$work/data"
  mkdir -p "$plugins/Tolvane" "$workfolder/bsfilterdb"
  cp "$plugin" "$plugins/"
  loaded="$plugins/$(basename "$plugin")"
  cp /usr/bin/bsfilter "$plugins/Tolvane/bsfilter"
}

# Debian's bsfilter itself, not through the plug-in, on the work folder's
# database and bsfilter.conf.
direct_bsfilter() {
  ruby "$plugins/Tolvane/bsfilter" --homedir "$workfolder/bsfilterdb" --config-file "$workfolder/bsfilter.conf" "$@"
}

ends_with() { [[ "$1" == *"$2" ]]; }

# After a failed check, what the plug-in logged (errors, by default) tells
# a failure on a build machine apart from a fault in the plug-in.
show_plugin_logs() {
  local log
  while IFS= read -r -d '' log; do
    echo "--- the last lines of ${log#"$work"/}:"
    tail -n 40 "$log" | tr -d '\r' | iconv -f CP932 -t UTF-8 -c
  done < <(find "$work" -name 'Tolvane*.log' -print0)
}

finish() {
  echo "$((checks - failures)) passed, $failures failed"
  [ "$failures" -eq 0 ] && return
  show_plugin_logs
  return 1
}
