// Arbitrary bytes as a persistent log fragment: first the raw file, then a file correctly signed around the bytes
// taken as const header, var header and stored blob, so the fuzzer reaches the blob's decompression and its entry
// walk. Any input must end in a result code; every message the fragment claims must read or be refused.
#include "fuzzroot.h"
#include "logbook/storage/hmac.h"
#include "logbook/storage/persistentlogfragment.h"
#include "logbook/storage/protectedfile.h"


#include <cstdint>
#include <cstdlib>

using NCommon::CHmac;
using NCommon::CProtectedFile;
using NCommon::NPersistentLog::CPersistentLogFragment;
using NCommon::NPersistentLog::TLogMessage;

namespace {
const QByteArray g_oKEY("305419896");

void openAndRead(const QString& a_oPath)
{
    CPersistentLogFragment oFragment(0, 0, CHmac(3, g_oKEY), 0, true);
    if (oFragment.open(a_oPath) != CPersistentLogFragment::OK) {
        if (oFragment.isOpen())
            std::abort();
        return;
    }
    TLogMessage tMessage;
    QDateTime oTime;
    const int iCount = oFragment.getNumberOfMessages();
    for (int i = 0; i <= iCount; ++i) {
        const CPersistentLogFragment::EResult eRead = oFragment.readMessage(i, tMessage);
        if (eRead != CPersistentLogFragment::OK && eRead != CPersistentLogFragment::INVALID_ARGUMENT)
            std::abort();
        if (i == iCount && eRead == CPersistentLogFragment::OK)
            std::abort();
        oFragment.readMessageTime(i, oTime);
    }
    oFragment.getFirstTime();
    oFragment.getLastTime();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_pu8Data, size_t a_uSize)
{
    const QByteArray oData(reinterpret_cast<const char*>(a_pu8Data), static_cast<int>(a_uSize));
    const QString oPath = NFuzz::place(QStringLiteral("/usr/local/share/quillorin/logbook/nox_000000.log"), oData);
    openAndRead(oPath);

    // Signed: 20 bytes const header (made the own type, version, engine and serial), 16 bytes var header, blob.
    QByteArray oConst = oData.left(20).leftJustified(20, '\0');
    oConst[0] = 16;
    oConst[1] = 1;
    oConst[2] = 0;
    for (int i = 8; i < 12; ++i)
        oConst[i] = 0;
    const QByteArray oVar = oData.mid(20, 16).leftJustified(16, '\0');
    const QByteArray oBlob = oData.mid(36);
    CProtectedFile oFile(CHmac(3, g_oKEY));
    if (oFile.create(oPath, oConst, oVar, oBlob.isEmpty() ? 1 : oBlob.size(), 1, CProtectedFile::OVERWRITE)
        != CProtectedFile::OK)
        std::abort();
    if (!oBlob.isEmpty() && oFile.appendRecord(oBlob) != CProtectedFile::OK)
        std::abort();
    if (oFile.close() != CProtectedFile::OK)
        std::abort();
    openAndRead(oPath);
    return 0;
}
