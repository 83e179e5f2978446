// The PIN-reset package's member listing on arbitrary bytes. Members are taken only when every listed name is a
// plain file name (no folder, no "..", no leading '-', no escape or control character) and there is exactly one
// key and one signature; the names taken are listed ones with the right endings.
#include "config/model/processhandler.h"
#include "fuzzroot.h"

#include <cstdint>
#include <cstdlib>

using NConfig::CProcessHandler;

namespace {
bool isPlain(const QString& a_oName)
{
    if (a_oName.isEmpty() || a_oName == QLatin1String(".") || a_oName.startsWith(QLatin1Char('-'))
        || a_oName.contains(QLatin1Char('/')) || a_oName.contains(QLatin1String("..")) || a_oName.contains(QLatin1Char('\\')))
        return false;
    for (const QChar oChar : a_oName)
        if (oChar.category() == QChar::Other_Control || oChar == QChar::ReplacementCharacter)
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_pu8Data, std::size_t a_uSize)
{
    const QString oListing = QString::fromUtf8(NFuzz::bytes(a_pu8Data, a_uSize));
    QString oKey;
    QString oSignature;
    if (!CProcessHandler::packageMembers(oListing, oKey, oSignature))
        return 0;
    const QStringList oLines = oListing.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!isPlain(oKey) || !isPlain(oSignature) || !oLines.contains(oKey) || !oLines.contains(oSignature)
        || !oKey.endsWith(CProcessHandler::m_oPIN_RESET_KEY_EXT)
        || !oSignature.endsWith(CProcessHandler::m_oPIN_RESET_SIGNATURE_EXT))
        std::abort();
    for (const QString& roLine : oLines)
        if (!isPlain(roLine))
            std::abort();
    return 0;
}
