// The mark of a run and the entry that names an unclean end, over starts that each follow an unclean end: the
// recordings each run leaves on the card, and what the next start names of them.
#include "testroot.h"

#include "core/runmark.h"
#include "platform/clock.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString g_oCARD = QStringLiteral("/media/mmcblk1p1");

// A recording as the loggers leave it: its folder, the header with its start and one whole line 2 s after it.
bool writeRecording(const CTestRoot& a_roRoot, const QString& a_oDevice, const QDateTime& a_oStart, QString& a_roFolder)
{
    a_roFolder = a_oDevice + QLatin1Char('-') + a_oStart.toString(QStringLiteral("yyMMddhhmmss"));
    const QString oFolder = g_oCARD + QLatin1Char('/') + a_roFolder;
    return a_roRoot.writeFile(oFolder + QStringLiteral("/configuration.qlx3"),
                              "DateTime=" + QByteArray::number(a_oStart.toMSecsSinceEpoch(), 16) + '\n')
           && a_roRoot.writeFile(oFolder + QStringLiteral("/temperatures.qlx3"), "000000007d0\t0\t21.5\n");
}

} // namespace

class CTestRunMark : public QObject
{
    Q_OBJECT

private slots:
    // Each start names only the run before it, each of its recorders once, within one event-log entry: a device
    // is named by its last recording, and what does not fit is counted, never the fixed recorders cut away.
    void eachStartNamesTheRunBeforeIt_data()
    {
        QTest::addColumn<int>("runs");
        QTest::addColumn<int>("devices");
        // The first devices that record in the first run only.
        QTest::addColumn<int>("firstRunOnly");
        QTest::newRow("five unclean ends in a row, three recording devices") << 6 << 3 << 0;
        QTest::newRow("one unclean end, forty recording devices") << 2 << 40 << 0;
        QTest::newRow("a device that recorded in the first run only") << 3 << 2 << 1;
    }
    void eachStartNamesTheRunBeforeIt()
    {
        QFETCH(int, runs);
        QFETCH(int, devices);
        QFETCH(int, firstRunOnly);
        CTestRoot oRoot;
        QVERIFY(oRoot.mkdir(g_oCARD));
        // The loggers' clock, which the recordings' starts come from.
        NPlatform::CManualClock oClock(QDateTime::currentDateTime());
        NPlatform::setCurrentClock(&oClock);
        struct TEnd
        {
            ~TEnd()
            {
                NCore::CRunMark::end();
                NPlatform::setCurrentClock(nullptr);
            }
        } oEnd;
        QStringList oPrevious;
        for (int iRun = 0; iRun < runs; ++iRun) {
            const QString oEntry = NCore::CRunMark::look();
            // The mark holds this run's start alone.
            QCOMPARE(oRoot.readFile(QString::fromLatin1(NCore::CRunMark::m_acFILE)),
                     oClock.currentDateTime().toString(Qt::ISODate).toLatin1() + '\n');
            if (iRun == 0) {
                QVERIFY(oEntry.isEmpty());
            } else {
                QVERIFY2(oEntry.startsWith(QStringLiteral("The previous run did not end in order.")), qPrintable(oEntry));
                QVERIFY2(oEntry.size() <= 1000, qPrintable(QString::number(oEntry.size()) + QLatin1Char(' ') + oEntry));
                for (const char* pcFixed :
                     {"NOx 1 day file none", "NOx 2 day file none", "logbook 1 none", "logbook 2 none", "counter image none"})
                    QVERIFY2(oEntry.contains(QLatin1String(pcFixed)), qPrintable(oEntry));
                const int iNamed = oEntry.count(QStringLiteral("recording "));
                for (int iDevice = 0; iDevice < devices; ++iDevice) {
                    const QString oDevice = QStringLiteral("recording Varnotek20-ID%1-").arg(iDevice + 10);
                    QVERIFY2(oEntry.count(oDevice) <= 1, qPrintable(oEntry));
                    if (oEntry.contains(oDevice)) {
                        const QString oShown = oEntry.mid(oEntry.indexOf(oDevice) + 10, oDevice.size() - 10 + 12);
                        QVERIFY2(oPrevious.contains(oShown), qPrintable(oShown + QStringLiteral(" / ") + oEntry));
                    }
                }
                if (iNamed < oPrevious.size())
                    QVERIFY2(oEntry.contains(QStringLiteral("… and %1 more").arg(oPrevious.size() - iNamed)),
                             qPrintable(oEntry));
                else
                    QCOMPARE(iNamed, oPrevious.size());
            }
            // The run records, and ends without its ordered end.
            oPrevious.clear();
            for (int iDevice = iRun == 0 ? 0 : firstRunOnly; iDevice < devices; ++iDevice) {
                QString oFolder;
                QVERIFY(writeRecording(oRoot, QStringLiteral("Varnotek20-ID%1").arg(iDevice + 10),
                                       oClock.currentDateTime().addSecs(2), oFolder));
                oPrevious << oFolder;
            }
            oClock.advanceMs(3600 * 1000);
        }
    }
};

QTEST_GUILESS_MAIN(CTestRunMark)
#include "tst_runmark.moc"
