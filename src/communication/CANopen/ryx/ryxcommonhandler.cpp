/*
 * Holds what the controller generations share: the identity check, the release of PDOs, recording,
 * the output layout and the reading of names, logs and codes. The layout is read over SDO into a
 * copy and cached under m_oLayoutMutex, while live status and flags sit under m_oLiveMutex. When
 * the controller reports a change, the cache is dropped and a timer started; on its timeout the
 * layout is read off the GUI thread and taken up, which restarts a running recording. Counters for
 * drops and change reports keep a read that was overtaken from being used as current.
 */
#include "ryxcommonhandler.h"

#include "communication/CANopen/stack/paneldictionary.h"
#include "communication/logger/ryxlogger.h"

#include <QDebug>
#include <QTimer>

#include <cmath>
#include <cstring>

namespace NCommunication {
namespace NCANopen {

namespace {
constexpr int g_iREINIT_INTERVAL_MS = 5000;
// Bit 4 of m_u32FeatureFlags, which is set in the interface's default of 0x1FF.
constexpr TUint g_u32FEATURE_SECONDARY_VOLTAGES = 0x010;

// A text that fills its field has no terminating zero, so the length is bounded by the field size.
QString textOf(const char* a_pcBytes, int a_iMax)
{
    return QString::fromLatin1(a_pcBytes, int(qstrnlen(a_pcBytes, uint(a_iMax))));
}
} // namespace

// The position is the device ID from bits 8 to 23 of the device word, so entries must not be
// moved. ID 13 is the RYX100, which readLayout treats specially.
const char* const CRyxCommonHandler::m_RyxDeviceName[16] = {
    "RESERVED", "RYX850", "RYX750", "RYX1000", "RYX950", "RYX4",   "RYX6", "RYX3",
    "RYX1",     "RYX5",   "RYX3+",  "RYX4+",   "RYX5+",  "RYX100", "RYX7", "RYX5-SE"};

CRyxCommonHandler::CRyxCommonHandler(TUint a_u32ExpectedDeviceId)
    : m_u32ExpectedDeviceId(a_u32ExpectedDeviceId), m_poReinitTimer(new QTimer(this))
{
    m_poReinitTimer->setInterval(g_iREINIT_INTERVAL_MS);
    // Starting a running timer begins its interval again, so several change reports in quick
    // succession lead to one re-read, 5000 ms after the last.
    m_poReinitTimer->setSingleShot(true);
    connect(m_poReinitTimer, &QTimer::timeout, this, &CRyxCommonHandler::reinitializeConfig);

    // Queued signals need their argument types registered under the names used in the signal
    // declarations. Without this Qt cannot copy the arguments between threads and does not deliver
    // the call.
    qRegisterMetaType<TUint8>("TUint8");
    qRegisterMetaType<TUint16>("TUint16");
    qRegisterMetaType<TFloat32>("TFloat32");
    qRegisterMetaType<TStatusFlags>("TStatusFlags");
    qRegisterMetaType<TOutputFlags>("TOutputFlags");
    qRegisterMetaType<QVector<TUint8>>("QVector<TUint8>");
    qRegisterMetaType<QVector<TUint16>>("QVector<TUint16>");
    qRegisterMetaType<QVector<TFloat32>>("QVector<TFloat32>");
    qRegisterMetaType<QVector<TOutputFlags>>("QVector<TOutputFlags>");
    qRegisterMetaType<TDeviceStatus>("TDeviceStatus");
    qRegisterMetaType<ESchedule>("ESchedule");
    qRegisterMetaType<EOutputStatus>("EOutputStatus");
}

CRyxCommonHandler::~CRyxCommonHandler()
{
    // What is buffered still goes to the card.
    stopLogger(true);
    // The timer is also a child of this object; deleting it here takes it off the child list, so
    // it is not deleted a second time.
    delete m_poReinitTimer;
    m_poReinitTimer = nullptr;
}

// Accepts the device when the vendor matches, the top byte of the device word is 1 and bits 8 to
// 23 equal the expected ID. For example, 0x01000D00 is class 1 with ID 13. The last two arguments
// are not used.
bool CRyxCommonHandler::verifyDevice(TUint a_u32VendorId, TUint, TUint)
{
    TUint uWord = 0;
    const int iRet = sdoTransfer(kSdoUpload, 0x2FFF, 1, &uWord, 4);
    if (iRet != 0) {
        // A failed read leaves no old word behind for readIdentification to report.
        m_u32DeviceIdWord = 0;
        if (stepCurrent())
            logText(tr("Sdo error: %1 (read [2FFF-1])").arg(iRet));
        return false;
    }
    // Stored before the checks, so the word of a rejected device is kept too.
    m_u32DeviceIdWord = uWord;
    if (a_u32VendorId != NCanOpen::g_u32PanelVendorId) {
        logText(tr("Vendor mismatch. got %1").arg(a_u32VendorId, 8, 16, QLatin1Char('0')));
        return false;
    }
    const TUint uClass = uWord >> 24;
    if (uClass != 1) {
        logText(tr("Class mismatch %1 %2").arg(QString::number(1), QString::number(uClass)));
        return false;
    }
    const TUint uId = (uWord >> 8) & 0xFFFF;
    if (uId == m_u32ExpectedDeviceId)
        return true;
    // The name table has 16 entries; an ID from 16 up is shown as a number instead, such as ID=16.
    const QString oName = uId < 16 ? QString::fromLatin1(m_RyxDeviceName[uId]) : QStringLiteral("ID=%1").arg(uId);
    logText(tr("RyxDeviceId mismatch. Found %1").arg(oName));
    return false;
}

void CRyxCommonHandler::releasePdos()
{
    // Marks the controller's transmit PDOs invalid, each through its own parameter object, while the device
    // still holds its COB-IDs. The CANopen interface repeats the release inside its stack reset, with the
    // stack locked; by then the device manager has released them, and no transfer may be started there.
    if (getState() > eStep_Identify && !getRegisteredCOBs().isEmpty()) {
        // The results are ignored on purpose of the loop: one failed transfer does not keep the
        // remaining rows from being released.
        for (unsigned int uRow = 0; uRow < m_uPdoRows; ++uRow) {
            // Bit 31 of a PDO's COB-ID entry marks it as not valid. Node 5 with row 0x180 gives
            // 0x185, written as 0x80000185. The COB-ID comes from the local table and the
            // parameter object from the remote one, at the same row.
            TUint uCob = (m_pLocalPdoTab[uRow].m_u32CobId + getNodeId()) | 0x80000000u;
            sdoTransfer(kSdoDownload, m_pRemotePdoTab[uRow].m_u16CommIndex, 1, &uCob, 4);
        }
    }
    releaseCOBs();
}

// Creates the logger with a copy of the current layout and connects the live signals to it. When
// that fails nothing is connected, and the reason goes to a_poFailure if the caller passed one.
bool CRyxCommonHandler::startLogger(QString* a_poFailure)
{
    QString oFailure;
    const TOutputConfiguration oLayout = outputLayout();
    std::unique_ptr<NLogger::CRyxLogger> poStarted = NLogger::CLoggerBase::startOrExplain<NLogger::CRyxLogger>(
        oFailure, NLogger::CRyxLogger::recordingKind(getDeviceType()), getNodeId(), &oLayout);
    if (!poStarted) {
        if (a_poFailure)
            *a_poFailure = oFailure;
        return false;
    }
    // The unique_ptr gives up the logger here and takeRecorder receives it; the plain pointer is
    // used afterwards only to make the connections.
    NLogger::CRyxLogger* poLogger = poStarted.release();
    takeRecorder(poLogger);
    connect(this, &CRyxCommonHandler::evUpdateSpeed, poLogger, &NLogger::CRyxLogger::onSpeed);
    connect(this, &CRyxCommonHandler::evUpdateGlobalTimingPoint, poLogger, &NLogger::CRyxLogger::onGlobalTiming);
    connect(this, &CRyxCommonHandler::evUpdateFiringAnglesA, poLogger, &NLogger::CRyxLogger::onFiringAnglesA);
    connect(this, &CRyxCommonHandler::evUpdateFiringAnglesB, poLogger, &NLogger::CRyxLogger::onFiringAnglesB);
    // Without the feature bit the recording gets no secondary voltages.
    if ((m_u32FeatureFlags & g_u32FEATURE_SECONDARY_VOLTAGES) != 0) {
        connect(this, &CRyxCommonHandler::evUpdateSecondaryVoltagesA, poLogger, &NLogger::CRyxLogger::onVoltagesA);
        connect(this, &CRyxCommonHandler::evUpdateSecondaryVoltagesB, poLogger, &NLogger::CRyxLogger::onVoltagesB);
    }
    return true;
}

// The cast is unchecked, so takeRecorder must be given nothing but a CRyxLogger in this class, as
// startLogger does.
NLogger::CRyxLogger* CRyxCommonHandler::logger() const
{
    return static_cast<NLogger::CRyxLogger*>(recorder());
}

void CRyxCommonHandler::stopLogger(bool a_bKeepLines)
{
    endRecorder(a_bKeepLines);
}

// Mode 2 starts a recording, 1 stops it and keeps the buffered lines, and 0 stops it without
// keeping them. Any other value is only logged and returns false.
bool CRyxCommonHandler::switchLogging(int a_iMode)
{
    if (a_iMode == 2) {
        if (recorder()) {
            // One recording at a time.
            logText(loggingSwitchText(true, false));
            return false;
        }
        // A recording needs the output layout; a logger that cannot write refuses the start. Either may come
        // later: the recording stays wanted and is tried again.
        QString oFailure;
        // The cache is asked once and startLogger runs only when it is filled, so this path starts
        // no layout transfers itself. The layout is named as the reason only when it was the
        // obstacle and no other text is present.
        const bool bCached = isOutputConfigurationCached();
        const bool bDone = bCached && startLogger(&oFailure);
        if (bDone)
            logText(loggingSwitchText(true, true));
        else if (oFailure.isEmpty() && !bCached)
            oFailure = tr("the output layout cannot be read");
        return recordingStarted(bDone, oFailure);
    }
    if (a_iMode == 0 || a_iMode == 1) {
        recordingStopped();
        stopLogger(a_iMode == 1);
        logText(loggingSwitchText(false, true));
        return true;
    }
    logText(loggingSwitchText(false, false));
    return false;
}

// An existing recorder is handled first and needs no layout. Otherwise a recording must be wanted
// and the device operational; a cached layout then leads straight to the base class, and a missing
// one is read first.
void CRyxCommonHandler::retryRecording()
{
    // A recording that cannot write only tries its lines again.
    if (recorder()) {
        CCommonCanDevice::retryRecording();
        return;
    }
    if (!isRecordingWanted() || getState() < eStep_Operational)
        return;
    if (isOutputConfigurationCached()) {
        CCommonCanDevice::retryRecording();
        return;
    }
    // The layout's transfers run off the GUI thread; the start follows in it.
    if (m_bLayoutReading)
        return;
    // The callback goes to the base class version directly, not through this override again.
    readLayoutOffThread([this] { CCommonCanDevice::retryRecording(); });
}

TDeviceStatus CRyxCommonHandler::getDeviceStatus()
{
    std::lock_guard<std::mutex> oLock(m_oLiveMutex);
    return m_tDeviceStatus;
}

TStatusFlags CRyxCommonHandler::getStatusFlags()
{
    std::lock_guard<std::mutex> oLock(m_oLiveMutex);
    return m_tStatusFlags;
}

// Both banks are copied under one lock, so that they belong to the same state.
TBankOutputFlags CRyxCommonHandler::getIgnitionOutputFlags()
{
    std::lock_guard<std::mutex> oLock(m_oLiveMutex);
    TBankOutputFlags oFlags;
    oFlags.m_aFlagsA = m_aOutputFlagsA;
    oFlags.m_aFlagsB = m_aOutputFlagsB;
    return oFlags;
}

void CRyxCommonHandler::requestReinitialisation()
{
    // Called in the CANopen thread: the layout and the timer belong to the GUI thread.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The counter tells a read already under way that its result is out of date, and
            // dropLayout keeps that read from filling the cache. The timer then gives the
            // controller time to settle before the next attempt.
            ++m_u64LayoutChanges;
            dropLayout();
            m_poReinitTimer->start();
        },
        Qt::QueuedConnection);
}

