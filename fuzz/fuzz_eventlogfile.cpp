// Arbitrary bytes as the event log's file ("events.log") when the log starts, followed by one new entry. The start
// reads whatever the file holds; the append cuts a torn last line back to the last whole one, kept in a copy and told
// by an entry of its own after the new one (or ends a tail that holds no line end at all), and adds the entry whole.
#include "common/base/logfile.h"
#include "fuzzroot.h"

#include "platform/clock.h"
#include "platform/paths.h"

#include <QFile>

#include <cstdint>
#include <cstdlib>

using NCommon::NLog::CLogFile;

namespace {
const QString g_oLOG = QStringLiteral("/usr/local/share/quillorin/events.log");
NPlatform::CManualClock* g_poClock = nullptr;

// What the append keeps of the file before the new lines.
QByteArray keptPart(const QByteArray& a_oOld)
{
    if (a_oOld.isEmpty() || a_oOld.endsWith('\n'))
        return a_oOld;
    const int iWindow = qMin(a_oOld.size(), 64 * 1024);
    const int iNewline = a_oOld.right(iWindow).lastIndexOf('\n');
    if (iNewline < 0 && iWindow < a_oOld.size())
        return a_oOld + '\n';
    return a_oOld.left(a_oOld.size() - iWindow + iNewline + 1);
}
} // namespace

extern "C" void quillorinFuzzSetUp()
{
    g_poClock = new NPlatform::CManualClock(QDateTime(QDate(2026, 6, 1), QTime(8, 0), Qt::UTC));
    NPlatform::setCurrentClock(g_poClock);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_pu8Data, std::size_t a_uSize)
{
    static int s_iRun = 0;
    const QByteArray oOld = NFuzz::bytes(a_pu8Data, a_uSize);
    const QString oPath = NFuzz::place(g_oLOG, oOld);
    g_poClock->advanceMs(1000);
    const QString oText = QStringLiteral("Entry %1 after the file's end").arg(++s_iRun);
    {
        CLogFile oLog(g_oLOG);
        oLog.init();
        if (oLog.count() > CLogFile::m_iMAX_ENTRIES)
            std::abort();
        oLog.Log(oText, NConfig::eDeviceType_HMI, 7);
    }

    QFile oFile(oPath);
    if (!oFile.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray oNew = oFile.readAll();
    const QByteArray oKept = keptPart(oOld);
    // A cut (the kept part is shorter than the file was) is told by an entry after the new one.
    const bool bCut = oKept.size() < oOld.size();
    const int iNewLines = bCut ? 2 : 1;
    if (!oNew.startsWith(oKept) || !oNew.endsWith('\n') || oNew.mid(oKept.size()).count('\n') != iNewLines)
        std::abort();

    CLogFile oAgain(g_oLOG);
    oAgain.init();
    if (oAgain.count() < iNewLines || oAgain.at(oAgain.count() - iNewLines).m_oText != oText)
        std::abort();
    return 0;
}
