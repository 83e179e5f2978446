#include "communication/logger/loggerbase.h"
#include "communication/logger/logreader.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "cardfixture.h"
#include "filecases.h"
#include "filemodes.h"
#include "testroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSemaphore>
#include <QtTest>

#include <atomic>
#include <thread>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using NCommunication::NLogger::CLoggerBase;
using NCommunication::NLogger::CLogReader;
using NCommunication::NLogger::ELogDeviceType;
using NCommunication::NLogger::TDataTables;

namespace {

const QString g_oCARD = QStringLiteral("/media/mmcblk1p1");

// A minimal device logger after the contract: one single-curve file (threshold 20) and one multi-curve file
// (threshold 100) and a heartbeat.
class CTestLogger : public CLoggerBase
{
    Q_OBJECT

public:
    static const QString m_oSINGLE_FILE_NAME;
    static const QString m_oMULTI_FILE_NAME;

    CTestLogger(ELogDeviceType a_eKind, unsigned a_uNode, int a_iCurves) : CLoggerBase(a_eKind, a_uNode), m_oLast(a_iCurves)
    {
        if (m_bLoggingOk)
            writeConfiguration(a_iCurves, QString());
    }
    ~CTestLogger() override { writeBuffers(); }

    void onSingle(int a_iValue)
    {
        m_oSingle << makeLine(msecsSinceStart(), a_iValue, -1);
        m_bSingleLine = true;
        m_iSingleLast = a_iValue;
        if (m_oSingle.size() > m_oBUFFER_SIZE)
            writeBuffers();
    }
    void onMulti(int a_iCurve, TFloat32 a_f32Value)
    {
        m_oMulti << makeLine(msecsSinceStart(), a_f32Value, a_iCurve);
        m_oLast[a_iCurve] = a_f32Value;
        if (m_oMulti.size() > 100)
            writeBuffers();
    }
    // Heartbeat: the single curve always takes part.
    void forceWriteToBuffer()
    {
        if (!m_bSingleLine)
            m_oSingle << makeLine(msecsSinceStart(), m_iSingleLast, -1);
        m_bSingleLine = false;
        writeBuffers();
    }

    QStringList m_oSingle;
    QStringList m_oMulti;

protected:
    QVector<TBuffer> buffers() override { return {{m_oMULTI_FILE_NAME, &m_oMulti}, {m_oSINGLE_FILE_NAME, &m_oSingle}}; }

private:
    // A failure is signalled by the base, once per spell.
    void writeBuffers() { flushBuffers(buffers()); }

    QVector<TFloat32> m_oLast;
    bool m_bSingleLine = false;
    int m_iSingleLast = 0;
};

const QString CTestLogger::m_oSINGLE_FILE_NAME = QStringLiteral("speed") + CLoggerBase::fileExtension();
const QString CTestLogger::m_oMULTI_FILE_NAME = QStringLiteral("firing_angles") + CLoggerBase::fileExtension();

// Opens the read functions of the base for the round trip.
class CTestReader : public CLogReader
{
public:
    using CLogReader::CLogReader;
    bool readSingle(TDataTables* a_poTable)
    {
        return readSingleCurve(CTestLogger::m_oSINGLE_FILE_NAME, a_poTable, "Open Speed file failed", Q_FUNC_INFO);
    }
    bool readMulti(QVector<TDataTables>* a_poTables)
    {
        return readMultiCurve(CTestLogger::m_oMULTI_FILE_NAME, a_poTables, "Open Firing Angles file failed",
                              Q_FUNC_INFO);
    }
};

QByteArray readAll(const QString& a_oPath)
{
    QFile oFile(a_oPath);
    return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString& a_oPath, const QByteArray& a_oBytes)
{
    QFile oFile(a_oPath);
    return oFile.open(QIODevice::WriteOnly) && oFile.write(a_oBytes) == a_oBytes.size() && oFile.flush();
}

// An append-only file takes appends but cannot be cut: a torn end on it stays until the flag goes.
bool setAppendOnly(const QString& a_oPath, bool a_bOn)
{
    const int iFd = ::open(QFile::encodeName(a_oPath).constData(), O_RDONLY | O_CLOEXEC);
    if (iFd < 0)
        return false;
    int iFlags = 0;
    bool bOk = ::ioctl(iFd, FS_IOC_GETFLAGS, &iFlags) == 0;
    iFlags = a_bOn ? (iFlags | FS_APPEND_FL) : (iFlags & ~FS_APPEND_FL);
    bOk = bOk && ::ioctl(iFd, FS_IOC_SETFLAGS, &iFlags) == 0;
    const int iErrno = errno;
    ::close(iFd);
    errno = iErrno;
    return bOk;
}

QStringList folders(const CTestRoot& a_roRoot)
{
    return QDir(a_roRoot.path(g_oCARD)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// A data file's text of a_iLines lines, the values a_iStep apart.
QString dataLines(int a_iLines, int a_iStep = 1)
{
    QString oText;
    for (int i = 0; i < a_iLines; ++i)
        oText += CLoggerBase::makeLine(qint64(i), i * a_iStep, -1) + QLatin1Char('\n');
    return oText;
}

// A trim of one file (to 100 lines, in blocks of 512 bytes) held in its first block until openSoon(), which
// opens it from another thread 50 ms later: the test's thread is by then inside the call that meets the trim.
class CHeldTrim
{
public:
    ~CHeldTrim()
    {
        if (m_oOpener.joinable())
            m_oOpener.join();
    }
    // True once the trim waits in its first block.
    bool start(CLoggerBase& a_roLogger, const QString& a_oName)
    {
        a_roLogger.setTrimBlockBytes(512);
        a_roLogger.setTrimBlockHook([this]() {
            m_oStarted.release();
            m_oGate.tryAcquire(1, 10000);
        });
        return a_roLogger.startTrims({{a_oName, 100}}) && m_oStarted.tryAcquire(1, 10000);
    }
    void openSoon()
    {
        m_oOpener = std::thread([this]() {
            QThread::msleep(50);
            m_oGate.release(1000);
        });
    }

private:
    QSemaphore m_oStarted;
    QSemaphore m_oGate;
    std::thread m_oOpener;
};

} // namespace

class CTestLoggerBase : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(NTestSupport::openCard(m_poRoot, m_poClock,
                                       QDateTime(QDate(2024, 3, 3), QTime(14, 7, 9), Qt::LocalTime)));
    }
    void cleanup() { NTestSupport::closeCard(m_poRoot, m_poClock); }

