/*
 * Checks how update packages found in a folder are named, judged, ordered and pre-selected, using
 * files in a temporary test root instead of a real board. Table-driven slots hand single steps of
 * CUpdateCollector a hand-made package or list, while the scan slots write package and signature
 * files and let Scan run the steps together. Tests that need a collector set up the root first,
 * then the fake tools, then CSystem_Santino, then the collector, since the later objects work on
 * what the earlier ones provide. No state is shared between slots.
 */
#include "system_santino.h"
#include "testroot.h"
#include "updatecollector.h"
#include "updatertestsupport.h"

#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {
// Builds a selected package without going through ParseName. The priority is the kind number: ins
// 0, doc 1, any other name 2, bin 3. Only exact names match here, so "docA" would get 2, whereas
// ParseName also accepts a longer name such as DocFiles as kind 1.
TPackage makePackage(const QString& a_Name, const QString& a_Version)
{
    TPackage oPackage;
    oPackage.m_Name = a_Name;
    oPackage.m_Version = CVersion(a_Version);
    oPackage.m_Priority = a_Name == "bin" ? 3 : a_Name == "doc" ? 1 : a_Name == "ins" ? 0 : 2;
    oPackage.m_Selected = true;
    return oPackage;
}

// Flattens a list into the same "name version, name version" form that the folder column uses, so
// one string comparison covers both order and content.
QString describe(const TPackageList& a_List)
{
    QStringList oParts;
    for (const TPackage& oPackage : a_List)
        oParts << oPackage.m_Name + " " + oPackage.m_Version.ToString();
    return oParts.join(", ");
}
} // namespace

