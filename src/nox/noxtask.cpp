#include "noxtask.h"

#include "common/base/logfile.h"
#include "config/systemconfiguration.h"

NNOX::CNOxTask* singlton_NOx = nullptr;

namespace NNOX {

CNOxTask::CNOxTask() = default;

CNOxTask* CNOxTask::getInstance()
{
    static CNOxTask s_oInstance;
    [[maybe_unused]] static const bool s_bPublished = (singlton_NOx = &s_oInstance, true);
    return &s_oInstance;
}

bool CNOxTask::Init()
{
    if (m_bInitialised)
        return true;
    m_bInitialised = true;
    NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
    if (!poConfig->getAccessControl() && singlton_LogFile)
        singlton_LogFile->Log(tr("Access control not active."), NConfig::eDeviceType_NOx, 1);
    m_bSdCardMounted = poConfig->isSdCardMounted();
    connect(poConfig, &NConfig::CSystemConfiguration::evSdCardMount, this, &CNOxTask::onSdCardMount,
            Qt::UniqueConnection);
    return true;
}

bool CNOxTask::Activate()
{
    return Init();
}

bool CNOxTask::isEngineActive(int a_iEngine) const
{
    if (a_iEngine < 0 || a_iEngine >= m_iENGINE_COUNT)
        return false;
    return false;
}

void CNOxTask::onSdCardMount(bool a_bMounted)
{
    m_bSdCardMounted = a_bMounted;
}

} // namespace NNOX
