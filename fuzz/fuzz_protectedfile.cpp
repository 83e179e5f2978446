// Arbitrary bytes as a protected record file, opened in every mode and read record by record; then the same bytes
// as the parts of a correctly signed file with one byte changed. Any input must end in a result code: no crash, no
// hang, no allocation beyond the file's own size.
#include "fuzzroot.h"
#include "logbook/storage/hmac.h"
#include "logbook/storage/protectedfile.h"

#include <QFile>

#include <cstdint>
#include <cstdlib>

using NCommon::CHmac;
using NCommon::CProtectedFile;

namespace {
const QByteArray g_oKEY("305419896");

void readAll(CProtectedFile& a_roFile)
{
    const int iCount = a_roFile.getNumberOfRecords();
    if (iCount < 0)
        std::abort();
    QByteArray oRecord;
    for (int i = 0; i < iCount && i < 4096; ++i)
        a_roFile.readRecord(i, oRecord);
    if (a_roFile.readRecord(iCount, oRecord) != CProtectedFile::INVALID_RECORD_INDEX)
        std::abort();
}

void openEveryWay(const QString& a_oPath)
{
    const QByteArray oOriginal = [&] {
        QFile oFile(a_oPath);
        return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray();
    }();
    for (const auto eMode : {CProtectedFile::EOpenMode::READ_ONLY, CProtectedFile::EOpenMode::READ_WRITE,
                             CProtectedFile::EOpenMode::READ_WRITE_REPAIR}) {
        CProtectedFile oFile(CHmac(3, g_oKEY));
        const CProtectedFile::EResult eResult = oFile.open(a_oPath, eMode);
        if (eResult == CProtectedFile::OK) {
            readAll(oFile);
        } else if (oFile.isOpen() || oFile.getNumberOfRecords() != -1) {
            std::abort();
        }
        oFile.close();
        // Only the repair mode may change the file.
        if (eMode != CProtectedFile::EOpenMode::READ_WRITE_REPAIR) {
            QFile oAfter(a_oPath);
            if (!oAfter.open(QIODevice::ReadOnly) || oAfter.readAll() != oOriginal)
                std::abort();
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_pu8Data, size_t a_uSize)
{
    const QByteArray oData(reinterpret_cast<const char*>(a_pu8Data), static_cast<int>(a_uSize));
    openEveryWay(NFuzz::place(QStringLiteral("/usr/local/share/quillorin/raw.bin"), oData));

    // A signed file: sizes from the first bytes, headers and records from the rest, one byte changed after.
    if (oData.size() < 6)
        return 0;
    const int iConst = 1 + quint8(oData.at(0)) % 32;
    const int iVar = quint8(oData.at(1)) % 17;
    const int iRecord = 1 + quint8(oData.at(2)) % 48;
    const int iPerBlock = 1 + quint8(oData.at(3)) % 8;
    const int iFlip = (quint8(oData.at(4)) << 8) | quint8(oData.at(5));
    QByteArray oRest = oData.mid(6);
    const QByteArray oConst = oRest.left(iConst).leftJustified(iConst, '\0');
    const QByteArray oVar = oRest.mid(iConst, iVar).leftJustified(iVar, '\0');
    oRest = oRest.mid(iConst + iVar);
    const QString oPath = NFuzz::place(QStringLiteral("/usr/local/share/quillorin/signed.bin"), QByteArray());
    {
        CProtectedFile oFile(CHmac(3, g_oKEY));
        if (oFile.create(oPath, oConst, oVar, iRecord, iPerBlock, CProtectedFile::OVERWRITE) != CProtectedFile::OK)
            std::abort();
        for (int i = 0; i + iRecord <= oRest.size() && i < 64 * iRecord; i += iRecord)
            if (oFile.appendRecord(oRest.mid(i, iRecord)) != CProtectedFile::OK)
                std::abort();
        if (oFile.close() != CProtectedFile::OK)
            std::abort();
        CProtectedFile oCheck(CHmac(3, g_oKEY));
        if (oCheck.open(oPath, CProtectedFile::EOpenMode::READ_WRITE) != CProtectedFile::OK
            || oCheck.getNumberOfRecords() != qMin(64, oRest.size() / iRecord))
            std::abort();
    }
    QFile oFile(oPath);
    if (!oFile.open(QIODevice::ReadWrite))
        return 0;
    QByteArray oSigned = oFile.readAll();
    if (!oSigned.isEmpty()) {
        oSigned[iFlip % oSigned.size()] = char(oSigned.at(iFlip % oSigned.size()) ^ (1 << (iFlip % 7)));
        oFile.seek(0);
        oFile.write(oSigned);
    }
    oFile.close();
    openEveryWay(oPath);
    return 0;
}
