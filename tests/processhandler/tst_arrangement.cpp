/*
 * Checks how the arrangement handler chooses its product from the vendor id in the EEPROM, and
 * what building a handler does to the two digital output pins. Each case sets up a temporary root,
 * puts a shell script there in place of the EEPROM tool or plants pin files, and builds a handler
 * only afterwards, because the handler works on whatever the root holds at that time. The getters
 * are then compared with the expected names, pictures and output numbers. The expected values also
 * need each new root to begin without vendor ids kept from the case before. One case uses the
 * shared instance; the others build handlers of their own.
 */
#include "arrangementhandler.h"
#include "processhandler.h"

#include "filecases.h"
#include "testroot.h"

#include <QtTest>

using NConfig::CArrangementHandler;

namespace {
// A handler of its own per case; the application only ever sees instance().
class CFreshArrangement : public CArrangementHandler
{
public:
    // A handler built on the stack is destroyed with its case, so the variant it decided on cannot
    // carry over to the next one.
    CFreshArrangement() = default;
};

QByteArray eepromTool(const QByteArray& a_oLine1, const QByteArray& a_oLine2, const QByteArray& a_oAnswer)
{
    // The loop leaves the last argument in f, which is the path the tool has to write to. The
    // quoted 'EOF' keeps the shell from expanding anything in the two lines. The answer stands in
    // single quotes, so it must not contain one itself.
    return "for a; do f=$a; done\n"
           "cat > \"$f\" <<'EOF'\n" + a_oLine1 + "\n" + a_oLine2 + "\nEOF\n"
           "echo '" + a_oAnswer + "'\n";
}
} // namespace

class TstArrangement : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first case. The getters are called on the main thread here, and the
    // long wait lets them return the tool's real answer instead of giving up while it still runs.
    void initTestCase()
    {
        // The arrangement asks for the vendor ids from the GUI thread, in each test's fresh root.
        NConfig::CProcessHandler::setGuiWaitMs(10000);
    }
    void variant_data();
    void variant();
    void fields_data();
    void fields();
    void outputsAskNoVendorIds();
    void pinsSwitchedOff();
    void pinWithoutValueFile_data();
    void pinWithoutValueFile();
    void singleton();
};

// The three characters after the four-digit group decide: in an id of the QLX4 pattern, 100 gives
// Quillorin4, and 200, 001 or even 1A0 give Tavonix. An id that does not fit the pattern, or none
// at all, falls back to Quillorin4.
void TstArrangement::variant_data()
{
    QTest::addColumn<QByteArray>("tool");
    QTest::addColumn<QString>("vendorId");
    QTest::addColumn<QString>("product");

    QTest::newRow("100 is the engine panel")
        << eepromTool("ID:QLX4-AB-1234-100-XY-Z", "VENDORx", "Successful")
        << QString("QLX4-AB-1234-100-XY-Z") << QString("Quillorin4");
    // Spaces serve as separators as well as dashes, and the blanks around the id are trimmed from
    // the returned text.
    QTest::newRow("other number") << eepromTool("ID: QLX4 1A 0042-200-0B-7 ", "VENDORx", "Successful")
                                  << QString("QLX4 1A 0042-200-0B-7") << QString("Tavonix");
    QTest::newRow("letter in variant") << eepromTool("ID:QLX4-AB-1234-1A0-XY-Z", "VENDORx", "Successful")
                                       << QString("QLX4-AB-1234-1A0-XY-Z") << QString("Tavonix");
    // The pattern may stand in the middle of the text; the vendor id is still returned whole, with
    // the words around it.
    QTest::newRow("embedded in text") << eepromTool("ID:rev2 QLX4/AB/1234-001-XY-Z end", "VENDORx", "Successful")
                                      << QString("rev2 QLX4/AB/1234-001-XY-Z end") << QString("Tavonix");
    QTest::newRow("other product") << eepromTool("ID:ABC4-AB-1234-200-XY-Z", "VENDORx", "Successful")
                                   << QString("ABC4-AB-1234-200-XY-Z") << QString("Quillorin4");
    // The second line carries a 200 id, which would give Tavonix if it were looked at.
    QTest::newRow("only the first line decides")
        << eepromTool("ID:QLX4-AB-1234-100-XY-Z", "VENDORQLX4-AB-1234-200-XY-Z", "Successful")
        << QString("QLX4-AB-1234-100-XY-Z") << QString("Quillorin4");
    QTest::newRow("tool failed") << eepromTool("ID:QLX4-AB-1234-200-XY-Z", "VENDORx", "Error")
                                 << QString("???") << QString("Quillorin4");
    QTest::newRow("no second line") << QByteArray("for a; do f=$a; done\necho 'ID:QLX4-AB-1234-200-XY-Z' > \"$f\"\n"
                                                  "echo Successful\n")
                                    << QString("???") << QString("Quillorin4");
    // An empty script means that variant() installs no tool at all.
    QTest::newRow("no tool") << QByteArray() << QString("???") << QString("Quillorin4");
}

