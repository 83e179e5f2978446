// Feeds arbitrary bytes to the "Configuration.xml" reader. Whatever was read must write out as a document
// that reads back to the same record (the writer's output is its own fixed point).
#include "config/model/systemconfigdata.h"

#include <QBuffer>
#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

namespace {

NConfig::TSystemConfigData makeRecord()
{
    NConfig::TSystemConfigData oData;
    for (const NConfig::TLanguage& roLanguage : NConfig::TSystemConfigData::m_languages) {
        if (roLanguage.m_u16CountryCode == 0)
            break;
        oData.m_oLanguages.insert(roLanguage.m_u16CountryCode, roLanguage);
    }
    return oData;
}

bool readBytes(NConfig::TSystemConfigData& a_roData, const QByteArray& a_oBytes)
{
    QBuffer oBuffer;
    oBuffer.setData(a_oBytes);
    oBuffer.open(QIODevice::ReadOnly);
    return a_roData.readXml(oBuffer, QStringLiteral("fuzz"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_pu8Data, std::size_t a_uSize)
{
    NConfig::TSystemConfigData oFirst = makeRecord();
    if (!readBytes(oFirst, QByteArray(reinterpret_cast<const char*>(a_pu8Data), static_cast<int>(a_uSize))))
        return 0;

    const QByteArray oWritten = oFirst.toXml();
    NConfig::TSystemConfigData oSecond = makeRecord();
    if (!readBytes(oSecond, oWritten))
        std::abort();
    if (oSecond.toXml() != oWritten)
        std::abort();
    return 0;
}
