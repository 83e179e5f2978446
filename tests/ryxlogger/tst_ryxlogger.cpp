/*
 * Runs the logger on a test card with a manually advanced clock and compares the files it writes
 * byte for byte. Before each test a fresh card and clock are opened, and afterwards they are
 * closed. A test builds an output configuration, creates a logger, moves the clock and passes
 * values in; lines collect in memory until a batch is full, the heartbeat runs or the logger is
 * destroyed. The clock must be moved before a value is passed, because the line takes its time at
 * that moment. One test reads a finished folder back with the reader.
 */
#include "communication/logger/ryxlogger.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "cardfixture.h"
#include "testroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

#include <limits>

using NCommunication::NCANopen::TOutputConfiguration;
using NCommunication::NCANopen::TOutputName;
using NCommunication::NLogger::CRyxLogger;
using NCommunication::NLogger::CRyxReader;
using NCommunication::NLogger::TDataTables;

namespace {

const QString g_oCARD = QStringLiteral("/media/mmcblk1p1");

// A file that cannot be opened gives "<missing>", so a failed comparison tells it apart from an
// empty file.
QByteArray readAll(const QString& a_oPath)
{
    QFile oFile(a_oPath);
    return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray("<missing>");
}

TOutputName name(const char* a_pcText)
{
    // Zero-filled first, so shorter names end in zeros. A name of five characters such as LONGX
    // fills the array and has no terminator.
    TOutputName oName{};
    for (int i = 0; i < 5 && a_pcText[i]; ++i)
        oName[size_t(i)] = a_pcText[i];
    return oName;
}

// Two banks of two outputs; bank A's values sit at positions 1 and 0 of its vector, bank B's at 0 and 1.
TOutputConfiguration twoBanks(bool a_bNamed)
{
    // Outputs are numbered across the banks: 0 and 1 belong to A, 2 and 3 to B. With the positions
    // below, a bank A vector {19, 20} means 20 for output 0 and 19 for output 1.
    TOutputConfiguration oConfig;
    oConfig.m_u8Valid = 1;
    oConfig.m_u8NamedOutputs = a_bNamed ? 1 : 0;
    oConfig.m_u8OutputCount = 4;
    oConfig.m_u8BankMode = 2;
    oConfig.m_u8OutputsA = 2;
    oConfig.m_u8OutputsB = 2;
    oConfig.m_au8OutputA = {1, 0};
    oConfig.m_au8OutputB = {0, 1};
    if (a_bNamed) {
        // Indexes into m_aoNames by output: output 0 takes entry 3 (A2), output 1 entry 0 (A1),
        // outputs 2 and 3 entries 1 and 2. The names thus come out as A2, A1, B1, LONGX.
        oConfig.m_au16NameIndexA = {3, 0};
        oConfig.m_au16NameIndexB = {1, 2};
        oConfig.m_aoNames = {name("A1"), name("B1"), name("LONGX"), name("A2")};
    }
    return oConfig;
}

// A manual clock that counts the reads of the local date-time (each one a time-zone lookup on the panel).
class CCountingClock : public NPlatform::CManualClock
{
public:
    using NPlatform::CManualClock::CManualClock;
    // Const, as in the base class, hence the mutable counter.
    QDateTime currentDateTime() const
    {
        ++m_iLocalReads;
        return NPlatform::CManualClock::currentDateTime();
    }
    // Derived from the monotonic time, so it advances with advanceMs() and does not touch the
    // counter. m_iEpochMs has to hold the epoch time at which the monotonic time was 0.
    qint64 currentMSecsSinceEpoch() const { return m_iEpochMs + monotonicMs(); }
    qint64 m_iEpochMs = 0;
    mutable int m_iLocalReads = 0;
};

} // namespace