// Qt Test runs each private slot as a test, once per row if a slot of the same name ending in
// _data exists. That slot itself is not run as a test.
class TstUpdaterCollector : public QObject
{
    Q_OBJECT

private slots:
    // The order depends on the sort algorithm; these are the worked examples.
    void packageOrder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("installed");
        // The expected values show that sorting is not idempotent: the first pass turns "bin, doc"
        // into "doc, bin", and the second pass turns it back. Both columns therefore belong to one
        // run.
        QTest::newRow("bin doc") << "bin 2.2.0, doc 1.0.0" << "doc 1.0.0, bin 2.2.0" << "bin 2.2.0, doc 1.0.0";
        QTest::newRow("bin doc ins") << "bin 2.2.0, doc 1.0.0, ins 2.2.2" << "ins 2.2.2, bin 2.2.0, doc 1.0.0"
                                     << "ins 2.2.2, doc 1.0.0, bin 2.2.0";
        QTest::newRow("bin doc3 ins1") << "bin 2.2.0, doc 3.0.0, ins 1.0.0" << "doc 3.0.0, bin 2.2.0, ins 1.0.0"
                                       << "bin 2.2.0, doc 3.0.0, ins 1.0.0";
    }
    void packageOrder()
    {
        QFETCH(QString, folder);
        TPackageList oList;
        for (const QString& oEntry : folder.split(", ")) {
            const QStringList oParts = oEntry.split(' ');
            oList << makePackage(oParts.at(0), oParts.at(1));
        }
        // The second call sorts the result of the first, not the folder order again. Rebuilding
        // the list in between would give the shown order twice and break the installed column.
        CUpdateCollector::SortPackages(oList);
        QTEST(describe(oList), "shown");
        CUpdateCollector::SortPackages(oList);
        QTEST(describe(oList), "installed");
    }

    void sortLongerLists()
    {
        // Five and more elements take the partition path; the result must still be a permutation.
        TPackageList oList;
        // All seven share one kind, so only the version can decide, and the expected result runs
        // from newest to oldest.
        for (const char* pVersion : {"1.0.0", "3.0.0", "2.0.0", "5.0.0", "4.0.0", "0.5.0", "2.5.0"})
            oList << makePackage("doc", pVersion);
        CUpdateCollector::SortPackages(oList);
        QCOMPARE(describe(oList), QString("doc 5.0.0, doc 4.0.0, doc 3.0.0, doc 2.5.0, doc 2.0.0, doc 1.0.0, doc 0.5.0"));
        TPackageList oEmpty;
        CUpdateCollector::SortPackages(oEmpty);
        QVERIFY(oEmpty.isEmpty());
    }

    void preselectNewest_data()
    {
        QTest::addColumn<QString>("packages"); // kind name, version, selected before
        QTest::addColumn<QString>("selected"); // selected after
        QTest::newRow("newest help stays") << "doc 1.1.0 1, doc 1.2.0 1" << "0 1";
        QTest::newRow("equal newest both stay") << "doc 1.2.0 1, doc 1.2.0 1" << "1 1";
        // Only selected packages compete. If the unselected 1.3.0 counted as newest, 1.2.0 would
        // be dropped and nothing would be left to install.
        QTest::newRow("unselected newer ignored") << "doc 1.3.0 0, doc 1.2.0 1" << "0 1";
        QTest::newRow("kinds apart") << "bin 2.0.0 1, doc 1.0.0 1, ins 3.0.0 1" << "1 1 1";
        // Both fw packages get kind 2 and compete with each other, so 1.0.0 loses. The bin package
        // stays selected despite its lower version 0.0.1, because kinds are not compared with one
        // another.
        QTest::newRow("unknown kind too") << "fw 1.0.0 1, fw 2.0.0 1, bin 0.0.1 1" << "0 1 1";
        // Version parts compare as numbers: 10 is greater than 9, so 2.10.0 wins. A text
        // comparison would pick 2.9.9.
        QTest::newRow("numeric parts") << "bin 2.10.0 1, bin 2.9.9 1" << "1 0";
    }
    void preselectNewest()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        CSystem_Santino oSystem(testBoardOptions());
        CUpdateCollector oCollector(6, oSystem);
        QFETCH(QString, packages);
        for (const QString& oEntry : packages.split(", ")) {
            const QStringList oParts = oEntry.split(' ');
            TPackage oPackage = makePackage(oParts.at(0), oParts.at(1));
            oPackage.m_Selected = oParts.at(2) == "1";
            // Filling the list directly bypasses Scan, so neither signatures, board nor installed
            // versions can influence the flags under test.
            oCollector.m_Packages << oPackage;
        }
        oCollector.PreselectNewest();
        QStringList oSelected;
        for (const TPackage& oPackage : oCollector.m_Packages)
            oSelected << QString::number(oPackage.m_Selected);
        QTEST(oSelected.join(' '), "selected");
    }

    void parseName_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("versionText");
        QTest::addColumn<QString>("bsp");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("warning");
        // Split at the dashes this gives five fields: name, version, and three more that are
        // joined again to the BSP "rocko-7.3-0".
        QTest::newRow("five fields program") << "bin-2.2.3-rocko-7.3-0" << "bin" << "2.2.3" << "rocko-7.3-0" << 3 << true << "";
        QTest::newRow("five fields help, prefix") << "DocFiles-1.0.0-rocko-7.3-0" << "DocFiles" << "1.0.0" << "rocko-7.3-0" << 1 << true << "";
        QTest::newRow("four fields BSP") << "ins-2.3.0-BSP-rocko7" << "ins" << "2.3.0" << "rocko7" << 0 << true << "";
        QTest::newRow("unknown kind stays selected") << "fw-1.0.0-rocko-7.3-0" << "fw" << "1.0.0" << "rocko-7.3-0" << 2 << true << "   ??? Name fw";
        // With three fields ending in "update" the version comes first and the name carries no
        // kind, so the name becomes "inst" with kind 0. The middle field is the BSP, except that
        // "pkg" in the next row stands for rocko-7.3-0.
        QTest::newRow("old installer") << "2.1.0-rocko-update" << "inst" << "2.1.0" << "rocko" << 0 << true << "";
        QTest::newRow("old installer pkg") << "2.1.0-pkg-update" << "inst" << "2.1.0" << "rocko-7.3-0" << 0 << true << "";
        // The marker must be upper-case BSP. When a name is rejected like this, the whole base
        // name stays as the name, version and BSP become 0.0.0, the kind is 2 and the package is
        // deselected.
        QTest::newRow("four fields no BSP") << "bin-2.2.0-bsp-x" << "bin-2.2.0-bsp-x" << "0.0.0" << "0.0.0" << 2 << false << "   ??? BSP bsp";
        QTest::newRow("three fields no update") << "2.1.0-pkg-Update" << "2.1.0-pkg-Update" << "0.0.0" << "0.0.0" << 2 << false << "   ??? update Update";
        QTest::newRow("two fields") << "bin-2.2.0" << "bin-2.2.0" << "0.0.0" << "0.0.0" << 2 << false << "Unknowen Format 2";
        // The fields are still taken over, including kind 3 and the text "2.2", but a version
        // without three parts costs the package its selection.
        QTest::newRow("two-part version") << "bin-2.2-rocko-7.3-0" << "bin" << "2.2" << "rocko-7.3-0" << 3 << false << "";
    }
    void parseName()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        CSystem_Santino oSystem(testBoardOptions());
        CUpdateCollector oCollector(6, oSystem);
        TPackage oPackage;
        QFETCH(QString, base);
        QFETCH(QString, warning);
        // m_Name is both input and output: ParseName reads the full base name from it and replaces
        // it with the short name if the format is known.
        oPackage.m_Name = base;
        // Must be registered before the call. The text has to match exactly, leading blanks
        // included, and the row fails if the message never comes. An empty column only means that
        // no message is demanded.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        oCollector.ParseName(oPackage);
        QTEST(oPackage.m_Name, "name");
        QTEST(oPackage.m_VersionText, "versionText");
        QTEST(oPackage.m_BSP, "bsp");
        QTEST(oPackage.m_Priority, "kind");
        QTEST(oPackage.m_Selected, "selected");
    }

    void checkBsp_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("bsp");
        QTest::addColumn<int>("status");
        QTest::newRow("same") << "rocko-7.5-0" << "bin" << "rocko-7.5-0" << 0;
        // A board with rocko-7.3-0 accepts a package for another BSP, here rocko-7.5-0, with
        // status 0. On other boards a mismatch gives status 2 for the installer and 3 for the
        // rest.
        QTest::newRow("checked board takes any") << "rocko-7.3-0" << "bin" << "rocko-7.5-0" << 0;
        QTest::newRow("other board, program") << "rocko-7.5-0" << "bin" << "rocko-7.3-0" << 3;
        QTest::newRow("other board, installer") << "rocko-7.5-0" << "ins" << "rocko-7.3-0" << 2;
        QTest::newRow("case sensitive") << "rocko-7.5-0" << "doc" << "Rocko-7.5-0" << 3;
        // 0.0.0 is the BSP that ParseName leaves behind for a name it cannot read, so such a
        // package matches no ordinary board.
        QTest::newRow("unparsed name") << "rocko-7.5-0" << "x" << "0.0.0" << 3;
    }
    void checkBsp()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        QFETCH(QString, board);
        // Has to be written before CSystem_Santino is created, because m_BSPVersion is already
        // expected to hold the value right after construction.
        oRoot.writeFile("/etc/os-release", "VERSION_ID=" + board.toUtf8() + "\n");
        CSystem_Santino oSystem(testBoardOptions());
        QCOMPARE(oSystem.m_BSPVersion, board);
        CUpdateCollector oCollector(6, oSystem);
        TPackage oPackage;
        QFETCH(QString, name);
        QFETCH(QString, bsp);
        QFETCH(int, status);
        oPackage.m_Name = name;
        oPackage.m_BSP = bsp;
        oPackage.m_Selected = true;
        // The rocko-7.3-0 board reports its info message even though the status is 0. Other boards
        // warn only on a mismatch, and there just the start of the text is fixed.
        if (board == "rocko-7.3-0")
            QTest::ignoreMessage(QtInfoMsg, "BSP rocko-7.3-0 is supportet.");
        else if (status != 0)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^BSP not supported\\."));
        oCollector.CheckBSP(oPackage);
        QCOMPARE(oPackage.m_Status, status);
        // Any status other than 0 must clear the selection, which is why the flag was set to true
        // beforehand.
        QCOMPARE(oPackage.m_Selected, status == 0);
    }

    // A whole scan: naming, signature files, the installed versions and the pre-selection.
    void scan()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot, "2.2.0");
        oRoot.writeFile("/usr/local/share/quillorin/help/version.txt", "version=1.0.0\n");
        CSystem_Santino oSystem(testBoardOptions());
        const QStringList oFiles = {"bin-2.2.0-rocko-7.3-0.tar.bz2", "bin-2.2.1-rocko-7.3-0.tar.bz2",
                                    "doc-1.1.0-rocko-7.3-0.tar.bz2", "doc-1.2.0-rocko-7.3-0.tar.bz2",
                                    "doc-0.9.0-rocko-7.3-0.tar.bz2", "ins-2.2.2-rocko-7.3-0.tar.bz2"};
        for (const QString& oFile : oFiles) {
            oRoot.writeFile("/media/sda1/" + oFile, "x");
            oRoot.writeFile("/media/sda1/" + oFile + ".sha1", "s");
        }
        // Has no package name and must not be counted: the scan below still returns 6.
        oRoot.writeFile("/media/sda1/readme.txt", "not a package");
        CUpdateCollector oCollector(6, oSystem);
        QCOMPARE(oCollector.Scan("/media/sda1"), 6);
        // Six packages at a limit of six fill the list without exceeding it.
        QVERIFY(!oCollector.m_TooMany);
        QStringList oSeen;
        // Each entry shows the found version, the installed one and the resulting flag. For
        // example, doc 1.1.0 is newer than the installed 1.0.0 but still ends with sel=0, because
        // doc 1.2.0 is selected too and wins.
        for (const TPackage& oPackage : oCollector.m_Packages)
            oSeen << QString("%1 %2 cur=%3 sel=%4").arg(oPackage.m_Name, oPackage.m_Version.ToString(),
                                                       oPackage.m_Current.ToString())
                         .arg(oPackage.m_Selected);
        // Folder order by name; program 2.2.0 equals the installed one; of the help files only the newest stays;
        // the installer is not newer than the running updater.
        QCOMPARE(oSeen, QStringList({"bin 2.2.0 cur=2.2.0 sel=0", "bin 2.2.1 cur=2.2.0 sel=1",
                                     "doc 0.9.0 cur=1.0.0 sel=0", "doc 1.1.0 cur=1.0.0 sel=0",
                                     "doc 1.2.0 cur=1.0.0 sel=1", "ins 2.2.2 cur=2.2.2 sel=0"}));
    }

    void scanLimitsAndSignatures()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        CSystem_Santino oSystem(testBoardOptions());
        // Written in reverse and in mixed case, so the expected order A, b, C, d, E, f proves a
        // case-insensitive sort by name. With a limit of 6, G and h fall off the end.
        for (const char* pName : {"h", "G", "f", "E", "d", "C", "b", "A"}) {
            const QString oFile = QString("/media/usb/doc%1-1.%2.0-rocko-7.3-0.tar.bz2").arg(pName).arg(int(pName[0]));
            oRoot.writeFile(oFile, "x");
            // Without its .sha1 file docC gets status 4, yet it stays in the list and takes up one
            // of the six places.
            if (QString(pName) != "C")
                oRoot.writeFile(oFile + ".sha1", "s");
        }
        CUpdateCollector oCollector(6, oSystem);
        QCOMPARE(oCollector.Scan("/media/usb"), 6);
        QVERIFY(oCollector.m_TooMany);
        QStringList oNames;
        for (const TPackage& oPackage : oCollector.m_Packages) {
            oNames << oPackage.m_Name;
            QCOMPARE(oPackage.m_Status, oPackage.m_Name == "docC" ? 4 : 0);
        }
        QCOMPARE(oNames, QStringList({"docA", "docb", "docC", "docd", "docE", "docf"}));

        // Reuses the collector that just overflowed: a folder that does not exist yields 0, and
        // the flag from the previous scan must be reset.
        QCOMPARE(oCollector.Scan("/media/none"), 0);
        QVERIFY(!oCollector.m_TooMany);
    }

    // Special files on the stick are never taken: a FIFO package is skipped and does not count towards the
    // limit, a FIFO or device as signature counts as missing.
    void specialFilesSkipped()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        CSystem_Santino oSystem(testBoardOptions());
        const QString oFolder = "/media/usb/";
        // mkfifo and mknod work directly on the file system and do not create parent folders, so
        // the folder must exist first.
        QVERIFY(oRoot.mkdir(oFolder));
        QVERIFY(::mkfifo(QFile::encodeName(oRoot.path(oFolder + "doca-1.0.0-rocko-7.3-0.tar.bz2")).constData(), 0644) == 0);
        // doca gets a regular signature, so only the type of the package file itself can be the
        // reason for skipping it.
        oRoot.writeFile(oFolder + "doca-1.0.0-rocko-7.3-0.tar.bz2.sha1", "s");
        for (const char* pName : {"docb", "docc", "docd"})
            oRoot.writeFile(oFolder + pName + "-1.0.0-rocko-7.3-0.tar.bz2", "x");
        oRoot.writeFile(oFolder + "docd-1.0.0-rocko-7.3-0.tar.bz2.sha1", "s");
        QVERIFY(::mkfifo(QFile::encodeName(oRoot.path(oFolder + "docb-1.0.0-rocko-7.3-0.tar.bz2.sha1")).constData(), 0644) == 0);
        // On Linux, creating a device node needs root rights or CAP_MKNOD. Without them mknod
        // fails and the test ends here.
        QVERIFY(::mknod(QFile::encodeName(oRoot.path(oFolder + "docc-1.0.0-rocko-7.3-0.tar.bz2.sha1")).constData(),
                        S_IFCHR | 0644, makedev(1, 3)) == 0);
        // The limit equals the number of regular packages. If the doca FIFO were counted as well,
        // four candidates would set m_TooMany and push docd out.
        CUpdateCollector oCollector(3, oSystem);
        QCOMPARE(oCollector.Scan("/media/usb"), 3);
        QVERIFY(!oCollector.m_TooMany);
        QStringList oSeen;
        for (const TPackage& oPackage : oCollector.m_Packages)
            oSeen << oPackage.m_Name + " " + QString::number(oPackage.m_Status);
        QCOMPARE(oSeen, QStringList({"docb 4", "docc 4", "docd 0"}));
    }

    void programVersion_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("version");
        QTest::newRow("answer") << QByteArray("echo ' 2.2.0 '\n") << "2.2.0";
        // The shell's printf turns \0 into a NUL byte followed by 999, and the version must end at
        // that byte. The other rows cover trimmed blanks, and Unknown for a failing exit code even
        // when the output is readable.
        QTest::newRow("text after nul") << QByteArray("printf '2.3.0\\0999'\n") << "2.3.0";
        QTest::newRow("exit code") << QByteArray("echo 2.2.0; exit 1\n") << "Unknown";
        QTest::newRow("missing") << QByteArray() << "Unknown";
    }
    void programVersion()
    {
        CTestRoot oRoot;
        QFETCH(QByteArray, script);
        // An empty script stands for a program that is not installed, so no file is created at
        // all.
        if (!script.isEmpty())
            oRoot.addTool("/usr/local/bin/quillorin", script);
        QTEST(CUpdateCollector::GetProgramVersion("/usr/local/bin/quillorin").ToString(), "version");
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc output is included afterwards
// because the Q_OBJECT class is defined in this source file and must be known first.
QTEST_GUILESS_MAIN(TstUpdaterCollector)
#include "tst_updatercollector.moc"
