#include "processhandler.h"

#include "common/base/textcap.h"
#include "platform/filecopy.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/durablefile.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMetaEnum>
#include <QMutex>
#include <QMutexLocker>
#include <QStorageInfo>
#include <QTextStream>
#include <QThread>
#include <QWaitCondition>
#include <QDeadlineTimer>

#include <atomic>
#include <limits>
#include <thread>

#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <sys/types.h>
#include <unistd.h>

namespace NConfig {

const QString CProcessHandler::m_oTOUCH_CALIBRATION = QStringLiteral("/etc/pointercal");
const QString CProcessHandler::m_oPIN_RESET_KEY_EXT = QStringLiteral(".txt");
const QString CProcessHandler::m_oPIN_RESET_SIGNATURE_EXT = QStringLiteral(".sha1");
const QString CProcessHandler::m_oVELDANTIK_ID_FILE = QStringLiteral("/tmp/VELDANTIK-ID");
const QString CProcessHandler::m_oEEPROM_TOOL = QStringLiteral("gfeeprom");
const QStringList CProcessHandler::m_oEEPROM_SHOW_ARGS =
    QStringLiteral("--show -d /dev/gfeeprom/bus0eepromA0").split(QLatin1Char(' '));
const QStringList CProcessHandler::m_oEEPROM_VENDOR_ID_ARGS =
    QStringLiteral("--show -d /dev/gfeeprom/bus0eepromA0 -ea 53 -df").split(QLatin1Char(' '));

namespace {

const QString g_oLOCALTIME = QStringLiteral("/etc/localtime");
const QString g_oOS_RELEASE = QStringLiteral("/etc/os-release");
const QString g_oINIT_SCRIPT = QStringLiteral("/etc/init.d/quillorin");
const QString g_oBUSYBOX = QStringLiteral("/bin/busybox");
const QString g_oBACKUP_SUFFIX = QStringLiteral(".old");

const char* const g_pcVERIFY_SIGNATURE =
    "static bool NConfig::CProcessHandler::verifySignature(const QString&, const QString&, const QString&, QString&)";
const char* const g_pcHW_SERIAL = "static bool NConfig::CProcessHandler::getHWSerialNumber(QString&)";

// The board's serial number and vendor ids do not change while the program runs: the first good read of each is
// kept (several pages ask, and each read runs the EEPROM tool). A failed read is kept for a minute only, so a tool
// that hangs or answers nonsense costs one time-out a minute, not one per caller. The GUI thread never waits for
// the tool: its read runs on a thread of its own and the GUI thread waits for it 50 ms at most. Another platform
// root (tests, demo) is another board.
struct TBoardValue
{
    bool m_bKept = false;
    bool m_bReading = false;
    bool m_bHeld = false;
    bool m_bFailed = false;
    qint64 m_iFailedAtMs = 0;
};

struct TBoardData
{
    QMutex m_oMutex;
    QWaitCondition m_oReadEnded;
    QString m_oRoot;
    // Counts root changes: a read that began below another root keeps nothing.
    quint64 m_uiGeneration = 0;
    TBoardValue m_tSerial;
    QString m_oSerial;
    TBoardValue m_tVendorIds;
    QStringList m_oVendorIds;