// The logger takes the time from the platform's current clock, so m_poClock decides every time
// stamp except in the test that installs its own clock.
class CTestRyxLogger : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The start time is fixed because it becomes part of the folder name: 2024-03-03 14:07:09
        // gives 240303140709.
        QVERIFY(NTestSupport::openCard(m_poRoot, m_poClock,
                                       QDateTime(QDate(2024, 3, 3), QTime(14, 7, 9), Qt::LocalTime)));
    }
    void cleanup() { NTestSupport::closeCard(m_poRoot, m_poClock); }

    void headerNamesTheRecordedOutputs_data()
    {
        // Number of names left in the configuration; -1 stands for one without named outputs.
        QTest::addColumn<int>("names");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QVector<int>>("outputsA");
        QTest::addColumn<QVector<int>>("outputsB");
        QTest::newRow("not named") << -1 << QByteArray("CylinderNames=\n") << QVector<int>{0, 1} << QVector<int>{2, 3};
        // Outputs are split at the bank border: A records 0 and 1, B records 2 and 3.
        QTest::newRow("named") << 4 << QByteArray("CylinderNames=A2,A1,B1,LONGX\n") << QVector<int>{0, 1}
                               << QVector<int>{2, 3};
        // Fewer names than outputs: only as many outputs are recorded.
        QTest::newRow("three names") << 3 << QByteArray("CylinderNames=,A1,B1\n") << QVector<int>{0, 1}
                                     << QVector<int>{2};
        QTest::newRow("no names") << 0 << QByteArray("CylinderNames=\n") << QVector<int>{} << QVector<int>{};
    }
    void headerNamesTheRecordedOutputs()
    {
        QFETCH(int, names);
        QFETCH(QByteArray, line);
        TOutputConfiguration oConfig = twoBanks(names >= 0);
        // Cuts the names from the end. With three left, output 0 still refers to entry 3, which no
        // longer exists, and gets an empty name; output 3 is not recorded at all.
        if (names >= 0)
            oConfig.m_aoNames.resize(names);
        CRyxLogger oLogger(NCommunication::NLogger::eLOG_RYX5_PLUS, 9, &oConfig);
        QVERIFY(oLogger.m_bLoggingOk);
        // The device id is padded to two digits in the folder name, but written as a plain 9 in
        // the header.
        QCOMPARE(oLogger.m_oDirectory.dirName(), QStringLiteral("RYX5-Plus-ID09-240303140709"));
        const QByteArray oHeader = readAll(oLogger.m_oDirectory.filePath(CRyxLogger::m_oCONFIGURATION_FILE_NAME));
        // Only the end of the header is compared, through the blank line that closes it.
        QVERIFY2(oHeader.endsWith("\nDeviceType=9\nDeviceId=9\nNumberCylinder=4\nDataFormat=0\n" + line + "\n"),
                 oHeader.constData());
        QTEST(oLogger.outputsA(), "outputsA");
        QTEST(oLogger.outputsB(), "outputsB");
    }

    // A live-value set stamps its lines from the clock's epoch time: no local-time (time-zone) lookup per set,
    // and a moved value still gets the time since the start.
    void liveSetTakesNoLocalTime()
    {
        CCountingClock oClock(QDateTime(QDate(2024, 3, 3), QTime(14, 7, 9), Qt::LocalTime));
        // Taken from the base class, so that this read is not counted.
        oClock.m_iEpochMs = oClock.NPlatform::CManualClock::currentDateTime().toMSecsSinceEpoch();
        NPlatform::setCurrentClock(&oClock);
        TOutputConfiguration oConfig = twoBanks(false);
        CRyxLogger oLogger(NCommunication::NLogger::eLOG_RYX4, 5, &oConfig);
        // Creating the logger may read the local time; only reads after this point count.
        const int iAtStart = oClock.m_iLocalReads;
        const QVector<TFloat32> af32Values{20.0f, 21.0f};
        for (int i = 0; i < 10; ++i) {
            oClock.advanceMs(16);
            oLogger.onSpeed(1500);
            oLogger.onGlobalTiming(22.0f);
            oLogger.onFiringAnglesA(af32Values);
            oLogger.onFiringAnglesB(af32Values);
            oLogger.onVoltagesA(af32Values);
            oLogger.onVoltagesB(af32Values);
        }
        // Ten rounds of 16 ms and six calls each must not add a single read.
        QCOMPARE(oClock.m_iLocalReads, iAtStart);
        QCOMPARE(oLogger.msecsSinceStart(), qint64(160));
        // oClock is a local object, so the platform must point to the fixture's clock again before
        // it goes out of scope.
        NPlatform::setCurrentClock(m_poClock.get());
    }

    void recordingKindOfDeviceType()
    {
        // Indexed by device type, 0 to 14, with the expected recording kind as the value.
        const QVector<int> aiExpected{0, 0, 0, 0, 1, 7, 0, 8, 4, 9, 0, 0, 0, 10, 0};
        for (int i = 0; i < aiExpected.size(); ++i)
            QCOMPARE(int(CRyxLogger::recordingKind(i)), aiExpected[i]);
    }

    // The speed deadband, byte for byte: 1500 gives a line, 1509 none, 1510 one; 21 lines write the batch.
    void speedDeadbandAndBatch()
    {
        TOutputConfiguration oConfig = twoBanks(false);
        CRyxLogger oLogger(NCommunication::NLogger::eLOG_RYX4, 5, &oConfig);
        const QString oSpeed = oLogger.m_oDirectory.filePath(CRyxLogger::m_oSPEED_FILE_NAME);
        // Times are written in hexadecimal milliseconds, right-aligned to eleven characters: 16 ms
        // appears as 10, 48 ms as 30 and 64 ms as 40.
        m_poClock->advanceMs(16);
        oLogger.onSpeed(1500);
        m_poClock->advanceMs(16);
        oLogger.onSpeed(1509);
        m_poClock->advanceMs(16);
        // The distance is measured from the last written speed, 1500, not from the skipped 1509. A
        // difference of exactly 10 is enough.
        oLogger.onSpeed(1510);
        m_poClock->advanceMs(16);
        oLogger.onSpeed(1500); // back by exactly 10
        QVERIFY(!QFileInfo::exists(oSpeed));
        // 1600 to 1760 in steps of 10 makes 17 lines, which with the three before gives 20.
        for (int i = 0; i < 17; ++i)
            oLogger.onSpeed(TUint16(1600 + 10 * i));
        QVERIFY(!QFileInfo::exists(oSpeed)); // 20 lines stay in memory
        // The 21st line exceeds the batch and writes all of them to the file.
        oLogger.onSpeed(10);
        const QByteArray oData = readAll(oSpeed);
        QCOMPARE(oData.count('\n'), 21);
        QVERIFY(oData.startsWith("         10\t1500\n         30\t1510\n         40\t1500\n         40\t1600\n"));
        QVERIFY(oData.endsWith("         40\t1760\n         40\t10\n"));
        // Only the speed file: the other buffers were empty.
        QCOMPARE(QDir(oLogger.m_oDirectory).entryList(QDir::Files).size(), 2);
    }

    // The heartbeat, forceWriteToBuffer(), repeats the last values and writes the buffers out. A
    // value that got its own line since the previous heartbeat is marked and skipped once.
    void timingDeadbandAndHeartbeat()
    {
        TOutputConfiguration oConfig = twoBanks(false);
        CRyxLogger oLogger(NCommunication::NLogger::eLOG_RYX4, 5, &oConfig);
        const QString oTiming = oLogger.m_oDirectory.filePath(CRyxLogger::m_oGLOBAL_TIMING_FILE_NAME);
        const QString oSpeed = oLogger.m_oDirectory.filePath(CRyxLogger::m_oSPEED_FILE_NAME);
        // Nothing received yet: the heartbeat writes 0.00 and 0, and no output line.
        m_poClock->advanceMs(1);
        oLogger.forceWriteToBuffer();
        QCOMPARE(readAll(oTiming), QByteArray("          1\t0.00\n"));
        QCOMPARE(readAll(oSpeed), QByteArray("          1\t0\n"));
        QVERIFY(!QFileInfo::exists(oLogger.m_oDirectory.filePath(CRyxLogger::m_oFIRING_ANGLE_FILE_NAME)));
        // 0.3 is within 0.5 of 0: no line until the heartbeat repeats it.
        m_poClock->advanceMs(1);
        // The timing needs more than 0.5 difference from the last written 0.00, so 0.5 itself
        // gives no line, unlike the speed with its exact 10. -0.6 is written and sets the mark.
        oLogger.onGlobalTiming(0.3f);
        oLogger.onGlobalTiming(0.5f);
        oLogger.onGlobalTiming(-0.6f);
        m_poClock->advanceMs(1);
        oLogger.forceWriteToBuffer(); // cleared the mark only
        m_poClock->advanceMs(1);
        oLogger.forceWriteToBuffer();
        // No line at 3 ms, where the heartbeat found the mark; the one at 4 ms repeats -0.60.
        QCOMPARE(readAll(oTiming), QByteArray("          1\t0.00\n          2\t-0.60\n          4\t-0.60\n"));
    }

    // Lines carry the output number between time and value. An output counts as in use once it has
    // delivered something other than 0, and from then on 0 is recorded as well.
    void firingAnglesAndVoltages()
    {
        TOutputConfiguration oConfig = twoBanks(false);
        CRyxLogger oLogger(NCommunication::NLogger::eLOG_RYX4, 5, &oConfig);
        const QString oAngles = oLogger.m_oDirectory.filePath(CRyxLogger::m_oFIRING_ANGLE_FILE_NAME);
        const QString oVoltages = oLogger.m_oDirectory.filePath(CRyxLogger::m_oSECONDARY_VOLTAGE_FILE_NAME);
        const float fNaN = std::numeric_limits<float>::quiet_NaN();
        m_poClock->advanceMs(2);
        // Output 0 is at position 1 of bank A, output 1 at 0; output 1 always 0 never gets a line.
        oLogger.onFiringAnglesA({0.0f, 20.0f});
        // Within 0.5 of the written 20.0, so no line.
        oLogger.onFiringAnglesA({0.0f, 20.4f});
        oLogger.onFiringAnglesA({0.0f, 0.0f}); // in use: 0.0 is recorded
        oLogger.onFiringAnglesB({fNaN, 12.25f}); // output 2 in use through the NaN, but no line
        oLogger.onFiringAnglesB({7.0f}); // output 3's position missing: no value from this call
        oLogger.onVoltagesA({0.0f, 14.0f});
        // Voltages have a wider deadband than angles: 14.9 is 0.9 away from the written 14.0 and
        // is skipped, 15.1 is 1.1 away and gets a line.
        oLogger.onVoltagesA({0.0f, 14.9f});
        oLogger.onVoltagesA({0.0f, 15.1f});
        m_poClock->advanceMs(1);
        // The outputs had lines of their own since the start, so this call clears their marks and
        // writes the files without repeating a value.
        oLogger.forceWriteToBuffer();
        QCOMPARE(readAll(oAngles), QByteArray("          2\t 0\t20.00\n          2\t 0\t0.00\n"
                                              "          2\t 3\t12.25\n          2\t 2\t7.00\n"));
        QCOMPARE(readAll(oVoltages), QByteArray("          2\t 0\t14.00\n          2\t 0\t15.10\n"));
        // The next heartbeat repeats every output in use, the NaN one included.
        m_poClock->advanceMs(1);
        oLogger.forceWriteToBuffer();
        // Repeated in output order with the last values. Output 1 is absent because it only ever
        // delivered 0.
        QVERIFY(readAll(oAngles).endsWith("          4\t 0\t0.00\n          4\t 2\t7.00\n          4\t 3\t12.25\n"));
        QVERIFY(readAll(oVoltages).endsWith("          4\t 0\t15.10\n"));
    }

    // The 101st firing-angle line writes all four buffers.
    void hundredAndOneAngleLinesWriteEverything()
    {
        TOutputConfiguration oConfig = twoBanks(false);
        CRyxLogger oLogger(NCommunication::NLogger::eLOG_RYX4, 5, &oConfig);
        // One line each for speed and voltage, far below a batch of their own, to show that the
        // angles take them along.
        oLogger.onSpeed(800);
        oLogger.onVoltagesA({0.0f, 10.0f});
        float fAngle = 1.0f;
        // Each call moves both outputs of bank A by 1.0, more than the deadband, and so adds two
        // lines: 50 calls make 100.
        for (int i = 0; i < 50; ++i, fAngle += 1.0f)
            oLogger.onFiringAnglesA({fAngle, fAngle});
        QCOMPARE(QDir(oLogger.m_oDirectory).entryList(QDir::Files).size(), 1); // header only: 100 lines
        oLogger.onFiringAnglesB({fAngle});
        // Header, angles, speed and voltages. The timing buffer was empty and creates no file.
        QCOMPARE(QDir(oLogger.m_oDirectory).entryList(QDir::Files).size(), 4);
        QCOMPARE(readAll(oLogger.m_oDirectory.filePath(CRyxLogger::m_oFIRING_ANGLE_FILE_NAME)).count('\n'), 101);
        QCOMPARE(readAll(oLogger.m_oDirectory.filePath(CRyxLogger::m_oSPEED_FILE_NAME)), QByteArray("          0\t800\n"));
    }

    void destructorWritesTheBuffers()
    {
        TOutputConfiguration oConfig = twoBanks(false);
        // Kept outside the inner scope, because the file is read after the logger has been
        // destroyed.
        QString oFolder;
        {
            CRyxLogger oLogger(NCommunication::NLogger::eLOG_RYX4, 5, &oConfig);
            oFolder = oLogger.m_oDirectory.absolutePath();
            oLogger.onSpeed(1200);
        }
        QCOMPARE(readAll(oFolder + QStringLiteral("/speed.qlx3")), QByteArray("          0\t1200\n"));
    }

    // Round trip through the files. The logger's scope must end first, since its destructor writes
    // the few lines still in memory.
    void readerReadsWhatTheLoggerWrote()
    {
        TOutputConfiguration oConfig = twoBanks(true);
        QString oFolder;
        {
            CRyxLogger oLogger(NCommunication::NLogger::eLOG_RYX100, 7, &oConfig);
            oFolder = oLogger.m_oDirectory.absolutePath();
            oLogger.onSpeed(1500);
            m_poClock->advanceMs(1000);
            oLogger.onSpeed(1600);
            oLogger.onGlobalTiming(21.5f);
            oLogger.onFiringAnglesA({19.0f, 20.0f});
            oLogger.onFiringAnglesB({21.0f, 22.0f});
        }
        CRyxReader oReader(oFolder);
        QVERIFY(oReader.isValid());
        QCOMPARE(oReader.getDeviceType(), 10);
        QCOMPARE(oReader.getNumberCylinder(), 4);
        QCOMPARE(oReader.getCylinderNames(), (QStringList{"A2", "A1", "B1", "LONGX"}));
        TDataTables oSpeed;
        QVERIFY(oReader.readSpeedValues(&oSpeed));
        // The second time was written in hexadecimal (1000 is 3e8) and must come back as 1000.
        QCOMPARE(oSpeed.m_oTimes, (QVector<double>{0, 1000}));
        QCOMPARE(oSpeed.m_oValues, (QVector<double>{1500, 1600}));
        TDataTables oTiming;
        QVERIFY(oReader.readGlobalTimingValues(&oTiming));
        QCOMPARE(oTiming.m_oValues, QVector<double>{21.5});
        // One table per output, sized before the call. The results are by output number, not
        // vector position: output 0 has the 20.0 that was second in bank A's vector.
        QVector<TDataTables> aoAngles(4);
        QVERIFY(oReader.readFiringAnglesValues(&aoAngles));
        QCOMPARE(aoAngles[0].m_oValues, QVector<double>{20.0});
        QCOMPARE(aoAngles[1].m_oValues, QVector<double>{19.0});
        QCOMPARE(aoAngles[3].m_oValues, QVector<double>{22.0});
        // Nothing connected the voltages: the file never exists.
        QVector<TDataTables> aoVoltages(4);
        // Must precede the call, which logs this text when it finds no file.
        QTest::ignoreMessage(QtDebugMsg, "Open Secondary Voltages file failed");
        QVERIFY(!oReader.readSecondaryVoltagesValues(&aoVoltages));
    }

    void failedWriteSignalsOnce()
    {
        TOutputConfiguration oConfig = twoBanks(false);
        CRyxLogger oLogger(NCommunication::NLogger::eLOG_RYX4, 5, &oConfig);
        QSignalSpy oFailed(&oLogger, &CRyxLogger::evLoggingFailed);
        // Directories with the names of the two files make opening them for writing fail. The
        // heartbeat has a line for both, yet the failure is signalled only once.
        QVERIFY(QDir(oLogger.m_oDirectory).mkdir(CRyxLogger::m_oSPEED_FILE_NAME));
        QVERIFY(QDir(oLogger.m_oDirectory).mkdir(CRyxLogger::m_oGLOBAL_TIMING_FILE_NAME));
        oLogger.forceWriteToBuffer();
        QCOMPARE(oFailed.count(), 1);
    }

private:
    // Handed to openCard() in init() and to closeCard() in cleanup(), so no test sees files or
    // clock time from another one.
    std::unique_ptr<CTestRoot> m_poRoot;
    std::unique_ptr<NPlatform::CManualClock> m_poClock;
};

// The logger needs no GUI application. The moc include below serves the Q_OBJECT class defined in
// this source file.
QTEST_GUILESS_MAIN(CTestRyxLogger)
#include "tst_ryxlogger.moc"
