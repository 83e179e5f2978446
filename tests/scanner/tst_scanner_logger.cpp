// The temperature recording: header, the deadband and "nan" rules, the heartbeat, and the reader.
#include "communication/logger/varnoteklogger.h"
#include "communication/logger/varnotekreader.h"
#include "platform/clock.h"
#include "cardfixture.h"
#include "testroot.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cmath>
#include <limits>

using NCommunication::NLogger::CLoggerBase;
using NCommunication::NLogger::CVarnotekLogger;
using NCommunication::NLogger::CVarnotekReader;
using NCommunication::NLogger::TDataTables;

namespace {
const QString g_oCARD = QStringLiteral("/media/mmcblk1p1");
const TFloat32 g_fNAN = std::numeric_limits<TFloat32>::quiet_NaN();

// The marker for an unreadable file differs from the empty array of an empty file, and it holds no
// newline, so counting lines in a file not yet written gives 0.
QByteArray readAll(const QString& a_oPath)
{
    QFile oFile(a_oPath);
    return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray("<missing>");
}

// Builds one expected record: hex milliseconds padded with blanks to 11 characters, decimal
// channel padded to 2, then the value text, separated by tabs. For 0x3e8, channel 0 and "25.00"
// the time field is eight blanks and "3e8", and the channel field is " 0".
QByteArray line(qint64 a_iMs, int a_iChannel, const char* a_pcValue)
{
    return QByteArray::number(a_iMs, 16).rightJustified(11, ' ') + '\t'
           + QByteArray::number(a_iChannel).rightJustified(2, ' ') + '\t' + a_pcValue + '\n';
}

// Channels not listed are filled with NaN, so leaving one out makes it invalid rather than
// unchanged.
QVector<TFloat32> values(std::initializer_list<TFloat32> a_oFirst, int a_iSize = 20, TFloat32 a_fRest = g_fNAN)
{
    QVector<TFloat32> oValues(a_oFirst);
    while (oValues.size() < a_iSize)
        oValues << a_fRest;
    return oValues;
}
} // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after it.
class CTestScannerLogger : public QObject
{
    Q_OBJECT

private slots:
    // The clock starts at a fixed local time and moves only through advanceMs(), which makes
    // folder names and record times exact.
    void init()
    {
        QVERIFY(NTestSupport::openCard(m_poRoot, m_poClock,
                                       QDateTime(QDate(2026, 5, 4), QTime(10, 0, 0), Qt::LocalTime)));
    }
    // The loggers are locals of the tests, so they are destroyed before the card and the clock are
    // closed.
    void cleanup() { NTestSupport::closeCard(m_poRoot, m_poClock); }

    void headerNamesGroupsAndUnit()
    {
        const qint64 iStart = m_poClock->currentDateTime().toMSecsSinceEpoch();
        QString oFolder;
        {
            CVarnotekLogger oLogger(NCommunication::NLogger::eLOG_VARNOTEK20, 80, {"0,1", "", "5"},
                                    {"T1", "", "T3"}, QStringLiteral("FAHRENHEIT"));
            QVERIFY(oLogger.m_bLoggingOk);
            // The suffix is the start time as yyMMddhhmmss in local time: 4 May 2026, 10:00:00.
            QCOMPARE(oLogger.m_oDirectory.dirName(), QStringLiteral("Varnotek20-ID80-260504100000"));
            oFolder = oLogger.m_oDirectory.absolutePath();
            // The start time is hex padded with zeros to 12 digits, unlike the blank-padded record
            // times. Empty names and groups keep their place between separators, and groups are
            // joined by semicolons because a group may itself contain commas.
            QCOMPARE(readAll(oFolder + "/configuration.qlx3"),
                     "DateTime=" + QByteArray::number(iStart, 16).rightJustified(12, '0')
                         + "\nDeviceType=6\nDeviceId=80\nNumberCylinder=20\nDataFormat=0\n"
                           "CylinderNames=T1,,T3\nGroups=0,1;;5\nAdditions=FAHRENHEIT\n\n");
            oLogger.onTemperatureValues(values({400.0f}));
        }
        CVarnotekReader oReader(oFolder);
        QVERIFY(oReader.isValid());
        QCOMPARE(oReader.getNumberCylinder(), 20);
        QCOMPARE(oReader.getAdditions(), QStringLiteral("FAHRENHEIT"));
        QCOMPARE(oReader.getCylinderNames(), QStringList({"T1", "", "T3"}));
        QCOMPARE(oReader.getGroups(), QStringList({"0,1", "", "5"}));

        // A Groups line with leading blanks still counts; a missing header gives no groups.
        QFile oHeader(oFolder + "/configuration.qlx3");
        QVERIFY(oHeader.open(QIODevice::WriteOnly));
        oHeader.write("DateTime=1\n   Groups=2;3\n");
        oHeader.close();
        QCOMPARE(CVarnotekReader(oFolder).getGroups(), QStringList({"2", "3"}));
        QCOMPARE(CVarnotekReader(oFolder + "/none").getGroups(), QStringList());
    }

