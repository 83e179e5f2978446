#!/usr/bin/env bash
# One door: every read of a stored file and every folder listing goes through NPlatform::CStoredFile and every start
# of an outside program through NPlatform::CCommandRunner (both in src/platform). This scan lists any file read,
# folder listing or process start found elsewhere in src/, updater/ and viewer/ and fails when one is not on the
# allow list (cmake/door-allow.txt).
# Usage: door-check.sh [source root] [allow list]
#
# The patterns are deliberately plain and line-based: a quick first look. A read that one hides from (a mode in a
# variable) is still a read: convert it, don't outwit the check; the run-time check (tests/support/doorrecord.c)
# sees what the program really opens.
set -u

# --self-test: the patterns against a small tree of known reads, starts and look-alikes.
if [ "${1:-}" = "--self-test" ]; then
  tmp=$(mktemp -d) || exit 2
  trap 'rm -rf "$tmp"' EXIT
  mkdir -p "$tmp/src/a" "$tmp/src/platform" "$tmp/updater" "$tmp/viewer"
  cat > "$tmp/src/a/reads.cpp" <<'SAMPLE'
void f1() { QFile oFile(x); oFile.open(QIODevice::ReadOnly); }
void f2() { m_poFile->open(QIODevice::ReadWrite | QIODevice::Truncate); }
int f3() { return ::open(name, O_RDONLY | O_CLOEXEC); }
int f4() { return open(name, O_RDWR | O_CREAT, 0600); }
int f5() { return ::open(name,
                         flags); }
void f6() { std::ifstream oIn(name); }
void f7() { FILE* p = fopen(name, "r"); }
void f8() { QFile::copy(a, b); }
void f9() { QSettings oSettings(name, QSettings::IniFormat); }
void f10() { oDocument.setContent(&oFile); }
SAMPLE
  cat > "$tmp/updater/starts.cpp" <<'SAMPLE'
#include <QProcess>
void g1() { system("reboot"); }
void g2() { std::system("reboot"); }
void g3() { FILE* p = popen("ls", "r"); }
void g4() { const pid_t iPid = ::fork(); }
void g5() { execvp(a, b); }
void g6() { posix_spawn(&pid, a, nullptr, nullptr, argv, env); }
void g7() { QProcess::startDetached(a, b); }
SAMPLE
  cat > "$tmp/viewer/lookalikes.cpp" <<'SAMPLE'
int h1() { return ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644); }
void h2() { oFile.open(QIODevice::WriteOnly | QIODevice::Append); }
void h3() { QBuffer oBuffer(&oData); oBuffer.open(QIODevice::ReadOnly); }
QLocale h4() { return QLocale::system(); }
bool CCSV::open(const QString& a_oFileName, const char* a_pcCodec);
// oFile.open(QIODevice::ReadOnly) in a comment
void h5() { oDialog.exec(); }
void h6() { NPlatform::CStoredFile::open(name, oFile, 1024, QIODevice::ReadOnly); }
void h7() { QSettings oSettings; QSettings().setValue(k, v); }
bool h8(int a_iStatus) { return a_iStatus == QProcess::NormalExit; }
SAMPLE
  cat > "$tmp/src/a/more.cpp" <<'SAMPLE'
void m1() { FILE* p = std::fopen(name, "r"); }
void m2() { oFile.copy(oTarget); }
void m3() { const QPixmap oPicture(oPath); }
void m4() { QImageReader oReader(NPlatform::path(oFileName)); }
void m5() { oImage.load(oPath); }
void m6() { for (auto& e : std::filesystem::directory_iterator(p)) {} }
void m7() { DIR* d = opendir(name); }
void m8() { void* p = ::mmap(nullptr, n, PROT_READ, MAP_SHARED, fd, 0); }
void m9() { QSaveFile oOut(name); }
void m10() { QLibrary oLibrary(name); }
void m11() { void* h = dlopen(name, RTLD_NOW); }
void m12() { oFile.open(
                 QIODevice::ReadOnly); }
void m13() { const NPlatform::CDoorMark oDoor("CReader"); }
void m14() { const QStringList o = oDir.entryList(QDir::Files); }
void m15() { QDirIterator oIt(p, QDir::Files); }
void m16() { QDir(p).removeRecursively(); }
void m17() { const QFileInfoList o = m_poDir->entryInfoList(); }
void m18() { QTemporaryDir oWork(p); }
SAMPLE
  echo 'void i1() { FILE* p = fopen(name, "r"); }' > "$tmp/src/a/reads.inl"
  cat >> "$tmp/viewer/lookalikes.cpp" <<'SAMPLE'
