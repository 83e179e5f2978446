/*
 * Gives other threads access to the counter task: they read copies of values and configuration
 * under m_oMutex, change them, and switch the thread on and off. initCounters brings in the
 * configuration and starts or stops the thread; later changes go through setConfig and setEnabled,
 * which hand the complete setup to the installed settings object. Presets and resets log an event
 * first and then go through setValues of the task. m_oMutex is not recursive, so a method releases
 * it before calling another one that locks it.
 */
#include "counterinterface.h"

#include "common/base/deviceinfo.h"
#include "common/base/logfile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>

#include <atomic>

NCounter::CCounterInterface* singlton_Counter = nullptr;

namespace NCounter {

namespace {
// Atomic, so it can be replaced while another thread reads it. Users load it once into a local, so
// the null test and the call see the same pointer.
std::atomic<ICounterSettings*> g_poSettings{nullptr};

void logEvent(const QString& a_oText, TUint16 a_u16Node)
{
    NCommon::NLog::CLogFile::instance()->Log(a_oText, NConfig::eDeviceType_HourCounter, a_u16Node);
}
} // namespace

// Indexed by ECounterSource, so the order must follow its numbers. The entries are only marked for
// translation here; getSourceText translates at each call and so follows a change of language.
const char* const CCounterInterface::m_SourceText[7] = {
    QT_TRANSLATE_NOOP("Counter", "Off"),         QT_TRANSLATE_NOOP("Counter", "Power On"),
    QT_TRANSLATE_NOOP("Counter", "Power Off"),   QT_TRANSLATE_NOOP("Counter", "Input 1 On"),
    QT_TRANSLATE_NOOP("Counter", "Input 1 Off"), QT_TRANSLATE_NOOP("Counter", "Input 2 On"),
    QT_TRANSLATE_NOOP("Counter", "Input 2 Off")};

CCounterInterface::~CCounterInterface()
{
    // A test's own instance leaves the pointer to the shared one alone.
    if (singlton_Counter == this)
        singlton_Counter = nullptr;
}

CCounterInterface* CCounterInterface::getInstance()
{
    static CCounterInterface s_oInstance;
    singlton_Counter = &s_oInstance;
    return &s_oInstance;
}

void CCounterInterface::setSettings(ICounterSettings* a_poSettings)
{
    g_poSettings = a_poSettings;
}

TUint16 CCounterInterface::nodeId()
{
    ICounterSettings* poSettings = g_poSettings;
    return poSettings ? poSettings->getNodeId() : 0;
}

void CCounterInterface::initCounters(const TCounterSetup& a_roSetup)
{
    {
        QMutexLocker oLock(&m_oMutex);
        m_bEnabled = a_roSetup.m_bEnable;
        if (&a_roSetup.m_oCounters != &m_oConfig)
            m_oConfig = a_roSetup.m_oCounters;
        // The list is brought to exactly m_uMaxCounters entries, 4 by default: from 6 the last two
        // are dropped, to 2 two default ones are added.
        while (m_oConfig.size() > static_cast<int>(m_uMaxCounters))
            m_oConfig.removeLast();
        while (m_oConfig.size() < static_cast<int>(m_uMaxCounters))
            m_oConfig.append(TCounterConfig());
    }
    // Outside the lock, because stopTask waits for a cycle that may itself be waiting for
    // m_oMutex.
    if (m_bEnabled)
        startTask();
    else
        stopTask();
}

bool CCounterInterface::getValues(uint a_uIndex, TCounterValues& a_roValues) const
{
    QMutexLocker oLock(&m_oMutex);
    if (a_uIndex >= static_cast<uint>(m_oConfig.size()) || a_uIndex >= m_uMaxCounters) {
        qWarning() << "??? CCounterInterface::getValues" << a_uIndex << m_oConfig.size();
        return false;
    }
    a_roValues = m_aoValues[a_uIndex];
    return true;
}

bool CCounterInterface::getConfig(uint a_uIndex, TCounterConfig& a_roConfig) const
{
    QMutexLocker oLock(&m_oMutex);
    if (a_uIndex >= static_cast<uint>(m_oConfig.size())) {
        qWarning() << "??? CCounterInterface::getConfig" << a_uIndex << m_oConfig.size();
        return false;
    }
    a_roConfig = m_oConfig.at(static_cast<int>(a_uIndex));
    return true;
}

bool CCounterInterface::setConfig(uint a_uIndex, const TCounterConfig& a_roConfig)
{
    {
        QMutexLocker oLock(&m_oMutex);
        if (a_uIndex >= static_cast<uint>(m_oConfig.size())) {
            qWarning() << "??? CCounterInterface::setConfig" << a_uIndex;
            return false;
        }
        const int iIndex = static_cast<int>(a_uIndex);
        const int iOldAction = m_oConfig.at(iIndex).m_eOutput;
        m_oConfig[iIndex] = a_roConfig;
        // A standing output request moves with the action at once, not only when the counter is next updated.
        if (iIndex < static_cast<int>(m_uMaxCounters) && a_roConfig.m_eOutput != iOldAction
            && m_aoValues[iIndex].m_bOutput) {
            TCounterValues& roValues = m_aoValues[iIndex];
            // With the alarm standing, a change from Warning to Error moves the request to the
            // other list, and a change to Off removes it.
            roValues.m_bOutput = roValues.m_bAlarm && a_roConfig.m_eOutput != eOutput_Off;
            placeRequest(iIndex, roValues.m_bOutput, a_roConfig.m_eOutput);
            emit evCounterChanged(a_uIndex);
        }
    }
    saveConfig();
    return true;
}

void CCounterInterface::saveConfig()
{
    TCounterSetup oSetup;
    {
        // Only the copy is made under the lock, so writing the settings does not hold up a
        // counting cycle.
        QMutexLocker oLock(&m_oMutex);
        oSetup.m_bEnable = m_bEnabled;
        oSetup.m_oCounters = m_oConfig;
    }
    if (ICounterSettings* poSettings = g_poSettings)
        poSettings->saveCounterConfig(oSetup);
}

void CCounterInterface::setEnabled(bool a_bEnabled)
{
    if (a_bEnabled == m_bEnabled)
        return;
    // Set before saveConfig, which copies the flag into the setup it stores.
    m_bEnabled = a_bEnabled;
    saveConfig();
    if (a_bEnabled)
        startTask();
    else
        stopTask();
}

bool CCounterInterface::isEnabled() const
{
    return m_bEnabled;
}

void CCounterInterface::setHours(int a_iIndex, uint a_uSeconds)
{
    // The event shows whole hours only: 5400 seconds are logged as 1, while the counter gets all
    // 5400.
    logEvent(tr("Counter %1 set to %2 hour").arg(QString::number(a_iIndex), QString::number(a_uSeconds / 3600)),
             nodeId());
    setValues(static_cast<uint>(a_iIndex), static_cast<int>(a_uSeconds), -1);
}

void CCounterInterface::setStarts(int a_iIndex, uint a_uStarts)
{
    logEvent(tr("Counter %1 set to %2 starts").arg(QString::number(a_iIndex), QString::number(a_uStarts)), nodeId());
    setValues(static_cast<uint>(a_iIndex), -1, static_cast<int>(a_uStarts));
}

void CCounterInterface::resetCounter(int a_iIndex)
{
    TCounterConfig oConfig;
    getConfig(static_cast<uint>(a_iIndex), oConfig);
    logEvent(tr("Reset counter %1 '%2'").arg(QString::number(a_iIndex), oConfig.m_oName), nodeId());
    setValues(static_cast<uint>(a_iIndex), 0, 0);
}

QString CCounterInterface::getSourceText(int a_iSource)
{
    if (a_iSource < 0 || a_iSource > 6)
        return QStringLiteral("---");
    return QCoreApplication::translate("Counter", m_SourceText[a_iSource]);
}

} // namespace NCounter
