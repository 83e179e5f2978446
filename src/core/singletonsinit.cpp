#include "singletons.h"

// The one static initialiser of the process-wide services: they exist before main runs.
namespace {
const bool g_bInitialised = (NCore::CSingletons::create(), true);
} // namespace

namespace NCore {

bool CSingletons::created()
{
    return g_bInitialised && isCreated();
}

} // namespace NCore