    void workedExampleIsByteExact()
    {
        const qint64 iStart = m_poClock->currentDateTime().toMSecsSinceEpoch();
        {
            CLoggerBase oLogger(NCommunication::NLogger::eLOG_RYX4, 5);
            QVERIFY(oLogger.m_bLoggingOk);
            QCOMPARE(oLogger.m_oDirectory.dirName(), QStringLiteral("RYX4-ID05-240303140709"));
            QCOMPARE(oLogger.m_oStartTime.toMSecsSinceEpoch(), iStart);
            // The probe file is gone again.
            QCOMPARE(QDir(oLogger.m_oDirectory).entryList(QDir::Files), QStringList());

            QVERIFY(oLogger.writeConfiguration(6, QStringLiteral("CylinderNames=A1,B\u00e4,C\u20ac\n")));
            const QByteArray oExpected = "DateTime=" + QByteArray::number(iStart, 16).rightJustified(12, '0')
                                         + "\nDeviceType=0\nDeviceId=5\nNumberCylinder=6\nDataFormat=0\n"
                                           "CylinderNames=A1,B\xe4,C?\n\n";
            QCOMPARE(readAll(oLogger.m_oDirectory.filePath(CLoggerBase::m_oCONFIGURATION_FILE_NAME)), oExpected);
            QCOMPARE(QByteArray::number(iStart, 16).size(), 11); // filled to 12 digits

            QVERIFY(oLogger.appendToFile(QStringLiteral("speed.qlx3"),
                                         CLoggerBase::makeLine(qint64(255), 1500, -1) + QLatin1Char('\n')));
            QCOMPARE(readAll(oLogger.m_oDirectory.filePath(QStringLiteral("speed.qlx3"))),
                     QByteArray("         ff\t1500\n"));
        }
        // A folder with data files stays.
        QCOMPARE(folders(*m_poRoot), QStringList{QStringLiteral("RYX4-ID05-240303140709")});
    }

    void headerWithoutExtraLinesEndsWithEmptyLine()
    {
        CLoggerBase oLogger(NCommunication::NLogger::eLOG_KDX, 127);
        QVERIFY(oLogger.writeConfiguration(20, QString()));
        const QByteArray oHeader = readAll(oLogger.m_oDirectory.filePath(CLoggerBase::m_oCONFIGURATION_FILE_NAME));
        QVERIFY(oHeader.endsWith("\nDeviceType=11\nDeviceId=127\nNumberCylinder=20\nDataFormat=0\n\n"));
        QCOMPARE(oLogger.m_oDirectory.dirName(), QStringLiteral("KDX-ID127-240303140709"));
    }

    void makeLine_data()
    {
        QTest::addColumn<qint64>("time");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("integer");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("line");
        QTest::newRow("float with index") << qint64(0) << 12.5 << false << 3 << "          0\t 3\t12.50";
        QTest::newRow("speed") << qint64(255) << 1500.0 << true << -1 << "         ff\t1500";
        QTest::newRow("negative speed") << qint64(1) << -7.0 << true << -1 << "          1\t-7";
        QTest::newRow("nan") << qint64(16) << std::nan("") << false << 0 << "         10\t 0\tnan";
        QTest::newRow("inf") << qint64(16) << std::numeric_limits<double>::infinity() << false << -1
                             << "         10\tinf";
        QTest::newRow("clock set back") << qint64(-3600000) << -1.25 << false << 12 << "    -36ee80\t12\t-1.25";
        QTest::newRow("wide index") << qint64(10) << 0.004 << false << 105 << "          a\t105\t0.00";
        QTest::newRow("wide time") << qint64(0x123456789abcd) << 1.0 << false << -1 << "123456789abcd\t1.00";
    }
    void makeLine()
    {
        QFETCH(qint64, time);
        QFETCH(double, value);
        QFETCH(bool, integer);
        QFETCH(int, index);
        QFETCH(QString, line);
        const QString oLine = integer ? CLoggerBase::makeLine(time, static_cast<int>(value), index)
                                      : CLoggerBase::makeLine(time, static_cast<TFloat32>(value), index);
        QCOMPARE(oLine, line);
    }

