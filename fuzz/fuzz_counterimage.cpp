// Arbitrary bytes as the counter memory ("/dev/mtd0", a plain file standing in for the RAM device), read by the
// counter service at its start and counted on for a few cycles, after a fresh boot or not (the input's length).
// The image decodes and encodes byte for byte; whatever the memory held, the service leaves a valid image in it
// and shows no negative values.
#include "counterinterface.h"
#include "fuzzroot.h"

#include "platform/clock.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <cstring>

using NCounter::CCounterInterface;
using NCounter::CMtdDevice;
using NCounter::TCounterImage;

namespace {
NPlatform::CManualClock* g_poClock = nullptr;
const QString g_oSHARE = QStringLiteral("/usr/local/share/quillorin");

// The numbered copies of replaced images and the event log would pile up over a run.
void clearShare()
{
    QDir oShare(NPlatform::path(g_oSHARE));
    for (const QString& roName : oShare.entryList(QDir::Files | QDir::Hidden | QDir::System))
        oShare.remove(roName);
}
} // namespace

extern "C" void quillorinFuzzSetUp()
{
    g_poClock = new NPlatform::CManualClock(QDateTime(QDate(2026, 6, 1), QTime(8, 0), Qt::UTC));
    NPlatform::setCurrentClock(g_poClock);
    QDir().mkpath(NPlatform::path(g_oSHARE));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_pu8Data, std::size_t a_uSize)
{
    const QByteArray oData = NFuzz::bytes(a_pu8Data, a_uSize);
    TCounterImage oImage;
    const QByteArray oHead = oData.left(TCounterImage::m_iSIZE);
    if (oImage.fromBytes(oHead) != (oHead.size() == TCounterImage::m_iSIZE))
        std::abort();
    if (oHead.size() == TCounterImage::m_iSIZE && oImage.toBytes() != oHead)
        std::abort();

    const QString oDevice = NFuzz::place(QLatin1String(CMtdDevice::m_DevName), oData);
    NFuzz::place(QStringLiteral("/proc/uptime"), (a_uSize & 1) ? "3.50 1.00\n" : "86400.00 80000.00\n");
    g_poClock->advanceMs(3600 * 1000);
    {
        CCounterInterface oCounters;
        oCounters.prepareRecords();
        for (int i = 0; i < 3; ++i) {
            g_poClock->advanceMs(1000);
            oCounters.cycle();
        }
        for (uint u = 0; u < oCounters.maxCounters(); ++u) {
            NCounter::TCounterValues oValues;
            if (oCounters.getValues(u, oValues) && (oValues.m_iValue < 0 || oValues.m_iCounted < 0 || oValues.m_iStarts < 0))
                std::abort();
        }
    }

    QFile oAfter(oDevice);
    if (!oAfter.open(QIODevice::ReadOnly))
        std::abort();
    TCounterImage oStored;
    if (!oStored.fromBytes(oAfter.read(TCounterImage::m_iSIZE))
        || std::strncmp(oStored.m_acMagic, CMtdDevice::m_MagigNumber, sizeof(CMtdDevice::m_MagigNumber)) != 0
        || oStored.m_u16Version != CMtdDevice::m_u16STRUCT_VERSION || oStored.m_u8Counters != CMtdDevice::m_u8IMAGE_COUNTERS)
        std::abort();
    clearShare();
    return 0;
}
