/*
 * Checks how version texts are parsed, shown, compared and read from files, and the key=value
 * grammar that such files follow. Texts go through CVersion directly or through files below a
 * CTestRoot, and a failed read has to end as "Unknown" instead of keeping an older value. The file
 * cases replace the version file with unsuitable ones and also check that no reader blocks on a
 * FIFO. The grammar test feeds CKeyValueReader from memory, once for each quote mode.
 */
#include "filecases.h"
#include "filemodes.h"
#include "keyvaluereader.h"
#include "testroot.h"
#include "version.h"

#include <QBuffer>
#include <QtTest>

class TstUpdaterVersion : public QObject
{
    Q_OBJECT

private slots:
    void fromString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("build");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("shown");
        QTest::newRow("three parts") << "2.2.2" << true << 2 << 2 << 2 << false << "2.2.2";
        QTest::newRow("blanks trimmed") << " 2.10.0\n" << true << 2 << 10 << 0 << false << "2.10.0";
        // A single number fills the build field alone, and with major and minor both 0 it is shown
        // in the "Build" form.
        QTest::newRow("revision") << "57812" << true << 0 << 0 << 57812 << false << "Build 57812";
        QTest::newRow("modified") << "57812m" << true << 0 << 0 << 57812 << true << "Build 57812 M";
        QTest::newRow("modified blank M") << "1234 M" << true << 0 << 0 << 1234 << true << "Build 1234 M";
        QTest::newRow("zero") << "0.0.0" << true << 0 << 0 << 0 << false << "Unknown";
        QTest::newRow("empty") << "" << true << 0 << 0 << 0 << false << "Unknown";
        QTest::newRow("build only") << "0.0.7" << true << 0 << 0 << 7 << false << "Build 7";
        // "V2" is not a number, so major becomes 0 while the parse still succeeds; minor 1 then
        // selects the dotted form.
        QTest::newRow("letters kept in three parts") << "V2.1.0" << true << 0 << 1 << 0 << false << "0.1.0";
        // Anything other than one or three parts fails and leaves all fields at zero.
        QTest::newRow("two parts") << "2.2" << false << 0 << 0 << 0 << false << "Unknown";
        QTest::newRow("four parts") << "1.2.3.4" << false << 0 << 0 << 0 << false << "Unknown";
    }
    void fromString()
    {
        QFETCH(QString, text);
        // Starting at 9.9.9 exposes any field that a parse, even a failing one, leaves untouched.
        CVersion oVersion(9, 9, 9, false);
        QFETCH(bool, ok);
        QCOMPARE(oVersion.FromString(text), ok);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, build);
        QFETCH(bool, modified);
        QFETCH(QString, shown);
        QCOMPARE(oVersion.m_Major, major);
        QCOMPARE(oVersion.m_Minor, minor);
        QCOMPARE(oVersion.m_Build, build);
        QCOMPARE(oVersion.m_Modified, modified);
        QCOMPARE(oVersion.ToString(), shown);
        QCOMPARE(CVersion(text).ToString(), shown);
    }

    // The modified mark sticks to the object: "12m" sets it, and neither "13" nor "1.2.3" takes it
    // away. The dotted form does not show it, so the last text has no M.
    void modifiedIsNeverClearedByParsing()
    {
        CVersion oVersion("12m");
        QVERIFY(oVersion.FromString("13"));
        QVERIFY(oVersion.m_Modified);
        QVERIFY(oVersion.FromString("1.2.3"));
        QVERIFY(oVersion.m_Modified);
        QCOMPARE(oVersion.ToString(), QString("1.2.3"));
    }

    void order()
    {
        // Parts compare as numbers, 9 below 10; a plain text comparison would put 2.10.0 first.
        QVERIFY(CVersion("2.9.9") < CVersion("2.10.0"));
        QVERIFY(!(CVersion("2.10.0") < CVersion("2.9.9")));
        QVERIFY(!(CVersion("2.2.0") < CVersion("2.2.0")));
        QVERIFY(CVersion("1.9.9") < CVersion("2.0.0"));
        // The modified mark does not place 5m below 5.
        QVERIFY(!(CVersion("5m") < CVersion("5")));
        QVERIFY(CVersion("0.0.0") < CVersion("0.0.1"));
    }

    // These texts are pinned to the built-in versions, so a change of either global has to be made
    // here as well.
    void globals()
    {
        QCOMPARE(MyVersion.ToString(), QString("2.2.2"));
        QCOMPARE(MySvnVersion.ToString(), QString("Build 57812"));
    }

    void readFromFile()
    {
        CTestRoot oRoot;
        // The value ends at the second '=' and is trimmed, which leaves 2.1.0.
        oRoot.writeFile("/v/version.txt", "; comment\nname=help\nversion = 2.1.0 = x\n");
        CVersion oVersion;
        oVersion.ReadFromFile(oRoot.path("/v/version.txt"), "version");
        QCOMPARE(oVersion.ToString(), QString("2.1.0"));

        // Three near misses: another key, the right key without '=', and the right key commented
        // out.
        oRoot.writeFile("/v/other.txt", "release=3.0.0\nversion\n;version=4.0.0\n");
        // A known version is set before each failing read, so a stale 1.1.1 would show up where
        // "Unknown" is expected.
        oVersion = CVersion("1.1.1");
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Item not found "));
        oVersion.ReadFromFile(oRoot.path("/v/other.txt"), "version");
        QCOMPARE(oVersion.ToString(), QString("Unknown"));

        oVersion = CVersion("1.1.1");
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^File not open "));
        oVersion.ReadFromFile(oRoot.path("/v/missing.txt"), "version");
        QCOMPARE(oVersion.ToString(), QString("Unknown"));
    }

    void readFirstLine()
    {
        CTestRoot oRoot;
        // The empty line and the comment are skipped, the next line is trimmed and used, and 9.9.9
        // is not reached.
        oRoot.writeFile("/v/a", "\n; note\n  2.3.4  \n9.9.9\n");
        CVersion oVersion;
        oVersion.ReadFirstLine(oRoot.path("/v/a"));
        QCOMPARE(oVersion.ToString(), QString("2.3.4"));
        oRoot.writeFile("/v/b", "; only\n\n");
        // The object still holds 2.3.4 here; a file without a usable line has to reset it.
        oVersion.ReadFirstLine(oRoot.path("/v/b"));
        QCOMPARE(oVersion.ToString(), QString("Unknown"));
    }

    // A version or key file replaced by something else gives no values, at once: a FIFO on the stick or in the
    // package does not hold the updater, a huge file is not read.
    void fileCasesGiveNothing_data()
    {
        QTest::addColumn<QString>("fileCase");
        NFileCases::addRows();
    }

    void fileCasesGiveNothing()
    {
        QFETCH(QString, fileCase);
        // Bound before the file is placed and held until the function ends, so that file modes
        // really apply to the reads in the cases that depend on them.
        const CFileModesBind oModes(NFileCases::needsBoundModes(fileCase));
        if (!oModes.holds())
            QSKIP("the capabilities that pass over file modes cannot be dropped here");
        CTestRoot oRoot;
        const QString oPath = oRoot.path("/v/version.txt");
        const QByteArray oGood("VERSION=2.1.0\nNAME=help_text_long_enough\n");
        QVERIFY(NFileCases::place(oPath, fileCase, oGood));
        // In the "cut" case the VERSION line can still be read, so 2.1.0 is expected; all other
        // cases must give no value.
        const bool bCut = fileCase == "cut";
        {
            // Set up before the read, because release() afterwards tells whether the reader was
            // waiting on the FIFO. Each reader has its own block and its own guard, so a wait is
            // pinned to one of them.
            CFifoRelease oRelease(oPath);
            QCOMPARE(CKeyValueReader::ReadFile(oPath, CKeyValueReader::StripQuotes).value("VERSION", "<none>"),
                     bCut ? QString("2.1.0") : QString("<none>"));
            QVERIFY2(!oRelease.release(), "the key file read waited on a FIFO");
        }
        {
            CFifoRelease oRelease(oPath);
            CVersion oVersion;
            // A case may fail at opening or open and yield no key, so either message is accepted.
            if (!bCut)
                QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^(File not open|Item not found) "));
            oVersion.ReadFromFile(oPath, "VERSION");
            QCOMPARE(oVersion.ToString(), bCut ? QString("2.1.0") : QString("Unknown"));
            QVERIFY2(!oRelease.release(), "the version read waited on a FIFO");
        }
        {
            CFifoRelease oRelease(oPath);
            CVersion oVersion("1.1.1");
            oVersion.ReadFirstLine(oPath);
            QVERIFY2(!oRelease.release(), "the first-line read waited on a FIFO");
            // The cut file starts with a key=value line and not a bare version, so for it only the
            // waiting is checked.
            if (!bCut)
                QCOMPARE(oVersion.ToString(), QString("Unknown"));
        }
    }

    void keyValueGrammar_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stripped");
        QTest::addColumn<QString>("kept");
        QTest::newRow("comment") << QByteArray(";DELETE=/x\n") << "DELETE" << "<none>" << "<none>";
        QTest::newRow("quoted value") << QByteArray("  DELETE = \"/a /b\"  \n") << "DELETE" << "/a /b" << "\"/a /b\"";
        QTest::newRow("second equals") << QByteArray("KEY=a=b\n") << "KEY" << "a" << "a";
        QTest::newRow("no equals") << QByteArray("KEY\n") << "KEY" << "<none>" << "<none>";
        QTest::newRow("later wins") << QByteArray("K=1\nK=2\n") << "K" << "2" << "2";
        QTest::newRow("case sensitive") << QByteArray("key=1\n") << "KEY" << "<none>" << "<none>";
        // Quotes are removed only when they enclose the whole value; here the value starts with a,
        // so both modes agree.
        QTest::newRow("inner quotes") << QByteArray("K=a\"b\"\n") << "K" << "a\"b\"" << "a\"b\"";
        // Stripping is followed by a trim, giving x, while kept quotes protect the blanks inside
        // them.
        QTest::newRow("quotes and blanks") << QByteArray("K=\" x \"\n") << "K" << "x" << "\" x \"";
    }
    void keyValueGrammar()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, key);
        for (const auto eQuotes : {CKeyValueReader::StripQuotes, CKeyValueReader::KeepQuotes}) {
            // Parsing reads the device forward, so each mode gets a fresh buffer that starts at
            // the first byte.
            QBuffer oBuffer(&text);
            QVERIFY(oBuffer.open(QIODevice::ReadOnly));
            const QMap<QString, QString> oValues = CKeyValueReader::Parse(oBuffer, eQuotes);
            QFETCH(QString, stripped);
            QFETCH(QString, kept);
            const QString& oShould = eQuotes == CKeyValueReader::StripQuotes ? stripped : kept;
            QCOMPARE(oValues.value(key, "<none>"), oShould);
        }
    }
};

QTEST_GUILESS_MAIN(TstUpdaterVersion)
#include "tst_updaterversion.moc"