// Runs when the re-read timer expires. An unsettled controller or a read still in progress only
// starts the timer again; a cached layout is taken up at once, and otherwise the read goes off the
// thread with takeUpLayout to follow.
void CRyxCommonHandler::reinitializeConfig()
{
    // The status is looked at once: a bit that clears after it was seen set leads to the next round, never to a
    // read of the layout in the GUI thread.
    const bool bUnsettled = (getDeviceStatus() & 0x0004) != 0;
    qDebug() << "CRyxCommonHandler::reinitializeConfig()" << int(bUnsettled);
    if (bUnsettled) {
        // Something may have read and cached a layout since the change was reported, so it is
        // dropped once more.
        dropLayout();
        m_poReinitTimer->start();
        return;
    }
    if (isOutputConfigurationCached()) {
        takeUpLayout();
        return;
    }
    if (m_bLayoutReading) {
        m_poReinitTimer->start();
        return;
    }
    readLayoutOffThread([this] { takeUpLayout(); });
}

// The worker's result travels through the cache: readOutputConfiguration stores it, and the
// scratch copy is thrown away. The callers check m_bLayoutReading first, so that two reads do not
// overlap.
void CRyxCommonHandler::readLayoutOffThread(std::function<void()> a_oDone)
{
    m_bLayoutReading = true;
    // Counts change reports only. A lost connection raises the epoch instead, so a_oDone still
    // runs and takeUpLayout then finds the layout invalid.
    const quint64 u64Changes = m_u64LayoutChanges;
    runOffThread(
        [this] {
            TOutputConfiguration oScratch;
            readOutputConfiguration(oScratch);
        },
        [this, u64Changes, a_oDone] {
            // Cleared before a_oDone runs, so that the callback can start another read.
            m_bLayoutReading = false;
            // The controller reported a change meanwhile: the re-read timer runs again.
            if (u64Changes != m_u64LayoutChanges) {
                // a_oDone is skipped here; the timer started by requestReinitialisation carries on
                // the work.
                dropLayout();
                return;
            }
            a_oDone();
        });
}

