/*
 * Runs the NOx export commands of one CNoxDataCopy (raw copy, day CSV, year CSV, PDF report)
 * against an archive built in a test root, and checks their statuses, result texts and output.
 * initTestCase fixes locale, clock and board serial, then writes day files and compresses them
 * into year files, which the tests read as shared sources. A command works in its own thread; its
 * statuses come back queued into m_oEvents, so the main thread must run its event loop to see
 * them. Failure, stop and card-change tests also check what is left at the destination.
 */
#include "nox/export/noxdatacopy.h"
#include "nox/export/noxreport.h"

#include "logbook/storage/logbook.h"
#include "nox/core/noxdayfile.h"
#include "nox/core/noxsettingsfile.h"
#include "nox/core/noxyearfile.h"
#include "nox/noxtask.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/storedfile.h"
#include "eventloopprobe.h"
#include "testroot.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCodec>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>

using namespace NNOX;

namespace {

// The archive lies on the card and exports go to the USB path. Keeping the two apart lets a test
// disturb the target or the source alone.
const QString g_oCARD = QStringLiteral("/media/mmcblk1p1");
const QString g_oUSB = QStringLiteral("/media/sda1");
// Written into every file of the archive, so it is the File=77 of the mismatch messages; a board
// override with another number makes the same files foreign.
constexpr uint32_t g_u32SERIAL = 77;
// Not a leap year. The tests spell out 365 rows, the 12 failure days and dates such as 250315, so
// another year means changing those literals too.
constexpr int g_iYEAR = 2025;

// Builds one record whose running values fit its place in the day, counted from 0. With 120 mg and
// 400 s, index 2 gets the day sum 360 over a count of 3, hence a day average of 120, and an
// operating total of 1200 s; dayCsv expects exactly these in its third row.
TNoxEngineData sample(const CNoxDateTime& a_oTime, double a_dMg, uint32_t a_u32OperPeriod, uint32_t a_u32Index)
{
    TNoxEngineData d;
    d.m_oTime = a_oTime;
    d.m_dT1 = 300;
    d.m_dT2 = 280.5;
    d.m_dCurrent1 = 12;
    d.m_dCurrent2 = 4;
    d.m_dNOx = 39;
    d.m_dO2 = 4.25;
    d.m_dLoad = 80;
    // Above 1000 on purpose of the CSV check: it comes out as 1,013.25, which shows that the digit
    // group comma does not split a column.
    d.m_dModeValue = 1013.25;
    d.m_dMg = a_dMg;
    d.m_bStandardOperation = true;
    d.m_aoTemp[TNoxEngineData::eDeltaMax].m_bState = true;  // bit 7
    d.m_aoTemp[TNoxEngineData::eT2Over].m_bState = true;    // bit 5, no column
    d.m_oDayAverage.m_dSum = a_dMg * (a_u32Index + 1);
    d.m_oDayAverage.m_u32Count = a_u32Index + 1;
    d.m_oOperTime.m_u32Period = a_u32OperPeriod;
    d.m_oOperTime.m_u32Total = a_u32OperPeriod * (a_u32Index + 1);
    d.m_u8AverageSeconds = 10;
    return d;
}

// Decodes as Windows-1252, so that the degree sign and the superscript three compare as Unicode
// text. A final CR LF yields one more empty entry at the end of the list, which the line counts in
// the tests include.
QStringList csvLines(const QByteArray& a_oBytes)
{
    return QTextCodec::codecForName("Windows-1252")->toUnicode(a_oBytes).split(QStringLiteral("\r\n"));
}

} // namespace

// Qt Test calls the private slots in declaration order, and the tests share one archive and one
// m_oCopy. A test that needs a damaged source therefore works on its own copy, and each command
// must have ended before the next test starts one. The members are destroyed in reverse order, so
// m_oCopy goes before the clock and the root it works with.
class TestNoxExport : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CTestRoot> m_poRoot;
    NPlatform::CManualClock m_oClock;
    CNoxDataCopy m_oCopy;
    // Size and status of each ev_progress since the last clear. The size is a record count for the
    // CSV exports, bytes for the raw copy and 100 for the report. Appended in the main thread, so
    // it needs no lock.
    QList<QPair<qlonglong, int>> m_oEvents;

    static QString base() { return CYearWrite::baseDir(); }
    static CNoxDateTime day(int a_iMonth, int a_iDay)
    {
        CNoxDateTime oDay;
        oDay.set(g_iYEAR, a_iMonth, a_iDay);
        return oDay;
    }
    // Returns the platform path, without the test root in front, because that is the form the
    // export commands are given. To open such a file directly, a test has to map it with
    // NPlatform::path first. Engines count from 0 here, while the exported texts show engine 0 as
    // 1.
    static QString dayFile(int a_iEngine, int a_iMonth, int a_iDay)
    {
        return NPlatform::CPaths::unmap(CDayWrite::getFilePath(base(), day(a_iMonth, a_iDay), uint8_t(a_iEngine)));
    }
    static QString yearFile(int a_iEngine)
    {
        return NPlatform::CPaths::unmap(CYearWrite::getFilePath(day(1, 1), uint8_t(a_iEngine)));
    }

    // Writes records 10 s apart from the start of the day; record 2 is the one at 00:00:20. The
    // operating seconds are passed per record, so 6 records of 400 s make a day of 2400 s although
    // they span less than a minute.
    void writeDay(int a_iEngine, const CNoxDateTime& a_oDay, int a_iRecords, double a_dMg, uint32_t a_u32Oper)
    {
        CDayWrite oWriter(uint8_t(a_iEngine), g_u32SERIAL, base());
        for (int i = 0; i < a_iRecords; ++i) {
            CNoxDateTime oTime = a_oDay;
            oTime += 10 * i;
            oWriter.addRecord(sample(oTime, a_dMg, a_u32Oper, uint32_t(i)));
        }
        oWriter.flush();
    }

    // Runs one command to its end; the statuses arrive queued, as on the page.
    QList<QPair<qlonglong, int>> run(const std::function<bool()>& a_oStart)
    {
        // Without this the end status of the previous command would satisfy the wait loop at once.
        m_oEvents.clear();
        if (!a_oStart())
            return {};
        QElapsedTimer oTimer;
        oTimer.start();
        // The end statuses compare less than or equal to Finished, while Started and Progress lie
        // above it, so the last event tells whether the command has ended. qWait runs the event
        // loop, without which no queued status would arrive. After 120 s the loop gives up, and
        // the caller's check of the last status fails.
        while ((m_oEvents.isEmpty() || m_oEvents.last().second > CNoxDataCopy::Finished) && oTimer.elapsed() < 120000)
            QTest::qWait(10);
        // The end status can be delivered while the thread is still finishing; waiting here keeps
        // the next start from being refused as a second one.
        m_oCopy.wait();
        return m_oEvents;
    }

    // Changes one byte in place without changing the file size. The mask is not zero, so the byte
    // differs whatever it was: 0x00 becomes 0x55.
    void flipByte(const QString& a_oPlatformPath, qint64 a_iOffset)
    {
        QFile oFile(NPlatform::path(a_oPlatformPath));
        QVERIFY(oFile.open(QIODevice::ReadWrite));
        QVERIFY(oFile.seek(a_iOffset));
        char c = 0;
        QVERIFY(oFile.getChar(&c));
        // getChar has moved the position on by one, so the same offset has to be sought again
        // before writing.
        QVERIFY(oFile.seek(a_iOffset));
        QVERIFY(oFile.putChar(char(c ^ 0x55)));
    }

