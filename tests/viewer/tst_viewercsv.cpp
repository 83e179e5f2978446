/*
 * Exercises the CSV export of the viewer: the writer that turns sample columns into text, and the
 * save dialog that picks a file name and one of two layouts. The writer tests add columns, export
 * into a shared temporary directory and compare the file read back with literal lines or with Qt's
 * own time formatting. The dialog tests look up child widgets by object name and click them as a
 * user would. Expected times are written in UTC, so a test that switches the time zone has to
 * switch it back before later ones run.
 */
#include "csvfiledialog.h"
#include "csvwriter.h"
#include "viewertestsupport.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace NViewerTest;

namespace {

struct TColumn
{
    QString m_oName;
    // Milliseconds relative to g_i64START, which the expected lines show as 2024-03-05
    // 14:07:09.000. Offset 500 therefore prints as 14:07:09.500. Entry i belongs to entry i of
    // m_oValues.
    QVector<qint64> m_oOffsets;
    QVector<double> m_oValues;
};

}  // namespace

// QTest keeps row data by meta type, so the list has to be declared before addColumn and QFETCH
// name it. The macro specialises a Qt template and must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<TColumn>)

class TestViewerCsv : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useUtc(); }

    // Qt Test pairs a slot with its "_data" slot by name and runs it once per row, so both must be
    // renamed together.
    void layouts_data();
    void layouts();
    void localTimeAcrossClockChanges_data();
    void localTimeAcrossClockChanges();
    void refusesNothingToWrite();
    void reportsFilesThatCannotBeWritten();

    void dialogShowsChosenLayout();
    void dialogReturnsNameAndLayout_data();
    void dialogReturnsNameAndLayout();

private:
    QTemporaryDir m_oTemp;
};

void TestViewerCsv::layouts_data()
{
    QTest::addColumn<QList<TColumn>>("columns");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("timestampList");
    QTest::addColumn<QStringList>("expected");

    const TColumn oA{ QStringLiteral("A"), { 0, 1000, 2000 }, { 1500.0, 2.5, -3.0 } };
    const TColumn oB{ QStringLiteral("B"), { 500, 1500 }, { 7.0, 8.0 } };

    // Pairs are lined up by sample index, not by time: line i holds sample i of each column. Once
    // the shorter column runs out, its time cell is a single space and its value cell is empty,
    // which gives the trailing "; ;" after -3.00.
    QTest::newRow("pairs, longer column first")
        << QList<TColumn>({ oA, oB }) << "en_US" << false
        << QStringList({ "Date Time;\"A\";Date Time;\"B\"",
                         "2024-03-05 14:07:09.000;1,500.00;2024-03-05 14:07:09.500;7.00",
                         "2024-03-05 14:07:10.000;2.50;2024-03-05 14:07:10.500;8.00",
                         "2024-03-05 14:07:11.000;-3.00; ;" });
    QTest::newRow("pairs, shorter column first")
        << QList<TColumn>({ oB, oA }) << "en_US" << false
        << QStringList({ "Date Time;\"B\";Date Time;\"A\"",
                         "2024-03-05 14:07:09.500;7.00;2024-03-05 14:07:09.000;1,500.00",
                         "2024-03-05 14:07:10.500;8.00;2024-03-05 14:07:10.000;2.50",
                         " ;;2024-03-05 14:07:11.000;-3.00" });
    // The locale also sets the separator before the milliseconds, hence 09,000 beside 1.500,00.
    QTest::newRow("pairs, decimal comma")
        << QList<TColumn>({ oA }) << "de_DE" << false
        << QStringList({ "Date Time;\"A\"", "2024-03-05 14:07:09,000;1.500,00", "2024-03-05 14:07:10,000;2,50",
                         "2024-03-05 14:07:11,000;-3,00" });
    // The semicolon can stay because the name is quoted in the header. The value 0.004 is rounded
    // to two decimals, giving 0.00.
    QTest::newRow("pairs, quotes dropped from names, separator kept")
        << QList<TColumn>({ { QStringLiteral("A\"x;B\""), { 123 }, { 0.004 } } }) << "en_US" << false
        << QStringList({ "Date Time;\"Ax;B\"", "2024-03-05 14:07:09.123;0.00" });
    QTest::newRow("pairs, empty column keeps its cells")
        << QList<TColumn>({ { QStringLiteral("E"), {}, {} }, oB }) << "en_US" << false
        << QStringList({ "Date Time;\"E\";Date Time;\"B\"", " ;;2024-03-05 14:07:09.500;7.00",
                         " ;;2024-03-05 14:07:10.500;8.00" });
    // A list line is time;column index;value, with the index counted from 0 and no header line.
    QTest::newRow("list, sorted by time")
        << QList<TColumn>({ oA, oB }) << "en_US" << true
        << QStringList({ "2024-03-05 14:07:09.000;0;1,500.00", "2024-03-05 14:07:09.500;1;7.00",
                         "2024-03-05 14:07:10.000;0;2.50", "2024-03-05 14:07:10.500;1;8.00",
                         "2024-03-05 14:07:11.000;0;-3.00" });
    // Column A is given backwards in time, so sorting has to work inside a column as well as
    // between columns. At offset 0 the value 2.00 of column 0 comes before 3.00 of column 1.
    QTest::newRow("list, equal times keep column order")
        << QList<TColumn>({ { "A", { 10, 0 }, { 1.0, 2.0 } }, { "B", { 0, 10 }, { 3.0, 4.0 } } }) << "en_US" << true
        << QStringList({ "2024-03-05 14:07:09.000;0;2.00", "2024-03-05 14:07:09.000;1;3.00",
                         "2024-03-05 14:07:09.010;0;1.00", "2024-03-05 14:07:09.010;1;4.00" });
    // Empty columns add no lines but still count for the index, so the only sample carries 11.
    QTest::newRow("list, decimal comma, twelve columns")
        << QList<TColumn>({ { "0", {}, {} }, { "1", {}, {} }, { "2", {}, {} }, { "3", {}, {} }, { "4", {}, {} },
                            { "5", {}, {} }, { "6", {}, {} }, { "7", {}, {} }, { "8", {}, {} }, { "9", {}, {} },
                            { "10", {}, {} }, { "11", { 1 }, { 1234567.891 } } })
        << "de_DE" << true << QStringList({ "2024-03-05 14:07:09,001;11;1.234.567,89" });
}