void TstArrangement::variant()
{
    QFETCH(QByteArray, tool);
    QFETCH(QString, vendorId);
    QFETCH(QString, product);
    CTestRoot oRoot;
    // A vendor-id file of an earlier run names the NOx panel; it must not count.
    QVERIFY(oRoot.writeFile("/tmp/VELDANTIK-ID", "ID:QLX4-AB-1234-200-XY-Z\nVENDORold\n"));
    // Without a tool the old file written above is the only id around. Its 200 would give Tavonix,
    // so the expected Quillorin4 shows that it was not read.
    if (!tool.isEmpty())
        QVERIFY(oRoot.addTool("/usr/bin/gfeeprom", tool));

    const CFreshArrangement oHandler;
    QCOMPARE(oHandler.getVendorId(), vendorId);
    QCOMPARE(oHandler.getProductName(), product);
    // The number follows the product: 0 for Tavonix, 1 for Quillorin4.
    QCOMPARE(oHandler.getArrangement(), product == "Tavonix" ? 0 : 1);
}

void TstArrangement::fields_data()
{
    QTest::addColumn<QByteArray>("variant");
    // The order of the texts must match the order of the getter calls in fields(). The last one,
    // the NOx logo, is the same in both rows, while the day logo equals it for Tavonix only.
    QTest::addColumn<QStringList>("texts"); // product, about, day, night, demo, maker, NOx

    QTest::newRow("Tavonix") << QByteArray("300")
                             << QStringList{"Tavonix", ":/vendor/vel_about", ":/vendor/nox_day", ":/vendor/nox_night",
                                            ":/vendor/nox_demo", ":/vendor/vel_logo", ":/vendor/nox_day"};
    QTest::newRow("Quillorin4") << QByteArray("100")
                                << QStringList{"Quillorin4", ":/vendor/vel_about", ":/vendor/qlx4_day",
                                               ":/vendor/qlx4_night", ":/vendor/qlx4_demo", ":/vendor/vel_logo",
                                               ":/vendor/nox_day"};
}

void TstArrangement::fields()
{
    QFETCH(QByteArray, variant);
    QFETCH(QStringList, texts);
    CTestRoot oRoot;
    QVERIFY(oRoot.mkdir("/tmp"));
    // The row's digits complete the id: "300" gives ID:QLX4-AB-1234-300-XY-Z and so Tavonix.
    QVERIFY(oRoot.addTool("/usr/bin/gfeeprom", eepromTool("ID:QLX4-AB-1234-" + variant + "-XY-Z", "VENDORx",
                                                          "Successful")));
    const CFreshArrangement oHandler;
    // The outer parentheses keep the macro from taking the commas inside the braces as separators
    // of its own arguments.
    QCOMPARE((QStringList{oHandler.getProductName(), oHandler.getAboutPicture(), oHandler.getDayLogo(),
                          oHandler.getNightLogo(), oHandler.getDemoLogo(), oHandler.getMakerLogo(),
                          oHandler.getNoxLogo()}),
             texts);
    QVERIFY(!oHandler.hasOwnOutputs());
    QVERIFY(!oHandler.hasMinimumLevel());
    // Both variants signal warnings and errors through the dispatcher entries of the I/O modules.
    QCOMPARE(oHandler.getWarningOutput().m_eKind, CArrangementHandler::eOUTPUT_DISPATCHER);
    QCOMPARE(oHandler.getWarningOutput().m_iNumber, 1);
    QCOMPARE(oHandler.getErrorOutput().m_eKind, CArrangementHandler::eOUTPUT_DISPATCHER);
    QCOMPARE(oHandler.getErrorOutput().m_iNumber, 2);
}