private slots:
    void initTestCase()
    {
        // The expected texts depend on this locale: dates such as 3/15/25, a decimal point and a
        // comma between digit groups. Without it they would follow the machine the test runs on.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_poRoot = std::make_unique<CTestRoot>();
        // The board serial the logbook needs to start.
        QVERIFY(m_poRoot->addTool(QStringLiteral("/usr/bin/gfeeprom"),
                                  "echo \"|serial number: '" + QByteArray::number(g_u32SERIAL) + "' |\"\n"));
        QVERIFY(m_poRoot->mkdir(g_oCARD));
        QVERIFY(m_poRoot->mkdir(g_oUSB));
        // The clock is a member of this object and is handed over as a pointer; cleanupTestCase
        // takes it back before the object goes.
        NPlatform::setCurrentClock(&m_oClock);
        TNoxCarrierInfo::setBoardSerialOverride(QString::number(g_u32SERIAL));
        // The task lives in the main thread, as on the panel; the report only reads its settings.
        QVERIFY(CNOxTask::getInstance());
        // Queued, because the signal is emitted in the export's thread while m_oEvents belongs to
        // the main thread. The price is that events appear when the event loop runs, which is why
        // tests wait a little before they check that nothing more came.
        connect(&m_oCopy, &CNoxDataCopy::ev_progress, this,
                [this](qlonglong a_iSize, CNoxDataCopy::EStatus a_eStatus) { m_oEvents.append({a_iSize, a_eStatus}); },
                Qt::QueuedConnection);

        // The engine's logbook, with one entry in the report year.
        const QString oSys = QStringLiteral("/sys/block/mmcblk0");
        QVERIFY(m_poRoot->writeFile(oSys + QStringLiteral("/device/manfid"), "0x00001b\n"));
        QVERIFY(m_poRoot->writeFile(oSys + QStringLiteral("/device/serial"), "0x1234abcd\n"));
        QVERIFY(m_poRoot->writeFile(oSys + QStringLiteral("/device/oemid"), "0x5344\n"));
        QVERIFY(m_poRoot->writeFile(oSys + QStringLiteral("/device/name"), "SD08G\n"));
        QVERIFY(m_poRoot->writeFile(oSys + QStringLiteral("/device/date"), "03/2024\n"));
        QVERIFY(m_poRoot->writeFile(oSys + QStringLiteral("/ro"), "0\n"));
        // Puts the log entry into the report year, so that the report of 2025 can be searched for
        // its text.
        m_oClock.setDateTime(QDateTime(QDate(g_iYEAR, 6, 1), QTime(12, 0), Qt::UTC));
        NLogbook::CLogbook* poLogbook = NLogbook::CLogbook::getInstance(0);
        QSignalSpy oInitialized(poLogbook, &NLogbook::CLogbook::initialized);
        poLogbook->initWorker();
        // The spy exists before initWorker, so a signal sent during the call is already counted.
        // Waiting then would wait for a second one and time out.
        if (oInitialized.isEmpty())
            oInitialized.wait(10000);
        QSignalSpy oNew(poLogbook, &NLogbook::CLogbook::newMessage);
        // Angle brackets and the ampersand are special in rich text; put in unescaped, the
        // bracketed word would be taken for a tag and vanish. report() looks for the text as it
        // stands here.
        poLogbook->log(QStringLiteral("Sensor <replaced> & checked"), 11);
        QVERIFY(oNew.wait(10000));

        // A year of engine 0, made day by day as the engine does at every day turn: six records a day of
        // 400 s standard operation, every 30th day above the NOx limit; 15 March holds 56 records.
        CYearWrite oYear(0);
        oYear.setSerial(g_u32SERIAL);
        oYear.setConfig(CNoxEngineConfig());
        // One object is passed through all days of the year, so the days have to be compressed in
        // date order.
        TYearTotals oTotals;
        const QDate oFirst(g_iYEAR, 1, 1);
        for (QDate oDate = oFirst; oDate.year() == g_iYEAR; oDate = oDate.addDays(1)) {
            CNoxDateTime oDay;
            oDay.set(oDate.year(), oDate.month(), oDate.day());
            // The day file is written with the clock still inside its day, and the day is
            // compressed five seconds after midnight of the next. After the last round the clock
            // stands at 1 January 2026, and the tests run at that time.
            m_oClock.setDateTime(QDateTime(oDate, QTime(23, 0), Qt::UTC));
            // True for the day offsets 29, 59 and so on up to 359, which makes 12 days, the first
            // on 30 January. 12 of 365 is the 3.3 % the report test expects. 15 March has offset
            // 73, and 73 % 30 is 13, so the long day is not a failure day.
            const bool bFailure = oFirst.daysTo(oDate) % 30 == 29;
            // 56 is twice 28, the step at which the CSV exports send Progress, so the day export
            // shows a progress in the middle and one at its end.
            const int iRecords = oDate == QDate(g_iYEAR, 3, 15) ? 56 : 6;
            writeDay(0, oDay, iRecords, bFailure ? 700.0 : 120.0, 400);
            m_oClock.setDateTime(QDateTime(oDate.addDays(1), QTime(0, 0, 5), Qt::UTC));
            QVERIFY(oYear.CompressDay(oDay, oTotals));
        }
        // Engine 1 ran only briefly on three days: no operating day in the year.
        CYearWrite oShort(1);
        oShort.setSerial(g_u32SERIAL);
        TYearTotals oShortTotals;
        for (int iDay = 1; iDay <= 3; ++iDay) {
            // 6 records of 10 s give 60 s of operation a day, too little to count as an operating
            // day.
            writeDay(1, day(2, iDay), 6, 100.0, 10);
            QVERIFY(oShort.CompressDay(day(2, iDay), oShortTotals));
        }
    }

    void cleanupTestCase()
    {
        NPlatform::setCurrentClock(nullptr);
        TNoxCarrierInfo::setBoardSerialOverride(QString());
    }

    // Runs before every test function and every data row, so a test may override the serial and
    // leave without putting it back, even after a failed check.
    void init() { TNoxCarrierInfo::setBoardSerialOverride(QString::number(g_u32SERIAL)); }

    void dayCsv()
    {
        const QString oCsvPath = g_oUSB + QStringLiteral("/nox01_20250315.csv");
        const auto oEvents = run([&] { return m_oCopy.startDayCsv(0, dayFile(0, 3, 15), oCsvPath); });
        // Progress comes every 28 records, and the one at 56 does not stand in for the end status:
        // Finished follows with the same count.
        const QList<QPair<qlonglong, int>> oExpected{
            {56, CNoxDataCopy::Started}, {28, CNoxDataCopy::Progress}, {56, CNoxDataCopy::Progress},
            {56, CNoxDataCopy::Finished}};
        QCOMPARE(oEvents, oExpected);
        QVERIFY2(m_oCopy.getResultText().startsWith(QStringLiteral("Do 56 Records in ")),
                 qPrintable(m_oCopy.getResultText()));

        const QByteArray oBytes = m_poRoot->readFile(oCsvPath);
        // The literal is split because a hex escape takes in all hex digits that follow, and C is
        // one.
        QVERIFY(oBytes.contains("T1 [\xB0" "C]"));  // Windows-1252
        QVERIFY(oBytes.contains("NOx[mg/Nm\xB3]"));
        const QStringList oLines = csvLines(oBytes);
        // 66 entries: titles at index 7, rows at 8 to 63, the empty line at 64 and the rest after
        // the last CR LF at 65.
        QCOMPARE(oLines.size(), 7 + 1 + 56 + 2);  // preamble, titles, rows, empty line, nothing after CR LF
        QCOMPARE(oLines.at(0), QStringLiteral("NOx01_250315  "));
        QCOMPARE(oLines.at(1), QStringLiteral("Version Head=1 Data=1"));
        QCOMPARE(oLines.at(2), QStringLiteral("Engine=1 Type=1"));
        QCOMPARE(oLines.at(3), QStringLiteral("ZoD Serial=77"));
        QVERIFY(oLines.at(4).startsWith(QStringLiteral("Created=")));
        QCOMPARE(oLines.at(5), QStringLiteral("Software Version=2.2.0"));
        QCOMPARE(oLines.at(6), QString());
        // English digit groups take the comma: the separator is ';'.
        const QStringList oTitles = oLines.at(7).split(QLatin1Char(';'));
        // One more than the 28 fields of the row below: an undamaged row ends without a field for
        // Remark.
        QCOMPARE(oTitles.size(), 29);
        QCOMPARE(oTitles.at(1), QStringLiteral("Time [MEZ]"));
        QCOMPARE(oTitles.at(28), QStringLiteral("Remark"));
        const QStringList oRow = oLines.at(8 + 2).split(QLatin1Char(';'));
        // The third record, i = 2: 120 and 120 are the value and the day average, 10 the averaging
        // seconds, 400 and 1200 the period and the total of operation. Of the three flags set in
        // sample() two have a column, hence the two ones.
        QCOMPARE(oRow, (QStringList{"3/15/25", "00:00:20", "300", "280.5", "12", "4", "39", "4.25", "80",
                                    "1,013.25", "120", "120", "10", "400", "1200", "0", "0", "0", "0",
                                    "1", "0", "0", "0", "0", "0", "1", "0", "0"}));
        QCOMPARE(oLines.at(8 + 56), QString());
        QCOMPARE(oLines.at(8 + 56 + 1), QString());
    }

    void yearCsv()
    {
        const QString oCsvPath = g_oUSB + QStringLiteral("/nox03_2025.csv");
        const auto oEvents = run([&] { return m_oCopy.startYearCsv(0, yearFile(0), oCsvPath); });
        QCOMPARE(oEvents.first(), (QPair<qlonglong, int>(365, CNoxDataCopy::Started)));
        QCOMPARE(oEvents.last(), (QPair<qlonglong, int>(365, CNoxDataCopy::Finished)));
        // 365 / 28 is 13 in whole numbers, so 13 Progress events between Started and Finished. The
        // last 365 - 364 = 1 record brings no Progress of its own.
        QCOMPARE(oEvents.size(), 2 + 365 / 28);
        const QStringList oLines = csvLines(m_poRoot->readFile(oCsvPath));
        // Two title lines here, groups at index 7 and columns at 8, so the first day stands at
        // index 9.
        QCOMPARE(oLines.size(), 7 + 2 + 365 + 2);
        QCOMPARE(oLines.at(2), QStringLiteral("Engine=1 Type=3"));
        const QStringList oGroups = oLines.at(7).split(QLatin1Char(';'));
        const QStringList oColumns = oLines.at(8).split(QLatin1Char(';'));
        QCOMPARE(oGroups.size(), 45);
        QCOMPARE(oColumns.size(), 45);
        // A group title stands over its first column and the other columns of the group get a
        // single blank. Both title lines thus keep 45 fields and line up with the rows.
        QCOMPARE(oGroups.mid(0, 6), (QStringList{"Date [MEZ]", QString::fromUtf8("Temp 1 [°C]"), " ", " ", " ",
                                                 QString::fromUtf8("Temp 2 [°C]")}));
        QCOMPARE(oGroups.mid(37), (QStringList{QString::fromUtf8("NOx[mg/Nm³]"), "Period[s]", "StdOpp [s]", " ",
                                               "NOx Fail [s]", " ", "Temp.Fail [s]", " "}));
        QCOMPARE(oColumns.mid(0, 5), (QStringList{" ", "Average", "Deviation", "Min.", "Max."}));
        QCOMPARE(oColumns.mid(37), (QStringList{"Day average", "Day average", "Periode", "Total", "Periode",
                                                "Total", "Periode", "Total"}));
        const QStringList oFirst = oLines.at(9).split(QLatin1Char(';'));
        QCOMPARE(oFirst.size(), 45);
        QCOMPARE(oFirst.at(0), QStringLiteral("1/1/25"));
        QCOMPARE(oFirst.at(1), QStringLiteral("300"));  // T1 average
        QCOMPARE(oFirst.at(38), QStringLiteral("60"));  // averaging seconds of the day-average block
        // 6 records of 400 s on 1 January.
        QCOMPARE(oFirst.at(39), QStringLiteral("2400"));  // standard operation of the day
    }

    // Device is the board or the engine asked for, File is what the file's records carry. The
    // messages show the engine index from 0, unlike the Engine=1 in the CSV preamble.
    void foreignFiles_data()
    {
        QTest::addColumn<bool>("year");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("text");
        QTest::newRow("day, other board") << false << "78" << 0 << "Difference in Tavonix Number: Device=78 File=77";
        QTest::newRow("year, other board") << true << "78" << 0 << "Difference in Tavonix Number: Device=78 File=77";
        QTest::newRow("day, other engine") << false << "77" << 1 << "Difference in Engine Index: Device=1 File=0";
        QTest::newRow("year, unreadable serial") << true << "" << 0
                                                 << "Difference in Tavonix Number: Device=0 File=77";
    }
    void foreignFiles()
    {
        QFETCH(bool, year);
        QFETCH(QString, serial);
        QFETCH(int, engine);
        QFETCH(QString, text);
        // A serial that is not a number is reported as Device=0, so an unreadable board number
        // also counts as a difference and the export is refused.
        TNoxCarrierInfo::setBoardSerialOverride(serial.isEmpty() ? QStringLiteral("none") : serial);
        const QString oCsvPath = g_oUSB + QStringLiteral("/foreign.csv");
        const auto oEvents = run([&] {
            return year ? m_oCopy.startYearCsv(unsigned(engine), yearFile(0), oCsvPath)
                        : m_oCopy.startDayCsv(unsigned(engine), dayFile(0, 3, 15), oCsvPath);
        });
        QCOMPARE(oEvents.last().second, int(CNoxDataCopy::Failed));
        QCOMPARE(m_oCopy.getResultText(), text);
        // The check comes before any output: a foreign file leaves nothing at the destination.
        QVERIFY(!QFile::exists(NPlatform::path(oCsvPath)));
    }

    void damagedYearBlock()
    {
        const QString oCopy = g_oCARD + QStringLiteral("/2025/nox03_damaged.bin");
        QVERIFY(QFile::copy(NPlatform::path(yearFile(0)), NPlatform::path(oCopy)));
        // The middle of the file lies among the day records, well away from its beginning, so the
        // export can still start.
        flipByte(oCopy, QFileInfo(NPlatform::path(oCopy)).size() / 2);
        const QString oCsvPath = g_oUSB + QStringLiteral("/damaged.csv");
        const auto oEvents = run([&] { return m_oCopy.startYearCsv(0, oCopy, oCsvPath); });
        // Failed does not mean an absent file here: the CSV is written in full, with the damage
        // marked in it, and the status tells the user of it.
        QCOMPARE(oEvents.last().second, int(CNoxDataCopy::Failed));
        const QStringList oLines = csvLines(m_poRoot->readFile(oCsvPath));
        // Counts lines that equal this text, so a damaged record is replaced by the bare remark
        // and none of its values are exported. The result text must name the same number.
        const int iDamaged = oLines.count(QStringLiteral("Data manipulation"));
        QVERIFY(iDamaged > 0);
        // The export goes on after the block: every day has a row.
        QCOMPARE(oLines.size(), 7 + 2 + 365 + 2);
        QVERIFY2(m_oCopy.getResultText().endsWith(QStringLiteral(". %1 Data changes detected.").arg(iDamaged)),
                 qPrintable(m_oCopy.getResultText()));
    }

    void rawCopy()
    {
        const auto oEvents = run([&] { return m_oCopy.startRawCopy(yearFile(0), g_oUSB); });
        const QByteArray oSource = m_poRoot->readFile(yearFile(0));
        QCOMPARE(oEvents.first(), (QPair<qlonglong, int>(oSource.size(), CNoxDataCopy::Started)));
        QCOMPARE(oEvents.last(), (QPair<qlonglong, int>(oSource.size(), CNoxDataCopy::Finished)));
        // The command gets a folder and names the file itself. The six characters cut off by
        // mid(6) are the prefix put in front again, so only the remainder is taken from the source
        // name.
        QCOMPARE(m_poRoot->readFile(g_oUSB + QStringLiteral("/nox03_") + QFileInfo(yearFile(0)).fileName().mid(6)),
                 oSource);
        QVERIFY(m_oCopy.getResultText().startsWith(QStringLiteral("Copy ")));
    }

    void writeFailure_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("raw copy") << 1;
        QTest::newRow("day CSV") << 2;
        QTest::newRow("year CSV") << 3;
        QTest::newRow("report") << 4;
    }
    void writeFailure()
    {
        QFETCH(int, command);
        // A medium that is full: every write fails with ENOSPC; a good file of an earlier export stays whole.
        const QString oFolder = g_oUSB + QStringLiteral("/full");
        QVERIFY(m_poRoot->mkdir(oFolder));
        // The raw copy takes the source's file name in the folder, the others write to the path
        // they are given. The earlier export must carry exactly that name, or the test would not
        // notice it being overwritten.
        const QString oTarget = oFolder + QLatin1Char('/')
                              + (command == 1 ? QFileInfo(yearFile(0)).fileName() : QStringLiteral("out"));
        QVERIFY(m_poRoot->writeFile(oTarget, "an earlier export"));
        // Set after the earlier export is in place, and on the target folder alone, so the source
        // on the card stays readable and the failure comes from writing.
        NPlatform::CMediumFaults::set(NPlatform::path(oFolder), ENOSPC);
        const QString oOut = oFolder + QStringLiteral("/out");
        const auto oEvents = run([&] {
            switch (command) {
            case 1: return m_oCopy.startRawCopy(yearFile(0), oFolder);
            case 2: return m_oCopy.startDayCsv(0, dayFile(0, 3, 15), oOut);
            case 3: return m_oCopy.startYearCsv(0, yearFile(0), oOut);
            default: return m_oCopy.startReport(0, g_iYEAR, oOut);
            }
        });
        // Lifted before the first check, since a failing check returns from the function and would
        // leave the folder full for the rows after it.
        NPlatform::CMediumFaults::set(NPlatform::path(oFolder), 0);
        QVERIFY(!oEvents.isEmpty());
        QCOMPARE(oEvents.last().second, int(CNoxDataCopy::Failed));
        // Each says what the system said.
        QVERIFY2(m_oCopy.getResultText().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 qPrintable(m_oCopy.getResultText()));
        QCOMPARE(m_poRoot->readFile(oTarget), QByteArray("an earlier export"));
        // No temporary file may remain either; on a full medium it would go on taking up space.
        QVERIFY(QDir(NPlatform::path(oFolder)).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
    }

    void refusedStarts()
    {
        // These calls do not go through run(), so the events of the test before have to be dropped
        // by hand.
        m_oEvents.clear();
        QVERIFY(m_poRoot->writeFile(g_oCARD + QStringLiteral("/2025/nox01_empty.bin"), QByteArray()));
        const QString oEmpty = g_oCARD + QStringLiteral("/2025/nox01_empty.bin");
        const QString oMissing = g_oCARD + QStringLiteral("/2025/nox01_missing.bin");
        // A refused start returns false and sends no status, so a caller has to look at the return
        // value. Refused here are an empty or absent source, an empty destination, and engine 2,
        // as the indices are 0 and 1.
        QVERIFY(!m_oCopy.startRawCopy(oEmpty, g_oUSB));
        QVERIFY(!m_oCopy.startDayCsv(0, oEmpty, g_oUSB + QStringLiteral("/x.csv")));
        QVERIFY(!m_oCopy.startYearCsv(0, oMissing, g_oUSB + QStringLiteral("/x.csv")));
        QVERIFY(!m_oCopy.startRawCopy(yearFile(0), QString()));
        QVERIFY(!m_oCopy.startDayCsv(2, dayFile(0, 3, 15), g_oUSB + QStringLiteral("/x.csv")));
        QVERIFY(!m_oCopy.startReport(2, g_iYEAR, g_oUSB + QStringLiteral("/x.pdf")));
        QVERIFY(!m_oCopy.startReport(0, g_iYEAR, QString()));
        // Idle: stop sends nothing.
        m_oCopy.stop();
        // The reserved command exports nothing and sends nothing.
        m_oCopy.startAll(0, g_iYEAR, g_oUSB);
        QVERIFY(m_oCopy.wait(10000));
        // Gives a status that was queued by mistake the time to arrive; without it the list would
        // be empty in any case.
        QTest::qWait(50);
        QVERIFY(m_oEvents.isEmpty());
    }

    void secondStartRefused()
    {
        const QString oFirst = g_oUSB + QStringLiteral("/first.csv");
        const QString oSecond = g_oUSB + QStringLiteral("/second.csv");
        m_oEvents.clear();
        // The archive lock held for writing keeps the first command waiting in its reader.
        s_ArchiveLock.lockForWrite();
        QVERIFY(m_oCopy.startYearCsv(0, yearFile(0), oFirst));
        // Any second command is refused, not just one of the same kind, and it leaves no file
        // behind: oSecond must not exist after the first one has finished.
        QVERIFY(!m_oCopy.startYearCsv(0, yearFile(0), oSecond));
        QVERIFY(!m_oCopy.startDayCsv(0, dayFile(0, 3, 15), oSecond));
        QVERIFY(!m_oCopy.startReport(0, g_iYEAR, oSecond));
        s_ArchiveLock.unlock();
        // The lock is free now, so the worker can go on; the macro runs the event loop, which
        // delivers its statuses.
        QTRY_VERIFY_WITH_TIMEOUT(!m_oEvents.isEmpty() && m_oEvents.last().second == CNoxDataCopy::Finished, 60000);
        QVERIFY(m_oCopy.wait(10000));
        QVERIFY(QFile::exists(NPlatform::path(oFirst)));
        QVERIFY(!QFile::exists(NPlatform::path(oSecond)));
        // Idle again: the next start is taken.
        QVERIFY(!run([&] { return m_oCopy.startYearCsv(0, yearFile(0), oSecond); }).isEmpty());
        QVERIFY(QFile::exists(NPlatform::path(oSecond)));
    }

    // A stop while the command waits for its source returns at once (the GUI thread never waits for the worker);
    // the command ends with one Aborted and writes nothing.
    void stopBeforeTheFirstRecord()
    {
        const QString oCsvPath = g_oUSB + QStringLiteral("/stopped.csv");
        m_oEvents.clear();
        s_ArchiveLock.lockForWrite();
        QVERIFY(m_oCopy.startYearCsv(0, yearFile(0), oCsvPath));
        // Qt Test fails the test if an announced message does not come, so this also checks that
        // stop() reached a running command.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Stop"));
        const double dStopMs = NBench::waitedMs([&] { m_oCopy.stop(); });
        // The worker cannot have ended: the lock is still held (and is let go before a check can end the test).
        const bool bRunning = m_oCopy.isRunning();
        s_ArchiveLock.unlock();
        QVERIFY2(dStopMs < NBench::g_dMAX_WAIT_MS, qPrintable(QString::number(dStopMs)));
        QVERIFY(bRunning);
        QVERIFY(m_oCopy.wait(60000));
        // wait() blocks without running the event loop, so the statuses are still queued at this
        // point and are delivered here.
        QTRY_VERIFY(!m_oEvents.isEmpty() && m_oEvents.last().second == CNoxDataCopy::Aborted);
        QTest::qWait(50);
        // The whole list is compared: 365 is known before the first record is read, no Progress
        // comes, and the short wait above would have let in a second end status.
        QCOMPARE(m_oEvents, (QList<QPair<qlonglong, int>>{{365, CNoxDataCopy::Started}, {0, CNoxDataCopy::Aborted}}));
        QCOMPARE(m_oCopy.getResultText(), QStringLiteral("Task stoped."));
        QVERIFY(!QFileInfo::exists(NPlatform::path(oCsvPath)));
    }

    void stoppedExportKeepsEarlierFile_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("raw copy of a day file") << 0;
        QTest::newRow("raw copy of the archive") << 1;
        QTest::newRow("day CSV") << 2;
        QTest::newRow("year CSV") << 3;
        QTest::newRow("report") << 4;
    }

    // Stopped in the middle (at its first progress; the report, which has none, while it is built), an export leaves a complete earlier export at the
    // destination as it was, writes no part of its own, and ends once, with Aborted.
    void stoppedExportKeepsEarlierFile()
    {
        QFETCH(int, command);
        const QString oFolder = g_oUSB + QStringLiteral("/stopped%1").arg(command);
        QVERIFY(m_poRoot->mkdir(oFolder));
        const QString oSource = command == 1 || command == 3 ? yearFile(0) : dayFile(0, 3, 15);
        const QString oTarget = oFolder + QLatin1Char('/')
                              + (command <= 1 ? QFileInfo(oSource).fileName() : QStringLiteral("out"));
        QVERIFY(m_poRoot->writeFile(oTarget, "a complete earlier export"));
        const QMetaObject::Connection oStop =
            connect(&m_oCopy, &CNoxDataCopy::ev_progress, &m_oCopy,
                    [this, command](qlonglong, CNoxDataCopy::EStatus a_eStatus) {
                        if (a_eStatus == (command == 4 ? CNoxDataCopy::Started : CNoxDataCopy::Progress))
                            m_oCopy.stop();
                    },
                    Qt::DirectConnection);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Stop"));
        const auto oEvents = run([&] {
            switch (command) {
            case 0:
            case 1: return m_oCopy.startRawCopy(oSource, oFolder);
            case 2: return m_oCopy.startDayCsv(0, oSource, oTarget);
            case 3: return m_oCopy.startYearCsv(0, oSource, oTarget);
            default: return m_oCopy.startReport(0, g_iYEAR, oTarget);
            }
        });
        disconnect(oStop);
        QTest::qWait(50);
        // Read from m_oEvents and not from the list run() returned, because the wait above may
        // have added a second end status, which this check is there to find.
        QList<int> oEnds;
        for (const auto& oEvent : m_oEvents)
            if (oEvent.second <= CNoxDataCopy::Finished)
                oEnds << oEvent.second;
        QCOMPARE(oEnds, QList<int>{CNoxDataCopy::Aborted});
        QCOMPARE(m_poRoot->readFile(oTarget), QByteArray("a complete earlier export"));
        QVERIFY(QDir(NPlatform::path(oFolder)).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
        QCOMPARE(m_oCopy.getResultText(), QStringLiteral("Task stoped."));
        Q_UNUSED(oEvents);
    }

    void report_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("engine 1, a full year")
            << 0
            << QStringList{"Monitoring Report 2025", "Summary", "Operating Hours", "Operating Days 365",
                           "Failure Days 12 (3.3 %)", "Configuration", "Events", "Sensor <replaced> & checked",
                           "Day Values", "Miscellaneous", "Software Version", "400 hourly limit", "Sum"};
        // With no operating day there is nothing to take a percentage of, so the report shows
        // dashes. initTestCase starts the logbook of engine 0 alone, hence the last text.
        QTest::newRow("engine 2, no operating day")
            << 1 << QStringList{"Operating Days 0", "Failure Days 0 (---)", "Logbook not initialized!"};
    }
    void report()
    {
        QFETCH(int, engine);
        QFETCH(QStringList, expected);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext missing");
        const QString oPdf = g_oUSB + QStringLiteral("/NOx-Bericht-2025-77-%1.pdf").arg(engine + 1);
        const auto oEvents = run([&] { return m_oCopy.startReport(unsigned(engine), g_iYEAR, oPdf); });
        QCOMPARE(oEvents.first(), (QPair<qlonglong, int>(100, CNoxDataCopy::Started)));
        QCOMPARE(oEvents.last(), (QPair<qlonglong, int>(100, CNoxDataCopy::Finished)));
        QVERIFY(m_oCopy.getResultText().startsWith(QStringLiteral("Done in ")));
        QProcess oProcess;
        oProcess.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), NPlatform::path(oPdf), QStringLiteral("-")});
        QVERIFY(oProcess.waitForFinished(60000));
        // Line breaks and runs of spaces become single spaces, so a text that the layout wraps is
        // still found.
        QString oText = QString::fromUtf8(oProcess.readAllStandardOutput()).simplified();
        // Fonts may join ff and fi into one glyph, which pdftotext gives back as a single
        // character; undone here, or words such as Configuration would not match.
        oText.replace(QChar(0xFB00), QStringLiteral("ff")).replace(QChar(0xFB01), QStringLiteral("fi"));
        for (const QString& roExpected : expected)
            QVERIFY2(oText.contains(roExpected), qPrintable(roExpected + QStringLiteral(" missing in: ") + oText));
    }

    // The day values' column headings break only between words, on the page the PDF is laid out on.
    void dayValueHeadingsBreakBetweenWords()
    {
        CNoxReport oReport{0, uint16_t(g_iYEAR)};
        // The data is collected first; prepare() then fills the document from it.
        QVERIFY(oReport.create());
        QBuffer oBuffer;
        oBuffer.open(QIODevice::WriteOnly);
        QPdfWriter oWriter(&oBuffer);
        oWriter.setResolution(1200);
        QTextDocument oDocument;
        oReport.prepare(oDocument);
        // As QTextDocument::print lays out a document without pages of its own: the device, 2 cm margins.
        oDocument.documentLayout()->setPaintDevice(&oWriter);
        QTextFrameFormat oFrame = oDocument.rootFrame()->frameFormat();
        // 2 cm at 1200 dots per inch are 944 dots after the cut to int. Page width and margin
        // decide where the headings wrap, so they have to match those of the real print.
        oFrame.setMargin(int((2 / 2.54) * oWriter.logicalDpiY()));
        oDocument.rootFrame()->setFrameFormat(oFrame);
        oDocument.setPageSize(QSizeF(oWriter.width(), oWriter.height()));
        // Called for its effect: it makes the layout finish. Blocks not yet laid out would report
        // no lines, and the loop below would have nothing to check.
        oDocument.documentLayout()->documentSize();
        const QStringList oHeadings{"DailyAverages", "NormalOperation", "NoxFailureHours", "TempFailureHours",
                                    "forward/back"};
        int iFound = 0;
        for (QTextBlock oBlock = oDocument.begin(); oBlock.isValid(); oBlock = oBlock.next()) {
            if (!oHeadings.contains(oBlock.text()))
                continue;
            ++iFound;
            QTextLayout* poLayout = oBlock.layout();
            // Starts at the second line, so iAt has a character before it. A letter on both sides
            // means a break inside a word: forward/ + back passes, forw + ard/back does not.
            for (int i = 1; i < poLayout->lineCount(); ++i) {
                const int iAt = poLayout->lineAt(i).textStart();
                const QString oText = oBlock.text();
                QVERIFY2(!(oText.at(iAt - 1).isLetter() && oText.at(iAt).isLetter()),
                         qPrintable(oText.left(iAt) + "|" + oText.mid(iAt)));
            }
        }
        // Guards the loop itself: were a heading renamed, it would be skipped and the test would
        // pass without having looked at it.
        QCOMPARE(iFound, oHeadings.size());
    }

    void reportOfForeignArchive()
    {
        TNoxCarrierInfo::setBoardSerialOverride(QStringLiteral("78"));
        const QString oPdf = g_oUSB + QStringLiteral("/foreign.pdf");
        const auto oEvents = run([&] { return m_oCopy.startReport(0, g_iYEAR, oPdf); });
        QCOMPARE(oEvents.last().second, int(CNoxDataCopy::Failed));
        QCOMPARE(m_oCopy.getResultText(), QStringLiteral("Difference in Tavonix Number: Device=78 File=77"));
        QVERIFY(!QFile::exists(NPlatform::path(oPdf)));
    }

    // An export holds the card it started on. The card is changed in the middle, from the export's own progress
    // in its thread (the report, which has none, once it has started): another card with the same files, or
    // none. The export fails with the reason and writes nothing; left alone it is written. Last of the tests: the
    // card comes back, but the logbook may have taken the change.
    void exportHoldsItsCard_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("change");
        const char* const apcCOMMANDS[] = {"raw copy", "day CSV", "year CSV", "report"};
        for (int iCommand = 1; iCommand <= 4; ++iCommand) {
            const QByteArray oName(apcCOMMANDS[iCommand - 1]);
            QTest::newRow(oName + ", left alone") << iCommand << "";
            QTest::newRow(oName + ", another card") << iCommand << "other";
            QTest::newRow(oName + ", card taken out") << iCommand << "out";
        }
    }
    void exportHoldsItsCard()
    {
        QFETCH(int, command);
        QFETCH(QString, change);
        const QString oFolder = g_oUSB + QStringLiteral("/held%1%2").arg(command).arg(change);
        QVERIFY(m_poRoot->mkdir(oFolder));
        const QString oSource = command == 2 ? dayFile(0, 3, 15) : yearFile(0);
        const QString oTarget =
            oFolder + QLatin1Char('/') + (command == 1 ? QFileInfo(oSource).fileName() : QStringLiteral("out"));
        const QString oCard = m_poRoot->path(g_oCARD);
        const QString oAside = m_poRoot->path(QStringLiteral("/card-a"));
        // Puts the first card back however the test function is left, since a failed check returns
        // early and later rows need the archive. If nothing was set aside there is nothing to do.
        // The replacement has to go first, because a directory cannot be renamed onto one that is
        // filled.
        struct TPutBack
        {
            QString m_oCard;
            QString m_oAside;
            ~TPutBack()
            {
                if (!QFileInfo::exists(m_oAside))
                    return;
                QDir(m_oCard).removeRecursively();
                QDir().rename(m_oAside, m_oCard);
            }
        } oPutBack{oCard, oAside};
        // Already true for the row left alone, so the lambda does nothing there and the check
        // after the run holds for all rows.
        bool bSwapped = change.isEmpty();
        const QMetaObject::Connection oSwap =
            connect(&m_oCopy, &CNoxDataCopy::ev_progress, &m_oCopy,
                    [&](qlonglong, CNoxDataCopy::EStatus a_eStatus) {
                        if (bSwapped || a_eStatus != (command == 4 ? CNoxDataCopy::Started : CNoxDataCopy::Progress))
                            return;
                        bSwapped = true;
                        // The copy holds the same files with the same bytes, so comparing contents
                        // could not tell the two cards apart.
                        if (QDir().rename(oCard, oAside) && change == QLatin1String("other"))
                            copyTree(oAside, oCard);
                    },
                    Qt::DirectConnection);
        const auto oEvents = run([&] {
            switch (command) {
            case 1: return m_oCopy.startRawCopy(oSource, oFolder);
            case 2: return m_oCopy.startDayCsv(0, oSource, oTarget);
            case 3: return m_oCopy.startYearCsv(0, oSource, oTarget);
            default: return m_oCopy.startReport(0, g_iYEAR, oTarget);
            }
        });
        disconnect(oSwap);
        // Proves that the export reached the point of the change; otherwise a failure for some
        // other reason could be taken for this one.
        QVERIFY(bSwapped);
        QVERIFY(!oEvents.isEmpty());
        // Hidden files count too, so a temporary file left behind would show up in the list.
        const QStringList oWritten =
            QDir(NPlatform::path(oFolder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (change.isEmpty()) {
            QCOMPARE(oEvents.last().second, int(CNoxDataCopy::Finished));
            QCOMPARE(oWritten, QStringList{QFileInfo(oTarget).fileName()});
            return;
        }
        QCOMPARE(oEvents.last().second, int(CNoxDataCopy::Failed));
        const QString oReason = change == QLatin1String("other")
                                    ? QStringLiteral("Another SD card was put in during the copy.")
                                    : QStringLiteral("The SD card was taken out during the copy.");
        // The text names the full target path, also for the raw copy, which was given just the
        // folder.
        QCOMPARE(m_oCopy.getResultText(), oReason + QStringLiteral(" Nothing was written to %1.").arg(oTarget));
        QCOMPARE(oWritten, QStringList());
    }

private:
    // Copies a directory with all below it, hidden entries included. Leaving out the dot entries
    // matters: with them the recursion would enter the same directory again and again.
    static void copyTree(const QString& a_oFrom, const QString& a_oTo)
    {
        QDir().mkpath(a_oTo);
        const QDir oFrom(a_oFrom);
        for (const QFileInfo& roEntry : oFrom.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (roEntry.isDir())
                copyTree(roEntry.filePath(), a_oTo + QLatin1Char('/') + roEntry.fileName());
            else
                QFile::copy(roEntry.filePath(), a_oTo + QLatin1Char('/') + roEntry.fileName());
        }
    }
};

// A QApplication, not a core application, as the report is laid out with fonts in a QTextDocument.
// It has to exist before the test object and its members are made.
int main(int argc, char** argv)
{
    QApplication oApp(argc, argv);
    TestNoxExport oTest;
    return QTest::qExec(&oTest, argc, argv);
}

#include "tst_noxexport.moc"