void TestViewerCsv::layouts()
{
    QFETCH(QList<TColumn>, columns);
    QFETCH(QString, locale);
    QFETCH(bool, timestampList);
    QFETCH(QStringList, expected);

    CsvWriter oWriter;
    oWriter.SetLocale(QLocale(locale));
    for (const TColumn& oColumn : columns) {
        QVector<qint64> oTimes;
        for (qint64 i64Offset : oColumn.m_oOffsets) {
            oTimes << g_i64START + i64Offset;
        }
        QVERIFY(oWriter.AddColumn(oTimes, oColumn.m_oValues, oColumn.m_oName));
    }
    const QString oFile = m_oTemp.filePath(QStringLiteral("out.csv"));
    QVERIFY(timestampList ? oWriter.WriteTimestampList(oFile) : oWriter.WriteTimeDataPairs(oFile, true));
    QFile oRead(oFile);
    QVERIFY(oRead.open(QIODevice::ReadOnly));
    const QByteArray oBytes = oRead.readAll();
    // Guarantees that the byte chopped off below is the final newline. Splitting without skipping
    // empty parts then lets a stray blank line show up in the line count.
    QVERIFY(oBytes.endsWith('\n'));
    const QStringList oLines = QString::fromLocal8Bit(oBytes.chopped(1)).split(QLatin1Char('\n'));
    QCOMPARE(oLines.size(), expected.size());
    for (int i = 0; i < oLines.size(); ++i) {
        QCOMPARE(oLines.at(i), expected.at(i));
    }
}

void TestViewerCsv::localTimeAcrossClockChanges_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint64>("transition");  // a clock change of that zone, ms since the epoch
    // POSIX zone strings count west as positive, so CET-1 is one hour ahead of UTC. This change
    // falls at 01:00 UTC, where local time jumps from 02:00 to 03:00.
    QTest::newRow("central Europe, spring") << QByteArray("CET-1CEST,M3.5.0,M10.5.0/3") << qint64(1711846800000LL);
    QTest::newRow("central Europe, autumn") << QByteArray("CET-1CEST,M3.5.0,M10.5.0/3") << qint64(1729990800000LL);
    // The offset moves by only 30 minutes here, from +11:00 to +10:30, at 15:00 UTC.
    QTest::newRow("half-hour zone, autumn") << QByteArray("LHST-10:30LHDT-11,M10.1.0,M4.1.0") << qint64(1712415600000LL);
    // The change comes at 15:30 UTC, so a writer that used one offset for a whole UTC hour would
    // fail this row.
    QTest::newRow("half-hour zone, change at :30 UTC") << QByteArray("LHST-10:30LHDT-11,M10.1.0,M4.1.0")
                                                        << qint64(1728142200000LL);
    QTest::newRow("US east, autumn") << QByteArray("EST5EDT,M3.2.0,M11.1.0") << qint64(1730613600000LL);
}

