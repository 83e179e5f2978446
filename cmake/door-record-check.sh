#!/usr/bin/env bash
# The run-time door check over a record that tests/support/doorrecord.c wrote while a program ran (the walk of
# scripts/run; the integration tests read theirs through tests/support/doorrecord.h): every open below the root and
# every program start of the program that no door made and that the "@" lines of the allow list do not name.
# Usage: door-record-check.sh <record> <platform root> <program file name> [allow list]
# Exit 1 with the findings listed, 0 when there are none.
set -u
record=${1:?record}
root=${2:?platform root}
program=${3:?program file name}
allow=${4:-$(cd "$(dirname "$0")" && pwd)/door-allow.txt}
[ -f "$record" ] || { echo "door record check: no record at $record"; exit 2; }

findings=$(awk -F'\t' -v root="$root" -v program="$program" -v allow="$allow" '
  BEGIN {
    while ((getline line < allow) > 0) {
      if (substr(line, 1, 1) != "@") continue
      split(substr(line, 2), field, "|")
      paths[++n] = field[1]; accesses[n] = field[2]
    }
  }
  $2 != program || $3 != "none" || $5 == "start" || $5 == "path" { next }
  {
    path = $6
    if (index(path, root "/") == 1) path = substr(path, length(root) + 1)
    else if ($5 != "exec") next
    for (i = 1; i <= n; ++i) {
      covers = substr(paths[i], length(paths[i])) == "/" ? index(path, paths[i]) == 1 : path == paths[i]
      if (covers && (accesses[i] == "*" || accesses[i] == $5)) next
    }
    entry = $5 " " path
    if (!(entry in seen)) { seen[entry] = 1; print entry }
  }' "$record")
if [ -n "$findings" ]; then
  echo "door record check: opened or started without a door (read through src/platform, or justify in $allow):"
  printf '%s\n' "$findings" | sed 's/^/  /'
  exit 1
fi
echo "door record check: every open below the root and every program start went through a door."
