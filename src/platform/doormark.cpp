#include "doormark.h"

#include <dlfcn.h>

namespace NPlatform {

namespace {
using FnMark = void (*)(int);

// The recorder's entry point, looked up once: a recorder is loaded before the program starts or not at all.
FnMark recorder()
{
    static const FnMark s_fnMark = reinterpret_cast<FnMark>(::dlsym(RTLD_DEFAULT, "quillorin_door_mark"));
    return s_fnMark;
}
} // namespace

CDoorMark::CDoorMark()
{
    if (const FnMark fnMark = recorder())
        fnMark(1);
}

CDoorMark::~CDoorMark()
{
    if (const FnMark fnMark = recorder())
        fnMark(-1);
}

} // namespace NPlatform