    void probeFolderDisappears()
    {
        QString oPath;
        {
            const CLoggerBase oProbe(NCommunication::NLogger::eLOG_UNKNOWN, 999);
            QVERIFY(oProbe.m_bLoggingOk);
            QCOMPARE(oProbe.m_oDirectory.dirName(), QStringLiteral("UNKNOWN-ID999-240303140709"));
            oPath = oProbe.m_oDirectory.absolutePath();
            QVERIFY(QFileInfo(oPath).isDir());
            QVERIFY(QDir(oPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        }
        QVERIFY(!QFileInfo::exists(oPath));
        QVERIFY(QFileInfo(m_poRoot->path(g_oCARD)).isDir()); // the parent stays
    }

    void notOkLoggerIsRefused()
    {
        // No card: the folder cannot be made, nothing is written and the start is refused.
        QVERIFY(QDir(m_poRoot->path(g_oCARD)).removeRecursively());
        // Whatever the working folder is, a logger without its own folder neither writes nor removes there.
        const QString oWorking = m_poRoot->path(QStringLiteral("/work"));
        QVERIFY(QDir().mkpath(oWorking));
        const QString oPrevious = QDir::currentPath();
        QVERIFY(QDir::setCurrent(oWorking));
        {
            CTestLogger oLogger(NCommunication::NLogger::eLOG_RYX5, 9, 4);
            QVERIFY(!oLogger.m_bLoggingOk);
            QVERIFY(!oLogger.writeConfiguration(4, QString()));
            oLogger.onSingle(1500);
            QSignalSpy oFailed(&oLogger, &CTestLogger::evLoggingFailed);
            oLogger.forceWriteToBuffer();
            QCOMPARE(oFailed.count(), 0);
        }
        QVERIFY(QDir::setCurrent(oPrevious));
        QVERIFY(QFileInfo(oWorking).isDir());
        QVERIFY(QDir(oWorking).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        QVERIFY(!QFileInfo::exists(m_poRoot->path(g_oCARD)));
        QVERIFY(!CLoggerBase::start<CTestLogger>(NCommunication::NLogger::eLOG_RYX5, 9u, 4));
        for (int iKind = 0; iKind <= 12; ++iKind)
            QVERIFY2(!CLoggerBase::start<CTestLogger>(static_cast<ELogDeviceType>(iKind), 9u, 4),
                     qPrintable(CLoggerBase::logTypeName(iKind)));

        // With the card back the same start is handed over.
        QVERIFY(m_poRoot->mkdir(g_oCARD));
        std::unique_ptr<CTestLogger> poLogger = CLoggerBase::start<CTestLogger>(NCommunication::NLogger::eLOG_RYX5, 9u, 4);
        QVERIFY(poLogger);
        QVERIFY(poLogger->m_bLoggingOk);
    }

    void takenFolderNameMovesToTheNextSecond()
    {
        QVERIFY(m_poRoot->mkdir(g_oCARD + QStringLiteral("/RYX3-ID07-240303140710")));
        CLoggerBase oFirst(NCommunication::NLogger::eLOG_RYX3, 7);
        m_poClock->advanceMs(400);
        CLoggerBase oSecond(NCommunication::NLogger::eLOG_RYX3, 7);
        QVERIFY(oFirst.m_bLoggingOk);
        QVERIFY(oSecond.m_bLoggingOk);
        QCOMPARE(oFirst.m_oDirectory.dirName(), QStringLiteral("RYX3-ID07-240303140709"));
        // 14:07:10 was taken already, so 14:07:11; the start itself is not moved.
        QCOMPARE(oSecond.m_oDirectory.dirName(), QStringLiteral("RYX3-ID07-240303140711"));
        QCOMPARE(oSecond.m_oStartTime, oFirst.m_oStartTime.addMSecs(400));
    }

    void kindNameIsPathSafeInTheFolderOnly()
    {
        CLoggerBase oLogger(NCommunication::NLogger::eLOG_BRISOL2_20, 40);
        QVERIFY(oLogger.m_bLoggingOk);
        QCOMPARE(oLogger.m_oDirectory.dirName(), QStringLiteral("Brisol2-20-ID40-240303140709"));
        QCOMPARE(QFileInfo(oLogger.m_oDirectory.absolutePath()).absolutePath(), m_poRoot->path(g_oCARD));
        QVERIFY(oLogger.writeConfiguration(20, QString()));
        const QByteArray oHeader = readAll(oLogger.m_oDirectory.filePath(CLoggerBase::m_oCONFIGURATION_FILE_NAME));
        QVERIFY(oHeader.contains("\nDeviceType=3\n"));
        QCOMPARE(CLoggerBase::logTypeName(3), QStringLiteral("Brisol2/20"));
        QCOMPARE(CLoggerBase::logTypeName(13), QStringLiteral("INVALID"));
        QCOMPARE(CLoggerBase::logTypeName(-1), QStringLiteral("INVALID"));
    }

    void batchesAndHeartbeat()
    {
        CTestLogger oLogger(NCommunication::NLogger::eLOG_RYX4, 5, 3);
        QVERIFY(oLogger.m_bLoggingOk);
        const QString oSingle = oLogger.m_oDirectory.filePath(CTestLogger::m_oSINGLE_FILE_NAME);
        const QString oMulti = oLogger.m_oDirectory.filePath(CTestLogger::m_oMULTI_FILE_NAME);

        // 20 lines stay in memory; the 21st writes the batch (a file with no line never exists).
        for (int i = 0; i < 20; ++i) {
            m_poClock->advanceMs(1);
            oLogger.onSingle(1000 + i);
        }
        QVERIFY(!QFileInfo::exists(oSingle));
        oLogger.onMulti(2, 7.5f);
        m_poClock->advanceMs(1);
        oLogger.onSingle(2000);
        QVERIFY(oLogger.m_oSingle.isEmpty());
        QVERIFY(oLogger.m_oMulti.isEmpty());
        const QList<QByteArray> oLines = readAll(oSingle).split('\n');
        QCOMPARE(oLines.size(), 22); // 21 lines and the empty rest after the last LF
        QCOMPARE(oLines.first(), QByteArray("          1\t1000"));
        QCOMPARE(oLines.at(20), QByteArray("         15\t2000"));
        QCOMPARE(readAll(oMulti), QByteArray("         14\t 2\t7.50\n"));

        // Heartbeat: a tick after a line only clears the mark; the next one repeats the last value.
        oLogger.forceWriteToBuffer();
        QCOMPARE(readAll(oSingle).count('\n'), 21);
        m_poClock->advanceMs(300000);
        oLogger.forceWriteToBuffer();
        QVERIFY(readAll(oSingle).endsWith("         15\t2000\n      493f5\t2000\n"));

        // The clock set back by an hour: later lines carry negative times.
        m_poClock->advanceMs(-3600000);
        oLogger.onSingle(3000);
        oLogger.forceWriteToBuffer();
        QVERIFY(readAll(oSingle).endsWith("\n    -325a8b\t3000\n"));
    }

    void failedWriteKeepsItsBufferAndSignalsOnce()
    {
        CTestLogger oLogger(NCommunication::NLogger::eLOG_RYX4, 5, 3);
        QSignalSpy oFailed(&oLogger, &CTestLogger::evLoggingFailed);
        // A folder in the place of the multi-curve file makes its append fail.
        QVERIFY(QDir(oLogger.m_oDirectory).mkdir(CTestLogger::m_oMULTI_FILE_NAME));
        oLogger.onMulti(0, 1.0f);
        oLogger.onSingle(100);
        oLogger.forceWriteToBuffer();
        QCOMPARE(oFailed.count(), 1);
        QCOMPARE(oLogger.m_oMulti.size(), 1);
        QVERIFY(oLogger.m_oSingle.isEmpty());
        QCOMPARE(readAll(oLogger.m_oDirectory.filePath(CTestLogger::m_oSINGLE_FILE_NAME)),
                 QByteArray("          0\t100\n"));

        // Once the file can be written, the kept line goes out ahead of newer ones.
        QVERIFY(QDir(oLogger.m_oDirectory).rmdir(CTestLogger::m_oMULTI_FILE_NAME));
        m_poClock->advanceMs(16);
        oLogger.onMulti(1, 2.0f);
        oLogger.forceWriteToBuffer();
        QCOMPARE(oFailed.count(), 1);
        QCOMPARE(readAll(oLogger.m_oDirectory.filePath(CTestLogger::m_oMULTI_FILE_NAME)),
                 QByteArray("          0\t 0\t1.00\n         10\t 1\t2.00\n"));
    }

    // The card swapped under a running recording: another card is mounted where the recording's was, with a folder
    // of the recording's name on it, whatever its serial says (another, none, the recording card's own). No line
    // goes to that card: they wait for the recording's own, with the reason, and go out there once it is back.
    void swappedCardTakesNoLine_data()
    {
        QTest::addColumn<QByteArray>("serialB");  // "-": none
        QTest::newRow("another serial") << QByteArray("0xbad0001");
        QTest::newRow("no serial") << QByteArray("-");
        QTest::newRow("the same serial") << QByteArray("0xbadcafe");
    }
    void swappedCardTakesNoLine()
    {
        QFETCH(QByteArray, serialB);
        const QString oSerial = QStringLiteral("/sys/block/mmcblk1/device/serial");
        QVERIFY(m_poRoot->writeFile(oSerial, "0xbadcafe\n"));
        CTestLogger oLogger(NCommunication::NLogger::eLOG_RYX4, 5, 3);
        QVERIFY(oLogger.m_bLoggingOk);
        QSignalSpy oFailed(&oLogger, &CTestLogger::evLoggingFailed);
        oLogger.onSingle(100);
        oLogger.forceWriteToBuffer();
        const QString oCard = m_poRoot->path(QStringLiteral("/media/mmcblk1p1"));
        const QString oFolder = oLogger.m_oDirectory.dirName();
        QVERIFY(QDir().rename(oCard, m_poRoot->path(QStringLiteral("/card-a"))));
        QVERIFY(QDir().mkpath(oCard + QLatin1Char('/') + oFolder));
        QVERIFY(serialB == "-" ? QFile::remove(m_poRoot->path(oSerial)) : m_poRoot->writeFile(oSerial, serialB + '\n'));
        m_poClock->advanceMs(16);
        oLogger.onSingle(200);
        oLogger.forceWriteToBuffer();
        QCOMPARE(oFailed.count(), 1);
        QVERIFY2(oLogger.failure().contains(QStringLiteral("another SD card is in place of the recording's card")),
                 qPrintable(oLogger.failure()));
        QVERIFY(QDir(oCard + QLatin1Char('/') + oFolder).entryList(QDir::Files).isEmpty());
        QCOMPARE(oLogger.m_oSingle.size(), 1);

        QVERIFY(QDir(oCard).removeRecursively());
        QVERIFY(QDir().rename(m_poRoot->path(QStringLiteral("/card-a")), oCard));
        QVERIFY(m_poRoot->writeFile(oSerial, "0xbadcafe\n"));
        QVERIFY(oLogger.writeHeld());
        QCOMPARE(readAll(oLogger.m_oDirectory.filePath(CTestLogger::m_oSINGLE_FILE_NAME)),
                 QByteArray("          0\t100\n         10\t200\n"));
    }

    // A card whose serial could not be read at the recording's start, readable later while it stays mounted: the
    // same card, the recording goes on.
    void serialReadableLaterIsTheSameCard()
    {
        QVERIFY(m_poRoot->mkdir(QStringLiteral("/sys/block/mmcblk1/device")));
        CTestLogger oLogger(NCommunication::NLogger::eLOG_RYX4, 5, 3);
        QVERIFY(oLogger.m_bLoggingOk);
        QSignalSpy oFailed(&oLogger, &CTestLogger::evLoggingFailed);
        oLogger.onSingle(100);
        oLogger.forceWriteToBuffer();
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/sys/block/mmcblk1/device/serial"), "0xbadcafe\n"));
        m_poClock->advanceMs(16);
        oLogger.onSingle(200);
        oLogger.forceWriteToBuffer();
        QVERIFY2(oFailed.isEmpty(), qPrintable(oLogger.failure()));
        QCOMPARE(readAll(oLogger.m_oDirectory.filePath(CTestLogger::m_oSINGLE_FILE_NAME)),
                 QByteArray("          0\t100\n         10\t200\n"));
    }

    // Another card in the recording's place with a folder of the same name (another panel's recording): the
    // trim neither cuts nor replaces its file.
    void swappedCardIsNotTrimmed()
    {
        CTestLogger oLogger(NCommunication::NLogger::eLOG_RYX4, 5, 3);
        QVERIFY(oLogger.m_bLoggingOk);
        const QString oName = CTestLogger::m_oSINGLE_FILE_NAME;
        QVERIFY(oLogger.appendToFile(oName, dataLines(200)));
        const QString oCard = m_poRoot->path(g_oCARD);
        const QString oFolder = oCard + QLatin1Char('/') + oLogger.m_oDirectory.dirName();
        QVERIFY(QDir().rename(oCard, m_poRoot->path(QStringLiteral("/card-a"))));
        QVERIFY(QDir().mkpath(oFolder));
        QVERIFY(m_poRoot->writeFile(g_oCARD + QLatin1Char('/') + oLogger.m_oDirectory.dirName() + QLatin1Char('/')
                                        + CLoggerBase::m_oCONFIGURATION_FILE_NAME,
                                    "DateTime=0000000000001\nDeviceType=4\nDeviceId=5\nNumberCylinder=2\n"));
        const QByteArray oTheirs = dataLines(300, 41).toLatin1();
        QFile oFile(oFolder + QLatin1Char('/') + oName);
        QVERIFY(oFile.open(QIODevice::WriteOnly) && oFile.write(oTheirs) == oTheirs.size());
        oFile.close();
        QSignalSpy oTrimFailed(&oLogger, &CLoggerBase::evTrimFailed);
        QVERIFY(oLogger.startTrims({{oName, 10}}));
        QTRY_COMPARE(oTrimFailed.count(), 1);
        QVERIFY2(oTrimFailed.first().first().toString().endsWith(
                     QStringLiteral("another SD card is in place of the recording's card")),
                 qPrintable(oTrimFailed.first().first().toString()));
        QTRY_VERIFY(!oLogger.isTrimming());
        QCOMPARE(readAll(oFolder + QLatin1Char('/') + oName), oTheirs);
        QVERIFY(!QFileInfo::exists(oFolder + QLatin1Char('/') + oName + QStringLiteral(".tmp")));
    }

    // A card that is read-only from the start: the recording cannot start, and says why in the system's words.
    void readOnlyCardAtStartGivesTheReason()
    {
        NTestSupport::CSmallDisk oCard(m_poRoot->path(QStringLiteral("/media/mmcblk1p1")), "1m");
        if (!oCard.isMounted())
            QSKIP(qPrintable(oCard.whyNot()));
        QVERIFY(oCard.setReadOnly(true));
        QString oFailure;
        QVERIFY(!CLoggerBase::startOrExplain<CTestLogger>(oFailure, NCommunication::NLogger::eLOG_RYX4, 5u, 3));
        QVERIFY2(oFailure.endsWith(QStringLiteral("the folder cannot be made: ")
                                   + QString::fromLocal8Bit(std::strerror(EROFS))),
                 qPrintable(oFailure));
        QVERIFY(oCard.setReadOnly(false));
    }

    // Lines held while a file cannot be written are bounded: the oldest go and are counted; once it can be
    // written, the rest goes out and the return is told once.
    void heldLinesAreBounded()
    {
        CTestLogger oLogger(NCommunication::NLogger::eLOG_RYX4, 5, 3);
        QSignalSpy oFailed(&oLogger, &CTestLogger::evLoggingFailed);
        QSignalSpy oResumed(&oLogger, &CTestLogger::evLoggingResumed);
        QVERIFY(QDir(oLogger.m_oDirectory).mkdir(CTestLogger::m_oSINGLE_FILE_NAME));
        for (int i = 0; i < CLoggerBase::m_iHELD_LINES + 10; ++i)
            oLogger.m_oSingle << CLoggerBase::makeLine(qint64(i), i, -1);
        QVERIFY(!oLogger.flushBuffers({{CTestLogger::m_oSINGLE_FILE_NAME, &oLogger.m_oSingle}}));
        QVERIFY(!oLogger.flushBuffers({{CTestLogger::m_oSINGLE_FILE_NAME, &oLogger.m_oSingle}}));
        QCOMPARE(oFailed.count(), 1);
        QVERIFY(oLogger.isFailing());
        QCOMPARE(oLogger.m_oSingle.size(), CLoggerBase::m_iHELD_LINES);
        QCOMPARE(oLogger.m_oSingle.first(), CLoggerBase::makeLine(qint64(10), 10, -1));
        QCOMPARE(oLogger.takeDroppedLines(), qint64(10));
        QCOMPARE(oLogger.takeDroppedLines(), qint64(0));
        QVERIFY(QDir(oLogger.m_oDirectory).rmdir(CTestLogger::m_oSINGLE_FILE_NAME));
        QVERIFY(oLogger.flushBuffers({{CTestLogger::m_oSINGLE_FILE_NAME, &oLogger.m_oSingle}}));
        QCOMPARE(oResumed.count(), 1);
        QVERIFY(!oLogger.isFailing());
        QCOMPARE(readAll(oLogger.m_oDirectory.filePath(CTestLogger::m_oSINGLE_FILE_NAME)).count('\n'),
                 CLoggerBase::m_iHELD_LINES);
    }

    // A real card that stays full over several batches and retries: a batch reaches its file whole or not at all,
    // each held line goes out once and in time order when space returns, and the failure names the system's
    // reason. A torn end that cannot be cut off at once (an append-only file) holds every later write until it can.
    void fullCardKeepsBatchesWhole_data()
    {
        QTest::addColumn<bool>("appendOnly");
        QTest::newRow("torn end cut off at once") << false;
        QTest::newRow("torn end cut off later") << true;
    }
    void fullCardKeepsBatchesWhole()
    {
        QFETCH(bool, appendOnly);
        NTestSupport::CSmallDisk oDisk(m_poRoot->path(g_oCARD));
        if (!oDisk.isMounted())
            QSKIP(qPrintable(oDisk.whyNot()));
        CTestLogger oLogger(NCommunication::NLogger::eLOG_RYX4, 5, 3);
        QVERIFY(oLogger.m_bLoggingOk);
        QSignalSpy oResumed(&oLogger, &CTestLogger::evLoggingResumed);
        const QString oSingle = oLogger.m_oDirectory.filePath(CTestLogger::m_oSINGLE_FILE_NAME);
        // The data file ends 20 bytes before a block boundary, so a batch fits only in part once the card is full.
        const QByteArray oStart = QByteArray(4096 - 20 - 1, '#') + '\n';
        QVERIFY(writeFile(oSingle, oStart));
        if (appendOnly)
            QVERIFY2(setAppendOnly(oSingle, true), std::strerror(errno));
        QVERIFY(oDisk.fill());

        QByteArray oLines;
        qint64 i64Time = 0;
        QByteArray oTorn;
        for (int iBatch = 0; iBatch < 4; ++iBatch) {
            for (int i = 0; i < 3; ++i) {
                m_poClock->advanceMs(1000);
                i64Time += 1000;
                oLogger.onSingle(iBatch * 10 + i);
                oLines += CLoggerBase::makeLine(i64Time, iBatch * 10 + i, -1).toLatin1() + '\n';
            }
            oLogger.forceWriteToBuffer();
            if (iBatch == 0)
                QVERIFY2(oLogger.failure().endsWith(QString::fromLocal8Bit(std::strerror(ENOSPC))),
                         qPrintable(oLogger.failure()));
            QVERIFY(!oLogger.writeHeld());
            const QByteArray oNow = readAll(oSingle);
            if (appendOnly && oTorn.isEmpty())
                oTorn = oNow;
            QCOMPARE(oNow, appendOnly ? oTorn : oStart);
        }
        QVERIFY2(oLogger.failure().endsWith(QString::fromLocal8Bit(std::strerror(appendOnly ? EPERM : ENOSPC))),
                 qPrintable(oLogger.failure()));
        QVERIFY(oDisk.empty());
        if (appendOnly) {
            // Space is back, but the torn end still cannot go: nothing is written after it.
            QVERIFY(!oLogger.writeHeld());
            QCOMPARE(readAll(oSingle), oTorn);
            QVERIFY2(oLogger.failure().endsWith(QString::fromLocal8Bit(std::strerror(EPERM))), qPrintable(oLogger.failure()));
            QVERIFY2(setAppendOnly(oSingle, false), std::strerror(errno));
        }
        QVERIFY(oLogger.writeHeld());
        QCOMPARE(oResumed.count(), 1);
        QCOMPARE(readAll(oSingle), oStart + oLines);
    }

    void trimKeepsTheNewestWholeLines_data()
    {
        QTest::addColumn<int>("extraBytes");
        QTest::addColumn<bool>("trimmed");
        QTest::newRow("exactly the limit") << 0 << false;
        QTest::newRow("one byte more") << 1 << true;
        QTest::newRow("many lines more") << 500 << true;
    }
    void trimKeepsTheNewestWholeLines()
    {
        QFETCH(int, extraBytes);
        QFETCH(bool, trimmed);
        const int iLimit = 10; // lines; 230 bytes
        CLoggerBase oLogger(NCommunication::NLogger::eLOG_RYX4, 5);
        const QString oPath = oLogger.m_oDirectory.filePath(QStringLiteral("speed.qlx3"));
        // Lines of varying length, so the cut falls inside a line.
        QByteArray oContent;
        for (int i = 0; oContent.size() < 230 + extraBytes; ++i)
            oContent += CLoggerBase::makeLine(qint64(i), i * 37, i % 2 ? 1 : -1).toLatin1() + '\n';
        oContent.truncate(230 + extraBytes);
        oContent[oContent.size() - 1] = '\n';
        QVERIFY(oLogger.appendToFile(QStringLiteral("speed.qlx3"), QString::fromLatin1(oContent)));

        QCOMPARE(oLogger.chopFile(QStringLiteral("speed.qlx3"), iLimit), trimmed);
        const QByteArray oAfter = readAll(oPath);
        if (!trimmed) {
            QCOMPARE(oAfter, oContent);
            return;
        }
        QVERIFY(oAfter.size() <= 230);
        QVERIFY(oAfter.size() > 230 - 24);
        QVERIFY(oContent.endsWith(oAfter));
        // It begins at a line start.
        QCOMPARE(oContent.at(oContent.size() - oAfter.size() - 1), '\n');
        QVERIFY(!QFileInfo::exists(oPath + QStringLiteral(".tmp")));
    }

    // A trim cycle copies in blocks in a thread of its own; lines the logger flushes meanwhile wait in their buffer
    // and reach the trimmed file afterwards.
    void trimRunsInBlocksOffTheGuiThread()
    {
        CLoggerBase oLogger(NCommunication::NLogger::eLOG_RYX4, 5);
        const QString oName = QStringLiteral("speed.qlx3");
        const QString oPath = oLogger.m_oDirectory.filePath(oName);
        const QString oText = dataLines(2000, 37);
        QVERIFY(oLogger.appendToFile(oName, oText));
        const QByteArray oBefore = readAll(oPath);

        oLogger.setTrimBlockBytes(1024);
        QThread* const poGui = QThread::currentThread();
        std::atomic<int> iBlocks{0};
        std::atomic<bool> bOnGui{false};
        QSemaphore oGate;
        oLogger.setTrimBlockHook([&]() {
            if (QThread::currentThread() == poGui)
                bOnGui = true;
            // The first block waits until the GUI thread has flushed (never long on the GUI thread itself).
            if (iBlocks++ == 0)
                oGate.tryAcquire(1, QThread::currentThread() == poGui ? 0 : 10000);
        });
        QVERIFY(oLogger.startTrims({{oName, 500}}));
        QTRY_VERIFY(iBlocks.load() >= 1);
        QVERIFY(oLogger.isTrimming());
        // A second cycle while one runs is left out.
        QVERIFY(!oLogger.startTrims({{oName, 500}}));
        QStringList oLines{CLoggerBase::makeLine(qint64(5000), 4242, -1)};
        QVERIFY(oLogger.flushBuffers({{oName, &oLines}}));
        QCOMPARE(oLines.size(), 1);
        oGate.release();
        QTRY_VERIFY(!oLogger.isTrimming());
        QVERIFY(!bOnGui.load());

        const QByteArray oTrimmed = readAll(oPath);
        QVERIFY(oTrimmed.size() <= 500 * 23);
        QVERIFY(oBefore.endsWith(oTrimmed));
        QVERIFY(oTrimmed.size() > 500 * 23 - 24);
        QVERIFY(iBlocks.load() >= oTrimmed.size() / 1024);
        QVERIFY(!QFileInfo::exists(oPath + QStringLiteral(".tmp")));
        QVERIFY(oLogger.flushBuffers({{oName, &oLines}}));
        QVERIFY(oLines.isEmpty());
        QCOMPARE(readAll(oPath), oTrimmed + "       1388\t4242\n");
    }

    // A logger that ends during a trim stops it: the file keeps its whole old content.
    void loggerEndingDuringATrimKeepsTheFile()
    {
        CHeldTrim oTrim;
        auto poLogger = std::make_unique<CLoggerBase>(NCommunication::NLogger::eLOG_RYX4, 5);
        const QString oName = QStringLiteral("speed.qlx3");
        const QString oPath = poLogger->m_oDirectory.filePath(oName);
        const QString oText = dataLines(2000);
        // Keep the folder: the logger removes it only when it holds no data file.
        QVERIFY(poLogger->appendToFile(oName, oText));
        QVERIFY(oTrim.start(*poLogger, oName));
        oTrim.openSoon();
        poLogger.reset();
        QCOMPARE(readAll(oPath), oText.toLatin1());
        QVERIFY(!QFileInfo::exists(oPath + QStringLiteral(".tmp")));
    }

    // A recording ended while a trim copies one of its files: the trim gives way, the held line reaches the file
    // and nothing is counted as lost.
    void finishDuringATrimWritesTheHeldLines()
    {
        CHeldTrim oTrim;
        auto* poLogger = new CTestLogger(NCommunication::NLogger::eLOG_RYX4, 5, 3);
        const QString oPath = poLogger->m_oDirectory.filePath(CTestLogger::m_oSINGLE_FILE_NAME);
        const QString oText = dataLines(2000);
        QVERIFY(poLogger->appendToFile(CTestLogger::m_oSINGLE_FILE_NAME, oText));
        QVERIFY(oTrim.start(*poLogger, CTestLogger::m_oSINGLE_FILE_NAME));
        poLogger->onSingle(7);
        oTrim.openSoon();
        QObject oHandler;
        const qint64 i64Lost = CLoggerBase::finish(&oHandler, poLogger, true);
        QCOMPARE(i64Lost, qint64(0));
        QCOMPARE(readAll(oPath), oText.toLatin1() + CLoggerBase::makeLine(0, 7, -1).toLatin1() + '\n');
    }

    // Run by powerCutDuringTrimKeepsTheDataFile in a child process: trims one data file over and over until killed.
    void trimUntilKilled()
    {
        const QString oRoot = qEnvironmentVariable("QUILLORIN_TRIM_CHILD_ROOT");
        if (oRoot.isEmpty())
            QSKIP("runs only as the child of powerCutDuringTrimKeepsTheDataFile");
        NPlatform::CPaths::setRoot(oRoot);
        CLoggerBase oLogger(NCommunication::NLogger::eLOG_RYX4, 5);
        QVERIFY(oLogger.m_bLoggingOk);
        QString oBlock;
        for (int i = 0; i < 2000; ++i)
            oBlock += CLoggerBase::makeLine(qint64(i), i * 37, -1) + QLatin1Char('\n');
        QVERIFY(oLogger.appendToFile(QStringLiteral("speed.qlx3"), oBlock));
        std::fputs("trimming\n", stdout);
        std::fflush(stdout);
        for (;;) {
            QVERIFY(oLogger.appendToFile(QStringLiteral("speed.qlx3"), oBlock));
            oLogger.chopFile(QStringLiteral("speed.qlx3"), 1000);
        }
    }

    // A power cut at any moment of a trim (the process killed outright) leaves the data file in place.
    void powerCutDuringTrimKeepsTheDataFile()
    {
        for (int iRound = 0; iRound < 10; ++iRound) {
            QProcess oChild;
            QProcessEnvironment oEnv = QProcessEnvironment::systemEnvironment();
            oEnv.insert(QStringLiteral("QUILLORIN_TRIM_CHILD_ROOT"), m_poRoot->root());
            oChild.setProcessEnvironment(oEnv);
            oChild.start(QCoreApplication::applicationFilePath(), {QStringLiteral("trimUntilKilled")});
            QVERIFY(oChild.waitForStarted());
            while (!oChild.readAllStandardOutput().contains("trimming"))
                QVERIFY2(oChild.waitForReadyRead(20000), "the child never reached its trim loop");
            QTest::qWait(20 + 23 * iRound);
            oChild.kill();
            QVERIFY(oChild.waitForFinished());
            const QStringList oFolders = folders(*m_poRoot);
            QCOMPARE(oFolders.size(), iRound + 1);
            for (const QString& oFolder : oFolders) {
                const QByteArray oData = readAll(m_poRoot->path(g_oCARD) + QLatin1Char('/') + oFolder
                                                 + QStringLiteral("/speed.qlx3"));
                QVERIFY2(oData != "<missing>", qPrintable(oFolder));
                // A cut during an append may end the file inside a line (the reader takes such a line); a trim never
                // leaves it empty or missing.
                QVERIFY(oData.size() > 1000 * 10);
            }
        }
    }

    void failedTrimKeepsTheOldFile()
    {
        CLoggerBase oLogger(NCommunication::NLogger::eLOG_RYX4, 5);
        const QString oPath = oLogger.m_oDirectory.filePath(QStringLiteral("speed.qlx3"));
        const QString oText = dataLines(50);
        QVERIFY(oLogger.appendToFile(QStringLiteral("speed.qlx3"), oText));
        // The replacement cannot be written: the file stays as it was.
        QVERIFY(QDir(oLogger.m_oDirectory).mkdir(QStringLiteral("speed.qlx3.tmp")));
        QVERIFY(!oLogger.chopFile(QStringLiteral("speed.qlx3"), 10));
        QCOMPARE(readAll(oPath), oText.toLatin1());
        // The trim cycle tells its failure (for the event log), naming the file and the cause.
        QSignalSpy oTrimFailed(&oLogger, &CLoggerBase::evTrimFailed);
        QVERIFY(oLogger.startTrims({{QStringLiteral("speed.qlx3"), 10}}));
        QTRY_COMPARE(oTrimFailed.count(), 1);
        const QString oReason = oTrimFailed.first().first().toString();
        QVERIFY2(oReason.contains(oPath + QStringLiteral(".tmp")) && oReason.contains(QStringLiteral("directory")),
                 qPrintable(oReason));
        QTRY_VERIFY(!oLogger.isTrimming());
        QCOMPARE(readAll(oPath), oText.toLatin1());
        // A missing file is not trimmed.
        QVERIFY(!oLogger.chopFile(QStringLiteral("global_timing.qlx3"), 1));
        QVERIFY(!QFileInfo::exists(oLogger.m_oDirectory.filePath(QStringLiteral("global_timing.qlx3"))));
    }

    // A recording's header or data file replaced by something else: the reader answers at once (a FIFO does
    // not hold the page) and takes nothing from a thing that is no file.
    void readerFileCases_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("fileCase");
        for (const char* pcFile : {"header", "data"}) {
            for (const QString& oCase : NFileCases::names())
                QTest::newRow(qPrintable(QString("%1: %2").arg(pcFile, oCase))) << QString(pcFile) << oCase;
        }
    }

    void readerFileCases()
    {
        QFETCH(QString, file);
        QFETCH(QString, fileCase);
        const CFileModesBind oModes(NFileCases::needsBoundModes(fileCase));
        if (!oModes.holds())
            QSKIP("the capabilities that pass over file modes cannot be dropped here");
        QString oFolder;
        {
            CTestLogger oLogger(NCommunication::NLogger::eLOG_VARNOTEK20, 80, 3);
            oFolder = oLogger.m_oDirectory.absolutePath();
            for (int i = 0; i < 20; ++i) {
                m_poClock->advanceMs(100);
                oLogger.onSingle(i * 10);
            }
        }
        const QString oPath = oFolder + QLatin1Char('/')
                              + (file == "header" ? CLoggerBase::m_oCONFIGURATION_FILE_NAME : CTestLogger::m_oSINGLE_FILE_NAME);
        const QByteArray oGood = readAll(oPath);
        QVERIFY(QFile::remove(oPath));
        QVERIFY(NFileCases::place(oPath, fileCase, oGood, 64 * 1024));
        const bool bNoFile = fileCase != "empty" && fileCase != "cut" && fileCase != "oversize";

        CFifoRelease oRelease(oPath);
        CTestReader oReader(oFolder);
        TDataTables oSingle;
        const bool bRead = oReader.readSingle(&oSingle);
        QVERIFY2(!oRelease.release(), "the reader waited on a FIFO");
        if (file == "header" && bNoFile)
            QVERIFY(!oReader.isValid());
        if (file == "data") {
            QVERIFY(oReader.isValid());
            QCOMPARE(bRead, !bNoFile);
        }
    }

    void readerReadsWhatTheLoggerWrote()
    {
        QString oFolder;
        const qint64 iStart = m_poClock->currentDateTime().toMSecsSinceEpoch();
        {
            CTestLogger oLogger(NCommunication::NLogger::eLOG_VARNOTEK20, 80, 3);
            oFolder = oLogger.m_oDirectory.absolutePath();
            for (int i = 0; i < 250; ++i) {
                m_poClock->advanceMs(100);
                oLogger.onSingle(i * 10);
                oLogger.onMulti(i % 3, static_cast<TFloat32>(i) / 4.0f - 20.0f);
            }
            oLogger.onMulti(1, std::nanf(""));
            m_poClock->advanceMs(-60000);
            oLogger.onSingle(-1);
        }
        CTestReader oReader(oFolder);
        QVERIFY(oReader.isValid());
        QCOMPARE(oReader.getDateTime(), iStart);
        QCOMPARE(oReader.getDeviceType(), 6);
        QCOMPARE(oReader.getDeviceId(), 80);
        QCOMPARE(oReader.getNumberCylinder(), 3);
        QCOMPARE(oReader.getDataFormat(), 0);

        TDataTables oSingle;
        QVERIFY(oReader.readSingle(&oSingle));
        QCOMPARE(oSingle.m_oTimes.size(), 251);
        QCOMPARE(oSingle.m_oTimes.at(0), 100.0);
        QCOMPARE(oSingle.m_oValues.at(249), 2490.0);
        QCOMPARE(oSingle.m_oTimes.last(), 25000.0 - 60000.0);
        QCOMPARE(oSingle.m_oValues.last(), -1.0);

        QVector<TDataTables> oCurves(3);
        QVERIFY(oReader.readMulti(&oCurves));
        QCOMPARE(oCurves.at(0).m_oTimes.size(), 84);
        QCOMPARE(oCurves.at(1).m_oTimes.size(), 84); // 83 values and the nan
        QCOMPARE(oCurves.at(2).m_oValues.at(0), 2.0 / 4.0 - 20.0);
        QCOMPARE(oCurves.at(2).m_oTimes.at(0), 300.0);
        QVERIFY(std::isnan(oCurves.at(1).m_oValues.last()));
        QCOMPARE(oCurves.at(0).m_oValues.last(), 249.0 / 4.0 - 20.0);
    }

private:
    std::unique_ptr<CTestRoot> m_poRoot;
    std::unique_ptr<NPlatform::CManualClock> m_poClock;
};

QTEST_GUILESS_MAIN(CTestLoggerBase)
#include "tst_logger.moc"