void h9() { const QPixmap oLogo(":/vendor/logo"); }
QPixmap loadPicture(const QString& a_oFile);
void h10() { QImageReader oReader(&oFile); }
void h11() { oButton->setIcon(QIcon(loadPicture(oFile, oSize))); }
void h12() { const QStringList o = NPlatform::CStoredFile::entryList(oDir, QDir::Files); }
void h13() { const QFileInfoList o = QDir(QStringLiteral(":/lang")).entryInfoList(); }
void h14() { oModule.setLoadHints(QLibrary::ResolveAllSymbolsHint); }
SAMPLE
  echo 'void p() { FILE* f = fopen(name, "r"); QProcess o; }' > "$tmp/src/platform/door.cpp"
  echo 'void q() {}' > "$tmp/src/platform/newdoor.cpp"
  printf 'src/a/reads.cpp|QFile::copy|sample allow entry\nsrc/platform/door.cpp|door|sample door\n' > "$tmp/allow.txt"
  out=$("$0" "$tmp" "$tmp/allow.txt")
  rc=$?
  expect="src/a/reads.cpp:1 src/a/reads.cpp:2 src/a/reads.cpp:3 src/a/reads.cpp:4 src/a/reads.cpp:5 src/a/reads.cpp:7 src/a/reads.cpp:8 src/a/reads.cpp:10 src/a/reads.cpp:11 updater/starts.cpp:1 updater/starts.cpp:2 updater/starts.cpp:3 updater/starts.cpp:4 updater/starts.cpp:5 updater/starts.cpp:6 updater/starts.cpp:7 updater/starts.cpp:8"
  expect+=" src/a/more.cpp:1 src/a/more.cpp:2 src/a/more.cpp:3 src/a/more.cpp:4 src/a/more.cpp:5 src/a/more.cpp:6"
  expect+=" src/a/more.cpp:7 src/a/more.cpp:8 src/a/more.cpp:9 src/a/more.cpp:10 src/a/more.cpp:11 src/a/more.cpp:12"
  expect+=" src/a/more.cpp:14 src/a/more.cpp:15 src/a/more.cpp:16 src/a/more.cpp:17 src/a/more.cpp:18 src/a/more.cpp:19"
  expect+=" src/a/reads.inl:1 src/platform/newdoor.cpp:1"
  got=$(printf '%s\n' "$out" | grep -oE '^[^: ]+:[0-9]+' | sort -u | tr '\n' ' ' | sed 's/ $//')
  want=$(printf '%s\n' $expect | sort -u | tr '\n' ' ' | sed 's/ $//')
  if [ "$rc" -ne 1 ] || [ "$got" != "$want" ]; then
    echo "door check self-test failed (exit $rc)"
    echo " expected: $want"
    echo " found:    $got"
    printf '%s\n' "$out"
    exit 1
  fi
  echo "door check self-test passed"
  exit 0
fi

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
allow=${2:-$root/cmake/door-allow.txt}
cd "$root" || exit 2

