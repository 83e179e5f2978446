/* The run-time door check's recorder, preloaded into a program under test (LD_PRELOAD). Every open, openat,
 * fopen, program start (the exec family, posix_spawn*, system, popen) and library load (dlopen) of the process is
 * written to the record named by QUILLORIN_DOOR_RECORD, and so is every folder listing (opendir), one line each:
 *
 *   <pid> TAB <program> TAB <door|none> TAB <call> TAB <read|write|dir|exec|load|start> TAB <absolute path>
 *   TAB <caller>
 *
 * The door is the one the calling thread was inside at that moment, by name (NPlatform::CDoorMark finds
 * quillorin_door_enter below and calls it); "none" outside every door, and then for an open in $QUILLORIN_ROOT the
 * caller is the file name of the program or library the call came from ("-" otherwise). Each process also writes one "start" line
 * for itself. Every open is recorded, in the root and outside it: an open outside the root while one is set is
 * judged too. The program does not need the recorder: without it the mark does nothing.
 *
 * Written in C against the C library only, no sanitizer: it runs inside every call it records, also before the
 * program's own start-up and in forked children. */
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <spawn.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#define DOOR_EXPORT __attribute__((visibility("default")))

/* The door the calling thread is inside, by name, or null. */
static __thread const char* t_pcDoor;
/* Set while the recorder itself works, so its own look-ups are not recorded (nor recursed into). */
static __thread int t_iBusy;

/* Puts the calling thread inside a_pcDoor (null: outside every door) and hands back the door it was in. */
DOOR_EXPORT const char* quillorin_door_enter(const char* a_pcDoor)
{
    const char* pcOuter = t_pcDoor;
    t_pcDoor = a_pcDoor;
    return pcOuter;
}

static void* real(const char* a_pcName)
{
    return dlsym(RTLD_NEXT, a_pcName);
}

static int rawOpen(const char* a_pcPath, int a_iFlags, mode_t a_uMode)
{
    static int (*s_fnOpen)(const char*, int, ...);
    if (!s_fnOpen)
        s_fnOpen = (int (*)(const char*, int, ...))real("open");
    return s_fnOpen(a_pcPath, a_iFlags, a_uMode);
}

/* The record, opened at the first line: O_APPEND keeps the lines of several processes and threads whole. A forked
 * child that closed its descriptors (a web engine's renderer) may have given the record's number to a channel of its
 * own: the record is then opened anew, so that no line goes into that channel. */
static int recordFd(void)
{
    static int s_iFd = -2;
    static dev_t s_uDevice;
    static ino_t s_uInode;
    struct stat tStat;
    if (s_iFd >= 0 && (fstat(s_iFd, &tStat) != 0 || tStat.st_dev != s_uDevice || tStat.st_ino != s_uInode))
        s_iFd = -2;
    if (s_iFd == -2) {
        const char* pcRecord = getenv("QUILLORIN_DOOR_RECORD");
        s_iFd = pcRecord && *pcRecord ? rawOpen(pcRecord, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644) : -1;
        if (s_iFd >= 0 && fstat(s_iFd, &tStat) == 0) {
            s_uDevice = tStat.st_dev;
            s_uInode = tStat.st_ino;
        }
    }
    return s_iFd;
}

static void programName(char* a_pcName, size_t a_uSize)
{
    char acExe[PATH_MAX];
    const ssize_t iLength = readlink("/proc/self/exe", acExe, sizeof acExe - 1);
    acExe[iLength > 0 ? iLength : 0] = '\0';
    const char* pcBase = strrchr(acExe, '/');
    /* A name longer than the record's field is cut, on purpose. */
    const char* pcName = pcBase ? pcBase + 1 : acExe;
    const size_t uLength = a_uSize > 0 ? strnlen(pcName, a_uSize - 1) : 0;
    if (a_uSize > 0) {
        memcpy(a_pcName, pcName, uLength);
        a_pcName[uLength] = '\0';
    }
}

/* a_pcPath made absolute against a_iDirFd (AT_FDCWD: the working folder; -1: a program looked up in PATH, kept as
 * it is without a folder); no links are resolved, as the program named the entry, not its target. */