void TstArrangement::outputsAskNoVendorIds()
{
    // The outputs are the same for both variants: setting them up at the start does not wait for the EEPROM tool.
    // The first question about the variant runs it, once.
    CTestRoot oRoot;
    QVERIFY(oRoot.mkdir("/tmp"));
    // The script notes its run before it does anything else, so the file's existence tells whether
    // the tool ran and its line count how often.
    QVERIFY(oRoot.addTool("/usr/bin/gfeeprom",
                          "echo run >> '" + oRoot.path("/tmp/runs").toUtf8() + "'\n"
                              + eepromTool("ID:QLX4-AB-1234-300-XY-Z", "VENDORx", "Successful")));
    const CFreshArrangement oHandler;
    QCOMPARE(oHandler.getWarningOutput().m_iNumber, 1);
    QCOMPARE(oHandler.getErrorOutput().m_iNumber, 2);
    QVERIFY(!oHandler.hasOwnOutputs());
    // No file yet: the three output questions above were answered without a run of the tool.
    QVERIFY(!QFile::exists(oRoot.path("/tmp/runs")));
    QCOMPARE(oHandler.getProductName(), QString("Tavonix"));
    QCOMPARE(oHandler.getDayLogo(), QString(":/vendor/nox_day"));
    QCOMPARE(oHandler.getArrangement(), 0);
    // Three questions about the variant, but a single line: the first answer was kept for the
    // other two.
    QCOMPARE(oRoot.readFile("/tmp/runs"), QByteArray("run\n"));
}

void TstArrangement::pinsSwitchedOff()
{
    CTestRoot oRoot;
    // Pin 1 is exported and switched on; pin 2 has its directory but no value file.
    QVERIFY(oRoot.writeFile("/sys/class/gpio/dig_out1/value", "1\n"));
    QVERIFY(oRoot.mkdir("/sys/class/gpio/dig_out2"));
    {
        const CFreshArrangement oHandler;
        Q_UNUSED(oHandler)
    }
    // Exactly "0" without a line break: the old "1\n" was replaced as a whole, not just its first
    // byte.
    QCOMPARE(oRoot.readFile("/sys/class/gpio/dig_out1/value"), QByteArray("0"));
    // A pin that is not exported is left alone, not created.
    QVERIFY(!QFile::exists(oRoot.path("/sys/class/gpio/dig_out2/value")));
}

// A FIFO, a directory or a link to a device in place of the value file: the start does not wait on it and
// writes nothing there; the other pin is still switched off.
void TstArrangement::pinWithoutValueFile_data()
{
    // Opening a FIFO for writing normally blocks until a reader opens it, and a link to a device
    // would send the "0" to that device.
    QTest::addColumn<QString>("fileCase");
    for (const char* pcCase : {"fifo", "directory", "link to /dev/zero"})
        QTest::newRow(pcCase) << QString(pcCase);
}

void TstArrangement::pinWithoutValueFile()
{
    QFETCH(QString, fileCase);
    CTestRoot oRoot;
    QVERIFY(NFileCases::place(oRoot.path("/sys/class/gpio/dig_out1/value"), fileCase, "1\n"));
    QVERIFY(oRoot.writeFile("/sys/class/gpio/dig_out2/value", "1\n"));
    {
        // The release object must exist before the handler: a constructor stuck on the FIFO would
        // never get to a line after it.
        CFifoRelease oRelease(oRoot.path("/sys/class/gpio/dig_out1/value"), 2000);
        const CFreshArrangement oHandler;
        Q_UNUSED(oHandler)
        QVERIFY2(!oRelease.release(), "the start waited on a FIFO");
    }
    // Pin 2 went from "1\n" to "0", so trouble with pin 1 does not end the loop over the pins
    // early.
    QCOMPARE(oRoot.readFile("/sys/class/gpio/dig_out2/value"), QByteArray("0"));
}

void TstArrangement::singleton()
{
    CTestRoot oRoot;
    QVERIFY(oRoot.mkdir("/tmp"));
    QVERIFY(oRoot.addTool("/usr/bin/gfeeprom", eepromTool("ID:QLX4-AB-1234-007-XY-Z", "VENDORx", "Successful")));
    // This has to be the first use of instance() in the process, since the variant is decided
    // once. The digits 007 are not 100, so it is Tavonix.
    CArrangementHandler& oFirst = CArrangementHandler::instance();
    QCOMPARE(oFirst.getProductName(), QString("Tavonix"));
    // Decided once: a changed EEPROM counts from the next start only.
    QVERIFY(oRoot.addTool("/usr/bin/gfeeprom", eepromTool("ID:QLX4-AB-1234-100-XY-Z", "VENDORx", "Successful")));
    QCOMPARE(&CArrangementHandler::instance(), &oFirst);
    // The tool would now report 100 and thus Quillorin4; the old answer shows that the instance
    // did not ask again.
    QCOMPARE(CArrangementHandler::instance().getProductName(), QString("Tavonix"));
}

// The guiless main creates a QCoreApplication, so the test needs no display. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TstArrangement)
#include "tst_arrangement.moc"