    // Called with the lock held: forgets what was read below another root.
    void followRoot()
    {
        const QString oRoot = NPlatform::CPaths::root();
        if (oRoot == m_oRoot)
            return;
        m_oRoot = oRoot;
        ++m_uiGeneration;
        m_tSerial = TBoardValue();
        m_oSerial.clear();
        m_tVendorIds = TBoardValue();
        m_oVendorIds.clear();
    }
};

// Never destroyed: a read still running at the program's end finishes against it.
TBoardData& boardData()
{
    static TBoardData* s_poData = new TBoardData;
    return *s_poData;
}

std::atomic<int> g_iGuiWaitMs{CProcessHandler::m_iGUI_WAIT_MS};

bool isGuiThread()
{
    const QCoreApplication* poApplication = QCoreApplication::instance();
    return poApplication && QThread::currentThread() == poApplication->thread();
}

// Called with the lock held: stores what a read found, unless the root changed meanwhile.
template <typename T>
void storeBoardValue(TBoardValue TBoardData::*a_ptState, T TBoardData::*a_poKept, quint64 a_uiGeneration,
                     bool a_bRead, const T& a_roValue)
{
    TBoardData& roData = boardData();
    if (roData.m_uiGeneration != a_uiGeneration)
        return;
    TBoardValue& rtState = roData.*a_ptState;
    rtState.m_bReading = false;
    rtState.m_bKept = a_bRead;
    rtState.m_bFailed = !a_bRead;
    rtState.m_iFailedAtMs = NPlatform::currentClock().monotonicMs();
    if (a_bRead)
        roData.*a_poKept = a_roValue;
    roData.m_oReadEnded.wakeAll();
}

// The kept value when there is one, else a_fnRead's answer, kept when it is good.
template <typename T>
CProcessHandler::EBoardRead keptBoardValue(TBoardValue TBoardData::*a_ptState, T TBoardData::*a_poKept, T& a_roValue, bool (*a_fnRead)(T&),
                                           bool a_bGuiWaits = true)
{
    TBoardData& roData = boardData();
    const bool bGuiThread = isGuiThread();
    QDeadlineTimer oGuiDeadline(a_bGuiWaits ? g_iGuiWaitMs.load() : 0);
    QMutexLocker oLock(&roData.m_oMutex);
    for (;;) {
        roData.followRoot();
        TBoardValue& rtState = roData.*a_ptState;
        if (rtState.m_bKept) {
            a_roValue = roData.*a_poKept;
            return CProcessHandler::eBOARD_READ;
        }
        if (rtState.m_bHeld) {
            if (bGuiThread) {
                a_roValue = T();
                return CProcessHandler::eBOARD_READING;
            }
            roData.m_oReadEnded.wait(&roData.m_oMutex);
            continue;
        }
        if (rtState.m_bReading) {
            if (!bGuiThread)
                roData.m_oReadEnded.wait(&roData.m_oMutex);
            else if (!roData.m_oReadEnded.wait(&roData.m_oMutex, oGuiDeadline)) {
                a_roValue = T();
                return CProcessHandler::eBOARD_READING;
            }
            continue;
        }
        if (rtState.m_bFailed
            && NPlatform::currentClock().monotonicMs() - rtState.m_iFailedAtMs < CProcessHandler::m_iREAD_RETRY_MS) {
            a_roValue = T();
            return CProcessHandler::eBOARD_FAILED;
        }

        rtState.m_bReading = true;
        const quint64 uiGeneration = roData.m_uiGeneration;
        if (bGuiThread) {
            std::thread([a_ptState, a_poKept, a_fnRead, uiGeneration]() {
                T oValue;
                const bool bRead = a_fnRead(oValue);
                {
                    QMutexLocker oReadLock(&boardData().m_oMutex);
                    storeBoardValue(a_ptState, a_poKept, uiGeneration, bRead, oValue);
                }
                CBoardDataNotifier::instance()->boardDataRead();
            }).detach();
            continue;
        }
        oLock.unlock();
        T oValue;
        const bool bRead = a_fnRead(oValue);
        oLock.relock();
        storeBoardValue(a_ptState, a_poKept, uiGeneration, bRead, oValue);
        oLock.unlock();
        CBoardDataNotifier::instance()->boardDataRead();
        a_roValue = bRead ? oValue : T();
        return bRead ? CProcessHandler::eBOARD_READ : CProcessHandler::eBOARD_FAILED;
    }
}

const char* exitStatusText(QProcess::ExitStatus a_eStatus)
{
    return QMetaEnum::fromType<QProcess::ExitStatus>().valueToKey(a_eStatus);
}

// What a tool printed, as one log line holds it: a flooding tool must not flood the panel's log.
QString logged(const QString& a_oOutput)
{
    return NCommon::capText(a_oOutput, NCommon::g_iMAX_LOG_TEXT);
}

TUint clampKiB(quint64 a_uiKiB)
{
    return a_uiKiB > std::numeric_limits<TUint>::max() ? std::numeric_limits<TUint>::max()
                                                       : static_cast<TUint>(a_uiKiB);
}

// Printable text of a sensible length, and not all zeros (an erased EEPROM); anything else is the tool talking
// nonsense, not a serial number.
bool isPlausibleSerial(const QString& a_oText)
{
    if (a_oText.isEmpty() || a_oText.size() > 64 || a_oText.count(QLatin1Char('0')) == a_oText.size())
        return false;
    for (const QChar oChar : a_oText) {
        if (oChar.unicode() <= 0x20 || oChar.unicode() >= 0x7f)
            return false;
    }
    return true;
}

// Archive members are taken only as plain file names, so nothing can land outside the extraction folder and
// no name can turn into an option. tar lists unprintable characters with backslash escapes, so a backslash
// means the listed text is not the member's real name.
bool isPlainMemberName(const QString& a_oName)
{
    if (a_oName.isEmpty() || a_oName == QLatin1String(".") || a_oName.startsWith(QLatin1Char('-'))
        || a_oName.contains(QLatin1Char('/')) || a_oName.contains(QLatin1String(".."))
        || a_oName.contains(QLatin1Char('\\')))
        return false;
    for (const QChar oChar : a_oName) {
        if (oChar.category() == QChar::Other_Control || oChar == QChar::ReplacementCharacter)
            return false;
    }
    return true;
}

// A regular file with no other name: neither a symbolic nor a hard link.
bool isLoneRegularFile(const QString& a_oPath)
{
    struct stat oStat;
    if (::lstat(QFile::encodeName(a_oPath).constData(), &oStat) != 0)
        return false;
    return S_ISREG(oStat.st_mode) && oStat.st_nlink == 1;
}

// Copies into a_oDestination as a new file; an existing entry of that name (file or link) is replaced, never
// written through.
bool placeFile(const QString& a_oSource, const QString& a_oDestination)
{
    const QFileInfo oDest(a_oDestination);
    if (oDest.isDir() && !oDest.isSymLink())
        return false;
    if ((oDest.exists() || oDest.isSymLink()) && !QFile::remove(a_oDestination))
        return false;
    if (!NPlatform::CStoredFile::copy(a_oSource, a_oDestination))
        return false;
    return true;
}

} // namespace

bool CProcessHandler::collectOutput(const char* a_pcSignature, const QString& a_oProgram, const QStringList& a_oArgs,
                                    QString& a_oOutput)
{
    const NPlatform::TCommandResult oResult =
        NPlatform::CCommandRunner::run(a_oProgram, a_oArgs, m_iCOMMAND_TIMEOUT_MS);
    a_oOutput = oResult.stdOutText();
    // A tool that says it failed is not believed, whatever it printed before.
    if (!oResult.ok()) {
        qWarning() << a_pcSignature << exitStatusText(oResult.m_eExitStatus) << "exit code" << oResult.m_iExitCode
                   << logged(a_oOutput);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Time zone

QString CProcessHandler::getTimeZone()
{
    const QFileInfo oInfo(NPlatform::path(g_oLOCALTIME));
    if (!oInfo.isSymLink())
        return QString();
    return NPlatform::CPaths::unmap(oInfo.symLinkTarget());
}

bool CProcessHandler::setTimeZone(const QString& a_oZoneInfoFile)
{
    if (a_oZoneInfoFile.isEmpty())
        return false;
    const QString oLink = NPlatform::path(g_oLOCALTIME);
    const QString oTarget = NPlatform::path(a_oZoneInfoFile);
    // The new link replaces the old one in one rename, so "/etc/localtime" is never missing.
    const QString oTemp = oLink + QStringLiteral(".new-") + QString::number(QCoreApplication::applicationPid());
    QFile::remove(oTemp);
    if (!QFile::link(oTarget, oTemp)) {
        qWarning() << "CProcessHandler::setTimeZone" << "link failed" << oTemp;
        return false;
    }
    if (::rename(QFile::encodeName(oTemp).constData(), QFile::encodeName(oLink).constData()) != 0) {
        qWarning() << "CProcessHandler::setTimeZone" << "rename failed" << oLink;
        QFile::remove(oTemp);
        return false;
    }
    NPlatform::CDurableFile::syncDirectory(QFileInfo(oLink).absolutePath());
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Memory and storage

QList<TMemoryInfo> CProcessHandler::getMemoryInfo()
{
    QList<TMemoryInfo> oRows;

    struct sysinfo oSys;
    if (::sysinfo(&oSys) == 0) {
        TMemoryInfo oRam;
        oRam.m_oName = QStringLiteral("RAM");
        oRam.m_uiTotal = clampKiB(quint64(oSys.totalram) * oSys.mem_unit / 1024);
        oRam.m_uiFree = qMin(oRam.m_uiTotal, clampKiB(quint64(oSys.freeram) * oSys.mem_unit / 1024));
        oRam.m_uiUsed = oRam.m_uiTotal - oRam.m_uiFree;
        oRows.append(oRam);
    }

    const QList<QStorageInfo> oVolumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo& oVolume : oVolumes) {
        TMemoryInfo oRow;
        oRow.m_oName = oVolume.displayName();
        oRow.m_uiTotal = clampKiB(quint64(qMax<qint64>(oVolume.bytesTotal(), 0)) / 1024);
        if (oRow.m_uiTotal == 0)
            continue; // pseudo file systems; a share of nothing cannot be printed
        oRow.m_uiFree = qMin(oRow.m_uiTotal, clampKiB(quint64(qMax<qint64>(oVolume.bytesAvailable(), 0)) / 1024));
        oRow.m_uiUsed = oRow.m_uiTotal - oRow.m_uiFree;
        oRows.append(oRow);
    }
    return oRows;
}

// ---------------------------------------------------------------------------------------------------------------
// Touch calibration

bool CProcessHandler::calibrateTouchScreen()
{
    const QString oCalibration = NPlatform::path(m_oTOUCH_CALIBRATION);
    const QString oBackup = oCalibration + g_oBACKUP_SUFFIX;

    // A backup left from an earlier run must not be taken for the current calibration.
    QFile::remove(oBackup);
    NPlatform::CStoredFile::copy(oCalibration, oBackup);

    bool bCalibrated = false;
    const NPlatform::TCommandResult oCalibrate =
        NPlatform::CCommandRunner::run(QStringLiteral("ts_calibrate"), QStringList(), m_iCALIBRATION_TIMEOUT_MS);
    if (oCalibrate.ok()) {
        NPlatform::CCommandRunner::run(QStringLiteral("ts_test"), QStringList(), m_iCOMMAND_TIMEOUT_MS);
        bCalibrated = true;
    }

    const NPlatform::TCommandResult oConfirm = NPlatform::CCommandRunner::run(
        QStringLiteral("/usr/local/bin/confirmaction"),
        {QStringLiteral("\"The changes have not been saved, yet.\""), QStringLiteral("-qws")}, m_iCONFIRM_TIMEOUT_MS);
    // Same codes as QProcess::error(): FailedToStart, Crashed, Timedout, UnknownError (= none).
    int iError = QProcess::UnknownError;
    if (!oConfirm.m_bStarted)
        iError = QProcess::FailedToStart;
    else if (oConfirm.m_bTimedOut)
        iError = QProcess::Timedout;
    else if (!oConfirm.m_bNormalExit)
        iError = QProcess::Crashed;
    qDebug("TS-CalConfirm Exit=%i Error=%i", oConfirm.m_iExitCode, iError);

    if (bCalibrated && oConfirm.ok()) {
        qDebug("TS-CalConfirm OK.");
        QFile::remove(oBackup);
        restartApplication();
    } else {
        qDebug("TS-CalConfirm reset to backup.");
        QFile::remove(oCalibration);
        QFile::rename(oBackup, oCalibration);
    }

    NPlatform::CCommandRunner::dropCaches();
    return bCalibrated;
}

void CProcessHandler::restartApplication()
{
    // A detached start: the init script outlives this process, which quits once it runs. Below a platform root
    // (development machine or test) only a stand-in there can run, never the real service.
    if (!NPlatform::CCommandRunner::startDetached(
            g_oBUSYBOX, {QStringLiteral("sh"), NPlatform::path(g_oINIT_SCRIPT), QStringLiteral("restart")})) {
        // Without the restart the application keeps running; the new calibration applies at its next start.
        qWarning() << "CProcessHandler::restartApplication" << "could not start" << g_oBUSYBOX;
        return;
    }
    // Posted: the calibration runs beside the GUI thread, whose event loop is the one to end.
    QMetaObject::invokeMethod(QCoreApplication::instance(), []() { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------------------------------------------
// Date and time

bool CProcessHandler::setDateTime(const QDateTime& a_oDateTime)
{
    return setSystemTime(a_oDateTime) == eTIME_SET;
}

CProcessHandler::ESetTime CProcessHandler::setSystemTime(const QDateTime& a_oDateTime)
{
    const NPlatform::TCommandResult oDate = NPlatform::CCommandRunner::run(
        QStringLiteral("date"), {QStringLiteral("-s"), a_oDateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm"))},
        m_iCOMMAND_TIMEOUT_MS);
    if (!oDate.ok())
        return eTIME_NOT_SET;
    const NPlatform::TCommandResult oHwClock = NPlatform::CCommandRunner::run(
        QStringLiteral("hwclock"), {QStringLiteral("-w"), QStringLiteral("-u")}, m_iCOMMAND_TIMEOUT_MS);
    return oHwClock.ok() ? eTIME_SET : eTIME_SET_HWCLOCK_FAILED;
}

// ---------------------------------------------------------------------------------------------------------------
// Network and board data

QString CProcessHandler::getIpInfo()
{
    QString oOutput;
    if (!collectOutput("static QString NConfig::CProcessHandler::getIpInfo()", QStringLiteral("ip"),
                       {QStringLiteral("addr"), QStringLiteral("show"), QStringLiteral("eth0")}, oOutput))
        return QString();
    const QStringList oLines = oOutput.split(QLatin1Char('\n'));
    for (const QString& oLine : oLines) {
        if (oLine.contains(QLatin1String("inet")))
            return oLine.trimmed();
    }
    return QStringLiteral("No Ethernet!");
}

void CProcessHandler::setGuiWaitMs(int a_iMs)
{
    g_iGuiWaitMs.store(a_iMs);
}

bool CProcessHandler::getHWSerialNumber(QString& a_oSerialNumber)
{
    return hwSerialNumber(a_oSerialNumber) == eBOARD_READ;
}

CProcessHandler::EBoardRead CProcessHandler::hwSerialNumber(QString& a_oSerialNumber, bool a_bGuiWaits)
{
    const EBoardRead eRead = keptBoardValue(&TBoardData::m_tSerial, &TBoardData::m_oSerial, a_oSerialNumber,
                                            &CProcessHandler::readHWSerialNumber, a_bGuiWaits);
    if (eRead != eBOARD_READ)
        a_oSerialNumber.clear();
    return eRead;
}

void CProcessHandler::holdSerialRead()
{
    TBoardData& roData = boardData();
    QMutexLocker oLock(&roData.m_oMutex);
    roData.followRoot();
    TBoardValue& rtState = roData.m_tSerial;
    if (!rtState.m_bKept && !rtState.m_bReading)
        rtState.m_bHeld = true;
}

void CProcessHandler::readHeldSerial()
{
    TBoardData& roData = boardData();
    {
        QMutexLocker oLock(&roData.m_oMutex);
        roData.followRoot();
        if (!roData.m_tSerial.m_bHeld)
            return;
        roData.m_tSerial.m_bHeld = false;
        // A thread that waited starts the read itself if it comes first; the read runs once either way.
        roData.m_oReadEnded.wakeAll();
    }
    // On the GUI thread this starts the read beside it and does not wait.
    QString oSerial;
    hwSerialNumber(oSerial, false);
}

bool CProcessHandler::readHWSerialNumber(QString& a_oSerialNumber)
{
    a_oSerialNumber.clear();
    QString oOutput;
    if (!collectOutput(g_pcHW_SERIAL, m_oEEPROM_TOOL, m_oEEPROM_SHOW_ARGS, oOutput))
        return false;
    return serialFromToolOutput(oOutput, a_oSerialNumber);
}

bool CProcessHandler::serialFromToolOutput(const QString& a_oOutput, QString& a_oSerialNumber)
{
    a_oSerialNumber.clear();
    QStringList oParts;
    const QStringList oAll = a_oOutput.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString& oPart : oAll) {
        if (oPart.contains(QLatin1String("serial number")))
            oParts.append(oPart);
    }
    if (oParts.size() != 1) {
        qWarning() << g_pcHW_SERIAL << "No Match" << logged(oParts.join(QLatin1Char('|')));
        return false;
    }
    const QStringList oPieces = oParts.first().split(QLatin1Char('\''), Qt::SkipEmptyParts);
    if (oPieces.size() <= 2) {
        qWarning() << g_pcHW_SERIAL << "less part" << logged(oPieces.join(QLatin1Char('\'')));
        return false;
    }
    const QString oSerial = oPieces.at(1).trimmed();
    if (!isPlausibleSerial(oSerial)) {
        qWarning() << g_pcHW_SERIAL << "not a serial number" << oSerial.left(64);
        return false;
    }
    a_oSerialNumber = oSerial;
    return true;
}

TUint CProcessHandler::getHWSerialNumberValue()
{
    QString oText;
    if (!getHWSerialNumber(oText))
        return 0;
    bool bOk = false;
    const TUint uiValue = oText.toUInt(&bOk, 10);
    return bOk ? uiValue : 0;
}

bool CProcessHandler::getVendorIds(QStringList& a_oVendorIds)
{
    const bool bRead = keptBoardValue(&TBoardData::m_tVendorIds, &TBoardData::m_oVendorIds, a_oVendorIds,
                                      &CProcessHandler::readVendorIds)
                       == eBOARD_READ;
    if (a_oVendorIds.size() != 2)
        a_oVendorIds = QStringList{QString(), QString()};
    return bRead;
}

bool CProcessHandler::readVendorIds(QStringList& a_oVendorIds)
{
    const QString oIdFile = NPlatform::path(m_oVELDANTIK_ID_FILE);
    // An old file must not pass for this run's answer.
    if (QFileInfo::exists(oIdFile) || QFileInfo(oIdFile).isSymLink())
        QFile::remove(oIdFile);
    a_oVendorIds = QStringList{QString(), QString()};

    QString oOutput;
    if (!collectOutput("CProcessHandler::getVendorIds", m_oEEPROM_TOOL, m_oEEPROM_VENDOR_ID_ARGS + QStringList{oIdFile},
                       oOutput))
        return false;
    if (!oOutput.contains(QLatin1String("Successful")) || !QFileInfo::exists(oIdFile)) {
        qWarning() << "CProcessHandler::getVendorIds" << exitStatusText(QProcess::NormalExit) << logged(oOutput);
        return false;
    }

    // Written by the tool, but read as any stored file: a FIFO or a flood in its place must not hold the reader.
    QByteArray oData;
    const NPlatform::CStoredFile::EResult eRead = NPlatform::CStoredFile::read(oIdFile, oData, m_iMAX_VENDOR_FILE);
    if (eRead != NPlatform::CStoredFile::Ok) {
        qWarning() << "CProcessHandler::getVendorIds" << "cannot open" << oIdFile
                   << NPlatform::CStoredFile::describe(eRead, m_iMAX_VENDOR_FILE);
        return false;
    }
    return vendorIdsFromFile(oData, a_oVendorIds);
}

bool CProcessHandler::vendorIdsFromFile(const QByteArray& a_oData, QStringList& a_oVendorIds)
{
    a_oVendorIds = QStringList{QString(), QString()};
    QBuffer oFile;
    oFile.setData(a_oData);
    oFile.open(QIODevice::ReadOnly | QIODevice::Text);
    const QByteArray oLine1 = oFile.readLine(m_iMAX_VENDOR_LINE + 1);
    if (oLine1.isEmpty()) {
        qWarning() << "CProcessHandler::getVendorIds No Line 1";
        return false;
    }
    a_oVendorIds[0] = QString::fromUtf8(oLine1).mid(3).trimmed();
    const QByteArray oLine2 = oFile.readLine(m_iMAX_VENDOR_LINE + 1);
    if (oLine2.isEmpty()) {
        qWarning() << "CProcessHandler::getVendorIds No Line 2";
        return false;
    }
    a_oVendorIds[1] = QString::fromUtf8(oLine2).mid(6).trimmed();
    return true;
}

bool CProcessHandler::getBspVersion(QString& a_oVersion)
{
    a_oVersion.clear();
    // A few lines; a FIFO or a huge file in its place gives no version rather than holding the caller.
    QByteArray oData;
    const QString oPath = NPlatform::path(g_oOS_RELEASE);
    const NPlatform::CStoredFile::EResult eRead = NPlatform::CStoredFile::read(oPath, oData, 64 * 1024);
    if (eRead != NPlatform::CStoredFile::Ok) {
        if (eRead != NPlatform::CStoredFile::Missing)
            qWarning() << "CProcessHandler::getBspVersion" << oPath << NPlatform::CStoredFile::describe(eRead, 64 * 1024);
        return false;
    }
    QMap<QString, QString> oItems;
    QTextStream oStream(&oData, QIODevice::ReadOnly);
    oStream.setCodec("UTF-8");
    while (!oStream.atEnd()) {
        const QStringList oParts = oStream.readLine().split(QLatin1Char('='));
        if (oParts.size() != 2)
            continue;
        QString oValue = oParts.at(1).trimmed();
        oValue.remove(QLatin1Char('"'));
        oItems.insert(oParts.at(0).trimmed(), oValue);
    }
    const auto oIt = oItems.constFind(QStringLiteral("VERSION_ID"));
    if (oIt == oItems.constEnd())
        return false;
    a_oVersion = oIt.value();
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Signed packages

bool CProcessHandler::verifySignature(const QString& a_oPackage, const QString& a_oFolder,
                                      const QString& a_oPublicKey, QString& a_oKeyMember)
{
    a_oKeyMember.clear();
    // Absolute paths: none of them can be taken for an option.
    const QString oPackage = QFileInfo(NPlatform::path(a_oPackage)).absoluteFilePath();
    const QString oFolder = QFileInfo(NPlatform::path(a_oFolder)).absoluteFilePath();
    const QString oPublicKey = QFileInfo(NPlatform::path(a_oPublicKey)).absoluteFilePath();

    const NPlatform::TCommandResult oList = NPlatform::CCommandRunner::run(
        QStringLiteral("tar"), {QStringLiteral("-tjf"), oPackage}, m_iCOMMAND_TIMEOUT_MS);
    if (!oList.ok())
        return false;
    const QString oListing = oList.stdOutText();
    QString oKeyMember;
    QString oSignatureMember;
    const bool bTaken = packageMembers(oListing, oKeyMember, oSignatureMember);
    a_oKeyMember = oKeyMember;
    if (!bTaken) {
        qWarning() << g_pcVERIFY_SIGNATURE << "refused package" << logged(oListing);
        return false;
    }

    // A private folder of our own: what the archive holds is looked at before anything reaches the caller.
    const NPlatform::CScratchFolder oWork(QDir::tempPath() + QStringLiteral("/quillorin-verify-XXXXXX"));
    if (!oWork.isValid()) {
        qWarning() << g_pcVERIFY_SIGNATURE << "no temporary folder";
        return false;
    }
    const QString oKeyFile = oWork.path() + QLatin1Char('/') + oKeyMember;
    const QString oSignatureFile = oWork.path() + QLatin1Char('/') + oSignatureMember;

    const NPlatform::TCommandResult oExtract = NPlatform::CCommandRunner::run(
        QStringLiteral("tar"),
        {QStringLiteral("-C"), oWork.path(), QStringLiteral("--no-same-owner"), QStringLiteral("--no-same-permissions"),
         QStringLiteral("-xjf"), oPackage, QStringLiteral("--"), oKeyMember, oSignatureMember},
        m_iCOMMAND_TIMEOUT_MS);
    if (!oExtract.ok()) {
        qWarning() << g_pcVERIFY_SIGNATURE << exitStatusText(oExtract.m_eExitStatus) << "tar" << logged(oListing);
        return false;
    }
    if (!isLoneRegularFile(oKeyFile) || !isLoneRegularFile(oSignatureFile)) {
        qWarning() << g_pcVERIFY_SIGNATURE << "members are no plain files" << logged(oListing);
        return false;
    }

    // No "--" for openssl: older versions refuse it, and every operand is a path of ours in the work folder.
    const NPlatform::TCommandResult oVerify = NPlatform::CCommandRunner::run(
        QStringLiteral("openssl"),
        {QStringLiteral("dgst"), QStringLiteral("-sha1"), QStringLiteral("-verify"), oPublicKey,
         QStringLiteral("-signature"), oSignatureFile, oKeyFile},
        m_iCOMMAND_TIMEOUT_MS);
    const QString oVerifyText = oVerify.stdOutText();
    if (!oVerify.m_bStarted || !oVerify.m_bNormalExit) {
        qWarning() << g_pcVERIFY_SIGNATURE << exitStatusText(oVerify.m_eExitStatus) << "ssl" << logged(oVerifyText);
        return false;
    }
    if (oVerify.m_iExitCode != 0 || oVerifyText.trimmed() != QLatin1String("Verified OK"))
        return false;

    if (!placeFile(oKeyFile, oFolder + QLatin1Char('/') + oKeyMember)
        || !placeFile(oSignatureFile, oFolder + QLatin1Char('/') + oSignatureMember)) {
        qWarning() << g_pcVERIFY_SIGNATURE << "cannot place members in" << oFolder;
        QFile::remove(oFolder + QLatin1Char('/') + oKeyMember);
        return false;
    }
    return true;
}

bool CProcessHandler::packageMembers(const QString& a_oListing, QString& a_oKeyMember, QString& a_oSignatureMember)
{
    a_oKeyMember.clear();
    a_oSignatureMember.clear();
    int iKeys = 0;
    int iSignatures = 0;
    bool bAllPlain = true;
    for (const QString& oMember : a_oListing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!isPlainMemberName(oMember))
            bAllPlain = false;
        if (oMember.endsWith(m_oPIN_RESET_KEY_EXT)) {
            a_oKeyMember = oMember;
            ++iKeys;
        } else if (oMember.endsWith(m_oPIN_RESET_SIGNATURE_EXT)) {
            a_oSignatureMember = oMember;
            ++iSignatures;
        }
    }
    return bAllPlain && iKeys == 1 && iSignatures == 1;
}

CBoardDataNotifier* CBoardDataNotifier::instance()
{
    // Never destroyed: a read may end after the program's other objects are gone.
    static CBoardDataNotifier* s_poInstance = new CBoardDataNotifier;
    return s_poInstance;
}

} // namespace NConfig
