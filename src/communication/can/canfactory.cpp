#include "canfactory.h"

#include "caninterface.h"
#include "virtualcaninterface.h"

#include <net/if.h>

namespace NCan {

std::unique_ptr<CCanInterface_if> createCanInterface(const QString& a_oName, bool a_bExtendedFrames)
{
    const QByteArray oName = a_oName.toLocal8Bit();
    const bool bHubSet = !qgetenv(CVirtualCanInterface::m_pcENV_HUB).isEmpty();
    if (!bHubSet && if_nametoindex(oName.constData()) != 0) {
        auto poCan = std::make_unique<CCanInterface>();
        if (poCan->setDeviceName(oName.constData())) {
            poCan->setExtendedFrames(a_bExtendedFrames);
            return poCan;
        }
    }
    return std::make_unique<CVirtualCanInterface>(a_oName, QString(), a_bExtendedFrames);
}

} // namespace NCan
