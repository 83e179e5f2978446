/*
 * Checks an event log that keeps its entries both in memory and in a tab-separated file: the line
 * format, reading back, folding of repeated events, trimming, and what happens when the file or
 * its folder is unusable. A typical test builds a TFixture, optionally writes a file, then creates
 * a CLogFile, calls init() to load and Log() to add, and compares the list with the file. The log
 * takes its time from the fixture's manual clock, while its timers run in real time and need the
 * event loop. Tests therefore either call checkMarker(), truncateFile() or retryWrite() by hand,
 * or shorten an interval and wait with QTRY macros. A second CLogFile on the same file shows what
 * a restart would read.
 */
#include "common/base/logfile.h"
#include "platform/clock.h"
#include "cardfixture.h"
#include "filecases.h"
#include "filemodes.h"
#include "testroot.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <ctime>
#include <memory>


using NCommon::NLog::CLogFile;
using NCommon::NLog::CLogFileItem;
using NConfig::eDeviceType;

namespace {
const QString g_oLOG = QStringLiteral("/usr/local/share/quillorin/events.log");
// Local time, like the stamps in the file. Each fixture's clock starts here, so stamp(0) is
// "2026-03-10 08:00:00".
const QDateTime g_oSTART(QDate(2026, 3, 10), QTime(8, 0));

// A private root with the product folder and a clock that only moves when told to.
struct TFixture
{
    // The folder must exist before a log writes; retryEndsWithItsRoot shows that writing fails
    // without it. The clock is installed for the whole process, so two fixtures must not be alive
    // at once.
    TFixture()
    {
        m_oRoot.mkdir(QStringLiteral("/usr/local/share/quillorin"));
        NPlatform::setCurrentClock(&m_oClock);
    }
    // The body of a destructor runs before the members go, so the process lets go of the clock
    // while m_oClock still exists. Declare the fixture before any log that uses it, so that the
    // log is destroyed first.
    ~TFixture() { NPlatform::setCurrentClock(nullptr); }

    // Splitting "a\nb\n" gives "a", "b" and an empty string; the last is dropped, which leaves two
    // lines. An empty file gives an empty list. A last line without its line feed stays in the
    // list, so a torn line would be seen.
    QStringList lines() const
    {
        QStringList oLines = QString::fromUtf8(m_oRoot.readFile(g_oLOG)).split(QLatin1Char('\n'));
        if (!oLines.isEmpty() && oLines.last().isEmpty())
            oLines.removeLast();
        return oLines;
    }
    // Widened before the multiplication, so a large number of seconds cannot overflow int.
    void advance(int a_iSeconds) { m_oClock.advanceMs(qint64(a_iSeconds) * 1000); }
    // Builds the expected stamp in the pattern of the file's first field. Negative values give
    // times before the start: stamp(-60) is 07:59:00 of that day.
    QString stamp(int a_iSecondsFromStart) const
    {
        return g_oSTART.addSecs(a_iSecondsFromStart).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }

    CTestRoot m_oRoot;
    NPlatform::CManualClock m_oClock{g_oSTART};
};

// Casts without a check, so that rows can also use a number such as 99 that has no device name.
eDeviceType type(int a_iType)
{
    return static_cast<eDeviceType>(a_iType);
}

// The process's time zone for a while (a POSIX rule, no zone files needed).
struct TZone
{
    // Both the value and whether it was set are kept, because qgetenv() returns an empty array for
    // an unset variable as well as for an empty one. tzset() makes the C library read TZ again;
    // changing the variable alone may leave the old rule in use.
    explicit TZone(const QByteArray& a_oRule) : m_oOld(qgetenv("TZ")), m_bHad(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", a_oRule);
        tzset();
    }
    // An unset TZ means the system's zone, an empty one does not, so the variable is removed again
    // if it was not there before.
    ~TZone()
    {
        if (m_bHad)
            qputenv("TZ", m_oOld);
        else
            qunsetenv("TZ");
        tzset();
    }
    QByteArray m_oOld;
    bool m_bHad;
};

// Texts the log shows on the panel.
QStringList g_oNotices;
// A plain function, as its address is handed to setFailureNotifier(). The list is global and
// outlives a test, so a test clears it before it creates its log and takes the notifier back at
// the end.
void notice(const QString& a_oText)
{
    g_oNotices << a_oText;
}

} // namespace