void CRyxCommonHandler::onConnectionChanged(bool a_bConnected)
{
    // Dropped before the base class reacts, so that its handling does not find the old layout
    // still cached.
    if (!a_bConnected)
        dropLayout();
    CCommonCanDevice::onConnectionChanged(a_bConnected);
}

// Only the validity marks are cleared; counts, tables and names stay until the next successful
// read. The epoch goes up under the same lock, so a read begun earlier cannot store its result
// afterwards.
void CRyxCommonHandler::dropLayout()
{
    std::lock_guard<std::mutex> oLock(m_oLayoutMutex);
    ++m_u64LayoutEpoch;
    m_bOutputConfigCached = false;
    m_oOutputConfig.m_u8Valid = 0;
}

bool CRyxCommonHandler::isOutputConfigurationCached() const
{
    std::lock_guard<std::mutex> oLock(m_oLayoutMutex);
    return m_bOutputConfigCached;
}

bool CRyxCommonHandler::cachedOutputConfiguration(TOutputConfiguration& a_roConfiguration) const
{
    std::lock_guard<std::mutex> oLock(m_oLayoutMutex);
    if (!m_bOutputConfigCached)
        return false;
    a_roConfiguration = m_oOutputConfig;
    return true;
}

// Returns the stored layout even when it has been dropped, so callers that depend on it being
// current have to check m_u8Valid.
TOutputConfiguration CRyxCommonHandler::outputLayout() const
{
    std::lock_guard<std::mutex> oLock(m_oLayoutMutex);
    return m_oOutputConfig;
}

