#!/usr/bin/env bash
# One fuzz target of the test build run over its seed corpus with the door recorder (tests/support/doorrecord.c)
# preloaded. Besides the target's own checks, the run fails when the target started any program or opened a file
# for writing anywhere but below its temporary folder, where its platform root is.
# replay-check.sh <target> <preload list> <corpus folder>; TMPDIR is the test's own folder. The run's own
# temporary folder is on /dev/shm where that is a memory file system, as the root is then made there anyway.
set -euo pipefail
program=$1
preload=$2
corpus=$3
tmp=${TMPDIR:?}
rm -rf "$tmp"
mkdir -p "$tmp"
if [ "$(stat -f -c %T /dev/shm 2>/dev/null)" = tmpfs ] && [ -w /dev/shm ]; then
  run=$(mktemp -d /dev/shm/quillorin-replay-XXXXXX)
  trap 'rm -rf "$run"' EXIT
else
  run=$tmp/run
  mkdir -p "$run"
fi
record=$tmp/door.record
env -u QUILLORIN_ROOT LD_PRELOAD="$preload" QUILLORIN_DOOR_RECORD="$record" TMPDIR="$run" "$program" "$corpus"
if [ ! -s "$record" ]; then
  echo "no door record: the recorder was not loaded" >&2
  exit 1
fi
if ! awk -F'\t' -v below="$run/" '$5 == "exec" || ($5 == "write" && index($6, below) != 1) { print; bad = 1 }
                                      END { exit bad }' "$record" >&2; then
  echo "the target started a program or wrote outside its temporary folder (lines above)" >&2
  exit 1
fi
