// The board EEPROM tool's answers on arbitrary bytes: as the output of its "show" run (the serial number) and as the
// file its vendor-id run writes. A serial number taken is one printable word of at most 64 characters that the
// output holds, never all zeros; the vendor ids are always two single lines of bounded length.
#include "config/model/processhandler.h"
#include "fuzzroot.h"

#include <cstdint>
#include <cstdlib>

using NConfig::CProcessHandler;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_pu8Data, std::size_t a_uSize)
{
    const QByteArray oData = NFuzz::bytes(a_pu8Data, a_uSize);
    const QString oOutput = QString::fromUtf8(oData);
    QString oSerial = QStringLiteral("stale");
    if (CProcessHandler::serialFromToolOutput(oOutput, oSerial)) {
        if (oSerial.isEmpty() || oSerial.size() > 64 || !oOutput.contains(oSerial)
            || oSerial.count(QLatin1Char('0')) == oSerial.size())
            std::abort();
        for (const QChar oChar : oSerial)
            if (oChar.unicode() <= 0x20 || oChar.unicode() >= 0x7f)
                std::abort();
    } else if (!oSerial.isEmpty()) {
        std::abort();
    }

    QStringList oIds{QStringLiteral("stale")};
    CProcessHandler::vendorIdsFromFile(oData, oIds);
    if (oIds.size() != 2)
        std::abort();
    for (const QString& roId : oIds)
        if (roId.contains(QLatin1Char('\n')) || roId.size() > CProcessHandler::m_iMAX_VENDOR_LINE)
            std::abort();
    return 0;
}