void CRyxCommonHandler::takeUpLayout()
{
    // The read failed or was overtaken by a drop, so another attempt follows after the timer
    // interval.
    if (outputLayout().m_u8Valid == 0) {
        m_poReinitTimer->start();
        return;
    }
    // A new layout starts a new recording; a recording that waited for a readable layout starts now.
    if (recorder()) {
        // The logger got its layout when it was created, so a changed layout needs a new one. The
        // lines buffered under the old layout are kept.
        stopLogger(true);
        QString oFailure;
        if (!recordingStarted(startLogger(&oFailure), oFailure))
            setLoggingFailed();
    } else if (isRecordingWanted()) {
        retryRecording();
    }
}

// Emits made-up values: the speed follows a sine over 120 calls, reaching 1350 at step 30 and 1050
// at step 90. The counter is static and so shared by all handlers.
void CRyxCommonHandler::onSimulation()
{
    static int s_iCounter = 0;
    qWarning() << "void NCommunication::NCANopen::CRyxCommonHandler::onSimulation()";
    s_iCounter = (s_iCounter + 1) % 120;
    emit evUpdateSpeed(TUint16(1200 + 150 * std::sin(s_iCounter * 6.283185308 / 120)));
    emit evUpdateSecondaryVoltagesA({14.6f, 16.2f, 11.7f, 18.1f, 14.6f, 16.2f, 11.7f, 18.1f});
    emit evUpdateSecondaryVoltagesB({15.6f, 17.2f, 12.7f, 19.1f, 15.6f, 17.2f, 12.7f, 19.1f});
}

// ---- Output layout.