// The tests work on CLogFile objects of their own and not on the shared instance, so entries do
// not carry over from one test to the next.
class TstEventLog : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the tests. QSignalSpy and queued calls can carry an argument
    // just when its type is registered under the name used in the signal.
    void initTestCase()
    {
        qRegisterMetaType<TUint8>("TUint8");
        qRegisterMetaType<TUint16>("TUint16");
        qRegisterMetaType<NConfig::eDeviceType>("NConfig::eDeviceType");
    }

    // The global pointer and instance() have to lead to one object; otherwise callers of the two
    // would fill different logs.
    void singletonIsPublished()
    {
        QVERIFY(singlton_LogFile != nullptr);
        QCOMPARE(singlton_LogFile, CLogFile::instance());
    }

    // The column line is the expected file line without its time stamp. An empty readBack means
    // that the reader is expected to drop the line.
    void fileLineHasFourFields_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("node");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("readBack");

        QTest::newRow("ignition") << 4 << 30 << "Connection lost" << "RYX3\t30\tConnection lost"
                                  << "Connection lost";
        QTest::newRow("generic shows class name") << 3 << 15 << "Started" << "Generic\t15\tStarted" << "Started";
        QTest::newRow("panel node 0") << 1 << 0 << "Time zone set to UTC." << "HMI\t0\tTime zone set to UTC."
                                      << "Time zone set to UTC.";
        QTest::newRow("node above 255 whole") << 17 << 502 << "NOx" << "NOx\t502\tNOx" << "NOx";
        QTest::newRow("unknown type") << 99 << 5 << "x" << "unknown\t5\tx" << "x";
        // TAB, CR and LF become blanks, so the line keeps its four fields and reads back.
        QTest::newRow("tab") << 4 << 30 << "a\tb" << "RYX3\t30\ta b" << "a b";
        // Each control character is replaced by one blank, so CR and LF together leave two.
        QTest::newRow("crlf") << 4 << 30 << "one\r\ntwo" << "RYX3\t30\tone  two" << "one  two";
        QTest::newRow("trailing lf") << 4 << 30 << "end\n" << "RYX3\t30\tend " << "end ";
        QTest::newRow("only tab") << 4 << 30 << "\t" << "RYX3\t30\t " << " ";
        const QString oLong = QString(50, QLatin1Char('a')) + QString(50, QLatin1Char('b'));
        // Writing keeps the 100 characters, reading cuts at 80: 50 times "a" and 30 times "b" come
        // back.
        QTest::newRow("long text written whole, read back cut") << 4 << 30 << oLong << "RYX3\t30\t" + oLong
                                                                << oLong.left(80);
        QTest::newRow("empty text written, skipped on reading") << 4 << 30 << "" << "RYX3\t30\t" << "";
    }

    // Sends one entry through a writer and a new reader, so that the format is checked from both
    // sides against the same row.
    void fileLineHasFourFields()
    {
        QFETCH(int, type);
        QFETCH(int, node);
        QFETCH(QString, text);
        QFETCH(QString, line);
        QFETCH(QString, readBack);

        TFixture oFix;
        {
            // The writer lives in a block of its own and is gone before the file is compared and
            // loaded again.
            CLogFile oLog;
            oLog.init();
            // The :: is needed because QFETCH has declared a local int named type, which hides the
            // function.
            oLog.Log(text, ::type(type), static_cast<TUint16>(node));
            QCOMPARE(oLog.count(), 1);
        }
        QCOMPARE(oFix.lines(), QStringList{oFix.stamp(0) + "\t" + line});

        CLogFile oReader;
        oReader.init();
        // The line "RYX3\t30\t" ends in a separator and yields three fields on reading, so it is
        // skipped although it was written.
        if (readBack.isEmpty()) {
            QCOMPARE(oReader.count(), 0);
            return;
        }
        // The device type is not compared here, since the name "unknown" cannot lead back to 99.
        // readSkipsBadLines checks the types that are read.
        QCOMPARE(oReader.count(), 1);
        QCOMPARE(oReader.at(0).m_oText, readBack);
        QCOMPARE(oReader.at(0).m_u16NodeId, static_cast<TUint16>(node));
        QCOMPARE(oReader.at(0).m_oTime, g_oSTART);
    }

    // For a row with taken false the columns type, node and text are fillers that the test does
    // not look at.
    void readSkipsBadLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("node");
        QTest::addColumn<QString>("text");

        QTest::newRow("valid") << QByteArray("2026-03-09 10:11:12\tRYX6\t31\tConnection restored") << true << 11
                               << 31 << "Connection restored";
        QTest::newRow("obsolete name is the panel") << QByteArray("2026-03-09 10:11:12\tTavonix\t1\tx") << true
                                                    << 1 << 1 << "x";
        // Names are compared with their case, so "ryx3" is not RYX3. The line is still taken, with
        // type 0.
        QTest::newRow("unknown name") << QByteArray("2026-03-09 10:11:12\tryx3\t1\tx") << true << 0 << 1 << "x";
        // A node that cannot be read becomes 0 and does not cost the line, unlike a time that
        // cannot be read.
        QTest::newRow("node not a number") << QByteArray("2026-03-09 10:11:12\tHMI\tabc\tx") << true << 1 << 0
                                           << "x";
        // 65537 is 65536 + 1, so 1 remains in 16 bits.
        QTest::newRow("node kept in 16 bits") << QByteArray("2026-03-09 10:11:12\tHMI\t65537\tx") << true << 1
                                              << 1 << "x";
        // Empty fields between separators are skipped, which leaves the usual four. The same rule
        // makes an entry with empty text vanish on reading.
        QTest::newRow("double tab is one separator") << QByteArray("2026-03-09 10:11:12\t\tHMI\t1\tx") << true
                                                     << 1 << 1 << "x";
        // The CR before the line feed is not part of the text.
        QTest::newRow("crlf") << QByteArray("2026-03-09 10:11:12\tHMI\t1\tx\r") << true << 1 << 1 << "x";
        QTest::newRow("utf8 text") << QByteArray("2026-03-09 10:11:12\tHMI\t1\tZ\xc3\xbcndung") << true << 1 << 1
                                   << QString::fromUtf8("Z\xc3\xbcndung");
        // Exactly four fields are wanted: this row has one too few, the next one too many.
        QTest::newRow("three fields") << QByteArray("2026-03-09 10:11:12\tHMI\t1") << false << 0 << 0 << "";
        QTest::newRow("five fields") << QByteArray("2026-03-09 10:11:12\tHMI\t1\tx\ty") << false << 0 << 0 << "";
        // The month has one digit; the pattern wants two.
        QTest::newRow("time pattern") << QByteArray("2026-3-09 10:11:12\tHMI\t1\tx") << false << 0 << 0 << "";
        QTest::newRow("time with tail") << QByteArray("2026-03-09 10:11:12x\tHMI\t1\tx") << false << 0 << 0 << "";
        QTest::newRow("date that does not exist") << QByteArray("2026-02-30 10:11:12\tHMI\t1\tx") << false << 0
                                                  << 0 << "";
        QTest::newRow("empty") << QByteArray("") << false << 0 << 0 << "";
    }

    void readSkipsBadLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, taken);
        QFETCH(int, type);
        QFETCH(int, node);
        QFETCH(QString, text);

        TFixture oFix;
        // Framed by two valid lines, so a bad line cannot swallow its neighbours.
        const QByteArray oBefore("2026-03-09 09:00:00\tHMI\t1\tbefore\n");
        const QByteArray oAfter("2026-03-09 11:00:00\tHMI\t1\tafter\n");
        oFix.m_oRoot.writeFile(g_oLOG, oBefore + line + "\n" + oAfter);

        CLogFile oLog;
        oLog.init();
        // The two framing lines are expected in either case, so 3 with the tested line and 2
        // without it.
        QCOMPARE(oLog.count(), taken ? 3 : 2);
        QCOMPARE(oLog.at(0).m_oText, QString("before"));
        // Counted from the end, as the index of this line depends on whether the one before it was
        // taken.
        QCOMPARE(oLog.at(oLog.count() - 1).m_oText, QString("after"));
        if (taken) {
            QCOMPARE(int(oLog.at(1).m_eDeviceType), type);
            QCOMPARE(int(oLog.at(1).m_u16NodeId), node);
            QCOMPARE(oLog.at(1).m_oText, text);
        }
    }

    // The time field is read as written, or the line is dropped: ASCII digits only, and only a date and a time of
    // day that exist (an hour 24 must not become the day's midnight). Neighbours of the same second keep their own.
    void timeFieldIsExact_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QDateTime>("taken");

        // An invalid QDateTime marks the rows whose line must be dropped; the test chooses the
        // expected count by isValid().
        const QDateTime oDropped;
        QTest::newRow("leap day") << "2024-02-29 23:59:59" << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59));
        // 2000 can be divided by 400 and so has a leap day, while 1900 further down can be divided
        // just by 100 and has none.
        QTest::newRow("leap day of a fourth century") << "2000-02-29 00:00:00"
                                                      << QDateTime(QDate(2000, 2, 29), QTime(0, 0));
        QTest::newRow("no leap day in a common year") << "2026-02-29 10:11:12" << oDropped;
        QTest::newRow("no leap day in a century") << "1900-02-29 10:11:12" << oDropped;
        QTest::newRow("day 31 of a month of 30") << "2026-04-31 10:11:12" << oDropped;
        QTest::newRow("month 13") << "2026-13-01 10:11:12" << oDropped;
        QTest::newRow("day 0") << "2026-03-00 10:11:12" << oDropped;
        // QDate knows no year 0, so the day does not exist.
        QTest::newRow("year 0") << "0000-03-09 10:11:12" << oDropped;
        QTest::newRow("hour 24") << "2026-03-09 24:00:00" << oDropped;
        QTest::newRow("minute 60") << "2026-03-09 10:60:00" << oDropped;
        QTest::newRow("second 60") << "2026-03-09 10:11:60" << oDropped;
        // QChar::isDigit() is true for this character and for the fullwidth one in the next row,
        // so a check for digits has to compare with '0' to '9'.
        QTest::newRow("arabic-indic digit") << QStringLiteral("2026-03-09 10:11:1") + QChar(0x0662) << oDropped;
        QTest::newRow("fullwidth digit") << QChar(0xFF12) + QStringLiteral("026-03-09 10:11:12") << oDropped;
        QTest::newRow("slashes") << "2026/03/09 10:11:12" << oDropped;
        // This row equals the neighbours' time and the next is one second off. If the reader took
        // over a neighbour's time for a line that merely looks alike, the second row or the one
        // with the tail would show it.
        QTest::newRow("the second of the line after") << "2026-03-09 11:00:00"
                                                      << QDateTime(QDate(2026, 3, 9), QTime(11, 0));
        QTest::newRow("one second off the line after") << "2026-03-09 11:00:01"
                                                       << QDateTime(QDate(2026, 3, 9), QTime(11, 0, 1));
        QTest::newRow("the line after's second with a tail") << "2026-03-09 11:00:00 " << oDropped;
    }

    void timeFieldIsExact()
    {
        QFETCH(QString, time);
        QFETCH(QDateTime, taken);

        TFixture oFix;
        const QByteArray oBefore("2026-03-09 11:00:00\tHMI\t1\tbefore\n");
        const QByteArray oAfter("2026-03-09 11:00:00\tHMI\t1\tafter\n");
        // The line after stands twice, so one that follows an equal time is checked too, besides
        // those next to the tested line.
        oFix.m_oRoot.writeFile(g_oLOG, oBefore + time.toUtf8() + "\tHMI\t1\tx\n" + oAfter + oAfter);

        CLogFile oLog;
        oLog.init();
        // Three framing lines, plus the tested one if its time is valid.
        QCOMPARE(oLog.count(), taken.isValid() ? 4 : 3);
        const QDateTime oNeighbour(QDate(2026, 3, 9), QTime(11, 0));
        QCOMPARE(oLog.at(0).m_oTime, oNeighbour);
        QCOMPARE(oLog.at(oLog.count() - 1).m_oTime, oNeighbour);
        QCOMPARE(oLog.at(oLog.count() - 2).m_oTime, oNeighbour);
        if (taken.isValid()) {
            QCOMPARE(oLog.at(1).m_oTime, taken);
            // The time must be marked as local, and it must print exactly as it stood in the file.
            QCOMPARE(oLog.at(1).m_oTime.timeSpec(), Qt::LocalTime);
            QCOMPARE(oLog.at(1).getTimeString(), time);
        }
    }

    // Where the clocks go back an hour of times comes twice: the earlier one is read (the day leads to it), whatever
    // line comes after. Where they go forward the hour skipped has no time.
    void clockChangeDay_data()
    {
        // The expected times are in UTC, because a local time within the repeated hour would not
        // say which of the two is meant.
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QDateTime>("taken");

        // Summer time from the last Sunday in March to the last Sunday in October, ending at
        // 03:00. POSIX rules count the offset westwards, so CET-1 is one hour ahead of UTC.
        const QByteArray oEurope("CET-1CEST,M3.5.0,M10.5.0/3");
        // 02:30 comes first in summer time, which is 00:30 UTC, and again in winter time, which is
        // 01:30 UTC. The first is expected.
        QTest::newRow("hour repeated") << oEurope << "2026-10-25 02:30:00" << "2026-10-25 03:10:00"
                                       << QDateTime(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC);
        QTest::newRow("hour repeated, next line in winter")
            << oEurope << "2026-10-25 02:59:59" << "2026-12-01 12:00:00"
            << QDateTime(QDate(2026, 10, 25), QTime(0, 59, 59), Qt::UTC);
        QTest::newRow("before the change") << oEurope << "2026-10-25 01:59:59" << "2026-10-25 03:10:00"
                                           << QDateTime(QDate(2026, 10, 24), QTime(23, 59, 59), Qt::UTC);
        // The next line has an earlier time than this one; the order of the lines does not change
        // how a time is read.
        QTest::newRow("after the change") << oEurope << "2026-10-25 03:00:00" << "2026-10-25 02:10:00"
                                          << QDateTime(QDate(2026, 10, 25), QTime(2, 0), Qt::UTC);
        // The clocks jump from 02:00 to 03:00 on this day, so 02:30 is dropped and just the next
        // line is left.
        QTest::newRow("hour skipped") << oEurope << "2026-03-29 02:30:00" << "2026-03-29 03:10:00" << QDateTime();
        // Back from 01:00 to 00:00 on the first of November: the month's start is repeated itself and leads the
        // hour to its later time, as it always read.
        QTest::newRow("hour repeated from the month's start")
            << QByteArray("CST5CDT,M3.2.0/0,M11.1.0/1") << "2026-11-01 00:30:00" << "2026-11-01 02:00:00"
            << QDateTime(QDate(2026, 11, 1), QTime(5, 30), Qt::UTC);
        // The clocks go back by 30 minutes, from 02:00 to 01:30. The first 01:45 is 11 hours ahead
        // of UTC and gives 14:45 of the day before; the second would be 15:15.
        QTest::newRow("half hour repeated") << QByteArray("LHST-10:30LHDT-11,M10.1.0,M4.1.0") << "2026-04-05 01:45:00"
                                            << "2026-04-05 03:00:00"
                                            << QDateTime(QDate(2026, 4, 4), QTime(14, 45), Qt::UTC);
    }

    void clockChangeDay()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, time);
        QFETCH(QString, next);
        QFETCH(QDateTime, taken);

        TFixture oFix;
        // Has to be in force before init(), which turns the written local times into points in
        // time. Being declared before the log, it is undone after the log is gone.
        const TZone oZone(zone);
        oFix.m_oRoot.writeFile(g_oLOG, (time + "\tHMI\t1\tx\n" + next + "\tHMI\t1\tnext\n").toUtf8());
        CLogFile oLog;
        oLog.init();
        QCOMPARE(oLog.count(), taken.isValid() ? 2 : 1);
        if (taken.isValid()) {
            // Compared in UTC to tell the two passes of a repeated hour apart; the printed time
            // must still be the one in the file.
            QCOMPARE(oLog.at(0).m_oTime.toUTC(), taken);
            QCOMPARE(oLog.at(0).getTimeString(), time);
        }
    }

    void missingFileLeavesLogEmpty()
    {
        TFixture oFix;
        CLogFile oLog;
        oLog.init();
        QCOMPARE(oLog.count(), 0);
        // An index outside the list gives a placeholder entry, so a caller that asks an empty log
        // for its first entry gets a text and not a crash.
        QCOMPARE(oLog.at(0).m_oText, QString("Internal Index Error"));
    }

    // Follows one series through its whole life: the first entry is written, repetitions are
    // counted, the series closes after more than 300 s of quiet, and the timer stops.
    void foldsRepetitionsIntoClosingLine()
    {
        TFixture oFix;
        CLogFile oLog;
        oLog.init();
        QSignalSpy oWritten(&oLog, &CLogFile::eventLogfileWritten);

        oLog.Log("Connection lost", type(4), 30);
        oFix.advance(20);
        oLog.Log("Connection lost", type(4), 30);
        oFix.advance(20);
        // Another device type on the same node is the same event.
        oLog.Log("Connection lost", type(5), 30);
        // Both repetitions leave the file, the list and the signal as they were after the first
        // entry; they exist in the marker's count alone.
        QCOMPARE(oFix.lines().size(), 1);
        QCOMPARE(oLog.count(), 1);
        QCOMPARE(oWritten.count(), 1);
        QCOMPARE(oLog.markerCount(), 1);
        QVERIFY(oLog.isMarkerTimerActive());

        // The last repetition was at 40 s, so the clock stands at 340 s here and the series stays
        // open. One second later the limit is passed.
        oFix.advance(300); // exactly 300 s quiet: still open
        oLog.checkMarker();
        QCOMPARE(oFix.lines().size(), 1);
        oFix.advance(1);
        oLog.checkMarker();
        QCOMPARE(oFix.lines().size(), 2);
        // The closing line counts the two repetitions and not the first entry. It bears the time
        // of the last repetition, 40 s, and the device type of the first entry, though the last
        // repetition came with another type.
        QCOMPARE(oFix.lines().last(), oFix.stamp(40) + "\tRYX3\t30\t2 -| Connection lost");
        QCOMPARE(oLog.markerCount(), 0);
        // The tick that closes the last series leaves the timer running; the next tick finds no
        // marker and stops it.
        QVERIFY(oLog.isMarkerTimerActive());
        oLog.checkMarker();
        QVERIFY(!oLog.isMarkerTimerActive());

        // A series that was closed does not swallow the next occurrence.
        oLog.Log("Connection lost", type(4), 30);
        // The clock is at 20 + 20 + 300 + 1 = 341 s, and the entry is written in full as the start
        // of something new.
        QCOMPARE(oFix.lines().size(), 3);
        QCOMPARE(oFix.lines().last(), oFix.stamp(341) + "\tRYX3\t30\tConnection lost");
    }

    // Only a run of one event with nothing between is folded; anything else closes the run first, so the file
    // tells every change of a device's state when it happens and in its order. Steps: "node:text" logs, "+s"
    // lets time pass, "tick" runs the marker timer. Expected: "node:text" of every file line.
    void onlyRunsAreFolded_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        // The two texts alternate, so no entry repeats the one before it and each is written.
        QTest::newRow("outages and reconnects within minutes")
            << QStringList{"30:Connection lost", "+20", "30:Connection restored", "+20", "30:Connection lost", "+20",
                           "30:Connection restored"}
            << QStringList{"30:Connection lost", "30:Connection restored", "30:Connection lost",
                           "30:Connection restored"};
        // The entry for node 31 comes 5 s after the last repetition, far from the limit of 300 s.
        // It still closes the run, and the closing line is written ahead of it to keep the file in
        // order.
        QTest::newRow("run closed at once by another device's entry")
            << QStringList{"30:Connection lost", "+5", "30:Connection lost", "+5", "30:Connection lost", "+5",
                           "31:Connection lost"}
            << QStringList{"30:Connection lost", "30:2 -| Connection lost", "31:Connection lost"};
        QTest::newRow("the same text after another is written")
            << QStringList{"16:Overheat", "+5", "16:Overheat", "+5", "16:Restart", "+5", "16:Overheat"}
            << QStringList{"16:Overheat", "16:1 -| Overheat", "16:Restart", "16:Overheat"};
        // 301 s after the last repetition the tick closes the run, so the entry that follows finds
        // nothing to close.
        QTest::newRow("a quiet run closes on its own")
            << QStringList{"16:Overheat", "+5", "16:Overheat", "+301", "tick", "16:Restart"}
            << QStringList{"16:Overheat", "16:1 -| Overheat", "16:Restart"};
    }

    void onlyRunsAreFolded()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);

        TFixture oFix;
        CLogFile oLog;
        oLog.init();
        // The prefix "+" and the word "tick" are tested first; anything else is taken as
        // "node:text", split at the first colon.
        for (const QString& roStep : qAsConst(steps)) {
            if (roStep.startsWith('+'))
                oFix.advance(roStep.mid(1).toInt());
            else if (roStep == "tick")
                oLog.checkMarker();
            else
                oLog.Log(roStep.section(':', 1), type(4), TUint16(roStep.section(':', 0, 0).toUInt()));
        }
        QStringList oGot;
        // Fields 2 and 3 of a file line are node and text, joined again in the form of the steps.
        // Time and device type are left out of the comparison.
        for (const QString& roLine : oFix.lines())
            oGot << roLine.section('\t', 2, 2) + ':' + roLine.section('\t', 3);
        QCOMPARE(oGot, expected);
        // The newest entry in memory is what the file says last.
        QCOMPARE(oLog.at(oLog.count() - 1).m_oText, expected.last().section(':', 1));
    }

    // The entry at 0 s is written and the first repetition at 200 s opens the series. Its first
    // report is due 3600 s later, at 3800 s, and counts the repetitions from 200 to 3800: 19. The
    // next, at 7400 s, counts those from 4000 on: 18. A closing line counts what came after the
    // last report, so 0 for the first row and 1 for the second. "=>" marks a report, "-|" the end.
    void reportsHourlyWhileRepeating_data()
    {
        QTest::addColumn<int>("lastRepeat");
        QTest::addColumn<QStringList>("expected");
        // Repetitions every 200 s, marker ticks every 60 s. The series opens at 200 s.
        QTest::newRow("one hour, closing count 0")
            << 3800 << QStringList{"3800\t19 => Connection lost", "3800\t0 -| Connection lost"};
        QTest::newRow("two hours") << 7600
                                   << QStringList{"3800\t19 => Connection lost", "7400\t18 => Connection lost",
                                                  "7600\t1 -| Connection lost"};
    }

    void reportsHourlyWhileRepeating()
    {
        QFETCH(int, lastRepeat);
        QFETCH(QStringList, expected);

        TFixture oFix;
        CLogFile oLog;
        oLog.init();
        // Steps of 20 s meet both the repetitions every 200 s and the ticks every 60 s. The 600 s
        // after the last repetition leave room for the quiet time and the tick that closes the
        // series. Where both fall on one second, as at 600 s, the repetition is logged before the
        // tick.
        for (int iSecond = 0; iSecond <= lastRepeat + 600; iSecond += 20) {
            if (iSecond % 200 == 0 && iSecond <= lastRepeat)
                oLog.Log("Connection lost", type(4), 30);
            if (iSecond > 0 && iSecond % 60 == 0)
                oLog.checkMarker();
            oFix.advance(20);
        }
        QStringList oGot = oFix.lines();
        // Takes the first entry off the list, so that the rows describe just the report and
        // closing lines.
        QCOMPARE(oGot.takeFirst(), oFix.stamp(0) + "\tRYX3\t30\tConnection lost");
        QStringList oExpected;
        for (const QString& roRow : expected) {
            // A row holds the seconds since the start and the text, parted by a TAB; the stamp and
            // the fixed fields are filled in here.
            const int iTab = roRow.indexOf('\t');
            oExpected << oFix.stamp(roRow.left(iTab).toInt()) + "\tRYX3\t30\t" + roRow.mid(iTab + 1);
        }
        QCOMPARE(oGot, oExpected);
        QCOMPARE(oLog.markerCount(), 0);
    }

    // A repetition is folded up to and including 300 s after the last occurrence, provided that
    // nothing else was logged in between.
    void repetitionWindow_data()
    {
        QTest::addColumn<int>("between");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("folded");
        QTest::newRow("nothing between") << 0 << 0 << true;
        QTest::newRow("one other between") << 1 << 0 << false;
        QTest::newRow("300 s old") << 0 << 300 << true;
        QTest::newRow("301 s old") << 0 << 301 << false;
        // The entry between is as new as the repetition, yet it must not make the old "Overheat"
        // count as recent.
        QTest::newRow("301 s old behind a fresh one") << 1 << 301 << false;
    }

    void repetitionWindow()
    {
        QFETCH(int, between);
        QFETCH(int, seconds);
        QFETCH(bool, folded);

        TFixture oFix;
        CLogFile oLog;
        oLog.init();
        oLog.Log("Overheat", type(16), 80);
        // Time passes before the other entries are logged, so these are fresh when the repetition
        // arrives.
        oFix.advance(seconds);
        for (int i = 0; i < between; ++i)
            oLog.Log(QStringLiteral("other %1").arg(i), type(16), 80);
        oLog.Log("Overheat", type(16), 80);
        // Folded, the list holds the first entry and those between. Otherwise the second
        // "Overheat" is an entry of its own: with one between, 1 + 2 = 3.
        QCOMPARE(oLog.count(), between + (folded ? 1 : 2));
        QCOMPARE(oLog.markerCount(), folded ? 1 : 0);
    }

    void markerTimerRunsOnItsOwn()
    {
        TFixture oFix;
        CLogFile oLog;
        // Ticks come every 10 ms of real time, while the age of the series is still measured on
        // the manual clock.
        oLog.setTimerIntervals(CLogFile::m_iTRUNCATE_INTERVAL_MS, 10);
        oLog.init();
        oLog.Log("Emergency 0x1000", type(14), 40);
        oLog.Log("Emergency 0x1000", type(14), 40);
        QVERIFY(oLog.isMarkerTimerActive());
        // The clock jumps past the limit at once. The next tick in QTRY_COMPARE writes the closing
        // line, and a later one finds no marker and ends the timer.
        oFix.advance(301);
        QTRY_COMPARE(oLog.count(), 2);
        // Both entries were logged at second 0, so the closing line bears that time and not the
        // time of the tick.
        QCOMPARE(oFix.lines().last(), oFix.stamp(0) + "\tBrisol16\t40\t1 -| Emergency 0x1000");
        QTRY_VERIFY(!oLog.isMarkerTimerActive());
    }

    void markerTextIsCutTo80()
    {
        TFixture oFix;
        CLogFile oLog;
        oLog.init();
        const QString oText(90, QLatin1Char('x'));
        oLog.Log(oText, type(4), 30);
        oLog.Log(oText, type(4), 30);
        oFix.advance(301);
        oLog.checkMarker();
        // The prefix "1 -| " takes 5 of the 80 characters and leaves 75 for the text. The cut
        // applies to the list and the file alike, whereas an ordinary entry of 90 characters is
        // written whole.
        QCOMPARE(oLog.at(1).m_oText, QString("1 -| " + oText).left(80));
        QCOMPARE(oFix.lines().last().section('\t', 3), QString("1 -| " + oText).left(80));
    }

    void trimsToNewest1000()
    {
        TFixture oFix;
        QByteArray oContent;
        for (int i = 0; i < 1500; ++i)
            oContent += (oFix.stamp(i - 2000) + QStringLiteral("\tHMI\t1\tline %1\n").arg(i)).toUtf8();
        oFix.m_oRoot.writeFile(g_oLOG, oContent);

        CLogFile oLog;
        // Shortens the delay of the trim to 50 ms; the marker timer keeps its usual interval. Set
        // before the entry that starts the delay.
        oLog.setTimerIntervals(50, CLogFile::m_iMARKER_INTERVAL_MS);
        oLog.init();
        QCOMPARE(oLog.count(), 1000);
        QCOMPARE(oLog.at(0).m_oText, QString("line 500"));
        QCOMPARE(oFix.lines().size(), 1500); // loading leaves the file alone
        QVERIFY(!oLog.isTruncatePending());

        QSignalSpy oTruncated(&oLog, &CLogFile::eventLogfileTruncated);
        oLog.Log("Started 2.2.0", type(1), 66);
        // One entry above the limit does not trim at once but starts the delay, so list and file
        // are both one longer for now.
        QCOMPARE(oLog.count(), 1001);
        QCOMPARE(oFix.lines().size(), 1501);
        QVERIFY(oLog.isTruncatePending());

        QTRY_COMPARE(oTruncated.count(), 1);
        QCOMPARE(oLog.count(), 1000);
        QCOMPARE(oLog.at(0).m_oText, QString("line 501"));
        const QStringList oLines = oFix.lines();
        QCOMPARE(oLines.size(), 1000);
        QVERIFY(oLines.first().endsWith("\tline 501"));
        QCOMPARE(oLines.last(), oFix.stamp(0) + "\tHMI\t66\tStarted 2.2.0");
        // The rewrite goes through a ".tmp" file, which must be gone once it has taken the place
        // of the log.
        QVERIFY(!QFile::exists(oFix.m_oRoot.path(g_oLOG + ".tmp")));
        QVERIFY(!oLog.isTruncatePending());
    }

    void failedRewriteKeepsFile()
    {
        TFixture oFix;
        QByteArray oContent;
        // 1001 lines are one more than the list holds, so the file is longer than memory and a
        // rewrite would change it.
        for (int i = 0; i < 1001; ++i)
            oContent += (oFix.stamp(i - 2000) + QStringLiteral("\tHMI\t1\tline %1\n").arg(i)).toUtf8();
        oFix.m_oRoot.writeFile(g_oLOG, oContent);
        CLogFile oLog;
        oLog.init();
        // A folder in place of the temporary file makes the replacement write fail.
        QVERIFY(QDir().mkpath(oFix.m_oRoot.path(g_oLOG + ".tmp")));
        QSignalSpy oTruncated(&oLog, &CLogFile::eventLogfileTruncated);
        oLog.truncateFile();
        // The signal comes even though the rewrite failed. The old file has to stay byte for byte,
        // with its 1001 lines, while the list stays at 1000.
        QCOMPARE(oTruncated.count(), 1);
        QCOMPARE(oFix.m_oRoot.readFile(g_oLOG), oContent);
        QCOMPARE(oLog.count(), 1000);
    }

    // Logs from a second thread and checks that no entry is lost, doubled or out of order, in the
    // list and in the file.
    void logFromWorkerThreadArrivesInOrder()
    {
        TFixture oFix;
        CLogFile oLog;
        oLog.init();
        QThread* poGuiThread = QThread::currentThread();
        bool bAllInGui = true;
        connect(&oLog, &CLogFile::eventLogfileWritten, &oLog,
                [&]() { bAllInGui = bAllInGui && QThread::currentThread() == poGuiThread; });

        // A constant with a known value, so the lambda can use it without capturing it.
        const int iCount = 500;
        std::unique_ptr<QThread> poWorker(QThread::create([&oLog]() {
            // The number makes each text different, so nothing is folded and the count can reach
            // 500.
            for (int i = 0; i < iCount; ++i)
                oLog.Log(QStringLiteral("PDO %1").arg(i), type(18), static_cast<TUint16>(20 + i % 3));
        }));
        poWorker->start();
        // wait() blocks this thread without running its event loop; whatever the worker queued for
        // it is handled in QTRY_COMPARE below.
        QVERIFY(poWorker->wait(10000));
        QTRY_COMPARE(oLog.count(), iCount);
        QVERIFY(bAllInGui);

        const QStringList oLines = oFix.lines();
        QCOMPARE(oLines.size(), iCount);
        for (int i = 0; i < iCount; ++i) {
            QCOMPARE(oLog.at(i).m_oText, QStringLiteral("PDO %1").arg(i));
            QCOMPARE(oLines.at(i).section('\t', 3), QStringLiteral("PDO %1").arg(i));
        }
        // 20 + i % 3 gives three nodes in turn, each listed once however many entries it has.
        QCOMPARE(oLog.pendingNodes(), (QList<TUint16>{20, 21, 22}));
    }

    // Follows the entries not yet looked at: which nodes have some, since when, and how
    // resetNewEntries() begins a new round.
    void pendingNodesAndReset()
    {
        TFixture oFix;
        CLogFile oLog;
        oLog.init();
        QVERIFY(!oLog.pendingTime().isValid());
        QSignalSpy oMessage(&oLog, &CLogFile::eventLogMessage);

        oLog.Log("Connection lost", type(4), 300);
        oFix.advance(5);
        oLog.Log("Connection lost", type(14), 40);
        oLog.Log("Connection restored", type(4), 300);
        // Node 300 logged twice but is listed once, in the place of its first entry. The public
        // member must agree with the getter.
        QCOMPARE(oLog.pendingNodes(), (QList<TUint16>{300, 40}));
        QCOMPARE(oLog.m_oPendingNodes, oLog.pendingNodes());
        // The pending time is that of the first entry since the reset; the later ones do not move
        // it.
        QCOMPARE(oLog.pendingTime(), g_oSTART);
        QCOMPARE(oMessage.count(), 3);
        // The signal carries a node in 8 bits, so 300 arrives as 300 - 256 = 44. pendingNodes()
        // has the whole number.
        QCOMPARE(oMessage.at(0).at(0).value<TUint8>(), TUint8(300 & 0xFF));

        oLog.resetNewEntries();
        QVERIFY(oLog.pendingNodes().isEmpty());
        QVERIFY(!oLog.pendingTime().isValid());
        // The reset sends the same signal with node 0, so listeners hear of it too.
        QCOMPARE(oMessage.last().at(0).value<TUint8>(), TUint8(0));

        oFix.advance(5);
        oLog.Log("Time zone set to UTC.", type(1), 0);
        // Two steps of 5 s have passed, and the first entry after the reset sets the time anew.
        QCOMPARE(oLog.pendingTime(), g_oSTART.addSecs(10));
    }

    void entryTexts()
    {
        const CLogFileItem oItem(g_oSTART, type(4), 30, "Connection lost");
        // The node is set right-aligned in 4 columns and the name is filled up with blanks to 12,
        // so that the texts line up.
        QCOMPARE(oItem.toDisplayString(), QString("2026-03-10 08:00:00  30  RYX3        Connection lost"));
        const CLogFileItem oLong(g_oSTART, type(15), 1234, "x");
        // A node of four digits fills its column and stands directly behind the time.
        QCOMPARE(oLong.toDisplayString(), QString("2026-03-10 08:00:001234  Brisol2/20  x"));
        QCOMPARE(oItem.toStringList(),
                 (QStringList{"2026-03-10 08:00:00", "RYX3", "30", "Connection lost"}));
        // The debug form shows the device type as its number, not its name.
        QCOMPARE(oItem.toDebugString(), QString(": 2026-03-10 08:00:00,4,30,Connection lost;"));

        CLogFile oLog;
        // Both ends are tested: one below the first index and one past the last.
        QCOMPARE(oLog.at(-1).m_oText, QString("Internal Index Error"));
        QCOMPARE(oLog.at(oLog.count()).m_oText, QString("Internal Index Error"));
        QVERIFY(!oLog.at(-1).m_oTime.isValid());
    }

    // A text built from something outside the panel's control (a listing, a tool's output) is cut to what one
    // entry holds, saying how much was left out, in the list and in the file; a short one is kept whole.
    void longTextIsCapped_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("leftOut");
        // The kept part and the remark share the 1000 characters. The remark has 24 characters
        // besides its number, so 30 with the six digits of 799180, and 970 + 30 = 1000.
        QTest::newRow("800,150 characters") << 800150 << 800150 - 970;
        // 29 characters are left out and the remark is 26 long: 972 + 26 = 998, still within the
        // cap.
        QTest::newRow("one over") << 1001 << 1001 - 972;
        QTest::newRow("at the cap") << 1000 << 0;
        // The cut to 80 belongs to reading a file; the list of the log that wrote the entry has
        // all 90.
        QTest::newRow("above 80, read back cut") << 90 << 0;
    }
    void longTextIsCapped()
    {
        QFETCH(int, length);
        QFETCH(int, leftOut);
        TFixture oFix;
        CLogFile oLog;
        oLog.init();
        // The line feed counts towards the length. It turns up as a blank at the end of a text
        // that is kept whole, and is among the characters left out of a longer one.
        const QString oText = QString(length - 1, QLatin1Char('n')) + QLatin1Char('\n');
        oLog.Log(oText, type(4), 30);
        const QString oKept = oLog.at(oLog.count() - 1).m_oText;
        QVERIFY(oKept.size() <= 1000);
        if (leftOut == 0) {
            QCOMPARE(oKept, QString(length - 1, QLatin1Char('n')) + QLatin1Char(' '));
        } else {
            QVERIFY2(oKept.endsWith(QStringLiteral("… [%1 characters left out]").arg(leftOut)), qPrintable(oKept));
            QVERIFY(oKept.startsWith(QString(length - leftOut, QLatin1Char('n'))));
            QCOMPARE(oKept.size(), length - leftOut + QStringLiteral("… [%1 characters left out]").arg(leftOut).size());
        }
        QCOMPARE(oFix.lines().last().section('\t', 3), oKept);
    }

    // An event storm: thousands of different entries in a row. Memory and file stay bounded without the timer.
    void stormIsTrimmedAtOnce()
    {
        TFixture oFix;
        CLogFile oLog;
        oLog.init();
        QSignalSpy oTruncated(&oLog, &CLogFile::eventLogfileTruncated);
        int iMost = 0;
        for (int i = 0; i < 6000; ++i) {
            // Each text differs, so folding cannot keep the number down.
            oLog.Log(QStringLiteral("EMCY 0x%1").arg(i, 4, 16, QLatin1Char('0')), type(18), 20);
            iMost = qMax(iMost, oLog.count());
        }
        // The loop never returns to the event loop, so no timer can trim. The list grows to
        // exactly this limit before Log() itself cuts it.
        QCOMPARE(iMost, CLogFile::m_iTRIM_AT_ONCE);
        QVERIFY(oTruncated.count() >= 2);
        const QStringList oLines = oFix.lines();
        QVERIFY2(oLines.size() <= CLogFile::m_iTRIM_AT_ONCE, qPrintable(QString::number(oLines.size())));
        QCOMPARE(oLines.size(), oLog.count());
        // The last number is 5999, which is 0x176f. The newest entry must survive the trim in both
        // places.
        QVERIFY(oLines.last().endsWith("\tEMCY 0x176f"));
        QCOMPARE(oLog.at(oLog.count() - 1).m_oText, QString("EMCY 0x176f"));
    }

    // A full, read-only or missing log folder: no partial line, one notice on the panel, the entries are kept
    // and written once the folder works again.
    void failingFolder_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("full") << "full";
        QTest::newRow("read-only") << "read-only";
        QTest::newRow("missing") << "missing";
    }

    void failingFolder()
    {
        QFETCH(QString, fault);
        TFixture oFix;
        const QString oFolder = oFix.m_oRoot.path(QStringLiteral("/usr/local/share/quillorin"));
        std::unique_ptr<NTestSupport::CSmallDisk> poDisk;
        if (fault != "missing") {
            // Covers the log folder with a small file system of its own, which can be filled or
            // made read-only. It is put there before the log is written, so that the file lies on
            // it. Where mounting is not possible the row is skipped with the reason.
            poDisk = std::make_unique<NTestSupport::CSmallDisk>(oFolder);
            if (!poDisk->isMounted())
                QSKIP(qPrintable(poDisk->whyNot()));
        }
        // The first line ends 20 bytes before a block boundary, so a longer line fits only in part.
        const QByteArray oFirst = (oFix.stamp(-60) + "\tHMI\t66\t").toUtf8();
        // The line has 4096 - 20 = 4076 bytes with its line feed, the last byte being the 1 in the
        // sum. 20 bytes of the block stay free, less than either entry logged later.
        const QByteArray oFirstLine = oFirst + QByteArray(4096 - 20 - oFirst.size() - 1, 'p') + "\n";
        QVERIFY(oFix.m_oRoot.writeFile(g_oLOG, oFirstLine));

        CLogFile::setFailureNotifier(&notice);
        g_oNotices.clear();
        CLogFile oLog;
        // Retries every 20 ms, so several of them fall into the wait of 100 ms below.
        oLog.setRetryInterval(20);
        oLog.init();
        QCOMPARE(oLog.count(), 1);

        if (fault == "full")
            QVERIFY(poDisk->fill());
        else if (fault == "read-only")
            QVERIFY(poDisk->setReadOnly(true));
        else
            QVERIFY(QDir().rename(oFolder, oFolder + ".away"));

        oLog.Log("Connection lost, the first entry that does not fit", type(18), 20);
        oLog.Log("Connection restored, the second entry that does not fit", type(18), 20);
        // The first entry sets the failing state; the second must queue behind it. Both are in the
        // list already, with the line that was loaded.
        QVERIFY(oLog.isWriteFailing());
        QCOMPARE(oLog.count(), 3);
        // Nothing of the entries may have reached the file, not even the part that would have
        // fitted. With the folder renamed there is no file to look at here.
        if (fault != "missing")
            QCOMPARE(oFix.m_oRoot.readFile(g_oLOG), oFirstLine);
        QTRY_COMPARE(g_oNotices, QStringList{"The event log could not be written."});
        QTest::qWait(100); // retries run meanwhile and fail
        // Further failures in the same outage must not repeat the notice.
        QCOMPARE(g_oNotices.size(), 1);

        if (fault == "full")
            QVERIFY(poDisk->empty());
        else if (fault == "read-only")
            QVERIFY(poDisk->setReadOnly(false));
        else
            QVERIFY(QDir().rename(oFolder + ".away", oFolder));
        // A retry from the timer writes the waiting entries; no new Log() call is needed.
        QTRY_VERIFY(!oLog.isWriteFailing());
        const QStringList oLines = oFix.lines();
        QCOMPARE(oLines.size(), 3);
        // The old line is compared in full, and the two entries have to follow it in the order in
        // which they were logged.
        QCOMPARE(oLines.at(0).toUtf8() + "\n", oFirstLine);
        QCOMPARE(oLines.at(1).section('\t', 3), QString("Connection lost, the first entry that does not fit"));
        QCOMPARE(oLines.at(2).section('\t', 3), QString("Connection restored, the second entry that does not fit"));

        CLogFile oReader;
        oReader.init();
        QCOMPARE(oReader.count(), 3);
        // Taken back so that failures in later tests do not add to the list of notices.
        CLogFile::setFailureNotifier(nullptr);
    }

    // Entries that waited for a root that is no longer in force (a test's, gone with its folder) end with it: the
    // retry neither reaches the next root's file nor runs on there; what that root's own log gets is its own.
    void retryEndsWithItsRoot()
    {
        // Declared outside the block because the log has to outlive the first root. init() is not
        // called, as there is no file to load.
        CLogFile oLog;
        {
            // A root without the log folder, so the entry cannot be written and waits.
            CTestRoot oGone;
            oLog.Log("Entry of a root without a log folder", type(18), 20);
            QVERIFY(oLog.isWriteFailing());
        }
        TFixture oFix;
        // Called by hand to stand for the timer. The waiting entry is given up: no file appears in
        // the new root, and the log no longer counts as failing.
        oLog.retryWrite();
        QVERIFY(!QFile::exists(oFix.m_oRoot.path(g_oLOG)));
        QVERIFY(!oLog.isWriteFailing());
        oLog.Log("Entry of the root in force", type(18), 21);
        const QStringList oLines = oFix.lines();
        QCOMPARE(oLines.size(), 1);
        QCOMPARE(oLines.at(0).section('\t', 3), QString("Entry of the root in force"));
    }

    // A line cut by a power cut is cut off before the next entry, so none is glued to it; the cut is told.
    void cutLineIsNotGlued()
    {
        TFixture oFix;
        // The torn rest "2026-1" has 6 bytes, the number named in the entry about the cut.
        QVERIFY(oFix.m_oRoot.writeFile(g_oLOG, (oFix.stamp(-60) + "\tHMI\t66\tbefore\n2026-1").toUtf8()));
        {
            CLogFile oLog;
            oLog.init();
            oLog.Log("after", type(1), 66);
        }
        CLogFile oReader;
        oReader.init();
        // The line before, the new entry, and the entry about the cut, which is written behind the
        // one that led to it.
        QCOMPARE(oReader.count(), 3);
        QCOMPARE(oReader.at(1).m_oText, QString("after"));
        QVERIFY2(oReader.at(2).m_oText.startsWith("Event log: a torn last line of 6 bytes was cut off"),
                 qPrintable(oReader.at(2).m_oText));
    }

    // Loading reads the newest 1 MiB only: a line before it is not read, whatever lies between.
    void loadReadsNewestMiB()
    {
        TFixture oFix;
        QByteArray oContent = (oFix.stamp(-100) + "\tHMI\t1\ttoo old\n").toUtf8();
        // The filler alone is 4096 bytes longer than the part that is read, so reading starts
        // inside it and the old line is out of reach. It has no line feed of its own and forms one
        // unreadable line.
        oContent += QByteArray(int(CLogFile::m_iMAX_LOAD_BYTES) + 4096, '\0');
        oContent += "\n";
        for (int i = 0; i < 3; ++i)
            oContent += (oFix.stamp(i - 10) + QStringLiteral("\tHMI\t1\tline %1\n").arg(i)).toUtf8();
        QVERIFY(oFix.m_oRoot.writeFile(g_oLOG, oContent));
        CLogFile oLog;
        oLog.init();
        QCOMPARE(oLog.count(), 3);
        QCOMPARE(oLog.at(0).m_oText, QString("line 0"));
    }

    // Whatever stands in place of "events.log", the start goes on: a FIFO cannot hold it, a thing that is no log
    // file is set aside with a notice and a new log begins; a cut or empty file is read for what it holds.
    void fileCasesAtStart_data()
    {
        QTest::addColumn<QString>("fileCase");
        NFileCases::addRows();
        // These two rows put the case in place after a good log was loaded, so the next append
        // meets it and not init().
        QTest::newRow("directory mid-run") << "directory mid-run";
        QTest::newRow("fifo mid-run") << "fifo mid-run";
    }

    void fileCasesAtStart()
    {
        QFETCH(QString, fileCase);
        const CFileModesBind oModes(NFileCases::needsBoundModes(fileCase));
        if (!oModes.holds())
            QSKIP("the capabilities that pass over file modes cannot be dropped here");
        TFixture oFix;
        const QString oReal = oFix.m_oRoot.path(g_oLOG);
        QByteArray oGood;
        for (int i = 0; i < 3; ++i)
            oGood += (oFix.stamp(i - 60) + QStringLiteral("\tHMI\t66\tgood %1\n").arg(i)).toUtf8();
        // "fifo mid-run" becomes the case "fifo" with bMidRun set, so both forms share the same
        // placing and the same checks.
        const bool bMidRun = fileCase.endsWith(" mid-run");
        const QString oCase = bMidRun ? fileCase.section(' ', 0, 0) : fileCase;
        QVERIFY(bMidRun ? oFix.m_oRoot.writeFile(g_oLOG, oGood) : NFileCases::place(oReal, oCase, oGood));

        CLogFile::setFailureNotifier(&notice);
        g_oNotices.clear();
        CLogFile oLog;
        {
            // Watches the path during the load; release() returning true would mean that init()
            // was stuck on a FIFO.
            CFifoRelease oRelease(oReal);
            oLog.init();
            QVERIFY2(!oRelease.release(), "the load waited on a FIFO");
        }
        if (bMidRun) {
            QCOMPARE(oLog.count(), 3);
            // The loaded log makes room for the case, while the three entries stay in memory.
            QVERIFY(QFile::remove(oReal));
            QVERIFY(NFileCases::place(oReal, oCase, oGood));
        }
        oLog.Log("after", type(1), 66);
        QCoreApplication::processEvents(); // notices are shown from the event loop

        const QFileInfo oBad(oReal + ".bad");
        // Empty, cut and oversize files are still logs and stay in use; anything else is moved to
        // ".bad".
        const bool bSetAside = oCase != "empty" && oCase != "cut" && oCase != "oversize";
        // A cut file is not set aside, but copied so before its torn line is cut away.
        QCOMPARE(oBad.exists() || oBad.isSymLink(), bSetAside || oCase == "cut");
        // Whatever stood there, an ordinary file must be at the path once an entry has been
        // written.
        QVERIFY(QFileInfo(oReal).isFile() && !QFileInfo(oReal).isSymLink());
        QVERIFY(!oLog.isWriteFailing());
        const QStringList oLines = oFix.lines();
        if (bSetAside) {
            QTRY_COMPARE(g_oNotices.size(), 1);
            QVERIFY2(g_oNotices.first().startsWith("The event log could not be read ("), qPrintable(g_oNotices.first()));
            QVERIFY(g_oNotices.first().endsWith("; it was set aside as events.log.bad and a new one was started."));
            // the new log holds the waiting entry and the one naming the copy
            QCOMPARE(oLines.size(), 2);
            // At the start the load finds the trouble, so its entry comes before "after". Mid-run
            // it is the append of "after" that finds it, so the order is the other way round.
            const QString oAside = oLines.at(bMidRun ? 1 : 0);
            QVERIFY2(oAside.section('\t', 3).startsWith("Event log set aside as events.log.bad: "), qPrintable(oAside));
            QVERIFY(oLines.at(bMidRun ? 0 : 1).endsWith("\tafter"));
        } else {
            QCOMPARE(g_oNotices, QStringList());
        }
        CLogFile::setFailureNotifier(nullptr);
        CLogFile oReader;
        oReader.init();
        // The file may hold more lines than the list takes, so the expected count is capped.
        QCOMPARE(oReader.count(), qMin(oLines.size(), CLogFile::m_iMAX_ENTRIES));
        // A torn last line is cut off behind a copy, and the entry after "after" says so.
        const bool bCut = oCase == "cut";
        if (!bSetAside)
            QVERIFY(oLines.at(oLines.size() - (bCut ? 2 : 1)).endsWith("\tafter"));
        if (bCut) { // the torn second line is gone from memory and file alike
            // One good line before the tear, "after", and the entry about the cut.
            QCOMPARE(oReader.count(), 3);
            QVERIFY2(oLines.last().contains("; the file before is kept as events.log.bad."), qPrintable(oLines.last()));
        }
    }

    // A line torn by a cut during its append looks like an entry of its own; it is dropped at load and cut off
    // the file before the next append, once the file as it was is kept aside. The entry names the cut and the copy.
    void tornAppendIsDropped()
    {
        TFixture oFix;
        const QByteArray oBefore = (oFix.stamp(-60) + "\tHMI\t66\tbefore\n").toUtf8();
        // All four fields are there and the text looks plausible; the missing line feed is the one
        // sign that the line is torn.
        const QByteArray oTorn = (oFix.stamp(-30) + "\tHMI\t66\tcut e").toUtf8();
        QVERIFY(oFix.m_oRoot.writeFile(g_oLOG, oBefore + oTorn));
        // An older copy stays as it is; this one is the next of the row.
        QVERIFY(oFix.m_oRoot.writeFile(g_oLOG + ".bad", "older"));
        {
            CLogFile oLog;
            oLog.init();
            QCOMPARE(oLog.count(), 1);
            QCOMPARE(oLog.at(0).m_oText, QString("before"));
            oLog.Log("after", type(1), 66);
        }
        // The entry about the cut is the log's own, so it has type HMI and node 0, and it follows
        // the entry whose append removed the torn bytes.
        QCOMPARE(oFix.lines(),
                 QStringList({QString::fromUtf8(oBefore).trimmed(), oFix.stamp(0) + "\tHMI\t66\tafter",
                              oFix.stamp(0)
                                  + QStringLiteral("\tHMI\t0\tEvent log: a torn last line of %1 bytes was cut off; the "
                                                   "file before is kept as events.log.bad.1.")
                                        .arg(oTorn.size())}));
        QCOMPARE(oFix.m_oRoot.readFile(g_oLOG + ".bad"), QByteArray("older"));
        // The copy has the whole file as it was, torn bytes included, so nothing is lost by the
        // cut.
        QCOMPARE(oFix.m_oRoot.readFile(g_oLOG + ".bad.1"), oBefore + oTorn);
    }

    // A file far past any size the log reaches (a 2 GiB sparse one) is not appended to: it is set aside and a new
    // log starts, at the start or when it grows so while the panel runs.
    void fileOverItsCapIsSetAside_data()
    {
        QTest::addColumn<bool>("midRun");
        QTest::newRow("at start") << false;
        QTest::newRow("mid-run") << true;
    }
    void fileOverItsCapIsSetAside()
    {
        QFETCH(bool, midRun);
        TFixture oFix;
        const QString oReal = oFix.m_oRoot.path(g_oLOG);
        const QByteArray oGood = (oFix.stamp(-60) + "\tHMI\t66\tgood\n").toUtf8();
        QVERIFY(oFix.m_oRoot.writeFile(g_oLOG, oGood));
        // resize() beyond the end lengthens the file without writing data, so 2 GiB take next to
        // no space where sparse files are supported.
        const auto grow = [&oReal]() {
            QFile oFile(oReal);
            return oFile.resize(qint64(2) * 1024 * 1024 * 1024);
        };
        if (!midRun)
            QVERIFY(grow());
        CLogFile oLog;
        oLog.init();
        if (midRun)
            QVERIFY(grow());
        oLog.Log("after", type(1), 66);
        QVERIFY(!oLog.isWriteFailing());
        // The full size under the new name shows that the file was moved as it was and not
        // shortened.
        QCOMPARE(QFileInfo(oReal + ".bad").size(), qint64(2) * 1024 * 1024 * 1024);
        const QStringList oLines = oFix.lines();
        QCOMPARE(oLines.size(), 2);
        // As in fileCasesAtStart, the entry about the move comes first when the load finds the
        // large file and second when the append does.
        const QString oAside = oLines.at(midRun ? 1 : 0).section('\t', 3);
        QCOMPARE(oAside, QStringLiteral("Event log set aside as events.log.bad: larger than 16384 KiB"));
        QVERIFY(oLines.at(midRun ? 0 : 1).endsWith("\tafter"));
    }

    // A trim cut off before its rename leaves "events.log.tmp": it is never taken for the log and does not stay.
    void leftoverScratchOfTrimIsRemoved()
    {
        TFixture oFix;
        QVERIFY(oFix.m_oRoot.writeFile(g_oLOG, (oFix.stamp(-60) + "\tHMI\t66\tlog\n").toUtf8()));
        // The scratch file has a newer line than the log, so taking it for the log or merging it
        // would show in the count or the text.
        QVERIFY(oFix.m_oRoot.writeFile(g_oLOG + ".tmp", (oFix.stamp(-50) + "\tHMI\t66\tscratch").toUtf8()));
        CLogFile oLog;
        oLog.init();
        QCOMPARE(oLog.count(), 1);
        QCOMPARE(oLog.at(0).m_oText, QString("log"));
        QVERIFY(!QFileInfo::exists(oFix.m_oRoot.path(g_oLOG + ".tmp")));
    }
};

// Runs the tests with a QCoreApplication: timers and queued calls have their event loop, and no
// display is needed.
QTEST_GUILESS_MAIN(TstEventLog)
#include "tst_eventlog.moc"
