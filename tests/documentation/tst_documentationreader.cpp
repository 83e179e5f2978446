/*
 * Checks how a reader finds the help book path for a device type name in an XML index. A test sets
 * up a private root, places an index or something else at the fixed path, then builds a reader
 * there and compares its answers. Functions ending in _data fill a table, and QtTest runs the
 * function of the same name once per row. The asked name itself is the fallback answer, so rows
 * where name and expected are equal test that no entry was taken.
 */
#include "common/base/deviceinfo.h"
#include "config/model/quillorindocumentationreader.h"
#include "filecases.h"
#include "filemodes.h"
#include "testroot.h"

#include <QtTest>

using NConfig::CQuillorinDocumentationReader;

namespace {
// The path as the program knows it; CTestRoot::path() turns it into the real one below the test's
// root.
const QString g_oFile = QStringLiteral("/usr/local/share/quillorin/ControlUnits.xml");

// The order of the entries counts beyond the look-ups. truncatedFileAfterValidRoot cuts this text
// inside the RYX5 tag, with RYX4 whole before it and KDX behind it; fileCasesGiveName takes just
// the part before RYX4. Both search for the literal tag text, so reformatting those tags loses the
// cut.
const QByteArray g_oIndex = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- help books per device type -->
<ControlUnits Version="2">
  <DeviceType Name="RYX4">
    <Documentation Path="RYX4_Book"/>
  </DeviceType>
  <DeviceType Name="RYX5">
    <Remark Text="first child is not the documentation"/>
    <Documentation Path="RYX5_Late"/>
  </DeviceType>
  <DeviceType Name="RYX3"/>
  <DeviceType Name="RYX3">
    <Documentation Path="RYX3_Second"/>
  </DeviceType>
  <DeviceType Name="RYX6">
    <Documentation Folder="wrong attribute"/>
  </DeviceType>
  <DeviceType Name="Brisol16">
    <Documentation Path="Brisol_First"/>
  </DeviceType>
  <DeviceType Name="Brisol16">
    <Documentation Path="Brisol_Second"/>
  </DeviceType>
  <DeviceType Name="KDX"><Documentation Path="KDX &amp; Co"/></DeviceType>
</ControlUnits>
)";
} // namespace