bool CRyxCommonHandler::readOutputConfiguration(TOutputConfiguration& a_roConfiguration)
{
    // The transfers run without the lock on a copy; the copy replaces the layout unless a drop came meanwhile.
    TOutputConfiguration oConfig;
    // Remembers which state the read began with; dropLayout raises the member, and the comparison
    // after the transfers shows whether that happened.
    quint64 u64Epoch = 0;
    {
        std::lock_guard<std::mutex> oLock(m_oLayoutMutex);
        if (m_bOutputConfigCached) {
            a_roConfiguration = m_oOutputConfig;
            return true;
        }
        // Starting from the stored layout gives the vectors their present sizes, and readEntry
        // fills existing slots without adding any.
        oConfig = m_oOutputConfig;
        u64Epoch = m_u64LayoutEpoch;
    }
    TUint uDeviceWord = 0;
    TUint uHardware = 0;
    const bool bRead = readLayout(oConfig, uDeviceWord, uHardware);
    // Updated on failure as well; it is then 0 if the read did not get as far as the hardware
    // word.
    m_u32HardwareConfiguration = uHardware;
    // The caller gets a usable default layout together with false, while the cache is left as it
    // was.
    if (!bRead) {
        setDefaultOutputConfiguration(a_roConfiguration);
        return false;
    }
    oConfig.m_u8Valid = 1;
    {
        std::lock_guard<std::mutex> oLock(m_oLayoutMutex);
        // After a drop the cache stays empty, but the caller still receives what was read, and
        // true.
        if (u64Epoch == m_u64LayoutEpoch) {
            m_oOutputConfig = oConfig;
            m_bOutputConfigCached = true;
        }
    }
    a_roConfiguration = oConfig;
    return true;
}

// Reads in a fixed order: device word, hardware word, counts, limits, then one entry per output. A
// false result can leave a_roConfig partly filled, which is why the caller passes a copy.
bool CRyxCommonHandler::readLayout(TOutputConfiguration& a_roConfig, TUint& a_ruDeviceWord, TUint& a_ruHardware)
{
    m_u32DeviceIdWord = 0;
    a_ruDeviceWord = readDeviceId();
    if (a_ruDeviceWord == 0)
        return false;
    a_ruHardware = readHardwareConfiguration();
    if (a_ruHardware == 0)
        return false;
    TOutputConfiguration& roConfig = a_roConfig;
    // Bits 13 and 14 hold the bank mode: 0x4000 gives 2, and from 2 up there are two banks.
    roConfig.m_u8BankMode = TUint8((a_ruHardware >> 13) & 0x3);
    const bool bTwoBanks = roConfig.m_u8BankMode >= 2;
    TUint8 u8CountA = 0;
    TUint8 u8CountB = 0;
    bool bOk = sdoTransfer(kSdoUpload, 0x2202, 1, &u8CountA, 1) == 0;
    if (bOk && bTwoBanks)
        bOk = sdoTransfer(kSdoUpload, 0x2202, 2, &u8CountB, 1) == 0;
    TUint8 u8Count = 0;
    // For device ID 13 the total is bank A's count and sub 23 is not read. A failed count read is
    // still caught by the check below.
    if (((a_ruDeviceWord >> 8) & 0xFFFF) == 13)
        u8Count = u8CountA;
    else if (bOk)
        bOk = sdoTransfer(kSdoUpload, 0x2200, 23, &u8Count, 1) == 0;
    if (!bOk)
        return false;
    roConfig.m_u8OutputsA = u8CountA;
    roConfig.m_u8OutputsB = u8CountB;
    roConfig.m_u8OutputCount = u8Count;
    // Has to come before the entries, because the loops below and readEntry work with the limited
    // counts and bank mode.
    limitOutputConfiguration(roConfig);

    TUint8 u8Named = 0;
    // A failure here does not fail the layout; the outputs are simply treated as unnamed.
    if (sdoTransfer(kSdoUpload, 0x2200, 21, &u8Named, 1) != 0)
        u8Named = 0;
    roConfig.m_u8NamedOutputs = u8Named != 0 ? 1 : 0;
    // The entries of both banks share one list, so each bank needs its own counter to fill its
    // tables without gaps.
    int iFillA = 0;
    int iFillB = 0;
    if (roConfig.m_u8NamedOutputs) {
        for (int i = 0; i < roConfig.m_u8OutputCount; ++i)
            if (readEntry(TUint16(0x2280 + i), true, roConfig, iFillA, iFillB) != 0)
                return false;
        for (int n = 0; n < roConfig.m_aoNames.size(); ++n) {
            TOutputName oName{};
            // A name has five bytes and may use all of them, leaving no terminating zero;
            // getOutputName therefore bounds the length when it reads one.
            if (sdoTransfer(kSdoUpload, 0x222F, TUint8(n + 1), oName.data(), 5) != 0)
                return false;
            roConfig.m_aoNames[n] = oName;
        }
    } else {
        // Without names the total is the sum of both banks, for example 8 and 6 giving 14, and
        // replaces the value read above.
        roConfig.m_u8OutputCount = TUint8(roConfig.m_u8OutputsA + roConfig.m_u8OutputsB);
        for (int i = 0; i < roConfig.m_u8OutputCount; ++i)
            if (readEntry(TUint16(0x2280 + i), false, roConfig, iFillA, iFillB) != 0)
                return false;
    }
    return true;
}