# name@@pattern (extended regex, one line)@@lines matching this are no such use (optional)
patterns=(
  # QFile (or any device) opened for reading; write-only opens and appends are writes
  'read: device opened for reading@@(\.|->)open\([^;]*(ReadOnly|ReadWrite)@@'
  # the system call, qualified as the code base writes it; a write-only open is no read
  'read: ::open@@(^|[^[:alnum:]_])::open(at|64)?\(@@O_WRONLY'
  'read: open() with a read flag@@(^|[^.[:alnum:]_:])open(at|64)?\([^)]*O_(RDONLY|RDWR)@@'
  'read: std::ifstream@@(^|[^[:alnum:]_])(std::)?(basic_)?i?fstream\b@@'
  'read: fopen@@(^|[^.[:alnum:]_:])(::)?(fopen|fopen64|freopen)\(@@'
  'read: QFile::copy@@QFile::copy\(@@'
  'read: QSettings on a file@@QSettings[[:space:]]*[[:alnum:]_]*[[:space:]]*[({][[:space:]]*[^)}[:space:]]@@'
  'read: setContent from a device@@setContent\([[:space:]]*(&|[[:alnum:]_]*([Ff]ile|[Dd]evice)\b)@@'
  # the class's enumerations (exit status, error codes: capitalised after "::") name no start
  'process: QProcess@@(^|[^[:alnum:]_])QProcess\b@@QProcess::[A-Z]'
  'process: system()@@(^|[^.[:alnum:]_:])(::)?system\(|std::system\(@@'
  'process: popen@@(^|[^.[:alnum:]_:])(::)?popen\(@@'
  'process: fork@@(^|[^.[:alnum:]_:])(::)?v?fork\(@@'
  'process: exec*@@(^|[^.[:alnum:]_:])(::)?exec(l|le|lp|v|ve|vp|vpe)\(@@'
  'process: posix_spawn@@posix_spawnp?\(@@'
  'read: std::fopen@@(^|[^[:alnum:]_])std::fopen\(@@'
  'read: QFile::copy as a member@@[Ff]ile[[:alnum:]_]*(\.|->)copy\(@@'
  # a picture or movie loaded straight from a path (resources ":/..." are built in)
  'read: picture from a path@@Q(Image|Pixmap|Icon|Movie|ImageReader)[[:space:]]*[[:alnum:]_]*[[:space:]]*[({][[:space:]]*[^&)}[:space:]][^;]*([Pp]ath|[Ff]ile[Nn]ame|[Ff]ile)\b@@":/|\((const[[:space:]]|QString[[:space:]]*&)|loadPicture\('
  'read: picture loaded from a path@@(\.|->)load\([^;]*([Pp]ath|[Ff]ile[Nn]ame)\b@@":/'
  'read: std::filesystem@@std::filesystem::@@'
  'read: folder listing by opendir@@(^|[^.[:alnum:]_:])(::)?(opendir|fdopendir|scandir)\(@@'
  # a folder listed by Qt (the program's resources ":/..." are built in): NPlatform::CStoredFile::entryList lists
  'dir: folder listing by QDir@@(\.|->)entry(Info)?List\(|(^|[^[:alnum:]_])QDirIterator\b|(\.|->)removeRecursively\(@@":/'
  # a temporary folder removes itself by a listing of its own: NPlatform::CScratchFolder removes through the door
  'dir: temporary folder removed by Qt@@(^|[^[:alnum:]_])QTemporaryDir\b@@'
  'read: mmap@@(^|[^.[:alnum:]_:])(::)?mmap(64)?\(@@'
  'write: QSaveFile@@(^|[^[:alnum:]_])QSaveFile\b@@'
  # the class's enumerations (load hints, capitalised after "::") name no load, as for QProcess
  'load: QLibrary or dlopen@@(^|[^[:alnum:]_])(QLibrary|QPluginLoader)\b|(^|[^.[:alnum:]_:])(::)?dlopen\(@@(QLibrary|QPluginLoader)::[A-Z]'
  # an open whose mode is on the next line: the pattern above would not see its read flag
  'read: open split over lines@@(\.|->)open\(([^;]*,)?[[:space:]]*$@@'
  # a door of its own outside src/platform: what it marks passes the run-time check
  'door: a door mark@@(^|[^[:alnum:]_])CDoorMark[[:space:]]+[[:alnum:]_]+[[:space:]]*[({]@@'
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
# C++ sources of every kind, included ones (.inl, .ipp) too.
sources=()
names=()
for ext in cpp h cc hpp cxx hh inl ipp tcc; do
  sources+=("--include=*.$ext")
  [ ${#names[@]} -eq 0 ] || names+=(-o)
  names+=(-name "*.$ext")
done
found=0
for entry in "${patterns[@]}"; do
  name=${entry%%@@*}
  rest=${entry#*@@}
  regex=${rest%@@*}
  exclude=${rest##*@@}
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    lineNo=${rest%%:*}
    text=${rest#*:}
    case "$file" in src/platform/*) continue ;; esac
    # comment lines
    [[ "$text" =~ ^[[:space:]]*(//|\*|/\*) ]] && continue
    [ -n "$exclude" ] && [[ "$text" =~ $exclude ]] && continue
    # an in-memory QBuffer (declared so in the same file) holds no file
    if [[ "$name" == "read: device opened for reading" && "$text" =~ ([A-Za-z_][A-Za-z0-9_]*)(\.|->)open\( ]]; then
      receiver=${BASH_REMATCH[1]}
      grep -qE "QBuffer[[:space:]]*\*?[[:space:]]+${receiver}\b|QBuffer>[[:space:]]+${receiver}\b" "$file" && continue
    fi
    allowed "$file" "$text" && continue
    trimmed=$(printf '%s' "$text" | sed -e 's/^[[:space:]]*//')
    printf '%s:%s: %s: %s\n' "$file" "$lineNo" "$name" "$trimmed"
    found=$((found + 1))
  done < <(grep -rnE "${sources[@]}" -e "$regex" "${dirs[@]}")
done

# Every file of src/platform is a door and is named in the allow list ("src/platform/<file>|door|what it opens"),
# so a new one is looked at before it opens anything.
if [ -d src/platform ]; then
  while IFS= read -r file; do
    allowed "$file" "door" && continue
    printf '%s:1: door: a file of src/platform that the allow list does not name\n' "$file"
    found=$((found + 1))
  done < <(find src/platform -type f \( "${names[@]}" \) | sort)
fi

if [ "$found" -gt 0 ]; then
  echo "door check: $found stored-file read(s), folder listing(s) or process start(s) outside src/platform;"
  echo "read and list through NPlatform::CStoredFile, run through NPlatform::CCommandRunner (or justify in cmake/door-allow.txt)."
  exit 1
fi
echo "door check: every stored-file read, folder listing and process start goes through src/platform."
