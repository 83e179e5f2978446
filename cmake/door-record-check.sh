#!/usr/bin/env bash
# The run-time door check over a record that tests/support/doorrecord.c wrote while a program ran (the walk, the
# integration tests through tests/support/doorrecord.h): every open, load and program start of the program that a
# door made, by the door's name, and what no door made.
# Usage: door-record-check.sh <record> <platform root> <program file name> [allow list]
# Exit 1 with the findings listed ("  <access> <path>", a path in the root as the panel names it), 0 when there are
# none.
#
# The allow list's "@" lines say what passes: "@<door>|<access or *>|reason" names a door (the name its
# NPlatform::CDoorMark gives) and what it may do; "@/<system path>|<access or *>|reason" a file outside the root
# (a path ending in "/" covers a folder and what is in it, one ending in "*" every name it begins; "~/" is the home
# folder); a library the loader looks up by its bare name is named by that name, and so is a library that opens
# by itself, outside every door (the record's last field). A path in the root is never named: there only an open
# that a door or a named library made passes, a folder listing too.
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
      if (substr(field[1], 1, 2) == "~/") field[1] = ENVIRON["HOME"] substr(field[1], 2)
      if (substr(field[1], 1, 1) == "/") { paths[++n] = field[1]; pathAccess[n] = field[2] }
      else doors[field[1] "|" field[2]] = 1
    }
  }
  function named(path, access,   i, covers, last) {
    if (index(path, "/") == 0) return (path "|" access) in doors
    for (i = 1; i <= n; ++i) {
      last = substr(paths[i], length(paths[i]))
      if (last == "*") covers = index(path, substr(paths[i], 1, length(paths[i]) - 1)) == 1
      else covers = last == "/" ? index(path "/", paths[i]) == 1 : path == paths[i]
      if (covers && (pathAccess[i] == "*" || pathAccess[i] == access)) return 1
    }
    return 0
  }
  $2 != program || $5 == "start" || $5 == "path" { next }
  {
    door = $3; access = $5; path = $6
    inRoot = path == root || index(path, root "/") == 1
    shown = inRoot ? substr(path, length(root) + 1) : path
    if (shown == "") shown = "/"
    if (door != "none") {
      if ((door "|" access) in doors || (door "|*") in doors) next
      entry = access " " shown " (door " door ")"
    } else if (($7 "|" access) in doors) {
      next
    } else if (inRoot) {
      entry = access " " shown
    } else {
      if (named(path, access)) next
      entry = access " " shown
    }
    if (!(entry in seen)) { seen[entry] = 1; print entry }
  }' "$record")
if [ -n "$findings" ]; then
  echo "door record check: opened, loaded or started without a door (go through src/platform, or justify in $allow):"
  printf '%s\n' "$findings" | sed 's/^/  /'
  exit 1
fi
echo "door record check: every open, load and program start went through a door or is a named system file."
