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
# case, panel build, expected exit code
while read -r name build expected; do
  # A display is named so that no Xvfb starts for the stand-in panels.
  QUILLORIN_SIM_BUILD=$sims QUILLORIN_BUILD=$build DISPLAY=:0 TMPDIR=$work \
    bash "$repo/scripts/run" --built --seconds 2 > "$work/$name.log" 2>&1
  code=$?
  if [ "$code" -ne "$expected" ]; then
    echo "FAIL $name: exit code $code, expected $expected"
    sed 's/^/    /' "$work/$name.log"
    failed=1
  else
    echo "PASS $name: exit code $code"
  fi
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
  if [ "$code" -eq 2 ] && grep -q "^scripts/run: " "$work/usage.log" && ! grep -q "parameter null" "$work/usage.log"; then
    echo "PASS usage error $args"
  else
    echo "FAIL usage error $args: exit code $code"
    sed 's/^/    /' "$work/usage.log"
    failed=1
  fi
done
bash "$repo/scripts/run" --help > "$work/help.log" 2>&1
code=$?
if [ "$code" -eq 0 ] && grep -q "bash scripts/run --walk" "$work/help.log" && ! grep -q "^#" "$work/help.log"; then
  echo "PASS help"
else
  echo "FAIL help: exit code $code"
  sed 's/^/    /' "$work/help.log"
  failed=1
fi

# The start's reboot example names the ignition controller the panel serves (the RYX3 at node 30 by default).
if grep -q 'reboot-30$' "$work/stopped-by-the-run.log" && ! grep -q 'reboot-32' "$work/stopped-by-the-run.log"; then
  echo "PASS reboot example"
else
  echo "FAIL reboot example"
  grep -n reboot "$work/stopped-by-the-run.log" | sed 's/^/    /'
  failed=1
fi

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
  if [ "$code" -eq 0 ] && grep -q "^panel root:  $root\$" "$work/again.log" && tail -n 1 "$settings" | grep -q kept \
     && [ "$(ls -d "$work"/quillorin-root.* | wc -l)" -eq "$roots" ] && [ "$refused" -eq 2 ]; then
    echo "PASS again-in-the-same-root"
  else
    echo "FAIL again-in-the-same-root: exit code $code, with --lang $refused"
    sed 's/^/    /' "$work/again.log" "$work/again-lang.log"
    failed=1
  fi
else
  echo "FAIL again-in-the-same-root: no root of an earlier run"
  failed=1
fi
exit "$failed"
