// The updater's key=value reader and its version readers on arbitrary bytes, as "UPDATE.CONF" and as a version
// file. Keys and values come out trimmed and keys never hold '='; a version read from any text writes out as a
// text that reads back to the same version.
#include "fuzzroot.h"
#include "keyvaluereader.h"
#include "version.h"

#include "platform/paths.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {
const QString g_oFILE = QStringLiteral("/media/usb/UPDATE.CONF");

void checkVersion(const CVersion& a_roVersion)
{
    CVersion oAgain;
    oAgain.FromString(a_roVersion.ToString());
    if (oAgain.m_Major != a_roVersion.m_Major || oAgain.m_Minor != a_roVersion.m_Minor
        || oAgain.m_Build != a_roVersion.m_Build)
        std::abort();
    if (a_roVersion.m_Major == 0 && a_roVersion.m_Minor == 0 && a_roVersion.m_Build != 0
        && oAgain.m_Modified != a_roVersion.m_Modified)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_pu8Data, std::size_t a_uSize)
{
    const QByteArray oData = NFuzz::bytes(a_pu8Data, a_uSize);
    const QString oPath = NFuzz::place(g_oFILE, oData);
    for (const CKeyValueReader::EQuotes eQuotes : {CKeyValueReader::KeepQuotes, CKeyValueReader::StripQuotes}) {
        const QMap<QString, QString> oValues = CKeyValueReader::ReadFile(oPath, eQuotes);
        for (auto it = oValues.constBegin(); it != oValues.constEnd(); ++it) {
            if (it.key().contains(QLatin1Char('=')) || it.key() != it.key().trimmed()
                || it.value() != it.value().trimmed())
                std::abort();
            if (eQuotes == CKeyValueReader::StripQuotes && it.value().startsWith(QLatin1Char('"')))
                std::abort();
        }
    }

    CVersion oItem;
    oItem.ReadFromFile(oPath, QStringLiteral("version"));
    checkVersion(oItem);
    CVersion oFirst;
    oFirst.ReadFirstLine(oPath);
    checkVersion(oFirst);
    CVersion oText;
    oText.FromString(QString::fromUtf8(oData));
    checkVersion(oText);
    return 0;
}