class TstDocumentationReader : public QObject
{
    Q_OBJECT

private slots:
    void lookUp_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("entry") << "RYX4" << "RYX4_Book";
        // RYX5_Late is in the second child, which is not looked at, so the name comes back.
        QTest::newRow("first child not documentation") << "RYX5" << "RYX5";
        // An entry without children does not end the search, unlike the first Brisol16 entry,
        // which has a path.
        QTest::newRow("empty entry, next one counts") << "RYX3" << "RYX3_Second";
        // Empty and not the name: a Documentation child was found, its missing attribute reads as
        // empty.
        QTest::newRow("documentation without Path") << "RYX6" << "";
        QTest::newRow("first match wins") << "Brisol16" << "Brisol_First";
        QTest::newRow("entities") << "KDX" << "KDX & Co";
        QTest::newRow("case differs") << "ryx4" << "ryx4";
        QTest::newRow("no entry") << "Varnotek20" << "Varnotek20";
        QTest::newRow("element name is not a type") << "Documentation" << "Documentation";
    }

    void lookUp()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        CTestRoot oRoot;
        QVERIFY(oRoot.writeFile(g_oFile, g_oIndex));
        const CQuillorinDocumentationReader oReader(g_oFile);
        QVERIFY(oReader.isValid());
        QCOMPARE(oReader.getPath(name), expected);
        // The file is closed again: a second look-up reads from the start.
        QCOMPARE(oReader.getPath(name), expected);
    }

    void invalidFileGivesName_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("create");
        // The column create tells this row from the next, as both have empty content.
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("empty") << QByteArray() << true;
        // This row and the next hold a RYX4 entry, so a reader that accepted the root would answer
        // "x".
        QTest::newRow("other root") << QByteArray("<Units><DeviceType Name=\"RYX4\"><Documentation Path=\"x\"/>"
                                                  "</DeviceType></Units>")
                                    << true;
        QTest::newRow("root differs in case") << QByteArray("<controlunits><DeviceType Name=\"RYX4\">"
                                                            "<Documentation Path=\"x\"/></DeviceType></controlunits>")
                                              << true;
        QTest::newRow("not XML") << QByteArray("RYX4=x\n") << true;
    }

    void invalidFileGivesName()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, create);
        CTestRoot oRoot;
        if (create)
            QVERIFY(oRoot.writeFile(g_oFile, content));
        const CQuillorinDocumentationReader oReader(g_oFile);
        QVERIFY(!oReader.isValid());
        QCOMPARE(oReader.getPath("RYX4"), QString("RYX4"));
    }

    // Whatever stands in place of the index, the help button answers at once with the type's own name.
    void fileCasesGiveName_data()
    {
        QTest::addColumn<QString>("fileCase");
        NFileCases::addRows();
    }

    void fileCasesGiveName()
    {
        QFETCH(QString, fileCase);
        // Some cases rest on file modes being enforced, which a process with the capabilities to
        // ignore them would not notice.
        const CFileModesBind oModes(NFileCases::needsBoundModes(fileCase));
        if (!oModes.holds())
            QSKIP("the capabilities that pass over file modes cannot be dropped here");
        CTestRoot oRoot;
        const QString oReal = oRoot.path(g_oFile);
        // The content stops before the first entry, so no case can answer RYX4 with a path.
        QVERIFY(NFileCases::place(oReal, fileCase, g_oIndex.left(g_oIndex.indexOf("<DeviceType Name=\"RYX4\""))));
        // Set up before the reader is built, as the check is that its constructor comes back
        // unaided.
        CFifoRelease oRelease(oReal);
        const CQuillorinDocumentationReader oReader(g_oFile);
        QVERIFY2(!oRelease.release(), "the reader waited on a FIFO");
        QVERIFY(!oReader.isValid());
        QCOMPARE(oReader.getPath("RYX4"), QString("RYX4"));
    }

    void truncatedFileAfterValidRoot()
    {
        CTestRoot oRoot;
        // Ten characters into the tag leaves the file ending in "<DeviceTyp". Entries before the
        // cut still count; a name behind it falls back to itself.
        QVERIFY(oRoot.writeFile(g_oFile, g_oIndex.left(g_oIndex.indexOf("<DeviceType Name=\"RYX5\"") + 10)));
        const CQuillorinDocumentationReader oReader(g_oFile);
        QVERIFY(oReader.isValid());
        QCOMPARE(oReader.getPath("RYX4"), QString("RYX4_Book"));
        QCOMPARE(oReader.getPath("KDX"), QString("KDX"));
    }

    void lookUpByDeviceType()
    {
        CTestRoot oRoot;
        const QString oName = NConfig::CDeviceInfo::getDeviceName(NConfig::eDeviceType_RYX4);
        // With an empty name the index entry would match nothing meaningful.
        QVERIFY(!oName.isEmpty());
        QVERIFY(oRoot.writeFile(g_oFile, "<ControlUnits><DeviceType Name=\"" + oName.toUtf8()
                                             + "\"><Documentation Path=\"Book4\"/></DeviceType></ControlUnits>"));
        const CQuillorinDocumentationReader oReader(g_oFile);
        QCOMPARE(oReader.getPathOfType(NConfig::eDeviceType_RYX4), QString("Book4"));
        // The index has one entry, so the other type gets its own device name.
        QCOMPARE(oReader.getPathOfType(NConfig::eDeviceType_RYX5),
                 NConfig::CDeviceInfo::getDeviceName(NConfig::eDeviceType_RYX5));
    }
};

QTEST_GUILESS_MAIN(TstDocumentationReader)
#include "tst_documentationreader.moc"
