// The knock-controller recording on a manual clock: folder, header, the bands of both files byte for byte, the
// heartbeat, inactive sensors, and reading the files back.
#include "communication/logger/brisollogger.h"
#include "platform/clock.h"
#include "cardfixture.h"
#include "testroot.h"

#include <QtTest>

using NCommunication::NLogger::CBrisolLogger;
using NCommunication::NLogger::CBrisolReader;
using NCommunication::NLogger::TDataTables;

namespace {
const QString g_oCARD = QStringLiteral("/media/mmcblk1p1");

// A file that cannot be opened gives "<missing>" and not an empty array, so a comparison tells a
// file that was not written from one that was written empty.
QByteArray readAll(const QString& a_oPath)
{
    QFile oFile(a_oPath);
    return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray("<missing>");
}

// Fills up with 0.0 to a_iSize entries, so values({11.0}) is sensor 1 at 11 and nineteen sensors
// at 0. A list longer than a_iSize would be cut.
QVector<double> values(std::initializer_list<double> a_oFirst, int a_iSize = 20)
{
    QVector<double> af64Values(a_oFirst);
    af64Values.resize(a_iSize);
    return af64Values;
}
} // namespace

// Each test writes through a logger in an inner scope and reads the files after that scope has
// closed, because the logger holds lines in memory until then.
class CTestKnockLogger : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row. The fixed start, 4 May 2026 at 10:00:00 local time,
    // is what makes the folder names end in 260504100000.
    void init()
    {
        QVERIFY(NTestSupport::openCard(m_poRoot, m_poClock,
                                       QDateTime(QDate(2026, 5, 4), QTime(10, 0, 0), Qt::LocalTime)));
    }
    void cleanup() { NTestSupport::closeCard(m_poRoot, m_poClock); }

    void headerNamesTheKindAndSensorCount_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("sensors");
        QTest::newRow("Brisol16") << 2 << "Brisol16-ID07-260504100000" << 16;
        QTest::newRow("Brisol2/20") << 3 << "Brisol2-20-ID07-260504100000" << 20;
        QTest::newRow("KDX") << 11 << "KDX-ID07-260504100000" << 20;
    }
    void headerNamesTheKindAndSensorCount()
    {
        QFETCH(int, kind);
        QFETCH(QString, folder);
        QFETCH(int, sensors);
        CBrisolLogger oLogger(NCommunication::NLogger::ELogDeviceType(kind), 7);
        QVERIFY(oLogger.m_bLoggingOk);
        QCOMPARE(oLogger.m_oDirectory.dirName(), folder);
        QCOMPARE(oLogger.sensorCount(), sensors);
        // The header holds the start time as milliseconds since the epoch in hexadecimal, filled
        // with zeros on the left to 12 digits.
        const QByteArray oStart = QByteArray::number(oLogger.m_oStartTime.toMSecsSinceEpoch(), 16).rightJustified(12, '0');
        QCOMPARE(readAll(oLogger.m_oDirectory.filePath("configuration.qlx3")),
                 "DateTime=" + oStart + "\nDeviceType=" + QByteArray::number(kind)
                     + "\nDeviceId=7\nNumberCylinder=" + QByteArray::number(sensors) + "\nDataFormat=0\n\n");
    }

    void bandsDecideTheLines()
    {
        QString oFolder;
        {
            CBrisolLogger oLogger(NCommunication::NLogger::eLOG_BRISOL16, 40);
            oFolder = oLogger.m_oDirectory.absolutePath();
            // Intensity: 50.00, then 50.01 (a line), 45.00 (none), 39.99 (a line); sensor 2 stays 0.
            const double af64Steps[] = {50.00, 50.01, 45.00, 39.99};
            // Time stamps are hexadecimal milliseconds since the start: four steps of 16 ms give
            // 10, 20, 30 and 40. The fall is measured from the last written value, not from the
            // last received one: 39.99 is 5.01 below 45.00 but 10.02 below the written 50.01, so
            // it gets a line.
            for (double f64Value : af64Steps) {
                m_poClock->advanceMs(16);
                oLogger.onKnockingValues(values({f64Value, 0.0, 12.5}));
            }
            // Analog output: 50.00, 48.00 (none: a fall of exactly 2), 47.99, 50.01 (lines).
            const TFloat32 af32Analog[] = {50.0f, 48.0f, 47.99f, 50.01f};
            // The clock already stands at 0x40, so steps of 256 ms give 140, 240, 340 and 440.
            // 47.99 is compared with the written 50.00, a fall of 2.01.
            for (TFloat32 f32Value : af32Analog) {
                m_poClock->advanceMs(256);
                oLogger.onAnalogOutput(f32Value);
            }
            // Sensors 17-20 do not exist on a 16-sensor recording.
            QVector<double> af64Last = values({39.99, 0.0, 12.5});
            // Index 16 is sensor 17. A jump from 0 to 90 would be a line on any sensor that is
            // recorded, so its absence from the file shows that the entry is ignored.
            af64Last[16] = 90.0;
            oLogger.onKnockingValues(af64Last);
            // Lines are still waiting in memory here, so the comparisons below also prove that
            // destroying the logger writes out the rest.
            QVERIFY(!oLogger.knockingBuffer().isEmpty());
        }
        QCOMPARE(readAll(oFolder + "/knocking_intensity.qlx3"),
                 QByteArray("         10\t 0\t50.00\n"
                            "         10\t 2\t12.50\n"
                            "         20\t 0\t50.01\n"
                            "         40\t 0\t39.99\n"));
        QCOMPARE(readAll(oFolder + "/analog_output.qlx3"),
                 QByteArray("        140\t50.00\n"
                            "        340\t47.99\n"
                            "        440\t50.01\n"));
    }

    void heartbeatRepeatsQuietCurves()
    {
        QString oFolder;
        {
            CBrisolLogger oLogger(NCommunication::NLogger::eLOG_KDX, 41);
            oFolder = oLogger.m_oDirectory.absolutePath();
            m_poClock->advanceMs(1);
            oLogger.onKnockingValues(values({20.0, 0.0, 30.0}));
            // Heartbeat in the same period as the lines: nothing repeated, but the analog output (never
            // received) gets its 0.00.
            m_poClock->advanceMs(0xFF);
            oLogger.forceWriteToBuffer();
            // Next period: no line came, so both active sensors are repeated; sensor 2 never was active.
            m_poClock->advanceMs(0x100);
            // 15.0 is a fall of 5 from 20.0 and makes no line of its own. The heartbeat at 0x300
            // then writes 15.00, so it repeats the latest value received and not the last one
            // written.
            oLogger.onKnockingValues(values({15.0, 0.0, 30.0}));
            m_poClock->advanceMs(0x100);
            oLogger.forceWriteToBuffer();
            // A later 0 on an active sensor is a fall of more than 10: a line.
            oLogger.onKnockingValues(values({0.0, 0.0, 30.0}));
        }
        QCOMPARE(readAll(oFolder + "/knocking_intensity.qlx3"),
                 QByteArray("          1\t 0\t20.00\n"
                            "          1\t 2\t30.00\n"
                            "        300\t 0\t15.00\n"
                            "        300\t 2\t30.00\n"
                            "        300\t 0\t0.00\n"));
        // The analog output never arrived in this test, so both heartbeats, at 0x100 and 0x300,
        // write it as 0.00.
        QCOMPARE(readAll(oFolder + "/analog_output.qlx3"),
                 QByteArray("        100\t0.00\n"
                            "        300\t0.00\n"));
    }

    void readerFillsOneTablePerSensor()
    {
        QString oFolder;
        {
            CBrisolLogger oLogger(NCommunication::NLogger::eLOG_BRISOL2_20, 9);
            oFolder = oLogger.m_oDirectory.absolutePath();
            m_poClock->advanceMs(10);
            QVector<double> af64Values = values({11.0});
            // Index 19 is sensor 20, the last one of this type. Its line lies just outside the 19
            // tables handed to the reader below.
            af64Values[19] = 22.0;
            oLogger.onKnockingValues(af64Values);
            oLogger.onAnalogOutput(33.0f);
        }
        CBrisolReader oReader(oFolder);
        QVERIFY(oReader.isValid());
        QCOMPARE(oReader.getNumberCylinder(), 20);
        // The caller sizes the vector: a line whose index equals its size is skipped.
        QVector<TDataTables> aoTables(19);
        QVERIFY(oReader.readKnockingIntensityValues(&aoTables));
        QCOMPARE(aoTables[0].m_oValues, QVector<double>({11.0}));
        // The file holds the time as hexadecimal "a"; the reader gives it back as 10.0 ms.
        QCOMPARE(aoTables[0].m_oTimes, QVector<double>({10.0}));
        TDataTables oAnalog;
        QVERIFY(oReader.readAnalogOutputValues(&oAnalog));
        QCOMPARE(oAnalog.m_oValues, QVector<double>({33.0}));
        // A folder that does not exist leaves the reader invalid, and reading from it returns
        // false.
        CBrisolReader oNone(m_poRoot->path(g_oCARD) + "/missing");
        QVERIFY(!oNone.isValid());
        QVERIFY(!oNone.readAnalogOutputValues(&oAnalog));
    }

private:
    // Set by init() for each test, so no recording and no clock time carries over from one test to
    // the next.
    std::unique_ptr<CTestRoot> m_poRoot;
    std::unique_ptr<NPlatform::CManualClock> m_poClock;
};

QTEST_GUILESS_MAIN(CTestKnockLogger)
#include "tst_knock_logger.moc"
