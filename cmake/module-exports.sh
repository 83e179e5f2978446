#!/usr/bin/env bash
# Writes the dynamic list of a program that loads modules: every symbol the modules' dynamic symbol tables name,
# used or defined there, so the program exports what they bind to and nothing else.
#   module-exports.sh <nm> <list> <module>...
set -euo pipefail
nm=$1
list=$2
shift 2
{
  echo "{"
  for module in "$@"; do
    "$nm" -D --format=posix "$module"
  done | awk '{ sub(/@.*/, "", $1); print "  \"" $1 "\";" }' | sort -u
  echo "};"
} > "$list.new"
mv "$list.new" "$list"
