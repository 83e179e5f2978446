#include "doormark.h"

#include <dlfcn.h>

namespace NPlatform {

namespace {
// Sets the calling thread's door and hands back the one it was in.
using FnEnter = const char* (*)(const char*);

// The recorder's entry point, looked up once: a recorder is loaded before the program starts or not at all.
FnEnter recorder()
{
    static const FnEnter s_fnEnter = reinterpret_cast<FnEnter>(::dlsym(RTLD_DEFAULT, "quillorin_door_enter"));
    return s_fnEnter;
}
} // namespace

CDoorMark::CDoorMark(const char* a_pcDoor)
{
    if (const FnEnter fnEnter = recorder())
        m_pcOuter = fnEnter(a_pcDoor);
}

CDoorMark::~CDoorMark()
{
    if (const FnEnter fnEnter = recorder())
        fnEnter(m_pcOuter);
}

} // namespace NPlatform
