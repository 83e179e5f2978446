// Feeds arbitrary bytes to the checksummed JSON loader, as text (".json") and as Qt binary JSON (".bson").
#include "common/jsoncrcfile.h"
#include "fuzzroot.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdint>
#include <cstdlib>

namespace {
const QString g_oBase = QStringLiteral("/usr/local/share/quillorin/nox_config");
// A key holding a NUL character, at any depth. The panel never writes one, and Qt's text round trip does not keep
// such keys apart, so the checksum of the round trip says nothing about the loader.
bool hasNulKey(const QJsonValue& a_oValue)
{
    if (a_oValue.isArray()) {
        for (const QJsonValue& oElement : a_oValue.toArray())
            if (hasNulKey(oElement))
                return true;
        return false;
    }
    if (!a_oValue.isObject())
        return false;
    const QJsonObject oObject = a_oValue.toObject();
    for (auto it = oObject.constBegin(); it != oObject.constEnd(); ++it)
        if (it.key().contains(QChar(0)) || hasNulKey(it.value()))
            return true;
    return false;
}
} // namespace

QUILLORIN_FUZZ_QT_JSON_LEAK_SUPPRESSED

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_pu8Data, size_t a_uSize)
{
    const QByteArray oData(reinterpret_cast<const char*>(a_pu8Data), static_cast<int>(a_uSize));
    NFuzz::place(g_oBase + QStringLiteral(".json"), oData);
    NFuzz::place(g_oBase + QStringLiteral(".bson"), oData);

    for (const bool bBinary : {false, true}) {
        NCommon::CJsonCrcFile oFile(g_oBase);
        QJsonObject oObject;
        const int iResult = oFile.load(oObject, bBinary);
        if (iResult != 0 && iResult != 4)
            std::abort();
        if (hasNulKey(oObject))
            continue;
        // The checksum of what was read survives a text round trip: it depends on values, not on the form.
        const uint16_t u16Crc = oFile.calcCrc(oObject);
        const QJsonObject oAgain = QJsonDocument::fromJson(QJsonDocument(oObject).toJson()).object();
        if (oFile.calcCrc(oAgain) != u16Crc)
            std::abort();
    }
    return 0;
}
