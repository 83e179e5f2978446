// firstframe LOG MARKER PROGRAM [ARGUMENT...]: starts PROGRAM with its standard output and error into a pipe that
// this program copies to LOG, and times, from just before the start, the first output line holding "Config End" and
// the first holding MARKER, as they come out of the pipe. No shell, tail or grep starts beside the program being
// timed, so the figure holds neither their start-up nor their latency (a shell loop following the log through
// tail and grep added 11 to 19 ms to every start on a virtual machine, which flattened the ratios between
// programs).
//
// Prints on standard output, one line each as it happens: "pid N" once the program runs, "config MS" and "frame MS"
// (-1 when the program ended without the line). Goes on copying to LOG until the program's output ends, then exits;
// a reader that stopped reading costs the program nothing.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

extern char** environ;

namespace {

double msSince(std::chrono::steady_clock::time_point a_tStart)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a_tStart).count();
}

void report(const char* a_pcKey, long a_lValue)
{
    std::printf("%s %ld\n", a_pcKey, a_lValue);
    std::fflush(stdout);
}

bool writeAll(int a_iFd, const char* a_pcData, size_t a_uSize)
{
    while (a_uSize > 0) {
        const ssize_t iWritten = ::write(a_iFd, a_pcData, a_uSize);
        if (iWritten < 0 && errno == EINTR)
            continue;
        if (iWritten <= 0)
            return false;
        a_pcData += iWritten;
        a_uSize -= size_t(iWritten);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: firstframe LOG MARKER PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    // The caller may stop reading once it has the frame; this program must still drain the program's output.
    std::signal(SIGPIPE, SIG_IGN);
    const int iLog = ::open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (iLog < 0) {
        std::perror(argv[1]);
        return 1;
    }
    const std::string oMarker = argv[2];
    const std::string oConfig = "Config End";
    int aiPipe[2];
    if (::pipe2(aiPipe, O_CLOEXEC) != 0) {
        std::perror("pipe");
        return 1;
    }
    posix_spawn_file_actions_t oActions;
    ::posix_spawn_file_actions_init(&oActions);
    ::posix_spawn_file_actions_addopen(&oActions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&oActions, aiPipe[1], 1);
    ::posix_spawn_file_actions_adddup2(&oActions, aiPipe[1], 2);

    const auto tStart = std::chrono::steady_clock::now();
    pid_t iPid = -1;
    const int iError = ::posix_spawn(&iPid, argv[3], &oActions, nullptr, argv + 3, environ);
    ::posix_spawn_file_actions_destroy(&oActions);
    ::close(aiPipe[1]);
    if (iError != 0) {
        std::fprintf(stderr, "firstframe: %s: %s\n", argv[3], std::strerror(iError));
        return 1;
    }
    report("pid", long(iPid));

    bool bConfigSeen = false;
    bool bFrameSeen = false;
    std::string oLine;
    char acBuffer[65536];
    for (;;) {
        const ssize_t iRead = ::read(aiPipe[0], acBuffer, sizeof(acBuffer));
        if (iRead < 0 && errno == EINTR)
            continue;
        if (iRead <= 0)
            break;
        writeAll(iLog, acBuffer, size_t(iRead));
        if (bFrameSeen)
            continue;
        // Lines are looked at whole, as a reader of the log would see them.
        for (ssize_t i = 0; i < iRead && !bFrameSeen; ++i) {
            if (acBuffer[i] != '\n') {
                oLine.push_back(acBuffer[i]);
                continue;
            }
            if (!bConfigSeen && oLine.find(oConfig) != std::string::npos) {
                bConfigSeen = true;
                report("config", long(msSince(tStart)));
            }
            if (oLine.find(oMarker) != std::string::npos) {
                bFrameSeen = true;
                report("frame", long(msSince(tStart)));
            }
            oLine.clear();
        }
    }
    if (!bFrameSeen)
        report("frame", -1);
    int iStatus = 0;
    while (::waitpid(iPid, &iStatus, 0) < 0 && errno == EINTR) {
    }
    ::close(iLog);
    return 0;
}
