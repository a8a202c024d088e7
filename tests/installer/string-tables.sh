#!/usr/bin/env bash
# InstallTolvane's English texts beside its Japanese ones: every Japanese id
# has its English one (the same id plus IDS_ENGLISH_OFFSET), there is no
# other, and each pair has the same format arguments in the same order, since
# the installer formats both alike.
#   string-tables.sh INSTALLTOLVANE_RC
set -euo pipefail
rc=$1
# "ID<TAB>ARGUMENTS" for each text of one language's table: the id without
# the offset, the text's printf conversions run together ("%s%s"; "%%" is no
# argument).
texts() {  # ja|en
  awk -v want="$1" '
    /^STRINGTABLE/ { table++ }
    table && /^ +IDS_/ {
      english = $0 ~ /\+ *IDS_ENGLISH_OFFSET/
      if ((want == "en") != english) next
      id = $1
      text = $0
      sub(/^[^"]*"/, "", text)
      gsub(/%%/, "", text)
      arguments = ""
      while (match(text, /%[-+ #0]*[0-9]*(\.[0-9]+)?(hh|h|ll|l|z)?[diouxXeEfgGcsp]/)) {
        arguments = arguments substr(text, RSTART, RLENGTH)
        text = substr(text, RSTART + RLENGTH)
      }
      print id "\t" arguments
    }' "$rc" | sort
}
japanese=$(texts ja)
english=$(texts en)
[ -n "$japanese" ] || { echo "FAIL: no Japanese texts read from $rc"; exit 1; }
if [ "$japanese" != "$english" ]; then
  echo "FAIL: the English texts differ from the Japanese ones (id, arguments):"
  diff <(printf '%s\n' "$japanese") <(printf '%s\n' "$english") || true
  exit 1
fi
echo "ok: $(printf '%s\n' "$japanese" | wc -l) texts, each in English with the same arguments"
