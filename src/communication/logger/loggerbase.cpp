#include "loggerbase.h"

#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/durablefile.h"
#include "platform/failurenotice.h"
#include "platform/medium.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QPair>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NCommunication {
namespace NLogger {

const QString CLoggerBase::m_oParentDirName = QStringLiteral("/media/mmcblk1p1");
const QString CLoggerBase::m_oCONFIGURATION_FILE_NAME = QStringLiteral("configuration.qlx3");
const QStringList CLoggerBase::m_oLogTypes = {
    QStringLiteral("RYX4"),      QStringLiteral("RYX3"),       QStringLiteral("Brisol16"),
    QStringLiteral("Brisol2/20"), QStringLiteral("RYX5"),      QStringLiteral("Varnotek4"),
    QStringLiteral("Varnotek20"), QStringLiteral("RYX3-Plus"), QStringLiteral("RYX4-Plus"),
    QStringLiteral("RYX5-Plus"), QStringLiteral("RYX100"),     QStringLiteral("KDX"),
    QStringLiteral("UNKNOWN")};

namespace {
// The settings service probes the card before main runs, so construction and destruction use constant-initialised
// data only.
constexpr const char* g_apcLOG_TYPES[] = {"RYX4",       "RYX3",       "Brisol16",  "Brisol2/20", "RYX5",
                                          "Varnotek4",  "Varnotek20", "RYX3-Plus", "RYX4-Plus",  "RYX5-Plus",
                                          "RYX100",     "KDX",        "UNKNOWN"};
constexpr int g_iLOG_TYPES = int(sizeof(g_apcLOG_TYPES) / sizeof(g_apcLOG_TYPES[0]));
constexpr char g_acPARENT_DIR[] = "/media/mmcblk1p1";
} // namespace

namespace {
NPlatform::CFailureNotice g_oFailureNotice;
} // namespace

void CLoggerBase::setFailureNotifier(TNotifier a_oNotifier)
{
    g_oFailureNotice.set(std::move(a_oNotifier));
}

void CLoggerBase::notifyFailure(const QString& a_oText)
{
    // Never a modal box inside the caller's bring-up step or signal.
    g_oFailureNotice.post(a_oText);
}

qint64 CLoggerBase::finish(QObject* a_poHandler, CLoggerBase* a_poLogger, bool a_bKeepLines, bool a_bLater,
                           QString* a_poReason)
{
    if (!a_poLogger)
        return 0;
    QObject::disconnect(a_poHandler, nullptr, a_poLogger, nullptr);
    QObject::disconnect(a_poLogger, nullptr, a_poHandler, nullptr);
    // The last write happens here, so what it could not write is known and counted; nothing is written later. A
    // running trim ends first: the file it copies takes no line meanwhile.
    if (a_bKeepLines && !a_bLater) {
        a_poLogger->stopTrims();
        a_poLogger->writeHeld();
    }
    if (a_poReason)
        *a_poReason = a_poLogger->m_bFailing ? a_poLogger->m_oFailure : QString();
    qint64 i64Lost = a_poLogger->takeDroppedLines();
    if (!a_bKeepLines || !a_bLater) {
        for (const TBuffer& roBuffer : a_poLogger->buffers())
            i64Lost += roBuffer.m_poLines ? roBuffer.m_poLines->size() : 0;
        a_poLogger->m_bLoggingOk = false;
    }
    if (a_bLater)
        a_poLogger->deleteLater();
    else
        delete a_poLogger;
    return i64Lost;
}

QString CLoggerBase::fileExtension()
{
    // Static data, never freed: recordings ended at program exit still use it.
    return QStringLiteral(".qlx3");
}

QString CLoggerBase::logTypeName(int a_iKind)
{
    if (a_iKind < 0 || a_iKind >= g_iLOG_TYPES)
        return QStringLiteral("INVALID");
    return QString::fromLatin1(g_apcLOG_TYPES[a_iKind]);
}

QString CLoggerBase::folderKindName(int a_iKind)
{
    QString oName = logTypeName(a_iKind);
    oName.replace(QLatin1Char('/'), QLatin1Char('-'));
    oName.replace(QLatin1Char('\\'), QLatin1Char('-'));
    return oName;
}

CLoggerBase::CLoggerBase(ELogDeviceType a_eLogType, unsigned a_uNodeId)
    : QObject(nullptr), m_oStartTime(NPlatform::currentClock().currentDateTime()),
      m_i64StartMs(m_oStartTime.toMSecsSinceEpoch()), m_eLogType(a_eLogType), m_uNodeId(a_uNodeId)
{
    if (!createFolder()) {
        m_bLoggingOk = false;
        return;
    }
    // Write probe: the card may be mounted read-only or be full.
    const QString oProbe = QStringLiteral("test") + fileExtension();
    if (!appendToFile(oProbe, QStringLiteral("test123")))
        m_bLoggingOk = false;
    if (m_oDirectory.exists(oProbe))
        m_oDirectory.remove(oProbe);
}

bool CLoggerBase::createFolder()
{
    const QString oParent = NPlatform::path(QLatin1String(g_acPARENT_DIR));
    QDir oParentDir(oParent);
    if (!oParentDir.exists()) {
        m_oFailure = tr("%1: no SD card").arg(QLatin1String(g_acPARENT_DIR));
        return false;
    }
    // A name that is taken (two starts within one second) moves on to the next second; the header keeps the
    // real start time.
    for (int iTry = 0; iTry < m_iFOLDER_NAME_TRIES; ++iTry) {
        const QString oName = QStringLiteral("%1-ID%2-%3")
                                  .arg(folderKindName(m_eLogType))
                                  .arg(m_uNodeId, 2, 10, QLatin1Char('0'))
                                  .arg(m_oStartTime.addSecs(iTry).toString(QStringLiteral("yyMMddhhmmss")));
        m_oDirectory.setPath(oParent + QLatin1Char('/') + oName);
        if (::mkdir(QFile::encodeName(m_oDirectory.path()).constData(), 0777) == 0) {
            m_bOwnFolder = true;
            m_oMedium.take(m_oDirectory.path());
            return m_oDirectory.exists();
        }
        const int iErrno = errno;
        if (iErrno != EEXIST) {
            m_oFailure = tr("%1: the folder cannot be made: %2")
                             .arg(m_oDirectory.path(), QString::fromLocal8Bit(std::strerror(iErrno)));
            return false;
        }
    }
    qDebug() << "CLoggerBase::createFolder" << "no free folder name for" << m_oDirectory.path();
    m_oFailure = tr("%1: no free folder name").arg(m_oDirectory.path());
    return false;
}

CLoggerBase::~CLoggerBase()
{
    stopTrims();
    // Only the folder this recording made is ever removed.
    if (!m_bOwnFolder || !m_oDirectory.exists())
        return;
    if (!NPlatform::CStoredFile::entryList(m_oDirectory, {QStringLiteral("*") + fileExtension()},
                                           QDir::Files | QDir::Hidden)
             .isEmpty())
        return;
    // rmdir only removes an empty folder; the parent is never touched.
    const QString oName = m_oDirectory.dirName();
    QDir oParent(m_oDirectory);
    if (oParent.cdUp())
        oParent.rmdir(oName);
}

namespace {
// Signed lower-case hexadecimal right-aligned in 11 characters, then TAB (Qt would print a negative number in
// base 16 as its two's complement).
QString timeField(qint64 a_i64Time)
{
    const quint64 uMagnitude = a_i64Time < 0 ? quint64(0) - static_cast<quint64>(a_i64Time) : static_cast<quint64>(a_i64Time);
    QString oText = QString::number(uMagnitude, 16);
    if (a_i64Time < 0)
        oText.prepend(QLatin1Char('-'));
    oText = oText.rightJustified(11, QLatin1Char(' '));
    oText += QLatin1Char('\t');
    return oText;
}
} // namespace

QString CLoggerBase::makeLine(qint64 a_i64Time, TFloat32 a_f32Value, int a_iIndex)
{
    QString oLine = timeField(a_i64Time);
    if (a_iIndex >= 0)
        oLine += QStringLiteral("%1\t").arg(a_iIndex, 2, 10, QLatin1Char(' '));
    // Always the C form: '.' as decimal point, "nan", "inf", "-inf".
    oLine += QString::number(static_cast<double>(a_f32Value), 'f', 2);
    return oLine;
}

QString CLoggerBase::makeLine(qint64 a_i64Time, int a_iValue, int a_iIndex)
{
    QString oLine = timeField(a_i64Time);
    if (a_iIndex >= 0)
        oLine += QStringLiteral("%1\t").arg(a_iIndex, 2, 10, QLatin1Char(' '));
    oLine += QString::number(a_iValue);
    return oLine;
}

bool CLoggerBase::appendToFile(const QString& a_oFileName, const QString& a_oText)
{
    if (!m_bOwnFolder) {
        qDebug() << "CLoggerBase::appendToFile" << a_oFileName << "no recording folder";
        return false;
    }
    const QString oPath = m_oDirectory.absolutePath() + QLatin1Char('/') + a_oFileName;
    const auto fail = [this, &oPath](const QString& a_oCause) {
        m_oFailure = oPath + QStringLiteral(": ") + a_oCause;
        qDebug() << "CLoggerBase::appendToFile" << m_oFailure;
        return false;
    };
    const auto reason = [](int a_iErrno) {
        return a_iErrno != 0 ? QString::fromLocal8Bit(std::strerror(a_iErrno)) : tr("write failed");
    };
    // The lines wait for the card the recording was started on; none goes to another one in its place, whatever
    // its serial says.
    if (m_oMedium.check(oPath) == NPlatform::CHeldMedium::eOther || !isThisRecording(a_oFileName))
        return fail(tr("another SD card is in place of the recording's card"));
    // Plain descriptor calls: a buffered file would retry the torn rest on its own and hide the cause.
    QString oProblem;
    struct stat oBefore {};
    const bool bCreated = ::lstat(QFile::encodeName(oPath).constData(), &oBefore) != 0 && errno == ENOENT;
    const int iFd = NPlatform::CDurableFile::openToWrite(oPath, O_WRONLY | O_APPEND | O_CREAT, oProblem);
    if (iFd < 0)
        return fail(oProblem);
    struct stat oStat {};
    if (::fstat(iFd, &oStat) != 0) {
        const int iErrno = errno;
        ::close(iFd);
        return fail(reason(iErrno));
    }
    qint64 i64Whole = oStat.st_size;
    // A batch torn by an earlier failure is cut off before anything follows it.
    const auto itTorn = m_oTornFiles.constFind(a_oFileName);
    if (itTorn != m_oTornFiles.constEnd()) {
        if (::ftruncate(iFd, itTorn.value()) != 0) {
            const int iErrno = errno;
            ::close(iFd);
            return fail(tr("the torn end of a failed write cannot be cut off: %1").arg(reason(iErrno)));
        }
        i64Whole = itTorn.value();
        m_oTornFiles.remove(a_oFileName);
    }
    errno = 0;
    if (!NPlatform::CDurableFile::writeAll(iFd, a_oText.toLatin1())) {
        const int iErrno = errno;
        // Whole or not at all: the lines stay buffered and go out once with a later write. A file this write
        // made holds nothing then: it goes, so no empty file looks like a recording.
        if (::ftruncate(iFd, i64Whole) != 0)
            m_oTornFiles.insert(a_oFileName, i64Whole);
        else if (i64Whole == 0 && bCreated)
            ::unlink(QFile::encodeName(oPath).constData());
        ::close(iFd);
        return fail(reason(iErrno));
    }
    // Everything is in the file; a local file system reports nothing at close that could undo it.
    ::close(iFd);
    return true;
}

bool CLoggerBase::isThisRecording(const QString& a_oFileName) const
{
    if (m_oHeader.isEmpty() || a_oFileName == m_oCONFIGURATION_FILE_NAME)
        return true;
    // A folder gone with its card fails the write on its own: the lines wait for it.
    if (!m_oDirectory.exists())
        return true;
    return folderHolds(m_oDirectory.absolutePath(), m_oHeader);
}

bool CLoggerBase::folderHolds(const QString& a_oFolder, const QByteArray& a_oHeader)
{
    if (a_oHeader.isEmpty())
        return true;
    QFile oFile;
    if (NPlatform::CStoredFile::open(a_oFolder + QLatin1Char('/') + m_oCONFIGURATION_FILE_NAME, oFile,
                                     NPlatform::CStoredFile::NO_CAP)
        != NPlatform::CStoredFile::Ok)
        return false;
    return oFile.read(a_oHeader.size()) == a_oHeader;
}

bool CLoggerBase::writeConfiguration(int a_iCurves, const QString& a_oExtraLines)
{
    QString oText = QStringLiteral("DateTime=%1\nDeviceType=%2\nDeviceId=%3\nNumberCylinder=%4\nDataFormat=0\n")
                        .arg(m_oStartTime.toMSecsSinceEpoch(), 12, 16, QLatin1Char('0'))
                        .arg(static_cast<int>(m_eLogType))
                        .arg(m_uNodeId)
                        .arg(a_iCurves);
    if (!a_oExtraLines.isEmpty()) {
        oText += a_oExtraLines;
        if (!a_oExtraLines.endsWith(QLatin1Char('\n')))
            oText += QLatin1Char('\n');
    }
    oText += QLatin1Char('\n');
    m_bLoggingOk = appendToFile(m_oCONFIGURATION_FILE_NAME, oText);
    if (m_bLoggingOk && m_oHeader.isEmpty())
        m_oHeader = oText.toLatin1();
    // The header names the recording's start to the millisecond: it tells this card from another of its serial.
    if (m_bLoggingOk)
        m_oMedium.vouch(m_oDirectory.absolutePath() + QLatin1Char('/') + m_oCONFIGURATION_FILE_NAME, 0,
                        m_oHeader.size());
    return m_bLoggingOk;
}

bool CLoggerBase::chopFile(const QString& a_oFileName, int a_iLines)
{
    if (!m_bOwnFolder)
        return false;
    return trimFile(m_oDirectory.absolutePath() + QLatin1Char('/') + a_oFileName, a_iLines, m_oHeader);
}

bool CLoggerBase::trimFile(const QString& a_oPath, int a_iLines, const QByteArray& a_oHeader, QString* a_poReason)
{
    const QFileInfo oInfo(a_oPath);
    const qint64 iSize = oInfo.exists() ? oInfo.size() : 0;
    const qint64 iCut = iSize - m_iBYTES_PER_LINE * static_cast<qint64>(a_iLines);
    if (iCut < 1)
        return false;
    auto fail = [a_poReason](const QString& a_oFile, const QString& a_oCause) {
        qDebug() << "CLoggerBase::chopFile" << a_oFile << a_oCause;
        if (a_poReason)
            *a_poReason = tr("The recorded file %1 could not be trimmed: %2").arg(a_oFile, a_oCause);
        return false;
    };

    // Another panel's recording in the same place is its own: neither cut nor replaced.
    const QString oFolder = oInfo.absolutePath();
    if (!folderHolds(oFolder, a_oHeader))
        return fail(a_oPath, tr("another SD card is in place of the recording's card"));
    QFile oFile;
    const NPlatform::CStoredFile::EResult eOpen =
        NPlatform::CStoredFile::open(a_oPath, oFile, NPlatform::CStoredFile::NO_CAP);
    if (eOpen != NPlatform::CStoredFile::Ok)
        return fail(a_oPath, NPlatform::CStoredFile::describe(eOpen));
    if (!oFile.seek(iCut))
        return fail(a_oPath, oFile.errorString());
    // Drop the rest of the line the cut falls into, so the kept part starts with a whole line.
    char acLine[4096];
    for (;;) {
        const qint64 iRead = oFile.readLine(acLine, sizeof(acLine));
        if (iRead <= 0 || acLine[iRead - 1] == '\n')
            break;
    }
    // Written beside the file and renamed over it: a failure at any point keeps the old file.
    const QString oTmp = a_oPath + QStringLiteral(".tmp");
    const QByteArray oTmpName = QFile::encodeName(oTmp);
    QString oProblem;
    const int iFd = NPlatform::CDurableFile::openToWrite(oTmp, O_WRONLY | O_CREAT | O_TRUNC, oProblem);
    if (iFd < 0)
        return fail(oTmp, oProblem);
    QByteArray oBlock(m_iTrimBlockBytes, Qt::Uninitialized);
    bool bOk = true;
    // The file that failed and why; empty for a stop.
    QString oFailedFile;
    QString oCause;
    const auto failWith = [&](const QString& a_oFile, const QString& a_oWhy) {
        oFailedFile = a_oFile;
        oCause = a_oWhy;
        bOk = false;
    };
    for (;;) {
        if (m_bTrimStop.load()) {
            bOk = false;
            break;
        }
        const qint64 iRead = oFile.read(oBlock.data(), oBlock.size());
        if (iRead < 0) {
            failWith(a_oPath, oFile.errorString());
            break;
        }
        if (iRead == 0)
            break;
        if (!NPlatform::CDurableFile::writeAll(iFd, QByteArray::fromRawData(oBlock.constData(), int(iRead)))) {
            failWith(oTmp, QString::fromLocal8Bit(std::strerror(errno)));
            break;
        }
        if (m_oTrimBlockHook)
            m_oTrimBlockHook();
    }
    oFile.close();
    if (bOk && ::fsync(iFd) != 0)
        failWith(oTmp, QString::fromLocal8Bit(std::strerror(errno)));
    if (bOk && m_bTrimStop.load())
        bOk = false;
    if (::close(iFd) != 0 && bOk)
        failWith(oTmp, QString::fromLocal8Bit(std::strerror(errno)));
    if (bOk && ::rename(oTmpName.constData(), QFile::encodeName(a_oPath).constData()) != 0)
        failWith(a_oPath, QString::fromLocal8Bit(std::strerror(errno)));
    if (!bOk) {
        ::unlink(oTmpName.constData());
        return oFailedFile.isEmpty() ? false : fail(oFailedFile, oCause);
    }
    NPlatform::CDurableFile::syncDirectory(oFolder);
    NPlatform::CCommandRunner::dropCaches();
    return true;
}

bool CLoggerBase::startTrims(const QVector<TTrim>& a_roTrims)
{
    if (!m_bOwnFolder || m_bTrimRunning.load())
        return false;
    if (m_oTrimThread.joinable())
        m_oTrimThread.join();
    // Paths are made here: the folder object is not shared with the trim thread.
    QVector<QPair<QString, TTrim>> oJobs;
    const QByteArray oHeader = m_oHeader;
    for (const TTrim& tTrim : a_roTrims) {
        // A torn file is cut back by its next write first; a copy now would keep the torn end.
        if (m_oTornFiles.contains(tTrim.m_oFileName))
            continue;
        oJobs.append({m_oDirectory.absolutePath() + QLatin1Char('/') + tTrim.m_oFileName, tTrim});
    }
    m_bTrimStop.store(false);
    m_bTrimRunning.store(true);
    m_oTrimThread = std::thread([this, oJobs, oHeader]() {
        for (const auto& roJob : oJobs) {
            if (m_bTrimStop.load())
                break;
            {
                std::lock_guard<std::mutex> oLock(m_oTrimMutex);
                m_oTrimmedFile = roJob.second.m_oFileName;
            }
            QString oReason;
            if (!trimFile(roJob.first, roJob.second.m_iLines, oHeader, &oReason) && !oReason.isEmpty())
                emit evTrimFailed(oReason);
            {
                std::lock_guard<std::mutex> oLock(m_oTrimMutex);
                m_oTrimmedFile.clear();
            }
        }
        m_bTrimRunning.store(false);
    });
    return true;
}

void CLoggerBase::stopTrims()
{
    m_bTrimStop.store(true);
    if (m_oTrimThread.joinable())
        m_oTrimThread.join();
    m_bTrimStop.store(false);
}

qint64 CLoggerBase::msecsSinceStart() const
{
    return NPlatform::currentClock().currentMSecsSinceEpoch() - m_i64StartMs;
}

bool CLoggerBase::flushBuffers(const QVector<TBuffer>& a_roBuffers)
{
    if (!m_bLoggingOk)
        return true;
    bool bFailed = false;
    for (const TBuffer& roBuffer : a_roBuffers) {
        if (!roBuffer.m_poLines || roBuffer.m_poLines->isEmpty())
            continue;
        // The check and the append are one step against the trim thread's switch to this file.
        std::lock_guard<std::mutex> oLock(m_oTrimMutex);
        // A file being trimmed takes no line: they wait in the buffer for the next flush.
        if (m_oTrimmedFile == roBuffer.m_oFileName)
            continue;
        QString oText = roBuffer.m_poLines->join(QLatin1Char('\n'));
        oText += QLatin1Char('\n');
        if (appendToFile(roBuffer.m_oFileName, oText)) {
            roBuffer.m_poLines->clear();
            continue;
        }
        bFailed = true;
        const int iOver = roBuffer.m_poLines->size() - m_iHELD_LINES;
        if (iOver > 0) {
            roBuffer.m_poLines->erase(roBuffer.m_poLines->begin(), roBuffer.m_poLines->begin() + iOver);
            m_i64DroppedLines += iOver;
        }
    }
    if (bFailed && !m_bFailing) {
        m_bFailing = true;
        emit evLoggingFailed();
    } else if (!bFailed && m_bFailing) {
        bool bHeld = false;
        for (const TBuffer& roBuffer : a_roBuffers)
            bHeld = bHeld || (roBuffer.m_poLines && !roBuffer.m_poLines->isEmpty());
        if (!bHeld) {
            m_bFailing = false;
            emit evLoggingResumed();
        }
    }
    return !bFailed;
}

} // namespace NLogger
} // namespace NCommunication
