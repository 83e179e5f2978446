#!/usr/bin/env bash
# scripts/run --built --seconds N stopped early, by Ctrl-C (SIGINT to its process group, as a terminal sends it) or
# by SIGTERM to the script: it ends with 0, no process it started remains, and its timer neither marks the root as
# stopped nor signals anything later. $1: the build holding the simulators.
set -u
sims=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/run-signal.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/panel/src"
# A stand-in panel that ends at SIGTERM; its sleep has a length of its own, so the timer's is told apart.
printf '#!/bin/sh\nsleep 61 &\ntrap "kill $!; exit 0" TERM\nwait\n' > "$work/panel/src/quillorin"
chmod +x "$work/panel/src/quillorin"
seconds=5

# Every process below $1, one "pid command line" each.
descendants() {
  ps -e -o pid=,ppid=,args= | awk -v root="$1" '
    { parent[$1] = $2; $2 = ""; line[$1] = $0 }
    END {
      found[root] = 1
      do {
        more = 0
        for (p in parent)
          if (!(p in found) && (parent[p] in found)) { found[p] = 1; more = 1 }
      } while (more)
      for (p in found) if (p != root) print line[p]
    }'
}
running() {
  local state
  state=$(sed -n 's/^.*) \(.\).*/\1/p' "/proc/$1/stat" 2> /dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

failed=0
for how in INT TERM; do
  log=$work/$how.log
  rm -rf "$work"/quillorin-root.*
  # A session of its own: its process group gets the Ctrl-C, and SIGINT is not ignored as in a background job.
  QUILLORIN_SIM_BUILD=$sims QUILLORIN_BUILD=$work/panel DISPLAY=:0 TMPDIR=$work \
    setsid env --default-signal=INT bash "$repo/scripts/run" --built --seconds "$seconds" > "$log" 2>&1 &
  run=$!
  # The run is under way once the timer's sleep and the panel run.
  tree=
  for _ in $(seq 100); do
    tree=$(descendants "$run")
    grep -q " sleep $seconds\$" <<< "$tree" && grep -q " sleep 61\$" <<< "$tree" && break
    sleep 0.1
  done
  if ! grep -q " sleep $seconds\$" <<< "$tree"; then
    echo "FAIL $how: the run did not get under way"
    sed 's/^/    /' "$log"
    kill -KILL -- "-$run" 2> /dev/null
    failed=1
    continue
  fi
  # The timer's sleep began before this.
  start=$(date +%s)
  if [ "$how" = INT ]; then kill -INT -- "-$run"; else kill -TERM "$run"; fi
  code=
  for _ in $(seq 400); do
    running "$run" || break
    sleep 0.1
  done
  if running "$run"; then
    echo "FAIL $how: the script did not end within 40 s"
    kill -KILL -- "-$run" 2> /dev/null
    failed=1
  else
    wait "$run"
    code=$?
  fi
  # Past the time the timer would have ended.
  while [ $(($(date +%s) - start)) -le $((seconds + 1)) ]; do sleep 0.2; done
  left=$(while read -r pid command; do
    running "$pid" && echo "$pid $command"
  done <<< "$tree")
  root=$(sed -n 's/^panel root: *//p' "$log")
  problems=()
  [ "$code" = 0 ] || problems+=("exit code ${code:-none}, expected 0")
  [ -z "$left" ] || problems+=("still running: $(echo "$left" | tr '\n' ';')")
  [ -n "$root" ] || problems+=("no panel root printed")
  [ -z "$root" ] || [ ! -e "$root/stopped" ] || problems+=("the timer marked the root as stopped after the run")
  if [ "${#problems[@]}" -gt 0 ]; then
    echo "FAIL $how: ${problems[*]}"
    sed 's/^/    /' "$log"
    # Nothing of a failed case may stay either.
    while read -r pid _; do kill -KILL "$pid" 2> /dev/null; done <<< "$left"
    failed=1
  else
    echo "PASS $how: exit code 0, nothing left, no late mark"
  fi
done
exit "$failed"