    void deadbandNanAndHeartbeatAreByteExact()
    {
        QString oFolder;
        {
            CVarnotekLogger oLogger(NCommunication::NLogger::eLOG_VARNOTEK20, 80, {}, {}, QStringLiteral("CELSIUS"));
            oFolder = oLogger.m_oDirectory.absolutePath();
            // Channel 0: 25, NaN, 26 within one period; channel 1: first value 1.5 (inside the band around 0);
            // channel 2 starts invalid; channel 3 moves by exactly 2 and then by more.
            m_poClock->advanceMs(1000);
            // Record times count from the creation of the logger, so this call is at 0x3e8. Only
            // channels 0 and 3 get a line.
            oLogger.onTemperatureValues(values({25.0f, 1.5f, g_fNAN, 100.0f}));
            m_poClock->advanceMs(1000);
            // Channel 3 is exactly 2 away from its recorded 100, which is not enough for a line.
            // Channel 0 turns invalid and gets one "nan".
            oLogger.onTemperatureValues(values({g_fNAN, 1.5f, g_fNAN, 102.0f}));
            m_poClock->advanceMs(1000);
            // 26 is compared with the last recorded number, 25, not with the "nan", so channel 0
            // gets no line. Channel 3 is now 2.01 away from 100 and does.
            oLogger.onTemperatureValues(values({26.0f, 1.5f, g_fNAN, 102.01f}));
            m_poClock->advanceMs(1000);
            // Channel 0 gets a second "nan" although the 26 between them was never recorded.
            // Channel 3 is missing from the list and so becomes invalid too.
            oLogger.onTemperatureValues(values({g_fNAN, 1.5f}));
            QCOMPARE(readAll(oFolder + "/temperatures.qlx3"), QByteArray("<missing>")); // still buffered
            // First tick: channel 0 is invalid again, 1 writes its value, 3 only loses its mark.
            m_poClock->advanceMs(300000);
            // The time is now 4000 + 300000 = 304000 ms, or 0x4a380.
            oLogger.forceWriteToBuffer();
            QCOMPARE(readAll(oFolder + "/temperatures.qlx3"),
                     line(0x3e8, 0, "25.00") + line(0x3e8, 3, "100.00") + line(0x7d0, 0, "nan")
                         + line(0xbb8, 3, "102.01") + line(0xfa0, 0, "nan") + line(0xfa0, 3, "nan")
                         + line(0x4a380, 1, "1.50"));
            // Channel 0 valid again at 26: within 2 of 25, no line until the tick after the next.
            oLogger.onTemperatureValues(values({26.0f, 1.5f}));
            oLogger.forceWriteToBuffer();
            m_poClock->advanceMs(1);
            oLogger.forceWriteToBuffer();
        }
        const QByteArray oData = readAll(oFolder + "/temperatures.qlx3");
        // Both later ticks write channels 0 and 1 again although neither value changed; the
        // leading 1.50 belongs to the first tick.
        QVERIFY2(oData.endsWith(line(0x4a380, 1, "1.50") + line(0x4a380, 0, "26.00") + line(0x4a380, 1, "1.50")
                                + line(0x4a381, 0, "26.00") + line(0x4a381, 1, "1.50")),
                 oData.constData());

        // The reader takes valid temperatures only.
        CVarnotekReader oReader(oFolder);
        QVector<TDataTables> oTables(20);
        QVERIFY(oReader.readTemperatureValues(oTables));
        // The two "nan" lines of channel 0 are skipped, and the 26 appears twice because each of
        // the last two ticks recorded it.
        QCOMPARE(oTables[0].m_oValues, QVector<double>({25.0, 26.0, 26.0}));
        QCOMPARE(oTables[0].m_oTimes.first(), 1000.0);
        QCOMPARE(oTables[3].m_oValues, QVector<double>({100.0, 102.01}));
        QVERIFY(oTables[2].m_oValues.isEmpty());
        QVERIFY(!CVarnotekReader(oFolder + "/none").readTemperatureValues(oTables));
    }