// Reads one output object: sub 1 is the bank, 2 the output, 3 the angle and 5 the name index.
// Returns the SDO code of the first failed transfer; 0 also covers an entry that was skipped.
int CRyxCommonHandler::readEntry(TUint16 a_u16Index, bool a_bNamed, TOutputConfiguration& a_roConfig, int& a_riFillA,
                                 int& a_riFillB)
{
    TOutputConfiguration& roConfig = a_roConfig;
    int iBank = 0;
    if (roConfig.m_u8BankMode >= 2) {
        TUint8 u8Bank = 0;
        if (const int iRet = sdoTransfer(kSdoUpload, a_u16Index, 1, &u8Bank, 1))
            return iRet;
        // An entry with another bank number is passed over, and the fill counters stay put so that
        // the tables get no hole.
        if (u8Bank > 1)
            return 0;
        iBank = u8Bank;
    }
    TUint8 u8Output = 0;
    if (const int iRet = sdoTransfer(kSdoUpload, a_u16Index, 2, &u8Output, 1))
        return iRet;
    QVector<TUint8>& raOutputs = iBank == 0 ? roConfig.m_au8OutputA : roConfig.m_au8OutputB;
    QVector<TFloat32>& raAngles = iBank == 0 ? roConfig.m_af32AngleA : roConfig.m_af32AngleB;
    QVector<TUint16>& raNames = iBank == 0 ? roConfig.m_au16NameIndexA : roConfig.m_au16NameIndexB;
    int& riFill = iBank == 0 ? a_riFillA : a_riFillB;
    // The bank's table is full, so the remaining entries for it are ignored without an error.
    if (riFill >= raOutputs.size())
        return 0;
    raOutputs[riFill] = u8Output;
    TUint16 u16Angle = 0;
    if (const int iRet = sdoTransfer(kSdoUpload, a_u16Index, 3, &u16Angle, 2))
        return iRet;
    if (riFill < raAngles.size())
        raAngles[riFill] = u16Angle * m_f32TIMING_POINT_SCALING;
    if (!a_bNamed) {
        ++riFill;
        return 0;
    }
    if (riFill < raNames.size()) {
        TUint16 u16Name = 0;
        if (const int iRet = sdoTransfer(kSdoUpload, a_u16Index, 5, &u16Name, 2))
            return iRet;
        raNames[riFill] = u16Name;
        ++riFill;
    }
    return 0;
}

// Turns the running output index into bank and position. The banks alternate until the shorter one
// ends, then the rest of the longer one follows: with 4 outputs in A and 2 in B, indexes 0 to 5
// are A0, B0, A1, B1, A2, A3. Returns false in single-bank mode. The position is not checked, so
// index 6 gives A4 here and callers must compare it with their table size.
bool CRyxCommonHandler::combinedIndex(const TOutputConfiguration& a_roLayout, int a_iIndex, int& a_riBank,
                                      int& a_riPosition)
{
    if (a_roLayout.m_u8BankMode < 2) {
        a_riBank = 0;
        a_riPosition = a_iIndex;
        return false;
    }
    const int nA = a_roLayout.m_u8OutputsA;
    const int nB = a_roLayout.m_u8OutputsB;
    const int k = a_iIndex;
    if (k % 2 == 0) {
        if (nA > 0 && k / 2 < nA) {
            a_riBank = 0;
            a_riPosition = k / 2 < nB ? k / 2 : k - nB;
        } else {
            a_riBank = 1;
            a_riPosition = nA == 0 ? k : k - nA;
        }
    } else {
        if (nB > 0 && k / 2 < nB) {
            a_riBank = 1;
            a_riPosition = k / 2 < nA ? k / 2 : k - nA;
        } else {
            a_riBank = 0;
            a_riPosition = nB == 0 ? k : k - nB;
        }
    }
    return true;
}

// Builds names such as A1 from the stored output number plus one. An index that cannot be resolved
// keeps the text "Index" with its number.
QString CRyxCommonHandler::getDefaultOutputName(int a_iIndex)
{
    QString oName = QStringLiteral("Index %1").arg(a_iIndex);
    const TOutputConfiguration roConfig = outputLayout();
    int iBank = 0;
    int iPos = 0;
    if (!combinedIndex(roConfig, a_iIndex, iBank, iPos)) {
        if (a_iIndex >= 0 && a_iIndex < roConfig.m_au8OutputA.size())
            oName = QStringLiteral("A%1").arg(roConfig.m_au8OutputA[a_iIndex] + 1);
        return oName;
    }
    const QVector<TUint8>& raOutputs = iBank == 0 ? roConfig.m_au8OutputA : roConfig.m_au8OutputB;
    const QString oFormat = iBank == 0 ? QStringLiteral("A%1") : QStringLiteral("B%1");
    const bool bInRange = iPos >= 0 && iPos < raOutputs.size();
    const bool bAlternating = a_iIndex / 2 < roConfig.m_u8OutputsA && a_iIndex / 2 < roConfig.m_u8OutputsB;
    // While both banks still alternate, a missing table entry falls back on the position itself,
    // so position 2 in bank B becomes B3. In the tail of the longer bank the index text stays.
    if (bAlternating)
        oName = oFormat.arg((bInRange ? raOutputs[iPos] : iPos) + 1);
    else if (bInRange)
        oName = oFormat.arg(raOutputs[iPos] + 1);
    return oName;
}

