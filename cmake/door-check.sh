#!/usr/bin/env bash
# One door: every read of a stored file goes through NPlatform::CStoredFile and every start of an outside program
# through NPlatform::CCommandRunner (both in src/platform). This scan lists any file read or process start found
# elsewhere in src/, updater/ and viewer/ and fails when one is not on the allow list (cmake/door-allow.txt).
# Usage: door-check.sh [source root] [allow list]
#
# The patterns are deliberately plain and line-based. A read that one hides from (a mode in a variable, a call
# split over lines) is still a read: convert it, don't outwit the check.
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
allow=${2:-$root/cmake/door-allow.txt}
cd "$root" || exit 2

# name|pattern (extended regex, one line)|lines matching this are no such use (optional)
patterns=(
  # QFile (or any device) opened for reading; write-only opens and appends are writes
  'read: device opened for reading|(\.|->)open\([^;]*(ReadOnly|ReadWrite)|'
  # the system call, qualified as the code base writes it; a write-only open is no read
  'read: ::open|(^|[^[:alnum:]_])::open(at|64)?\(|O_WRONLY'
  'read: open() with a read flag|(^|[^.[:alnum:]_:])open(at|64)?\([^)]*O_(RDONLY|RDWR)|'
  'read: std::ifstream|(^|[^[:alnum:]_])(std::)?(basic_)?i?fstream\b|'
  'read: fopen|(^|[^.[:alnum:]_:])(::)?(fopen|fopen64|freopen)\(|'
  'read: QFile::copy|QFile::copy\(|'
  'read: QSettings on a file|QSettings[[:space:]]*[[:alnum:]_]*[[:space:]]*[({][[:space:]]*[^)}[:space:]]|'
  'read: setContent from a device|setContent\([[:space:]]*(&|[[:alnum:]_]*([Ff]ile|[Dd]evice)\b)|'
  'process: QProcess|(^|[^[:alnum:]_])QProcess\b|'
  'process: system()|(^|[^.[:alnum:]_:])(::)?system\(|std::system\(|'
  'process: popen|(^|[^.[:alnum:]_:])(::)?popen\(|'
  'process: fork|(^|[^.[:alnum:]_:])(::)?v?fork\(|'
  'process: exec*|(^|[^.[:alnum:]_:])(::)?exec(l|le|lp|v|ve|vp|vpe)\(|'
  'process: posix_spawn|posix_spawnp?\(|'
)

# Allow list: "path|text on the line|reason". A path ending in "/" covers a folder, text "*" any line.
declare -a allowPath allowText
while IFS= read -r line || [ -n "$line" ]; do
  case "$line" in '' | '#'*) continue ;; esac
  path=${line%%|*}
  rest=${line#*|}
  text=${rest%%|*}
  allowPath+=("$path")
  allowText+=("$text")
done < <([ -f "$allow" ] && cat "$allow")

allowed() { # file text
  local i
  for i in "${!allowPath[@]}"; do
    local p=${allowPath[$i]} t=${allowText[$i]}
    if [[ "$p" == */ ]]; then [[ "$1" == "$p"* ]] || continue; else [[ "$1" == "$p" ]] || continue; fi
    [[ "$t" == "*" || "$2" == *"$t"* ]] && return 0
  done
  return 1
}

dirs=()
for d in src updater viewer; do [ -d "$d" ] && dirs+=("$d"); done
found=0
for entry in "${patterns[@]}"; do
  name=${entry%%|*}
  rest=${entry#*|}
  regex=${rest%|*}
  exclude=${rest##*|}
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    lineNo=${rest%%:*}
    text=${rest#*:}
    case "$file" in src/platform/*) continue ;; esac
    # comment lines
    [[ "$text" =~ ^[[:space:]]*(//|\*|/\*) ]] && continue
    [ -n "$exclude" ] && [[ "$text" =~ $exclude ]] && continue
    allowed "$file" "$text" && continue
    trimmed=$(printf '%s' "$text" | sed -e 's/^[[:space:]]*//')
    printf '%s:%s: %s: %s\n' "$file" "$lineNo" "$name" "$trimmed"
    found=$((found + 1))
  done < <(grep -rnE --include='*.cpp' --include='*.h' --include='*.cc' --include='*.hpp' -e "$regex" "${dirs[@]}")
done

if [ "$found" -gt 0 ]; then
  echo "door check: $found stored-file read(s) or process start(s) outside src/platform;"
  echo "read through NPlatform::CStoredFile, run through NPlatform::CCommandRunner (or justify in cmake/door-allow.txt)."
  exit 1
fi
echo "door check: every stored-file read and process start goes through src/platform."