    void smallModuleRecordsFourChannels()
    {
        QString oFolder;
        {
            CVarnotekLogger oLogger(NCommunication::NLogger::eLOG_VARNOTEK4, 7, {"0"}, {"a", "b", "c", "d"},
                                    QStringLiteral("CELSIUS"));
            QCOMPARE(oLogger.channelCount(), 4);
            oFolder = oLogger.m_oDirectory.absolutePath();
            QVector<TFloat32> oAll(20, 300.0f);
            oLogger.onTemperatureValues(oAll);
            // A shorter vector touches only its channels.
            oLogger.onTemperatureValues({310.0f});
        }
        // The five lines stay below the buffer limit and no write was forced, so it is the
        // logger's destruction that puts them in the file.
        CVarnotekReader oReader(oFolder);
        QCOMPARE(oReader.getNumberCylinder(), 4);
        QVector<TDataTables> oTables(20);
        QVERIFY(oReader.readTemperatureValues(oTables));
        QCOMPARE(oTables[0].m_oValues, QVector<double>({300.0, 310.0}));
        QCOMPARE(oTables[3].m_oValues, QVector<double>({300.0}));
        QVERIFY(oTables[4].m_oValues.isEmpty());
    }

    void bufferIsWrittenPastHundredLinesAndFailureIsSignalled()
    {
        CVarnotekLogger oLogger(NCommunication::NLogger::eLOG_VARNOTEK20, 80, {}, {}, QStringLiteral("CELSIUS"));
        const QString oFile = oLogger.m_oDirectory.absoluteFilePath("temperatures.qlx3");
        QSignalSpy oFailed(&oLogger, &CVarnotekLogger::evLoggingFailed);
        // Each step of 10 exceeds the deadband, the first one measured from 0, so every call adds
        // 20 lines: 5 x 20 = 100.
        for (int i = 0; i < 5; ++i)
            oLogger.onTemperatureValues(QVector<TFloat32>(20, 10.0f * (i + 1)));
        QCOMPARE(readAll(oFile).count('\n'), 0); // 100 lines stay buffered
        oLogger.onTemperatureValues(QVector<TFloat32>(20, 100.0f));
        // Passing the limit writes the whole buffer, including all 20 lines of the call that
        // passed it.
        QCOMPARE(readAll(oFile).count('\n'), 120);
        // The card goes away: the next write fails and says so.
        QVERIFY(QDir(oLogger.m_oDirectory).removeRecursively());
        oLogger.onTemperatureValues(QVector<TFloat32>(20, 200.0f));
        // Twenty new lines alone do not reach the limit, so this forced write is the one attempt
        // that fails, hence exactly one signal.
        oLogger.forceWriteToBuffer();
        QCOMPARE(oFailed.count(), 1);
        oLogger.m_bLoggingOk = false;
    }

private:
    std::unique_ptr<CTestRoot> m_poRoot;
    std::unique_ptr<NPlatform::CManualClock> m_poClock;
};

QTEST_GUILESS_MAIN(CTestScannerLogger)
#include "tst_scanner_logger.moc"
