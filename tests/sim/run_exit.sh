#!/usr/bin/env bash
# scripts/run --built ends non-zero when its panel does not start or ends on its own with a non-zero code,
# and with 0 when it stops the panel itself. $1: the build holding the simulators.
set -u
sims=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/run-exit.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/ends/src" "$work/stays/src"
printf '#!/bin/sh\nexit 3\n' > "$work/ends/src/quillorin"
printf '#!/bin/sh\nsleep 60 &\ntrap "kill $!; exit 0" TERM\nwait\n' > "$work/stays/src/quillorin"
chmod +x "$work/ends/src/quillorin" "$work/stays/src/quillorin"

failed=0
# verdict NAME STATUS LOG...: PASS when STATUS is 0, otherwise FAIL with the logs shown.
verdict() {
  local name=$1 status=$2
  shift 2
  if [ "$status" -eq 0 ]; then
    echo "PASS $name"
  else
    echo "FAIL $name"
    sed 's/^/    /' "$@"
    failed=1
  fi
}

# case, panel build, expected exit code
while read -r name build expected; do
  # A display is named so that no Xvfb starts for the stand-in panels.
  QUILLORIN_SIM_BUILD=$sims QUILLORIN_BUILD=$build DISPLAY=:0 TMPDIR=$work \
    bash "$repo/scripts/run" --built --seconds 2 > "$work/$name.log" 2>&1
  code=$?
  [ "$code" -eq "$expected" ]
  verdict "$name: exit code $code, expected $expected" $? "$work/$name.log"
done << CASES
missing $work/none 1
ends-with-3 $work/ends 1
stopped-by-the-run $work/stays 0
CASES

# Usage errors end with exit 2 and the script's own message; the help is the header's text without its comment marks.
for args in "--seconds" "--lang" "--root" "--seconds x" "--bogus"; do
  # shellcheck disable=SC2086
  bash "$repo/scripts/run" --built $args > "$work/usage.log" 2>&1
  code=$?
  [ "$code" -eq 2 ] && grep -q "^scripts/run: " "$work/usage.log" && ! grep -q "parameter null" "$work/usage.log"
  verdict "usage error $args: exit code $code" $? "$work/usage.log"
done
bash "$repo/scripts/run" --help > "$work/help.log" 2>&1
code=$?
[ "$code" -eq 0 ] && grep -q "bash scripts/run --walk" "$work/help.log" && ! grep -q "^#" "$work/help.log"
verdict "help: exit code $code" $? "$work/help.log"

# The start's reboot example names the ignition controller the panel serves (the RYX3 at node 30 by default).
grep -q 'reboot-30$' "$work/stopped-by-the-run.log" && ! grep -q 'reboot-32' "$work/stopped-by-the-run.log"
verdict "reboot example" $? "$work/stopped-by-the-run.log"

# --root starts again in the root of an earlier run as that run left it, and makes no new one; it takes no option
# that would lay the root out anew.
root=$(sed -n 's/^panel root: *//p' "$work/stopped-by-the-run.log")
settings=$root/usr/local/share/quillorin/Configuration.xml
if [ -f "$settings" ]; then
  echo "<!-- kept -->" >> "$settings"
  roots=$(ls -d "$work"/quillorin-root.* | wc -l)
  QUILLORIN_SIM_BUILD=$sims QUILLORIN_BUILD=$work/stays DISPLAY=:0 TMPDIR=$work \
    bash "$repo/scripts/run" --built --seconds 2 --root "$root" > "$work/again.log" 2>&1
  code=$?
  QUILLORIN_SIM_BUILD=$sims QUILLORIN_BUILD=$work/stays DISPLAY=:0 TMPDIR=$work \
    bash "$repo/scripts/run" --built --seconds 2 --root "$root" --lang de > "$work/again-lang.log" 2>&1
  refused=$?
  [ "$code" -eq 0 ] && grep -q "^panel root:  $root\$" "$work/again.log" && tail -n 1 "$settings" | grep -q kept \
    && [ "$(ls -d "$work"/quillorin-root.* | wc -l)" -eq "$roots" ] && [ "$refused" -eq 2 ]
  verdict "again-in-the-same-root: exit code $code, with --lang $refused" $? "$work/again.log" "$work/again-lang.log"
else
  verdict "again-in-the-same-root: no root of an earlier run" 1 /dev/null
fi
exit "$failed"