// Follows the index to its bank position, from there to a name index and then to the name. A break
// at any step, or an empty name, gives the default name instead.
QString CRyxCommonHandler::getOutputName(int a_iIndex)
{
    const TOutputConfiguration roConfig = outputLayout();
    if (!roConfig.m_u8NamedOutputs || a_iIndex < 0 || a_iIndex >= roConfig.m_aoNames.size())
        return getDefaultOutputName(a_iIndex);
    int iBank = 0;
    int iPos = 0;
    combinedIndex(roConfig, a_iIndex, iBank, iPos);
    const QVector<TUint16>& raNames = iBank == 0 ? roConfig.m_au16NameIndexA : roConfig.m_au16NameIndexB;
    if (iPos < 0 || iPos >= raNames.size())
        return getDefaultOutputName(a_iIndex);
    const int iName = raNames[iPos];
    if (iName >= roConfig.m_aoNames.size())
        return getDefaultOutputName(a_iIndex);
    const TOutputName& roName = roConfig.m_aoNames[iName];
    const QString oName = QString::fromUtf8(roName.data(), int(qstrnlen(roName.data(), 5)));
    return oName.isEmpty() ? getDefaultOutputName(a_iIndex) : oName;
}

QString CRyxCommonHandler::getOutputLabel(int a_iIndex)
{
    return QStringLiteral("<i>%1</i>").arg(getOutputName(a_iIndex));
}

TOutputPosition CRyxCommonHandler::findOutput(TUint8 a_u8Output)
{
    // The pages number outputs with the combined index; the bank tables hold each output's position within its
    // bank, so the index picks the table entry and the entry is what the controller addresses. Looking the index
    // up among the positions would find bank A's entries only and miss every output past bank A's size.
    TOutputPosition oPosition;
    const TOutputConfiguration oLayout = outputLayout();
    // Dropped layouts keep their old tables, so the validity mark is checked before any entry is
    // used to address the controller.
    if (oLayout.m_u8Valid == 0)
        return oPosition;
    int iBank = 0;
    int iEntry = 0;
    combinedIndex(oLayout, a_u8Output, iBank, iEntry);
    const QVector<TUint8>& raPositions = iBank == 0 ? oLayout.m_au8OutputA : oLayout.m_au8OutputB;
    // 255 is the controller's "all outputs", never one output.
    if (iEntry < 0 || iEntry >= raPositions.size() || raPositions[iEntry] == 255)
        return oPosition;
    oPosition.m_iBank = iBank;
    // This is the table's value, not the slot. With 4 outputs in A and 2 in B, index 3 is slot 1
    // of bank B; if that slot holds 5, the result is bank 1, position 5.
    oPosition.m_iPosition = raPositions[iEntry];
    return oPosition;
}

// ---- Identification, message log and status messages.

bool CRyxCommonHandler::readCoilDataVersion(TUint& a_ruVersion)
{
    return sdoTransfer(kSdoUpload, 0x2200, 32, &a_ruVersion, 4) == 0;
}

// The transfer asks for eight bytes, so the buffer must have room for that many.
bool CRyxCommonHandler::readConfigurationValue3(TUint8* a_pu8Buffer)
{
    if (a_pu8Buffer == nullptr)
        return false;
    return sdoTransfer(kSdoUpload, 0x2200, 3, a_pu8Buffer, 8) == 0;
}

bool CRyxCommonHandler::readCoilDataName(QString& a_roName)
{
    char acName[40] = {};
    if (sdoTransfer(kSdoUpload, 0x2200, 4, acName, sizeof(acName)) != 0) {
        // The text is replaced on failure too, so callers must go by the result and not by whether
        // the name is empty.
        a_roName = QStringLiteral("error");
        return false;
    }
    a_roName = textOf(acName, sizeof(acName));
    return true;
}

