#include "noxtask.h"

#include "common/base/logfile.h"
#include "config/systemconfiguration.h"
#include "logbook/storage/logbook.h"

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
    if (!a_bMounted) {
        if (!m_bSdCardMissing && singlton_LogFile)
            singlton_LogFile->Log(tr("SD-Card removed. No NOx recording."), NConfig::eDeviceType_NOx, 502);
        m_bSdCardMissing = true;
        return;
    }
    // The archive had a gap: both logbooks record it once the card is usable again.
    if (m_bSdCardMissing) {
        NLogbook::CLogbook::logToAll(tr("SD-Card was removed."), NLogbook::eWARNING);
        m_bSdCardMissing = false;
    }
}

} // namespace NNOX
