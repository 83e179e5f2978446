/*
 * Accepts every activation, starting nothing and only raising a global count.
 */
#include "noxtaskrecorder.h"

namespace NNOX {

// Runs on across activations; nothing here resets it.
int g_iNOxActivations = 0;

CNOxTaskRecorder* CNOxTaskRecorder::getInstance()
{
    static CNOxTaskRecorder s_oInstance;
    return &s_oInstance;
}

bool CNOxTaskRecorder::Activate()
{
    ++g_iNOxActivations;
    return true;
}

} // namespace NNOX
