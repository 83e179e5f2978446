#include "noxenginedata.h"

#include "common/base/logfile.h"
#include "common/messagebox.h"
#include "logbook.h"

#include <QApplication>
#include <QMetaObject>

#include <atomic>

namespace NNOX {
namespace NNoxLog {

namespace {
TObserver g_oObserver;
TNotifier g_oNotifier;
// Set once the logbooks are about to be destroyed: an engine stopping after them writes through nothing gone.
std::atomic<bool> g_bLogbooksEnded{false};
// Long enough to be read, short enough not to stand in the way of a running plant.
constexpr int s_iNOTIFY_MS = 8000;
} // namespace

void setObserver(TObserver a_oObserver)
{
    g_oObserver = std::move(a_oObserver);
}

void eventLog(int a_iEngine, const QString& a_oText)
{
    if (g_oObserver)
    {
        g_oObserver(a_iEngine, a_oText, -1, false);
        return;
    }
    if (!singlton_LogFile)
        return;
    const TUint16 u16Node = a_iEngine >= 0 ? TUint16(a_iEngine + 1) : NConfig::g_u16NOX_TASK_NODE;
    // The event log lives in its own thread; Log may be called from any thread.
    singlton_LogFile->Log(a_oText, NConfig::eDeviceType_NOx, u16Node);
}

void logbook(int a_iEngine, const QString& a_oText, uint8_t a_u8Category)
{
    if (g_oObserver)
    {
        g_oObserver(a_iEngine, a_oText, a_u8Category, true);
        return;
    }
    // With the application object gone (a static's end) no logbook can be made or reached any more.
    if (g_bLogbooksEnded.load() || !QCoreApplication::instance())
        return;
    if (a_iEngine == m_iBOTH || a_iEngine == m_iTASK)
    {
        NLogbook::CLogbook::logToAll(a_oText, a_u8Category);
        return;
    }
    if (NLogbook::CLogbook* poLogbook = NLogbook::CLogbook::getInstance(uint8_t(a_iEngine)))
        poLogbook->log(a_oText, a_u8Category);
}

void endLogbooks()
{
    g_bLogbooksEnded.store(true);
}

void log(int a_iEngine, const QString& a_oText, uint8_t a_u8Category)
{
    eventLog(a_iEngine < 0 ? m_iTASK : a_iEngine, a_oText);
    logbook(a_iEngine, a_oText, a_u8Category);
}

void setNotifier(TNotifier a_oNotifier)
{
    g_oNotifier = std::move(a_oNotifier);
}

void notify(const QString& a_oText)
{
    if (g_oNotifier)
    {
        g_oNotifier(a_oText);
        return;
    }
    if (g_oObserver || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [a_oText]() { CMessageBox::notification(a_oText, s_iNOTIFY_MS); },
        Qt::QueuedConnection);
}

void CTrouble::report(int a_iEngine, const QString& a_oKey, const QString& a_oText)
{
    if (a_oKey == m_oKey)
        return;
    m_oKey = a_oKey;
    log(a_iEngine, a_oText, NLogbook::eALARM);
    notify(a_oText);
}

} // namespace NNoxLog
} // namespace NNOX
