#pragma once

#include "mtddevice.h"

#include "config/model/counterconfig.h"

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QThread>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace NCommunication {
namespace NDigitalIO {
class CDigitalInput;
}
} // namespace NCommunication

namespace NCounter {

// Where a counter's on/off state comes from; numbers as stored in the settings. The enums have no fixed underlying
// type: after a typed enum lupdate no longer finds the namespace of the task below.
enum ECounterSource {
    eSource_Off = 0,
    eSource_PowerOn = 1,
    eSource_PowerOff = 2,
    eSource_Input1On = 3,
    eSource_Input1Off = 4,
    eSource_Input2On = 5,
    eSource_Input2Off = 6
};

enum EOutputAction {
    eOutput_Off = 0,
    eOutput_Warning = 1,
    eOutput_Error = 2
};

// One counter's state as the pages show it.
struct TCounterValues
{
    int m_iValue = 0;   // seconds, as shown (left to the limit when counting in reverse)
    int m_iCounted = 0; // seconds counted, whichever way they are shown
    int m_iStarts = 0;
    bool m_bRunning = false;
    bool m_bAlarm = false;
    bool m_bOutput = false; // output request
};

// The counter thread: once a second each counter is on or off by its source; its run time and starts live in
// the storage image, which is written back at the end of every cycle. The cycle is a step of its own (cycle()),
// so it runs under the injectable clock of the platform as well as in the thread.
class CCounterTask : public QThread, public CMtdDevice
{
    Q_OBJECT

public:
    static constexpr int m_iCYCLE_MS = 1000;
    static constexpr int m_iSTOP_WAIT_MS = 2200;
    // Uptime below this: the panel has just been switched on.
    static constexpr qint64 m_iFRESH_BOOT_S = 20;
    // A wall clock further than this apart from the monotonic progress between two cycles has been set.
    static constexpr qint64 m_iCLOCK_STEP_MS = 5000;
    // A counter memory that cannot be used is tried again this long after the last try.
    static constexpr qint64 m_iMEMORY_RETRY_MS = 60000;

    // Shows a text on the panel; the counter service lies below the widget kit, so main installs it. Called on
    // the thread the task was made on.
    using TNotifier = void (*)(const QString& a_oText);
    static void setFailureNotifier(TNotifier a_pfnNotifier);

    CCounterTask();
    ~CCounterTask() override;

    void startTask();
    void stopTask();
    // Presets one counter; a negative argument keeps that part.
    void setValues(uint a_uIndex, int a_iSeconds, int a_iStarts);

    // Before the first cycle: closes or opens the runs a power cycle ended or began.
    void prepareRecords();
    // One counting cycle without the sleep: decide, count, update, write the image.
    void cycle();

    // When the panel was switched on (UTC); the service report prints it.
    QDateTime bootDateTime() const { return m_oBootDateTime; }
    TUint bootTime() const { return m_uBootTime; }
    bool isFreshBoot() const { return m_bFreshBoot; }
    TUint maxCounters() const { return m_uMaxCounters; }

    // The counters until the settings hand over theirs, named in the panel's language.
    static QVector<TCounterConfig> defaultConfiguration();

signals:
    void evCounterChanged(uint counter);

protected:
    void run() override;
    // The counter update; needs the counter mutex held.
    void updateCounter(int a_iIndex, TCounterRecord& a_roRecord);
    void requestWarning(int a_iIndex, bool a_bOn);
    void requestError(int a_iIndex, bool a_bOn);
    // Puts the counter's request in the list of the given action only; true when a list changed.
    bool placeRequest(int a_iIndex, bool a_bOutput, int a_iAction);
    void readUptime();
    static TUint nowSeconds();

    bool m_bEnabled = false;
    QVector<TCounterConfig> m_oConfig;
    TUint m_uMaxCounters = 4;
    mutable QMutex m_oMutex;
    TCounterValues m_aoValues[4];
    QList<int> m_oWarningRequesters;
    QList<int> m_oErrorRequesters;
    TUint m_uBootTime = 0;
    QDateTime m_oBootDateTime;
    bool m_bFreshBoot = false;
    std::atomic<bool> m_bRun{false};
    // The wait between two cycles, which a stop ends at once.
    std::mutex m_oWaitMutex;
    std::condition_variable m_oWake;
    std::unique_ptr<NCommunication::NDigitalIO::CDigitalInput> m_poInput1;
    std::unique_ptr<NCommunication::NDigitalIO::CDigitalInput> m_poInput2;

private:
    bool decide(int a_iSource, bool a_bInput1, bool a_bInput2);
    // Moves the open runs by a step of the wall clock, so only the time that really passed is counted.
    void followClockStep();
    // While the counter memory cannot be used: shows it once, and tries it again each minute. A memory that can be
    // used again keeps its stored totals plus what was counted meanwhile.
    void tryMemoryAgain();
    void adoptMemory(const TCounterImage& a_roCounted);
    // Monotonic time of the last try of the memory; -1 before the first cycle.
    qint64 m_iLastMemoryTryMs = -1;
    // Counters preset while the memory could not be used: bit i for seconds, bit 8 + i for starts. Their preset
    // part replaces what the memory held.
    TUint m_uPresetWhileUnusable = 0;
    // The wall clock (ms since the epoch) and the monotonic clock at the last cycle; -1 before the first.
    qint64 m_iLastWallMs = -1;
    qint64 m_iLastMonotonicMs = -1;
    // The decision of the last counter whose source is not Off; sources outside the table take it over.
    bool m_bLastDecision = false;
};

} // namespace NCounter
