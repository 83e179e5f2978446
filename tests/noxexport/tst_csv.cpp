/*
 * Writes small files through CCSV into a temporary directory and compares the bytes that reach the
 * disk. Cells and lines go in between open() and close(), and a failed write is reported by
 * close(), so the cases check its result before they read the file back. Full media are produced
 * in two ways: an injected ENOSPC for one folder, and a small mounted disk that is filled up. The
 * default locale is shared by the whole process, so it is reset after each case.
 */
#include "nox/export/csv.h"

#include "platform/storedfile.h"
#include "cardfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <limits>

using NCommon::CCSV;

class TestCsv : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_oDir;

    // Opens without text translation, so "\r\n" and single-byte characters are compared as stored.
    // The result of open() is not checked: a missing file reads as an empty array, which then
    // fails against a non-empty expectation.
    QByteArray read(const QString& a_oPath)
    {
        QFile oFile(a_oPath);
        oFile.open(QIODevice::ReadOnly);
        return oFile.readAll();
    }

private slots:
    // Runs after each data row as well, even when a failed check has left the test function early,
    // so no locale leaks into the next case.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void defaultSeparator_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QByteArray>("numbers");
        // A comma as decimal point or digit group would split the number cells: then ';'.
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << ";"
                                 << QByteArray("1,013.25 with 0.5 and ;");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << ";"
                                << QByteArray("1.013,25 with 0,5 and ;");
        QTest::newRow("German of Austria") << QLocale(QLocale::German, QLocale::Austria) << ";" << QByteArray();
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << ";" << QByteArray();
        // Swiss numbers have a decimal point and no comma as digit group, so ',' can stay the
        // separator. The empty numbers column skips the byte comparison.
        QTest::newRow("German of Switzerland") << QLocale(QLocale::German, QLocale::Switzerland) << ","
                                               << QByteArray();
    }
    void defaultSeparator()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, separator);
        QFETCH(QByteArray, numbers);
        QLocale::setDefault(locale);
        // Must be constructed after setDefault(), because the separator follows from the default
        // locale.
        CCSV oCsv;
        QCOMPARE(QString(oCsv.separator()), separator);
        const QString oPath = m_oDir.filePath(QStringLiteral("sep.csv"));
        QVERIFY(oCsv.open(oPath, "Windows-1252"));
        oCsv.append(1013.25);
        oCsv.append(0.5);
        oCsv.writeRow();
        QVERIFY(oCsv.close());
        if (!numbers.isEmpty()) {
            const QList<QByteArray> oParts = numbers.split(' ');
            // Splitting at blanks gives five parts, of which 0, 4 and 2 are first number,
            // separator and second number: "1,013.25 with 0.5 and ;" becomes 1,013.25;0.5 and a
            // line end.
            QCOMPARE(read(oPath), oParts.at(0) + oParts.at(4) + oParts.at(2) + "\r\n");
        }
    }

    void cellsAndLines()
    {
        CCSV oCsv(QLatin1Char(','), QStringLiteral("\n"));
        // The result tells whether the separator was changed: false for the ',' already in use and
        // for '|', true for ';' and tab.
        QVERIFY(!oCsv.setSeparator(QLatin1Char(',')));
        QVERIFY(!oCsv.setSeparator(QLatin1Char('|')));
        QVERIFY(oCsv.setSeparator(QLatin1Char(';')));
        QVERIFY(oCsv.setSeparator(QLatin1Char('\t')));
        QCOMPARE(oCsv.separator(), QLatin1Char('\t'));
        const QString oPath = m_oDir.filePath(QStringLiteral("cells.csv"));
        QVERIFY(oCsv.open(oPath, "Windows-1252"));
        oCsv.writeLine(QStringLiteral("T1 [°C] NOx[mg/Nm³]"));
        oCsv.writeKeyValue(QStringLiteral("k"), QStringLiteral("v"));
        oCsv.writeRow();  // an empty row is an empty line
        oCsv.endLine();
        oCsv.append(-std::numeric_limits<double>::infinity());
        oCsv.append(std::numeric_limits<double>::infinity());
        oCsv.append(std::numeric_limits<double>::quiet_NaN());
        oCsv.append(1234567.0);
        oCsv.append(4000000000u);
        // A list gives one cell for each element, here 1 and 2, not one joined cell.
        oCsv.append(QList<uint32_t>{1, 2});
        oCsv.append(true);
        oCsv.append(false);
        oCsv.append(QStringLiteral("text"));
        oCsv.writeRow();
        // An empty list still ends a line, which gives the second of the two line ends at the end
        // of the file.
        oCsv.writeLine(QStringList());
        QVERIFY(oCsv.close());
        // The literal is broken after \xB0 because the C that follows is a hex digit and would be
        // read as part of the escape. The double 1234567 is cut to six significant digits, while
        // the unsigned 4000000000 keeps all of its digits.
        QCOMPARE(read(oPath), QByteArray("T1 [\xB0" "C] NOx[mg/Nm\xB3]\n"
                                         "k\tv\n\n\n"
                                         "ninf\tinf\tnan\t1.23457e+06\t4000000000\t1\t2\t1\t0\ttext\n\n"));
    }

    void openAndWriteFailures()
    {
        CCSV oCsv;
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Open.*missing"));
        QVERIFY(!oCsv.open(m_oDir.filePath(QStringLiteral("missing/x.csv")), "Windows-1252"));
        // Without an open file the line is dropped, and close() has no loss to report.
        oCsv.writeLine(QStringLiteral("goes nowhere"));
        QVERIFY(oCsv.close());
        // A full medium: the loss shows at close, not as a complete file, and the previous file stays.
        const QString oFull = m_oDir.filePath(QStringLiteral("full"));
        QVERIFY(QDir().mkpath(oFull));
        const QString oPath = oFull + QStringLiteral("/x.csv");
        // A complete file has to exist first, so that the failed second write has something it
        // could destroy.
        QVERIFY(oCsv.open(oPath, "Windows-1252"));
        oCsv.writeLine(QStringLiteral("the good file"));
        QVERIFY(oCsv.close());
        NPlatform::CMediumFaults::set(oFull, ENOSPC);
        QVERIFY(oCsv.open(oPath, "Windows-1252"));
        for (int i = 0; i < 100; ++i)
            oCsv.writeLine(QStringLiteral("row %1").arg(i));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("CDurableFile::write"));
        QVERIFY(!oCsv.close());
        NPlatform::CMediumFaults::set(oFull, 0);
        QVERIFY(oCsv.hasWriteError());
        QCOMPARE(oCsv.errorString(), QString::fromLocal8Bit(strerror(ENOSPC)));
        QCOMPARE(read(oPath), QByteArray("the good file\r\n"));
        // The directory holds x.csv alone, so the failed write left no temporary file beside it.
        QCOMPARE(QDir(oFull).entryList(QDir::Files), QStringList{"x.csv"});
        // A later file starts clean.
        QVERIFY(oCsv.open(m_oDir.filePath(QStringLiteral("again.csv")), "Windows-1252"));
        oCsv.writeLine(QStringLiteral("x"));
        QVERIFY(oCsv.close());
    }

    // A stick that is really full: the reason is the system's, whatever ran between the failing write and the
    // report (a message handler that writes a log file leaves an errno of its own).
    void fullStickNamesItsReason()
    {
        const QString oStick = m_oDir.filePath(QStringLiteral("stick"));
        QVERIFY(QDir().mkpath(oStick));
        NTestSupport::CSmallDisk oDisk(oStick);
        if (!oDisk.isMounted())
            QSKIP(qPrintable(oDisk.whyNot()));
        QVERIFY(oDisk.fill());
        CCSV oCsv;
        QVERIFY(oCsv.open(oStick + QStringLiteral("/export.csv"), "Windows-1252"));
        for (int i = 0; i < 100; ++i)
            oCsv.writeLine(QStringLiteral("row %1").arg(i));
        // Every message logged during close() now overwrites errno with ENOENT, so the reason must
        // have been saved before anything is logged.
        const QtMessageHandler pfPrevious =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) { errno = ENOENT; });
        const bool bClosed = oCsv.close();
        // Restored before the checks, since a failing check returns at once and would leave the
        // handler installed.
        qInstallMessageHandler(pfPrevious);
        QVERIFY(!bClosed);
        QCOMPARE(oCsv.errorString(), QString::fromLocal8Bit(strerror(ENOSPC)));
        QCOMPARE(QDir(oStick).entryList(QDir::Files), QStringList{"filler"});
    }
};

QTEST_GUILESS_MAIN(TestCsv)
#include "tst_csv.moc"
