// quillorin-supervisor <program> [arguments...]: runs the program as a command run's tool under the supervisor
// (runsupervisor.h). Descriptor 3, when open, is the start pipe: it closes when the tool has started, and gets the
// errno of an exec that failed before that. The panel starts this small program instead of forking a supervisor from
// itself, so no copy of the panel's address space stays alive for a run; the tool is started without a copy of
// this program either.
#include "runsupervisor.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 127;
    const int iStartPipe = 3;
    const bool bStartPipe = ::fcntl(iStartPipe, F_SETFD, FD_CLOEXEC) == 0;
    // The caller names itself, so a caller that ended before this line is not mistaken for the one that adopted
    // this program; a caller that says nothing is taken to be the parent.
    pid_t iParent = ::getppid();
    if (const char* pcParent = ::getenv(NPlatform::g_acSUPERVISOR_PARENT)) {
        iParent = pid_t(std::strtol(pcParent, nullptr, 10));
        ::unsetenv(NPlatform::g_acSUPERVISOR_PARENT);
    }
    const int iError = NPlatform::superviseSpawned(argv + 1, iParent);
    if (bStartPipe && ::write(iStartPipe, &iError, sizeof(iError)) < 0) {
        // nothing more to say: the exit code tells the failure
    }
    ::_exit(iError == ENOENT ? 127 : 126);
}