void TestViewerCsv::localTimeAcrossClockChanges()
{
    QFETCH(QByteArray, zone);
    QFETCH(qint64, transition);
    qputenv("TZ", zone);
#ifndef Q_OS_WIN
    tzset();
#endif
    // Proves that the zone took effect and that the row names a real change. Otherwise the
    // comparison below could pass without crossing one.
    QVERIFY(QDateTime::fromMSecsSinceEpoch(transition - 1).offsetFromUtc()
            != QDateTime::fromMSecsSinceEpoch(transition).offsetFromUtc());
    // Samples every 7 minutes and a bit from 3 hours before to 3 hours after, plus the change itself +-1 ms.
    QVector<qint64> oTimes;
    for (qint64 t = transition - 3 * 3600000; t < transition + 3 * 3600000; t += 7 * 60000 + 123) {
        oTimes << t;
    }
    // These come after later samples, so time jumps back within the column. The pairs layout must
    // keep the order given, as line i is compared with oTimes[i].
    oTimes << transition - 1 << transition << transition + 1 << transition + 1800000 - 1 << transition + 1800000;
    CsvWriter oWriter;
    oWriter.SetLocale(QLocale::c());
    QVERIFY(oWriter.AddColumn(oTimes, QVector<double>(oTimes.size(), 1.0), QStringLiteral("A")));
    const QString oFile = m_oTemp.filePath(QStringLiteral("zone.csv"));
    // Without the header line, the file has exactly one line per sample.
    QVERIFY(oWriter.WriteTimeDataPairs(oFile, false));
    QFile oRead(oFile);
    QVERIFY(oRead.open(QIODevice::ReadOnly));
    const QStringList oLines = QString::fromLocal8Bit(oRead.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(oLines.size(), oTimes.size());
    for (int i = 0; i < oTimes.size(); ++i) {
        const QString oExpected = QDateTime::fromMSecsSinceEpoch(oTimes.at(i)).toString("yyyy-MM-dd hh:mm:ss.zzz");
        QCOMPARE(oLines.at(i).section(QLatin1Char(';'), 0, 0), oExpected);
    }
    useUtc();
}

void TestViewerCsv::refusesNothingToWrite()
{
    CsvWriter oWriter;
    QVERIFY(!oWriter.AddColumn({ 1, 2 }, { 1.0 }, QStringLiteral("unequal")));
    // An empty column is accepted, unlike one with two times and one value. Writing fails only
    // afterwards, because no column holds a sample, and it must not leave an empty file behind.
    QVERIFY(oWriter.AddColumn({}, {}, QStringLiteral("empty")));
    const QString oFile = m_oTemp.filePath(QStringLiteral("nothing.csv"));
    QVERIFY(!oWriter.WriteTimeDataPairs(oFile, true));
    QVERIFY(!oWriter.WriteTimestampList(oFile));
    QVERIFY(!QFile::exists(oFile));
}

void TestViewerCsv::reportsFilesThatCannotBeWritten()
{
    CsvWriter oWriter;
    QVERIFY(oWriter.AddColumn({ g_i64START }, { 1.0 }, QStringLiteral("A")));
    QVERIFY(!oWriter.WriteTimeDataPairs(m_oTemp.filePath(QStringLiteral("missing/folder/x.csv")), true));
    QVERIFY(!oWriter.WriteTimestampList(m_oTemp.filePath(QStringLiteral("missing/folder/x.csv"))));
    // A directory of that name exists, so the path is valid but can't be opened as a file.
    QVERIFY(QDir(m_oTemp.path()).mkpath(QStringLiteral("adir")));
    QVERIFY(!oWriter.WriteTimeDataPairs(m_oTemp.filePath(QStringLiteral("adir")), true));

    // A successful export replaces the old file completely.
    const QString oFile = m_oTemp.filePath(QStringLiteral("old.csv"));
    QFile oOld(oFile);
    QVERIFY(oOld.open(QIODevice::WriteOnly));
    // Far longer than the single list line that replaces it, so leftover bytes would push the size
    // over 100.
    oOld.write(QByteArray(10000, 'x'));
    oOld.close();
    QVERIFY(oWriter.WriteTimestampList(oFile));
    QVERIFY(QFileInfo(oFile).size() < 100);
}

void TestViewerCsv::dialogShowsChosenLayout()
{
    CCsvFileDialog oDialog(nullptr, QStringLiteral("Save File"), m_oTemp.path(), QStringLiteral("*.csv"), 0);
    QRadioButton* poPairs = oDialog.findChild<QRadioButton*>(QStringLiteral("TimeDataPairs"));
    QRadioButton* poList = oDialog.findChild<QRadioButton*>(QStringLiteral("TimestampList"));
    QLabel* poPairsPicture = oDialog.findChild<QLabel*>(QStringLiteral("TimeDataPairsPicture"));
    QLabel* poListPicture = oDialog.findChild<QLabel*>(QStringLiteral("TimestampListPicture"));
    QVERIFY(poPairs && poList && poPairsPicture && poListPicture);
    QVERIFY(poPairs->isChecked());
    QVERIFY(!poList->isChecked());
    QVERIFY(poPairsPicture->isEnabled());
    QVERIFY(!poListPicture->isEnabled());
    QVERIFY(!poPairsPicture->pixmap(Qt::ReturnByValue).isNull());

    // The group sits in the file dialog's own grid, below its rows and across all columns.
    QGroupBox* poGroup = oDialog.findChild<QGroupBox*>(QStringLiteral("CsvFormatGroup"));
    QVERIFY(poGroup);
    // The search is by type only, so indexOf below confirms that the grid found is the one holding
    // the group; it returns -1 otherwise.
    QGridLayout* poGrid = oDialog.findChild<QGridLayout*>();
    QVERIFY(poGrid);
    const int iIndex = poGrid->indexOf(poGroup);
    QVERIFY(iIndex >= 0);
    int iRow = 0, iColumn = 0, iRowSpan = 0, iColumnSpan = 0;
    poGrid->getItemPosition(iIndex, &iRow, &iColumn, &iRowSpan, &iColumnSpan);
    QCOMPARE(iRow, 4);
    QCOMPARE(iColumn, 0);
    QCOMPARE(iColumnSpan, poGrid->columnCount());

    // click() emits the button's signals, which setChecked() would not do for clicked(). The
    // pictures must follow the choice in both directions.
    poList->click();
    QCOMPARE(oDialog.csvLayout(), 1);
    QVERIFY(!poPairsPicture->isEnabled());
    QVERIFY(poListPicture->isEnabled());
    poPairs->click();
    QCOMPARE(oDialog.csvLayout(), 0);
    QVERIFY(poPairsPicture->isEnabled());

    // Layout 7 matches neither button, so none is preselected.
    CCsvFileDialog oOther(nullptr, QString(), QString(), QString(), 7);
    QVERIFY(!oOther.findChild<QRadioButton*>(QStringLiteral("TimeDataPairs"))->isChecked());
    QVERIFY(!oOther.findChild<QRadioButton*>(QStringLiteral("TimestampList"))->isChecked());
}

void TestViewerCsv::dialogReturnsNameAndLayout_data()
{
    QTest::addColumn<bool>("preset");
    QTest::addColumn<QString>("click");  // radio button to click, or empty
    QTest::addColumn<QString>("name");   // typed name; empty cancels
    QTest::addColumn<bool>("expectedFlag");

    // The flag is true for the timestamp list and false for pairs. The typed names differ from the
    // files other tests write to the same directory, since an existing file could bring up an
    // overwrite question.
    QTest::newRow("switch to timestamp list") << false << "TimestampList" << "a.csv" << true;
    QTest::newRow("switch to pairs") << true << "TimeDataPairs" << "b.csv" << false;
    QTest::newRow("no suffix added") << false << "" << "plain" << false;
    // Pairs is clicked before cancelling, yet the flag stays true: a choice reaches the caller
    // only on accept.
    QTest::newRow("cancel keeps the flag") << true << "TimeDataPairs" << "" << true;
}

void TestViewerCsv::dialogReturnsNameAndLayout()
{
    QFETCH(bool, preset);
    QFETCH(QString, click);
    QFETCH(QString, name);
    QFETCH(bool, expectedFlag);

    bool bSeen = false;
    // getSaveFileName() blocks in a modal event loop, so the steps are queued beforehand and run
    // once that loop starts. bSeen later proves that they did.
    QTimer::singleShot(0, this, [&]() {
        CCsvFileDialog* poDialog = qobject_cast<CCsvFileDialog*>(QApplication::activeModalWidget());
        if (!poDialog) {
            return;
        }
        bSeen = true;
        QCOMPARE(poDialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(poDialog->windowTitle(), QStringLiteral("Save File"));
        if (!click.isEmpty()) {
            poDialog->findChild<QRadioButton*>(click)->click();
        }
        if (name.isEmpty()) {
            poDialog->reject();
        } else {
            poDialog->selectFile(m_oTemp.filePath(name));
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object system.
            QMetaObject::invokeMethod(poDialog, "accept");
        }
    });
    bool bFlag = preset;
    const QString oResult = CCsvFileDialog::getSaveFileName(&bFlag, m_oTemp.filePath(QStringLiteral("speed.csv")),
                                                            nullptr);
    QVERIFY(bSeen);
    QCOMPARE(bFlag, expectedFlag);
    if (name.isEmpty()) {
        // Cancelling is reported as a null string, which is stricter than an empty one.
        QVERIFY(oResult.isNull());
    } else {
        QCOMPARE(oResult, m_oTemp.filePath(name));
    }
}

// With Qt Widgets included, this macro creates a QApplication, which the dialogs need. The moc
// output is included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestViewerCsv)
#include "tst_viewercsv.moc"
