#include "canfactory.h"

#include "caninterface.h"
#include "virtualcaninterface.h"

#include "platform/paths.h"

namespace NCan {

std::unique_ptr<CCanInterface_if> createCanInterface(const QString& a_oName, bool a_bExtendedFrames)
{
    // The virtual bus only when asked for: on a panel a missing or broken interface must fail its open and be
    // reported, never turn into a loopback port that any local process could serve.
    const bool bHubSet = !qgetenv(CVirtualCanInterface::m_pcENV_HUB).isEmpty();
    if (bHubSet || NPlatform::CPaths::hasRoot())
        return std::make_unique<CVirtualCanInterface>(a_oName, QString(), a_bExtendedFrames);
    auto poCan = std::make_unique<CCanInterface>();
    // A name too long for an interface keeps the object nameless, so its open fails.
    poCan->setDeviceName(a_oName.toLocal8Bit().constData());
    poCan->setExtendedFrames(a_bExtendedFrames);
    return poCan;
}

} // namespace NCan