static int absolutePath(int a_iDirFd, const char* a_pcPath, char* a_pcOut, size_t a_uSize)
{
    if (!a_pcPath)
        return 0;
    if (a_pcPath[0] == '/' || (a_iDirFd == -1 && !strchr(a_pcPath, '/'))) {
        snprintf(a_pcOut, a_uSize, "%s", a_pcPath);
        return 1;
    }
    char acBase[PATH_MAX];
    if (a_iDirFd == AT_FDCWD || a_iDirFd == -1) {
        if (!getcwd(acBase, sizeof acBase))
            return 0;
    } else {
        char acLink[64];
        snprintf(acLink, sizeof acLink, "/proc/self/fd/%d", a_iDirFd);
        const ssize_t iLength = readlink(acLink, acBase, sizeof acBase - 1);
        if (iLength <= 0)
            return 0;
        acBase[iLength] = '\0';
    }
    snprintf(a_pcOut, a_uSize, "%s/%s", acBase, a_pcPath);
    return 1;
}

/* The file name of the object (program or library) a_pvCode lies in, or "?". */
static const char* objectOf(const void* a_pvCode)
{
    Dl_info oInfo;
    if (!a_pvCode || !dladdr(a_pvCode, &oInfo) || !oInfo.dli_fname || !*oInfo.dli_fname)
        return "?";
    const char* pcBase = strrchr(oInfo.dli_fname, '/');
    return pcBase ? pcBase + 1 : oInfo.dli_fname;
}

/* Whether a_pcPath lies in $QUILLORIN_ROOT (no: when none is set). */
static int inRoot(const char* a_pcPath)
{
    const char* pcRoot = getenv("QUILLORIN_ROOT");
    if (!pcRoot || !*pcRoot)
        return 0;
    size_t uLength = strlen(pcRoot);
    while (uLength > 1 && pcRoot[uLength - 1] == '/')
        --uLength;
    return strncmp(a_pcPath, pcRoot, uLength) == 0 && (a_pcPath[uLength] == '/' || a_pcPath[uLength] == '\0');
}

/* a_pvCaller: where the call came from, named for an open in the root that no door made. Only there: the look-up
 * takes the loader's lock, which a forked child (closing its descriptors before an exec) may find held for ever. */
static void record(const char* a_pcCall, const char* a_pcAccess, int a_iDirFd, const char* a_pcPath,
                   const void* a_pvCaller)
{
    if (t_iBusy)
        return;
    const int iSaved = errno;
    t_iBusy = 1;
    char acPath[PATH_MAX + 64];
    if (absolutePath(a_iDirFd, a_pcPath, acPath, sizeof acPath) && recordFd() >= 0) {
        char acProgram[256];
        programName(acProgram, sizeof acProgram);
        char acLine[PATH_MAX + 512];
        int iLength = snprintf(acLine, sizeof acLine, "%ld\t%s\t%s\t%s\t%s\t%s\t%s\n", (long)getpid(), acProgram,
                               t_pcDoor ? t_pcDoor : "none", a_pcCall, a_pcAccess, acPath,
                               t_pcDoor || !inRoot(acPath) ? "-" : objectOf(a_pvCaller));
        if (iLength > (int)sizeof acLine - 1)
            iLength = (int)sizeof acLine - 1;
        if (iLength > 0 && write(recordFd(), acLine, (size_t)iLength) < 0) {
            /* nothing to do: a lost line shows as a missing one */
        }
    }
    t_iBusy = 0;
    errno = iSaved;
}

static const char* accessOfFlags(int a_iFlags)
{
#ifdef O_PATH
    if (a_iFlags & O_PATH)
        return "path";
#endif
    if (a_iFlags & O_DIRECTORY)
        return "dir";
    // A file cut to nothing or made new holds nothing to read: its content is the program's own.
    if ((a_iFlags & O_ACCMODE) == O_WRONLY || (a_iFlags & O_TRUNC) || ((a_iFlags & O_CREAT) && (a_iFlags & O_EXCL)))
        return "write";
    return "read";
}

static const char* accessOfMode(const char* a_pcMode)
{
    if (!a_pcMode)
        return "read";
    return a_pcMode[0] == 'r' || strchr(a_pcMode, '+') ? "read" : "write";
}

