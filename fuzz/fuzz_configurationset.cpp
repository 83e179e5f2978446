// Arbitrary bytes as a settings file on a stick, imported into the panel's folder. The first byte picks the file's
// name and whether access control is on and the user is the master; the rest is the file. An import that succeeds
// puts exactly the stick's bytes in place, keeps the replaced file as "<name>.old", and leaves a file the panel
// reads; any other answer leaves the panel's file as it was.
#include "config/model/systemconfigdata.h"
#include "config/pages/configurationset.h"
#include "fuzzroot.h"

#include "common/jsoncrcfile.h"
#include "platform/paths.h"

#include <QBuffer>
#include <QFile>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>

using NConfig::CConfigurationSet;

namespace {
const char* const g_apcNAMES[] = {"Configuration.xml", "nox_config.json", "Dev401_3.json", "Varnotek5.xml",
                                  "ControlUnits.xml",  "settings.JSON",   "Configuration.xml", "nox_ident.json"};
const QByteArray g_oPREVIOUS("previous content\n");

QByteArray contentOf(const QString& a_oPath)
{
    QFile oFile(a_oPath);
    return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray("<missing>");
}
} // namespace

QUILLORIN_FUZZ_QT_JSON_LEAK_SUPPRESSED

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_pu8Data, std::size_t a_uSize)
{
    if (a_uSize == 0)
        return 0;
    const QString oName = QLatin1String(g_apcNAMES[a_pu8Data[0] & 7]);
    const bool bAccessControl = a_pu8Data[0] & 8;
    const bool bMaster = a_pu8Data[0] & 16;
    const QByteArray oData = NFuzz::bytes(a_pu8Data + 1, a_uSize - 1);
    const QString oSource = NFuzz::place(QStringLiteral("/media/usb/") + oName, oData);
    const QString oTarget = NFuzz::place(CConfigurationSet::m_oPRODUCT_FOLDER + QLatin1Char('/') + oName, g_oPREVIOUS);
    QFile::remove(oTarget + QStringLiteral(".old"));

    const CConfigurationSet::EImport eImport = CConfigurationSet::importFile(oSource, bAccessControl, bMaster);
    const QByteArray oAfter = contentOf(oTarget);
    if (eImport != CConfigurationSet::eIMPORT_DONE) {
        if (oAfter != g_oPREVIOUS)
            std::abort();
        return 0;
    }
    if (CConfigurationSet::isExcluded(oName) || oAfter != oData || contentOf(oTarget + QStringLiteral(".old")) != g_oPREVIOUS)
        std::abort();
    if (oName == QLatin1String("Configuration.xml")) {
        NConfig::TSystemConfigData oRecord;
        oRecord.m_bAccessControl = bAccessControl;
        QBuffer oBuffer;
        oBuffer.setData(oAfter);
        oBuffer.open(QIODevice::ReadOnly);
        if (!oRecord.readXml(oBuffer, oTarget) || oRecord.lastReadDamaged()
            || (!bMaster && oRecord.m_bAccessControl != bAccessControl))
            std::abort();
    } else if (oName.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)) {
        QJsonObject oObject;
        if (NCommon::CJsonCrcFile(QString()).loadData(oAfter, oObject, false) != NCommon::CJsonCrcFile::eLoad_Ok)
            std::abort();
    }
    return 0;
}
