# The set-up of the benchmarks that run the plug-in with Debian's bsfilter;
# sourced once $build (the native build folder) and $work are set.
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/e2e/data-folder.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/e2e/menu-items.sh"

# use_real_bsfilter RUBY [TOLVANE [SECTIONS]]: the host's data folder in
# $work/data, the plug-in in $plugins with Debian's bsfilter as its script,
# run by the interpreter RUBY, and an empty database folder. Tolvane.ini has
# the [Tolvane] lines TOLVANE (each ending CR LF) after the start-up check
# switched off, and the whole sections SECTIONS at its end.
use_real_bsfilter() {
  plugins="$work/plugins"
  make_data_folder "$work/data"
  mkdir -p "$plugins/Tolvane" "$workfolder/bsfilterdb"
  cp "$build/plugin/Tolvane.so" "$plugins/"
  cp /usr/bin/bsfilter "$plugins/Tolvane/bsfilter"
  printf '[Tolvane]\r\nDontCheckDbOnStart=True\r\n%s[ExecBsfilterScript]\r\nUseBsfilterScript=True\r\nRubyModulePath=%s\r\n%s' \
    "${2:-}" "$1" "${3:-}" >"$workfolder/Tolvane.ini"
  printf '## bsfilter.conf\r\n' >"$workfolder/bsfilter.conf"
}

# bsfilter DATABASE OPTION...: Debian's bsfilter run directly on DATABASE.
bsfilter() {
  ruby "$plugins/Tolvane/bsfilter" --homedir "$1" --config-file "$workfolder/bsfilter.conf" "${@:2}"
}

# train_database CORPUS: the plug-in's database taught the messages of
# CORPUS/spam and CORPUS/clean, and its probabilities updated.
train_database() {
  bsfilter "$workfolder/bsfilterdb" --add-spam "$1/spam/"*.eml
  bsfilter "$workfolder/bsfilterdb" --add-clean "$1/clean/"*.eml
  bsfilter "$workfolder/bsfilterdb" --update
}
