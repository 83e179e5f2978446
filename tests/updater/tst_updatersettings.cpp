/*
 * Runs the updater settings through a full cycle: an ini file is written below a CTestRoot, read
 * by CParameter, and compared again after the object is destroyed. CParameter gets only the plain
 * share path, so the root has to exist before it is constructed. The last test works on CInitFile
 * directly to reach a save that fails.
 */
#include "parameter.h"
#include "testroot.h"

#include <QFileInfo>
#include <QtTest>

namespace {
const QString g_Share = "/usr/local/share/quillorin/";
const QString g_Ini = g_Share + "installer.ini";
} // namespace

class TstUpdaterSettings : public QObject
{
    Q_OBJECT

private slots:
    void load_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("reRun");
        QTest::newRow("no file") << QByteArray() << ":/lang/en" << false;
        QTest::newRow("comment and blanks") << QByteArray("; comment\n  Language = :/lang/de  \n") << ":/lang/de" << false;
        // The quotes go first and the blanks inside them after that, so the leading blank before
        // :/lang/de is lost too.
        QTest::newRow("quotes") << QByteArray("Language=\" :/lang/de\"\nReRun=\"true\"\n") << ":/lang/de" << true;
        QTest::newRow("second = cuts") << QByteArray("Language=:/lang/de=x\n") << ":/lang/de" << false;
        QTest::newRow("later key wins") << QByteArray("ReRun=true\nReRun=false\n") << ":/lang/en" << false;
        // Only the exact lower-case text counts as true; this row and the next give false, not an
        // error.
        QTest::newRow("True is false") << QByteArray("ReRun=True\n") << ":/lang/en" << false;
        QTest::newRow("1 is false") << QByteArray("ReRun=1\n") << ":/lang/en" << false;
        QTest::newRow("key case matters") << QByteArray("language=:/lang/de\nrerun=true\n") << ":/lang/en" << false;
        // A key that is present with no value overrides the default, so the result is an empty
        // string and not :/lang/en.
        QTest::newRow("empty value") << QByteArray("Language=\n") << "" << false;
        QTest::newRow("commented key") << QByteArray(";Language=:/lang/de\nLanguage :/lang/de\n") << ":/lang/en" << false;
    }
    void load()
    {
        CTestRoot oRoot;
        QFETCH(QByteArray, file);
        // The "no file" row writes nothing, so it tests the defaults of a missing ini.
        if (!file.isEmpty())
            oRoot.writeFile(g_Ini, file);
        CParameter oParameter(g_Share);
        QTEST(oParameter.getLanguage(), "language");
        QTEST(oParameter.getReRun(), "reRun");
        // Loading must not count as a change, or the destructor would rewrite a file nobody
        // edited.
        QVERIFY(!oParameter.isModified());
    }

    // Sorted "key=value" lines and one empty line; comments and anything after a second '=' are gone.
    void saveOnDestruction()
    {
        CTestRoot oRoot;
        oRoot.writeFile(g_Ini, "; comment\nLanguage = :/lang/de\nZeta=a=b\n");
        {
            // The inner scope ends before the file is compared because the write happens in the
            // destructor.
            CParameter oParameter(g_Share);
            oParameter.setReRun();
            QVERIFY(oParameter.isModified());
        }
        QCOMPARE(oRoot.readFile(g_Ini), QByteArray("Language=:/lang/de\nReRun=true\nZeta=a\n\n"));
        QVERIFY(!QFileInfo::exists(oRoot.path(g_Ini + ".tmp")));
    }

    void nothingSetNothingWritten()
    {
        CTestRoot oRoot;
        // The comment line and the quotes would both vanish in a rewrite, so an equal file proves
        // that none took place.
        const QByteArray oContent = "; keep me\nLanguage=\":/lang/de\"\n";
        oRoot.writeFile(g_Ini, oContent);
        {
            CParameter oParameter(g_Share);
            QCOMPARE(oParameter.getLanguage(), QString(":/lang/de"));
        }
        QCOMPARE(oRoot.readFile(g_Ini), oContent);

        CTestRoot oEmptyRoot;
        // The folder exists, so a missing folder cannot be the reason why no ini appears.
        oEmptyRoot.mkdir(g_Share);
        { CParameter oParameter(g_Share); }
        QVERIFY(!QFileInfo::exists(oEmptyRoot.path(g_Ini)));
    }

    // A folder that cannot take the file: the save fails, is logged once and leaves nothing behind.
    void failedSave()
    {
        CTestRoot oRoot;
        CInitFile oFile(oRoot.path("/missing/installer.ini"));
        oFile.setBool("ReRun", true);
        // Expected messages have to be announced before the call that logs them; one that never
        // arrives fails the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("CDurableFile::write"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^CInitFile::Save\\(\\) failed"));
        QVERIFY(!oFile.Save());
        // The failed save still clears the modified flag, while the value itself stays readable in
        // memory.
        QVERIFY(!oFile.isModified());
        QVERIFY(!QFileInfo::exists(oRoot.path("/missing")));
        QCOMPARE(oFile.getString("ReRun", "x"), QString("true"));
    }
};

QTEST_GUILESS_MAIN(TstUpdaterSettings)
#include "tst_updatersettings.moc"