// The device and hardware words are the ones kept from earlier reads; only the fields in the table
// are fetched now. The first failure ends the loop, leaving the earlier fields filled and the
// later ones at their defaults.
bool CRyxCommonHandler::readIdentification(TIdentification& a_roIdentification)
{
    a_roIdentification = TIdentification();
    a_roIdentification.m_u32DeviceId = m_u32DeviceIdWord;
    a_roIdentification.m_u32HardwareConfiguration = m_u32HardwareConfiguration;
    struct TField
    {
        TUint8 m_u8Sub;
        void* m_pData;
        TUint m_uSize;
    };
    TIdentification& ro = a_roIdentification;
    const TField aFields[] = {{3, &ro.m_u64FirmwareVersion, 8},
                              {4, &ro.m_u64ControllerHardwareVersion, 8},
                              {5, &ro.m_u64BootloaderVersion, 8},
                              {6, ro.m_acControllerSerialNumber, 29},
                              {7, ro.m_acSerialNumber, 29},
                              {8, ro.m_acArrangementNumber, 29},
                              {9, ro.m_acOutputBoardSerialNumber, 29},
                              {10, &ro.m_u64OutputBoardHardwareVersion, 8}};
    for (const TField& roField : aFields)
        if (sdoTransfer(kSdoUpload, 0x2FFF, roField.m_u8Sub, roField.m_pData, roField.m_uSize) != 0)
            return false;
    return true;
}

bool CRyxCommonHandler::readMessageLogRange(TUint& a_ruRange)
{
    TUint16 u16Oldest = 0;
    TUint16 u16End = 0;
    if (sdoTransfer(kSdoUpload, 0x2F80, 1, &u16Oldest, 2) != 0 || sdoTransfer(kSdoUpload, 0x2F80, 2, &u16End, 2) != 0)
        return false;
    // An oldest index of 5 and an end index of 12 give 0x0005000C.
    a_ruRange = TUint(u16Oldest) << 16 | u16End;
    return true;
}

// Writes the wanted number to the select sub, then reads the record the controller offers for it.
// Both kinds of failure return an empty array.
QByteArray CRyxCommonHandler::readRecord(TUint16 a_u16Index, TUint8 a_u8SelectSub, TUint16 a_u16Select,
                                         TUint8 a_u8RecordSub)
{
    // Held until the return, because selecting and reading belong together: another thread
    // selecting in between would make this call return the wrong record.
    const std::unique_lock<std::recursive_mutex> oSequence = holdSdoSequence();
    TUint16 u16Select = a_u16Select;
    if (sdoTransfer(kSdoDownload, a_u16Index, a_u8SelectSub, &u16Select, 2) != 0)
        return QByteArray();
    char acRecord[121] = {};
    if (sdoTransfer(kSdoUpload, a_u16Index, a_u8RecordSub, acRecord, sizeof(acRecord)) != 0)
        return QByteArray();
    // The size of the last transfer is asked for while the sequence is still held. It is capped at
    // the buffer, and the bytes are returned without looking for a terminating zero.
    return QByteArray(acRecord, int(qMin<TUint>(getSdoTransferredSize(), sizeof(acRecord))));
}

QByteArray CRyxCommonHandler::readMessageLogEntry(TUint16 a_u16Index)
{
    return readRecord(0x2F80, 3, a_u16Index, 4);
}

QByteArray CRyxCommonHandler::readStatusMessage(TUint16 a_u16Number)
{
    return readRecord(0x2F90, 1, a_u16Number, 2);
}

// Reads subs from 1 up to one below m_iStatusCodeCount. One failed transfer discards the codes
// already read, so the list is either complete or empty.
QVector<TUint> CRyxCommonHandler::readStatusCodes()
{
    QVector<TUint> auCodes;
    for (int iSub = 1; iSub < m_iStatusCodeCount; ++iSub) {
        TUint uCode = 0;
        if (sdoTransfer(kSdoUpload, 0x2F91, TUint8(iSub), &uCode, 4) != 0)
            return QVector<TUint>();
        auCodes.append(uCode);
    }
    return auCodes;
}

// A failed read gives 0 and also clears the stored word; readLayout takes 0 as a failure.
TUint CRyxCommonHandler::readDeviceId()
{
    TUint uWord = 0;
    if (sdoTransfer(kSdoUpload, 0x2FFF, 1, &uWord, 4) != 0)
        uWord = 0;
    m_u32DeviceIdWord = uWord;
    return uWord;
}

// A word that really is 0 cannot be told from a failed read, and readLayout rejects both.
TUint CRyxCommonHandler::readHardwareConfiguration()
{
    TUint uWord = 0;
    return sdoTransfer(kSdoUpload, 0x2FFF, 2, &uWord, 4) == 0 ? uWord : 0;
}

} // namespace NCANopen
} // namespace NCommunication