__attribute__((constructor)) static void recordStart(void)
{
    char acExe[PATH_MAX];
    const ssize_t iLength = readlink("/proc/self/exe", acExe, sizeof acExe - 1);
    acExe[iLength > 0 ? iLength : 0] = '\0';
    record("main", "start", AT_FDCWD, acExe, NULL);
    /* What the program starts is recorded here, by the exec and spawn calls; the started programs go unrecorded. */
    unsetenv("LD_PRELOAD");
}

static mode_t modeOf(int a_iFlags, va_list a_oArgs)
{
    return (a_iFlags & O_CREAT) || (a_iFlags & __O_TMPFILE) == __O_TMPFILE ? (mode_t)va_arg(a_oArgs, int) : 0;
}

/* open and openat (PARAMS ending in a_iFlags, ...): the mode comes only with O_CREAT or O_TMPFILE; it is read here
 * and passed on always. */
#define DOOR_OPEN_ANY(NAME, PARAMS, ARGS, DIRFD)                                                                   \
    DOOR_EXPORT int NAME PARAMS                                                                                    \
    {                                                                                                              \
        static int(*s_fnReal) PARAMS;                                                                              \
        if (!s_fnReal)                                                                                             \
            s_fnReal = (int(*) PARAMS)real(#NAME);                                                                 \
        va_list oArgs;                                                                                             \
        va_start(oArgs, a_iFlags);                                                                                 \
        const mode_t uMode = modeOf(a_iFlags, oArgs);                                                              \
        va_end(oArgs);                                                                                             \
        record(#NAME, accessOfFlags(a_iFlags), DIRFD, a_pcPath, __builtin_return_address(0));                      \
        return s_fnReal ARGS;                                                                                      \
    }
#define DOOR_OPEN(NAME)                                                                                             \
    DOOR_OPEN_ANY(NAME, (const char* a_pcPath, int a_iFlags, ...), (a_pcPath, a_iFlags, uMode), AT_FDCWD)
#define DOOR_OPENAT(NAME)                                                                                           \
    DOOR_OPEN_ANY(NAME, (int a_iDirFd, const char* a_pcPath, int a_iFlags, ...),                                  \
                  (a_iDirFd, a_pcPath, a_iFlags, uMode), a_iDirFd)

/* Every other call: the real one looked up once, the call recorded as ACCESS of PATH (against DIRFD; a null PATH
 * records nothing), then passed on. */
#define DOOR_PASS(RET, NAME, PARAMS, ARGS, ACCESS, DIRFD, PATH)                                                   \
    DOOR_EXPORT RET NAME PARAMS                                                                                    \
    {                                                                                                              \
        static RET(*s_fnReal) PARAMS;                                                                              \
        if (!s_fnReal)                                                                                             \
            s_fnReal = (RET(*) PARAMS)real(#NAME);                                                                 \
        record(#NAME, ACCESS, DIRFD, PATH, __builtin_return_address(0));                                           \
        return s_fnReal ARGS;                                                                                      \
    }

/* The checked variants a fortified build calls when the mode argument is left out. */
#define DOOR_OPEN_2(NAME)                                                                                           \
    DOOR_PASS(int, NAME, (const char* a_pcPath, int a_iFlags), (a_pcPath, a_iFlags), accessOfFlags(a_iFlags),     \
              AT_FDCWD, a_pcPath)

#define DOOR_FOPEN(NAME)                                                                                            \
    DOOR_PASS(FILE*, NAME, (const char* a_pcPath, const char* a_pcMode), (a_pcPath, a_pcMode),                    \
              accessOfMode(a_pcMode), AT_FDCWD, a_pcPath)

#define DOOR_SPAWN(NAME, DIRFD)                                                                                     \
    DOOR_PASS(int, NAME,                                                                                           \
              (pid_t * a_piPid, const char* a_pcPath, const posix_spawn_file_actions_t* a_poActions,               \
               const posix_spawnattr_t* a_poAttributes, char* const a_apcArgv[], char* const a_apcEnv[]),          \
              (a_piPid, a_pcPath, a_poActions, a_poAttributes, a_apcArgv, a_apcEnv), "exec", DIRFD, a_pcPath)

DOOR_OPEN(open)
DOOR_OPEN(open64)
DOOR_OPENAT(openat)
DOOR_OPENAT(openat64)
DOOR_OPEN_2(__open_2)
DOOR_OPEN_2(__open64_2)
DOOR_FOPEN(fopen)
DOOR_FOPEN(fopen64)
DOOR_PASS(FILE*, freopen, (const char* a_pcPath, const char* a_pcMode, FILE* a_poStream),
          (a_pcPath, a_pcMode, a_poStream), accessOfMode(a_pcMode), AT_FDCWD, a_pcPath)

/* A folder listing (QDir, std::filesystem, opendir): the C library opens it past the open calls above. */
DOOR_PASS(DIR*, opendir, (const char* a_pcPath), (a_pcPath), "dir", AT_FDCWD, a_pcPath)

/* Program starts; a bare name (the p variants) is looked up in PATH and kept as it is. */
DOOR_PASS(int, execve, (const char* a_pcPath, char* const a_apcArgv[], char* const a_apcEnv[]),
          (a_pcPath, a_apcArgv, a_apcEnv), "exec", AT_FDCWD, a_pcPath)
DOOR_PASS(int, execv, (const char* a_pcPath, char* const a_apcArgv[]), (a_pcPath, a_apcArgv), "exec", AT_FDCWD,
          a_pcPath)
DOOR_PASS(int, execvp, (const char* a_pcPath, char* const a_apcArgv[]), (a_pcPath, a_apcArgv), "exec", -1, a_pcPath)
DOOR_PASS(int, execvpe, (const char* a_pcPath, char* const a_apcArgv[], char* const a_apcEnv[]),
          (a_pcPath, a_apcArgv, a_apcEnv), "exec", -1, a_pcPath)
DOOR_SPAWN(posix_spawn, AT_FDCWD)
DOOR_SPAWN(posix_spawnp, -1)

/* system and popen start a shell inside the C library, past the exec calls above. */
DOOR_PASS(int, system, (const char* a_pcCommand), (a_pcCommand), "exec", AT_FDCWD, a_pcCommand ? "/bin/sh" : NULL)
DOOR_PASS(FILE*, popen, (const char* a_pcCommand, const char* a_pcMode), (a_pcCommand, a_pcMode), "exec", AT_FDCWD,
          "/bin/sh")

/* The list variants of exec: the C library passes them to execve inside itself, past the calls above. The
 * arguments are gathered into a vector (the environment after the closing null for execle) and handed to the
 * vector variant, as the C library does. */
#define DOOR_EXEC_LIST(NAME, VECTOR, DIRFD, WITH_ENV)                                                              \
    DOOR_EXPORT int NAME(const char* a_pcPath, const char* a_pcArg, ...)                                          \
    {                                                                                                              \
        static int (*s_fnReal)(const char*, char* const[], char* const[]);                                         \
        if (!s_fnReal)                                                                                             \
            s_fnReal = (int (*)(const char*, char* const[], char* const[]))real(VECTOR);                           \
        record(#NAME, "exec", DIRFD, a_pcPath, __builtin_return_address(0));                                       \
        enum { ROOM = 4096 };                                                                                      \
        char* apcArgv[ROOM];                                                                                       \
        size_t uCount = 0;                                                                                         \
        apcArgv[uCount++] = (char*)a_pcArg;                                                                        \
        va_list oArgs;                                                                                             \
        va_start(oArgs, a_pcArg);                                                                                  \
        while (apcArgv[uCount - 1] && uCount < ROOM)                                                               \
            apcArgv[uCount++] = va_arg(oArgs, char*);                                                              \
        char* const* apcEnv = environ;                                                                             \
        if (WITH_ENV && !apcArgv[uCount - 1])                                                                      \
            apcEnv = va_arg(oArgs, char* const*);                                                                  \
        va_end(oArgs);                                                                                             \
        if (apcArgv[uCount - 1]) {                                                                                 \
            errno = E2BIG;                                                                                         \
            return -1;                                                                                             \
        }                                                                                                          \
        return s_fnReal(a_pcPath, apcArgv, apcEnv);                                                                \
    }

DOOR_EXEC_LIST(execl, "execve", AT_FDCWD, 0)
DOOR_EXEC_LIST(execle, "execve", AT_FDCWD, 1)
DOOR_EXEC_LIST(execlp, "execvpe", -1, 0)

/* A library loaded by the program (QLibrary, a plugin): a bare name is looked up by the loader and kept as it is. */
DOOR_PASS(void*, dlopen, (const char* a_pcFile, int a_iFlags), (a_pcFile, a_iFlags), "load", -1, a_pcFile)
