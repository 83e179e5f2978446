// The NOx monitor as the device manager sees it: counts the activations.
#include "nox/noxtask.h"

NNOX::CNOxTask* singlton_NOx = nullptr;

namespace NNOX {

int g_iNOxActivations = 0;

CNOxTask* CNOxTask::getInstance()
{
    static CNOxTask s_oInstance;
    singlton_NOx = &s_oInstance;
    return &s_oInstance;
}

CNOxTask::CNOxTask() = default;

bool CNOxTask::Init()
{
    m_bInitialised = true;
    return true;
}

bool CNOxTask::Activate()
{
    ++g_iNOxActivations;
    return Init();
}

bool CNOxTask::isEngineActive(int) const
{
    return false;
}

void CNOxTask::onSdCardMount(bool a_bMounted)
{
    m_bSdCardMounted = a_bMounted;
}

} // namespace NNOX
