/*
 * Counts run time and starts in a thread of its own and derives from them the shown values, alarms
 * and output requests. The thread first settles the runs left open by a power cycle in
 * prepareRecords, then calls cycle about once a second, which decides on or off per counter, moves
 * its record in m_oImage and writes the image back. A record holds the seconds of closed runs plus
 * the start and latest time of an open one, so the total is the sum of both. m_oMutex guards
 * records, values and configuration; m_oWaitMutex serves only the stop signal.
 */
#include "countertask.h"

#include "common/base/deviceinfo.h"
#include "common/base/logfile.h"
#include "communication/digitalinput.h"
#include "communication/digitaloutputhandler.h"
#include "platform/clock.h"
#include "platform/failurenotice.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QFile>
#include <QMutexLocker>

#include <limits>

namespace NCounter {

namespace {
NPlatform::CFailureNotice g_oFailureNotice;

// Length of a run in seconds; a clock set back below the run's start counts as nothing.
TUint runLength(const TCounterRecord& a_roRecord)
{
    // A start of 0 means no open run. With start 100 and latest 160 the run is 60 seconds long.
    if (a_roRecord.m_uStartTime == 0 || a_roRecord.m_uLatestTime < a_roRecord.m_uStartTime)
        return 0;
    return a_roRecord.m_uLatestTime - a_roRecord.m_uStartTime;
}

TUint counted(const TCounterRecord& a_roRecord)
{
    return a_roRecord.m_uSeconds + runLength(a_roRecord);
}

// A stored count as the pages show it: one beyond their range is shown as the largest they can show.
int shown(qint64 a_iCount)
{
    // 3000000000 becomes 2147483647, and a negative count, such as a reverse counter past its
    // limit, becomes 0.
    return static_cast<int>(qBound<qint64>(0, a_iCount, std::numeric_limits<int>::max()));
}

// Ends an open run at its latest time.
void closeRun(TCounterRecord& a_roRecord)
{
    // The length must be added before the start is cleared, since without a start it reads as 0.
    // For the same reason a second call adds nothing.
    a_roRecord.m_uSeconds += runLength(a_roRecord);
    a_roRecord.m_uStartTime = 0;
}
} // namespace

CCounterTask::CCounterTask()
    : QThread(nullptr)
    , CMtdDevice()
{
    // Must not exceed the four entries of m_aoValues, which are indexed up to this count.
    m_uMaxCounters = 4;
    m_poInput1 = std::make_unique<NCommunication::NDigitalIO::CDigitalInput>(0);
    m_poInput2 = std::make_unique<NCommunication::NDigitalIO::CDigitalInput>(1);
    readUptime();
    m_bEnabled = false;
    m_oConfig = defaultConfiguration();
}

CCounterTask::~CCounterTask()
{
    // The thread has to end first, because a cycle reads the inputs released below.
    stopTask();
    m_poInput1.reset();
    m_poInput2.reset();
}

QVector<TCounterConfig> CCounterTask::defaultConfiguration()
{
    QVector<TCounterConfig> oList(4);
    oList[0].m_eSource = eSource_PowerOn;
    oList[0].m_oName = QStringLiteral("Engine");
    oList[0].m_oUnit = QStringLiteral("Total");
    for (int i = 1; i < oList.size(); ++i)
        oList[i].m_oName = tr("Counter %1").arg(i + 1);
    return oList;
}

TUint CCounterTask::nowSeconds()
{
    return static_cast<TUint>(NPlatform::currentClock().currentDateTime().toSecsSinceEpoch());
}

void CCounterTask::readUptime()
{
    // The value kept when the uptime cannot be read. It is not below the limit, so the boot does
    // not count as fresh and no start is added on a guess.
    qint64 iUptime = m_iFRESH_BOOT_S;
    QByteArray oLine;
    if (NPlatform::CStoredFile::read(NPlatform::path(QStringLiteral("/proc/uptime")), oLine, 4096)
        == NPlatform::CStoredFile::Ok) {
        // The first field is the uptime with a fraction: from "12.34 56.78" 12 is kept, and at
        // time 1000000 the boot time becomes 999988.
        iUptime = static_cast<qint64>(oLine.left(oLine.indexOf(' ')).trimmed().toDouble());
    }
    const qint64 iNow = NPlatform::currentClock().currentDateTime().toSecsSinceEpoch();
    m_uBootTime = static_cast<TUint>(iNow - iUptime);
    m_oBootDateTime = QDateTime::fromSecsSinceEpoch(iNow - iUptime, Qt::UTC);
    m_bFreshBoot = iUptime < m_iFRESH_BOOT_S;
}

void CCounterTask::startTask()
{
    if (isRunning())
        return;
    // Set before the thread runs, so a stop that follows at once is never undone by the thread.
    m_bRun = true;
    start(QThread::HighPriority);
}

void CCounterTask::stopTask()
{
    // The thread ends after the cycle it may be in; its wait for the next one ends at once, so the caller waits
    // for a cycle's work at most, not for the rest of the period.
    {
        // The flag changes under the mutex of the wait, so the wake-up cannot fall between the
        // thread's test of the flag and its going to sleep.
        std::lock_guard<std::mutex> oLock(m_oWaitMutex);
        m_bRun = false;
    }
    m_oWake.notify_all();
    // The caller must not hold m_oMutex, or a cycle under way could not finish and the wait would
    // run to its limit.
    wait(m_iSTOP_WAIT_MS);
}

void CCounterTask::setValues(uint a_uIndex, int a_iSeconds, int a_iStarts)
{
    if (a_uIndex >= m_uMaxCounters)
        return;
    QMutexLocker oLock(&m_oMutex);
    TCounterRecord& roRecord = m_oImage.m_aoRecords[a_uIndex];
    // For counter 2, preset seconds set bit 2 and preset starts set bit 10; adoptMemory reads the
    // same bits.
    if (!unusableReason().isEmpty())
        m_uPresetWhileUnusable |= (a_iSeconds >= 0 ? 1u << a_uIndex : 0u) | (a_iStarts >= 0 ? 1u << (8 + a_uIndex) : 0u);
    if (a_iSeconds >= 0) {
        roRecord.m_uSeconds = static_cast<TUint>(a_iSeconds);
        // An open run begins anew with length 0, so the total is exactly the preset; otherwise the
        // old run would be added on top. On a stopped counter the next start overwrites these
        // times.
        roRecord.m_uStartTime = roRecord.m_uLatestTime = nowSeconds();
    }
    if (a_iStarts >= 0)
        roRecord.m_uStarts = static_cast<TUint>(a_iStarts);
    updateCounter(static_cast<int>(a_uIndex), roRecord);
}

void CCounterTask::prepareRecords()
{
    QMutexLocker oLock(&m_oMutex);
    const int iCount = qMin(m_oConfig.size(), static_cast<int>(m_uMaxCounters));
    for (int i = 0; i < iCount; ++i) {
        TCounterRecord& roRecord = m_oImage.m_aoRecords[i];
        // If only the program was restarted, open runs stay open, and the next cycle that finds
        // the counter on also counts the time in between.
        if (m_bFreshBoot) {
            // The run open at the power cut ended at its last counted second.
            closeRun(roRecord);
            if (m_oConfig.at(i).m_eSource == eSource_PowerOn) {
                // The power-up is a start, and the new run counts from the boot.
                roRecord.m_u8Running = 1;
                ++roRecord.m_uStarts;
                roRecord.m_uStartTime = roRecord.m_uLatestTime = m_uBootTime;
            } else {
                // An input that is on after power-up is thus seen as a new start by the first
                // cycle.
                roRecord.m_u8Running = 0;
            }
        }
        updateCounter(i, roRecord);
    }
    m_bLastDecision = false;
}

bool CCounterTask::decide(int a_iSource, bool a_bInput1, bool a_bInput2)
{
    switch (a_iSource) {
    case eSource_PowerOn:
        return true;
    case eSource_PowerOff:
        return false;
    case eSource_Input1On:
        return a_bInput1;
    case eSource_Input1Off:
        return !a_bInput1;
    case eSource_Input2On:
        return a_bInput2;
    case eSource_Input2Off:
        return !a_bInput2;
    default:
        // With source 9 after a counter that is on, this counter is on too. The order of the
        // counters therefore matters, and for the first one the value comes from the previous
        // cycle.
        return m_bLastDecision;
    }
}

void CCounterTask::followClockStep()
{
    const NPlatform::IClock& roClock = NPlatform::currentClock();
    const qint64 iWallMs = roClock.currentDateTime().toMSecsSinceEpoch();
    const qint64 iMonotonicMs = roClock.monotonicMs();
    // Wall progress minus monotonic progress: 3601000 ms against 1000 ms gives a step of 3600000
    // ms, one hour forward. The first call has nothing to compare with and yields 0.
    const qint64 iStepMs = m_iLastWallMs < 0 ? 0 : (iWallMs - m_iLastWallMs) - (iMonotonicMs - m_iLastMonotonicMs);
    // Stored before the limit is tested, so small differences do not add up over many cycles.
    m_iLastWallMs = iWallMs;
    m_iLastMonotonicMs = iMonotonicMs;
    if (qAbs(iStepMs) <= m_iCLOCK_STEP_MS)
        return;
    const qint64 iStep = iStepMs / 1000;
    const int iCount = qMin(m_oConfig.size(), static_cast<int>(m_uMaxCounters));
    for (int i = 0; i < iCount; ++i) {
        TCounterRecord& roRecord = m_oImage.m_aoRecords[i];
        if (roRecord.m_uStartTime == 0)
            continue;
        // 0 marks "no open run", so a start cannot go below 1.
        roRecord.m_uStartTime = static_cast<TUint>(qBound<qint64>(1, qint64(roRecord.m_uStartTime) + iStep, 0xFFFFFFFFLL));
        roRecord.m_uLatestTime = static_cast<TUint>(qBound<qint64>(0, qint64(roRecord.m_uLatestTime) + iStep, 0xFFFFFFFFLL));
    }
    NCommon::NLog::CLogFile::instance()->Log(
        tr("Clock changed by %1 s; not counted as operating time").arg(iStep),
        NConfig::eDeviceType_HourCounter, 0);
}

void CCounterTask::setFailureNotifier(TNotifier a_pfnNotifier)
{
    g_oFailureNotice.set(a_pfnNotifier);
}

void CCounterTask::tryMemoryAgain()
{
    if (unusableReason().isEmpty())
        return;
    const qint64 iNowMs = NPlatform::currentClock().monotonicMs();
    if (m_iLastMemoryTryMs < 0) {
        // The event log has it from the start-up; the panel shows it once the counters run.
        m_iLastMemoryTryMs = iNowMs;
        g_oFailureNotice.post(tr("Counter memory %1 cannot be used (%2); the counters are not stored.")
                                  .arg(QLatin1String(m_DevName), unusableReason()));
        return;
    }
    // A clock reading below the last try also counts as due, so the retry cannot get stuck.
    if (iNowMs - m_iLastMemoryTryMs < m_iMEMORY_RETRY_MS && iNowMs >= m_iLastMemoryTryMs)
        return;
    m_iLastMemoryTryMs = iNowMs;
    // Copied first, because mtd_Check in adoptMemory reads the stored image over m_oImage.
    const TCounterImage oCounted = m_oImage;
    // Still unusable stays quiet; another MTD type is never written (and not tried again).
    if (!mtd_Open())
        return;
    adoptMemory(oCounted);
}

void CCounterTask::adoptMemory(const TCounterImage& a_roCounted)
{
    const int iCause = mtd_Check();
    const int iCount = qMin(m_oConfig.size(), static_cast<int>(m_uMaxCounters));
    if (iCause != 0) {
        // Nothing usable stored: the memory starts from what was counted, laid over what it holds as at the start.
        keepOldImage();
        takeCounters(a_roCounted);
        NCommon::NLog::CLogFile::instance()->Log(tr("Init Counter memory. Cause=%1").arg(iCause),
                                                 NConfig::eDeviceType_HourCounter, 0);
    } else {
        for (int i = 0; i < iCount; ++i) {
            TCounterRecord& roStored = m_oImage.m_aoRecords[i];
            const TCounterRecord& roCounted = a_roCounted.m_aoRecords[i];
            // The stored run ended at its last written second; the runs counted since the start follow it.
            closeRun(roStored);
            // Stored 5000 and counted 90 give 5090. Had the counter been preset to 3600 meanwhile,
            // the counted value would replace the 5000 instead of being added.
            roStored.m_uSeconds = (m_uPresetWhileUnusable & (1u << i)) ? roCounted.m_uSeconds
                                                                       : roStored.m_uSeconds + roCounted.m_uSeconds;
            roStored.m_uStarts = (m_uPresetWhileUnusable & (1u << (8 + i))) ? roCounted.m_uStarts
                                                                             : roStored.m_uStarts + roCounted.m_uStarts;
            // The run open now continues from its own start; 0 leaves the counter without an open
            // run.
            roStored.m_uStartTime = roCounted.m_uStartTime;
            if (roCounted.m_uLatestTime != 0)
                roStored.m_uLatestTime = roCounted.m_uLatestTime;
            roStored.m_u8Running = roCounted.m_u8Running;
        }
    }
    m_uPresetWhileUnusable = 0;
    // Values and alarms are worked out again, because the merged totals may lie beyond a limit the
    // counted ones had not reached.
    for (int i = 0; i < iCount; ++i)
        updateCounter(i, m_oImage.m_aoRecords[i]);
    mtd_Write();
    NCommon::NLog::CLogFile::instance()->Log(
        tr("Counter memory %1 is used again.").arg(QLatin1String(m_DevName)),
        NConfig::eDeviceType_HourCounter, 0);
}

void CCounterTask::cycle()
{
    QMutexLocker oLock(&m_oMutex);
    // The order matters: the memory may replace the image, then open runs are shifted to the new
    // clock, and only then is the time taken that they are measured against.
    tryMemoryAgain();
    followClockStep();
    const TUint uNow = nowSeconds();
    const int iCount = qMin(m_oConfig.size(), static_cast<int>(m_uMaxCounters));
    for (int i = 0; i < iCount; ++i) {
        const int iSource = m_oConfig.at(i).m_eSource;
        // An Off counter keeps its record and shown values as they are and does not touch
        // m_bLastDecision.
        if (iSource == eSource_Off)
            continue;
        const bool bInput1 = (iSource == eSource_Input1On || iSource == eSource_Input1Off) && m_poInput1->read();
        const bool bInput2 = (iSource == eSource_Input2On || iSource == eSource_Input2Off) && m_poInput2->read();
        const bool bOn = decide(iSource, bInput1, bInput2);
        m_bLastDecision = bOn;
        TCounterRecord& roRecord = m_oImage.m_aoRecords[i];
        if (roRecord.m_u8Running == 0) {
            if (!bOn)
                continue;
            roRecord.m_u8Running = 1;
            roRecord.m_uStartTime = uNow;
            ++roRecord.m_uStarts;
            roRecord.m_uLatestTime = uNow;
        } else if (bOn) {
            roRecord.m_uLatestTime = uNow;
        } else {
            // The run ends at the last cycle that saw it on: started at 100, last seen at 105 and
            // found off at 106, it adds 5 seconds.
            closeRun(roRecord);
            roRecord.m_u8Running = 0;
        }
        updateCounter(i, roRecord);
    }
    // Written even if no record changed, so a power cut costs about one cycle of counting.
    mtd_Write();
}

void CCounterTask::run()
{
    prepareRecords();
    for (;;) {
        {
            std::unique_lock<std::mutex> oLock(m_oWaitMutex);
            // The wait comes first, so a stop right after the start ends the thread without a
            // cycle. A timeout returns false and leads to the next cycle.
            if (m_oWake.wait_for(oLock, std::chrono::milliseconds(m_iCYCLE_MS), [this] { return !m_bRun; }))
                return;
        }
        cycle();
    }
}

void CCounterTask::updateCounter(int a_iIndex, TCounterRecord& a_roRecord)
{
    if (a_iIndex < 0 || a_iIndex >= static_cast<int>(m_uMaxCounters) || a_iIndex >= m_oConfig.size())
        return;
    const TCounterConfig& roConfig = m_oConfig.at(a_iIndex);
    TCounterValues& roValues = m_aoValues[a_iIndex];

    roValues.m_iStarts = shown(a_roRecord.m_uStarts);
    const bool bRunning = a_roRecord.m_u8Running != 0;
    bool bNotify = roValues.m_bRunning != bRunning;
    roValues.m_bRunning = bRunning;
    const TUint uCounted = counted(a_roRecord);
    roValues.m_iCounted = shown(uCounted);
    // Signed 64-bit arithmetic keeps the difference from wrapping: limit 36000 and counted 37000
    // give -1000, shown as 0.
    roValues.m_iValue = shown(roConfig.m_bReverse ? qint64(roConfig.m_uLimit) - qint64(uCounted) : qint64(uCounted));
    // While a counter runs, only even totals are announced, about every other second; a change of
    // state is announced at once.
    if (!bNotify)
        bNotify = uCounted % 2 == 0;

    // Compares the counted seconds, not the shown ones, so counting in reverse makes no
    // difference. With a limit of 100 the alarm comes at 101.
    const bool bAlarm = roConfig.m_bAlarm && uCounted > roConfig.m_uLimit;
    if (bAlarm != roValues.m_bAlarm) {
        roValues.m_bAlarm = bAlarm;
        // Whole sentences, so each language words the two states its own way.
        const QString oText =
            bAlarm ? tr("Alarm for counter %1 '%2' is activ") : tr("Alarm for counter %1 '%2' is gone");
        NCommon::NLog::CLogFile::instance()->Log(oText.arg(QString::number(a_iIndex), roConfig.m_oName),
                                                 NConfig::eDeviceType_HourCounter, 0);
        bNotify = true;
    }

    const bool bOutput = bAlarm && roConfig.m_eOutput != eOutput_Off;
    // Called even if bOutput stays the same, because a new configuration may have changed the
    // action, and the request must then change lists.
    const bool bRequestsMoved = placeRequest(a_iIndex, bOutput, roConfig.m_eOutput);
    if (bOutput != roValues.m_bOutput || bRequestsMoved) {
        roValues.m_bOutput = bOutput;
        bNotify = true;
    }
    if (bNotify)
        emit evCounterChanged(static_cast<uint>(a_iIndex));
}

bool CCounterTask::placeRequest(int a_iIndex, bool a_bOutput, int a_iAction)
{
    const bool bWarningBefore = m_oWarningRequesters.contains(a_iIndex);
    const bool bErrorBefore = m_oErrorRequesters.contains(a_iIndex);
    // At most one of the two calls gets true, so a request leaves the list of the other action in
    // the same step.
    requestWarning(a_iIndex, a_bOutput && a_iAction == eOutput_Warning);
    requestError(a_iIndex, a_bOutput && a_iAction == eOutput_Error);
    return bWarningBefore != m_oWarningRequesters.contains(a_iIndex)
           || bErrorBefore != m_oErrorRequesters.contains(a_iIndex);
}

void CCounterTask::requestWarning(int a_iIndex, bool a_bOn)
{
    NCommunication::NDigitalIO::CDigitalOutputHandler* poOutputs =
        NCommunication::NDigitalIO::CDigitalOutputHandler::getInstance();
    if (a_bOn) {
        if (!m_oWarningRequesters.contains(a_iIndex)) {
            // The list works as a use count for the shared output. If counters 0 and 2 both ask,
            // only the first sets it, and it is reset when the second of them has gone too.
            if (m_oWarningRequesters.isEmpty())
                poOutputs->setWarning(this);
            m_oWarningRequesters.append(a_iIndex);
        }
    } else if (m_oWarningRequesters.removeOne(a_iIndex) && m_oWarningRequesters.isEmpty()) {
        poOutputs->resetWarning(this);
    }
}

void CCounterTask::requestError(int a_iIndex, bool a_bOn)
{
    NCommunication::NDigitalIO::CDigitalOutputHandler* poOutputs =
        NCommunication::NDigitalIO::CDigitalOutputHandler::getInstance();
    if (a_bOn) {
        if (!m_oErrorRequesters.contains(a_iIndex)) {
            if (m_oErrorRequesters.isEmpty())
                poOutputs->setError(this);
            m_oErrorRequesters.append(a_iIndex);
        }
    } else if (m_oErrorRequesters.removeOne(a_iIndex) && m_oErrorRequesters.isEmpty()) {
        poOutputs->resetError(this);
    }
}

} // namespace NCounter
