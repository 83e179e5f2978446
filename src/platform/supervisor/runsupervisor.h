#pragma once

#include <sys/types.h>

namespace NPlatform {

// Called by the supervisor program (main.cpp) before it execs the tool, or by the child of a fork of a program that
// has no supervisor program beside it (CCommandRunner): the caller stays behind as the run's supervisor and only
// the tool it forks returns to exec. The supervisor is the subreaper of everything the tool starts, so nothing the
// tool leaves behind (a "sleep 600 &", a "setsid" daemon) outlives the run: when the tool has ended, or on SIGTERM
// to the supervisor (a time-out, an output flood, the panel's end), the tool's process group and every descendant
// that comes back to the supervisor are killed and reaped. The supervisor then ends as the tool did (same exit
// code, or the same signal), so the caller sees the tool's result.
// Async-signal-safe only: it may run in a forked copy of a threaded program. Returns in the tool; without a fork
// the caller's process becomes the tool unsupervised.
// The run also ends when the program that started it ends, however it ends (a crash, SIGKILL, an end that did not
// wait for the run): the supervisor takes its parent's death as SIGTERM. a_iParent is that program's pid; when it
// is gone already, the tool is not started.
void superviseInChild(pid_t a_iParent);
// The same for the supervisor program: the tool a_apcArgv (its path first) is started without a fork, leading a
// group of its own with the signal mask of the caller. Returns only when the tool could not be started, with the
// errno of that (ESRCH: a_iParent had gone).
int superviseSpawned(char* const* a_apcArgv, pid_t a_iParent);

// The environment variable by which a program tells the supervisor program its pid (the supervisor's parent).
constexpr char g_acSUPERVISOR_PARENT[] = "QUILLORIN_SUPERVISOR_PARENT";

} // namespace NPlatform
