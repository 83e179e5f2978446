// quillorin-supervisor <program> [arguments...]: runs the program as a command run's tool under the supervisor
// (runsupervisor.h). The panel starts this small program instead of forking a supervisor from itself, so no copy
// of the panel's address space stays alive for a run, and only this program's few pages are copied for the tool.
#include "runsupervisor.h"

#include <cerrno>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 127;
    NPlatform::superviseInChild();
    ::execv(argv[1], argv + 1);
    ::_exit(errno == ENOENT ? 127 : 126);
}
