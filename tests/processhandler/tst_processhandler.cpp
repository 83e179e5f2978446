/*
 * Checks the process handler's calls to system tools and files: time zone, memory, network
 * address, EEPROM data, clock, touch calibration and system version. Most cases build a temporary
 * root, plant shell scripts there in place of the real tools, call the static functions and
 * compare the result with the files and call logs left behind. Serial number and vendor ids are
 * state shared by the whole process: an answer is kept, and a failure stands for a minute. A
 * worker thread waits for such a read, whereas the GUI thread is told "not yet" and hears from a
 * notifier later, so the cases steer threads, a manual clock and a hold on the serial read.
 */
#include "processhandler.h"

#include "clock.h"
#include "commandrunner.h"
#include "queuedsignal.h"
#include "testroot.h"

#include <QFileInfo>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

using NConfig::CProcessHandler;

namespace {
// The board data as a worker thread reads it: the call waits for the tool.
template <typename T>
bool readOffGuiThread(bool (*a_fnGet)(T&), T& a_roValue)
{
    // The join blocks until the getter has returned, so the result and a_roValue, both used by
    // reference in the thread, are complete when the caller looks at them.
    bool bRead = false;
    std::thread oThread([&]() { bRead = a_fnGet(a_roValue); });
    oThread.join();
    return bRead;
}
} // namespace

class TstProcessHandler : public QObject
{
    Q_OBJECT

private slots:
    void timeZone();
    void memoryInfo();
    void ipInfo_data();
    void ipInfo();
    void serialNumber_data();
    void serialNumber();
    void failedToolNotBelieved_data();
    void failedToolNotBelieved();
    void dateTime_data();
    void dateTime();
    void calibration_data();
    void calibration();
    void vendorIds_data();
    void vendorIds();
    void boardDataReadOnce();
    void boardDataReadOnceAcrossThreads();
    void boardDataNeverWaitsOnGuiThread();
    void heldSerialReadRunsOnceReleased();
    void bspVersion_data();
    void bspVersion();
};

void TstProcessHandler::timeZone()
{
    CTestRoot oRoot;
    // A plain file instead of a link names no zone, so the answer is empty.
    QVERIFY(oRoot.writeFile("/etc/localtime", "TZif"));
    QCOMPARE(CProcessHandler::getTimeZone(), QString());

    // The two zone files differ in content, so reading /etc/localtime later shows which one the
    // link leads to.
    oRoot.writeFile("/usr/share/zoneinfo/Europe/Berlin", "TZif-berlin");
    oRoot.writeFile("/usr/share/zoneinfo/Asia/Tokyo", "TZif-tokyo");
    QVERIFY(CProcessHandler::setTimeZone("/usr/share/zoneinfo/Europe/Berlin"));
    QCOMPARE(CProcessHandler::getTimeZone(), QString("/usr/share/zoneinfo/Europe/Berlin"));
    QCOMPARE(oRoot.readFile("/etc/localtime"), QByteArray("TZif-berlin"));

    // Replacing an existing link leaves no helper link behind.
    QVERIFY(CProcessHandler::setTimeZone("/usr/share/zoneinfo/Asia/Tokyo"));
    QCOMPARE(CProcessHandler::getTimeZone(), QString("/usr/share/zoneinfo/Asia/Tokyo"));
    // System entries are listed too, because QDir counts broken links among them and a leftover
    // helper link could be one.
    QCOMPARE(QDir(oRoot.path("/etc")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"localtime"});

    // A replacement that cannot take the old entry's place fails and leaves no helper link behind.
    CTestRoot oOther;
    // Here localtime is a directory with a file in it, which a rename cannot replace.
    QVERIFY(oOther.writeFile("/etc/localtime/keep", "x"));
    QVERIFY(!CProcessHandler::setTimeZone("/usr/share/zoneinfo/Asia/Tokyo"));
    QCOMPARE(QDir(oOther.path("/etc")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"localtime"});
}

// No root is planted and the amounts differ from machine to machine, so only relations are
// checked: RAM comes first, each total is above zero, and used plus free gives the total.
void TstProcessHandler::memoryInfo()
{
    const QList<NConfig::TMemoryInfo> oRows = CProcessHandler::getMemoryInfo();
    QVERIFY(!oRows.isEmpty());
    QCOMPARE(oRows.first().m_oName, QString("RAM"));
    for (const NConfig::TMemoryInfo& oRow : oRows) {
        QVERIFY2(oRow.m_uiTotal > 0, qPrintable(oRow.m_oName));
        QCOMPARE(oRow.m_uiUsed + oRow.m_uiFree, oRow.m_uiTotal);
    }
}

void TstProcessHandler::ipInfo_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("expected");

    // The script exits with 3 unless it is called with exactly "addr show eth0". Both address
    // families are printed and the first inet line is the one returned, without its indentation.
    QTest::newRow("ipv4") << QByteArray("[ \"$*\" = 'addr show eth0' ] || exit 3\n"
                                        "echo '2: eth0: <BROADCAST,UP> mtu 1500'\n"
                                        "echo '    link/ether 00:11:22:33:44:55 brd ff:ff:ff:ff:ff:ff'\n"
                                        "echo '    inet 192.168.1.20/24 brd 192.168.1.255 scope global eth0'\n"
                                        "echo '    inet6 fe80::211:22ff:fe33:4455/64 scope link'\n")
                          << QString("inet 192.168.1.20/24 brd 192.168.1.255 scope global eth0");
    QTest::newRow("ipv6 only") << QByteArray("echo '2: eth0: <UP>'\necho '    inet6 fe80::1/64 scope link '\n")
                               << QString("inet6 fe80::1/64 scope link");
    // The tool succeeded but listed no address: this gives a text of its own, unlike the empty
    // string for a failed tool.
    QTest::newRow("no inet") << QByteArray("echo '2: eth0: <NO-CARRIER> mtu 1500'\n")
                             << QString("No Ethernet!");
    // A tool that exits with a failure has failed, whatever it printed.
    QTest::newRow("no device, exit 1") << QByteArray("echo 'Device \"eth0\" does not exist.' >&2\nexit 1\n")
                                       << QString();
    // A usable inet line is printed before the script kills itself; the crash makes the line
    // worthless.
    QTest::newRow("crash") << QByteArray("echo '    inet 10.0.0.1/8'\nkill -SEGV $$\n") << QString();
    QTest::newRow("missing tool") << QByteArray() << QString();
}

void TstProcessHandler::ipInfo()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, expected);
    CTestRoot oRoot;
    if (!script.isEmpty())
        QVERIFY(oRoot.addTool("/sbin/ip", script));
    // Called straight from the main thread: unlike the board data, this answer is expected from
    // the call itself.
    QCOMPARE(CProcessHandler::getIpInfo(), expected);
}

// The output is cut at the bars, and exactly one part may speak of a serial number. The serial
// stands between single quotes, and something has to follow the closing quote, if only a blank.
void TstProcessHandler::serialNumber_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("value");

    // The text keeps its leading zeros while the number drops them: "000123456" becomes 123456.
    QTest::newRow("leading zeros") << QByteArray("|EEPROM bus0 A0|serial number: '000123456' |hw rev: '3'|") << true
                                   << QString("000123456") << 123456u;
    // A serial with letters is valid as text, but it has no number, so the value is 0.
    QTest::newRow("letters") << QByteArray("| serial number '12AB' ok |") << true << QString("12AB") << 0u;
    QTest::newRow("two parts") << QByteArray("|serial number '1' x|serial number '2' x|") << false << QString()
                               << 0u;
    QTest::newRow("none") << QByteArray("|board 'x' y|") << false << QString() << 0u;
    // Differs from a good line only in the missing blank between the closing quote and the bar.
    QTest::newRow("nothing after quote") << QByteArray("|serial number '123'|") << false << QString() << 0u;
    QTest::newRow("two serial lines") << QByteArray("|serial number: '123' |\n|serial number: '456' |") << false
                                      << QString() << 0u;
    QTest::newRow("garbage in the serial") << QByteArray("|serial number: '1\x01\xfe\x7f' |") << false << QString()
                                           << 0u;
    // A serial of nothing but zeros counts as no serial at all.
    QTest::newRow("erased") << QByteArray("|serial number: '0000' |") << false << QString() << 0u;
    QTest::newRow("blank serial") << QByteArray("|serial number: ' ' |") << false << QString() << 0u;
    // The empty output makes serialNumber() install a tool that prints a good serial line without
    // end.
    QTest::newRow("endless output") << QByteArray() << false << QString() << 0u;
}

void TstProcessHandler::serialNumber()
{
    QFETCH(QByteArray, output);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    QFETCH(uint, value);
    CTestRoot oRoot;
    // Endless output: the tool is killed at the output cap instead of filling the memory.
    QVERIFY(oRoot.addTool("/usr/bin/gfeeprom", "[ \"$*\" = '--show -d /dev/gfeeprom/bus0eepromA0' ] || exit 2\n"
                                               + (output.isEmpty() ? QByteArray("exec yes \"|serial number: '1' |\"")
                                                                   : "cat <<'EOF'\n" + output + "\nEOF\n")));
    // The old text must be gone after a failed read, so that a caller ignoring the result does not
    // show it.
    QString oSerial = "stale";
    QCOMPARE(readOffGuiThread(&CProcessHandler::getHWSerialNumber, oSerial), ok);
    QCOMPARE(oSerial, text);
    // This comes after the read on the other thread and on the main thread, so it uses the result
    // kept by that read; after a failure it gives 0.
    QCOMPARE(CProcessHandler::getHWSerialNumberValue(), TUint(value));
}

// A tool that fails is not believed whatever it printed, and what it printed reaches the panel's log only as far
// as one line holds it.
namespace {
// qInstallMessageHandler takes a plain function that cannot carry a capture, so the list of the
// running case is reached through this pointer. Null means that nothing is collected.
QList<QString>* g_poLogged = nullptr;
QtMessageHandler g_fnPrevious = nullptr;
void collectMessage(QtMsgType a_eType, const QMessageLogContext& a_roContext, const QString& a_oMessage)
{
    if (g_poLogged != nullptr)
        g_poLogged->append(a_oMessage);
    // The list gets the full text, since its length is what the case checks. The previous handler
    // gets at most 300 characters, which keeps the test output short.
    g_fnPrevious(a_eType, a_roContext, a_oMessage.left(300));
}
} // namespace

void TstProcessHandler::failedToolNotBelieved_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("cut"); // the output was too long for one log line

    // The serial line alone would be accepted; the exit status 3 is the only thing that spoils it.
    QTest::newRow("good serial, exit status 3") << QByteArray("echo \"|serial number: '123456' |\"\nexit 3") << false;
    QTest::newRow("flood") << QByteArray("exec yes \"|serial number: '1' |\"") << true;
    // The script prints 60000 times x and then a good serial line, so a long output has to be both
    // rejected and shortened in the log.
    QTest::newRow("long output, exit status 1")
        << QByteArray("head -c 60000 /dev/zero | tr '\\0' x\necho \"|serial number: '123456' |\"\nexit 1") << true;
    // This tool exits with 0, but its "serial number" has no quoted value, so the read fails on
    // the content alone.
    QTest::newRow("long output, no serial") << QByteArray("head -c 60000 /dev/zero | tr '\\0' x\necho serial number")
                                            << true;
}

void TstProcessHandler::failedToolNotBelieved()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, cut);
    CTestRoot oRoot;
    QVERIFY(oRoot.addTool("/usr/bin/gfeeprom", script + "\n"));
    QList<QString> oLogged;
    g_poLogged = &oLogged;
    g_fnPrevious = qInstallMessageHandler(collectMessage);
    QString oSerial = "stale";
    const bool bRead = readOffGuiThread(&CProcessHandler::getHWSerialNumber, oSerial);
    // The old handler is put back before the first check, because a failing check leaves the
    // function at once and the global pointer would then refer to a list that is gone.
    qInstallMessageHandler(g_fnPrevious);
    g_poLogged = nullptr;
    QVERIFY(!bRead);
    QCOMPARE(oSerial, QString());
    QVERIFY(!oLogged.isEmpty());
    bool bCutSaid = false;
    for (const QString& roLine : qAsConst(oLogged)) {
        // 512 characters of output, quoted, after the signature.
        QVERIFY2(roLine.size() <= 1000, qPrintable(QString::number(roLine.size())));
        bCutSaid = bCutSaid || roLine.contains("characters left out");
    }
    // The note about left-out characters must appear for a long output and must be missing for a
    // short one.
    QCOMPARE(bCutSaid, cut);
}

// The system time is set first and the hardware clock only if that worked. If hwclock fails, the
// whole call fails although date has already run.
void TstProcessHandler::dateTime_data()
{
    QTest::addColumn<int>("dateExit");
    QTest::addColumn<int>("hwclockExit");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<bool>("hwclockRan");

    QTest::newRow("both ok") << 0 << 0 << true << true;
    QTest::newRow("date fails") << 1 << 0 << false << false;
    QTest::newRow("hwclock fails") << 0 << 1 << false << true;
}

void TstProcessHandler::dateTime()
{
    QFETCH(int, dateExit);
    QFETCH(int, hwclockExit);
    QFETCH(bool, expected);
    QFETCH(bool, hwclockRan);
    CTestRoot oRoot;
    const QByteArray oLog = oRoot.path("/tmp/calls.log").toUtf8();
    oRoot.mkdir("/tmp");
    // Each argument is logged in brackets of its own, so the log shows that the date and the time
    // travel as one argument despite the blank between them.
    QVERIFY(oRoot.addTool("/bin/date", "for a; do printf 'date[%s]' \"$a\" >> '" + oLog + "'; done\necho >> '" + oLog
                                           + "'\nexit " + QByteArray::number(dateExit) + "\n"));
    QVERIFY(oRoot.addTool("/sbin/hwclock", "echo \"hwclock $*\" >> '" + oLog + "'\nexit "
                                               + QByteArray::number(hwclockExit) + "\n"));

    // The seconds are cut off, not rounded: 05:06:59 is passed on as 05:06.
    QCOMPARE(CProcessHandler::setDateTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 59))), expected);
    QByteArray oExpected = "date[-s]date[2026-03-04 05:06]\n";
    if (hwclockRan)
        oExpected += "hwclock -w -u\n";
    QCOMPARE(oRoot.readFile("/tmp/calls.log"), oExpected);
}

void TstProcessHandler::calibration_data()
{
    QTest::addColumn<QByteArray>("calibrate");
    QTest::addColumn<int>("confirmExit");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QByteArray>("finalCalibration");
    QTest::addColumn<bool>("restarted");

    // A cancelled calibration still counts as success: the old data comes back and nothing is
    // restarted. A crashed one also gets the old data back, but returns false even though the
    // confirmation exits with 0.
    QTest::newRow("confirmed") << QByteArray("exit 0") << 0 << true << QByteArray("new") << true;
    QTest::newRow("cancelled") << QByteArray("exit 0") << 1 << true << QByteArray("old") << false;
    QTest::newRow("calibration crashed") << QByteArray("kill -SEGV $$") << 0 << false << QByteArray("old") << false;
}

// The fake ts_calibrate writes "new"; the previous calibration is "old", and a stale backup of an earlier run
// must never come back.
void TstProcessHandler::calibration()
{
    QFETCH(QByteArray, calibrate);
    QFETCH(int, confirmExit);
    QFETCH(bool, expected);
    QFETCH(QByteArray, finalCalibration);
    QFETCH(bool, restarted);
    CTestRoot oRoot;
    const QByteArray oCal = oRoot.path("/etc/pointercal").toUtf8();
    const QByteArray oLog = oRoot.path("/tmp/calls.log").toUtf8();
    QVERIFY(oRoot.writeFile("/etc/pointercal", "old"));
    QVERIFY(oRoot.writeFile("/etc/pointercal.old", "stale"));
    oRoot.mkdir("/tmp");
    // "new" is written before the row's own ending runs, so even the crashing tool has already
    // overwritten the calibration and the old one must be restored.
    QVERIFY(oRoot.addTool("/usr/bin/ts_calibrate", "printf new > '" + oCal + "'\n" + calibrate + "\n"));
    QVERIFY(oRoot.addTool("/usr/bin/ts_test", "echo ts_test >> '" + oLog + "'\n"));
    QVERIFY(oRoot.addTool("/usr/local/bin/confirmaction",
                          "for a; do printf 'confirm[%s]' \"$a\" >> '" + oLog + "'; done\necho >> '" + oLog
                              + "'\nexit " + QByteArray::number(confirmExit) + "\n"));
    QVERIFY(oRoot.addTool("/bin/busybox", "echo \"busybox $*\" > '" + oRoot.path("/tmp/restart").toUtf8() + "'\n"));

    // A confirmed calibration quits the event loop; otherwise the fallback ends it with 2.
    bool bResult = !expected;
    // Both timers belong to this object, so they are dropped with it if the function is left
    // before they fire.
    QObject oContext;
    // The calibration has to run inside the event loop, because a quit requested before exec() has
    // no effect.
    QTimer::singleShot(0, &oContext, [&] {
        bResult = CProcessHandler::calibrateTouchScreen();
        QTimer::singleShot(200, &oContext, [] { QCoreApplication::exit(2); });
    });
    const int iLoopResult = QCoreApplication::exec();

    QCOMPARE(bResult, expected);
    QCOMPARE(oRoot.readFile("/etc/pointercal"), finalCalibration);
    QVERIFY(!QFile::exists(oRoot.path("/etc/pointercal.old")));
    // A quit from the confirmed calibration gives 0; otherwise the timer ends the loop with 2
    // after 200 ms.
    QCOMPARE(iLoopResult, restarted ? 0 : 2);
    const QByteArray oConfirmLine = "confirm[\"The changes have not been saved, yet.\"]confirm[-qws]\n";
    // ts_test is run only after a calibration that did not crash, while the confirmation is asked
    // in all three rows. The quotation marks are part of the message argument.
    QCOMPARE(oRoot.readFile("/tmp/calls.log"), (expected ? QByteArray("ts_test\n") : QByteArray()) + oConfirmLine);
    if (restarted) {
        // The restart command may still be running when the loop has ended, so its file is waited
        // for.
        QTRY_VERIFY(QFile::exists(oRoot.path("/tmp/restart")));
        QTRY_COMPARE(oRoot.readFile("/tmp/restart"),
                     "busybox sh " + oRoot.path("/etc/init.d/quillorin").toUtf8() + " restart\n");
    } else {
        // A restart started by mistake would need a moment to leave its file, hence the short wait
        // before checking that there is none.
        QTest::qWait(100);
        QVERIFY(!QFile::exists(oRoot.path("/tmp/restart")));
    }
}

void TstProcessHandler::vendorIds_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("ids");

    // As every script gets the output path as its last argument, this loop leaves it in f.
    const QByteArray oWrite = "for a; do f=$a; done\n";
    // The marks ID: and VENDOR and the blanks around the ids are removed.
    QTest::newRow("two lines") << oWrite + "printf 'ID:  QLX4-AB-1234-100-XY-Z \\nVENDOR2nd-id\\n' > \"$f\"\necho Successful"
                               << true << QStringList{"QLX4-AB-1234-100-XY-Z", "2nd-id"};
    // Half an answer is no answer: both ids stay empty, including the one that was readable.
    QTest::newRow("one line") << oWrite + "printf 'ID:first\\n' > \"$f\"\necho Successful" << false
                              << QStringList{"", ""};
    QTest::newRow("empty file") << oWrite + ": > \"$f\"\necho Successful" << false << QStringList{"", ""};
    QTest::newRow("no success text") << oWrite + "printf 'ID:first\\nVENDORsecond\\n' > \"$f\"\necho Failed" << false
                                     << QStringList{"", ""};
    // The tool claims success without writing. The old file planted in vendorIds() would then be
    // read, unless it is removed before the run.
    QTest::newRow("no file written") << QByteArray("echo Successful") << false << QStringList{"", ""};
    // The first six arguments are compared word for word; the seventh, the output path, depends on
    // the root and is not part of the comparison.
    QTest::newRow("arguments") << QByteArray("[ \"$1 $2 $3 $4 $5 $6\" = '--show -d /dev/gfeeprom/bus0eepromA0 -ea 53 -df' ] || exit 1\n")
                                            + oWrite + "printf 'ID:a\\nVENDORb\\n' > \"$f\"\necho Successful"
                                     << true << QStringList{"a", "b"};
}

void TstProcessHandler::vendorIds()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, ok);
    QFETCH(QStringList, ids);
    CTestRoot oRoot;
    // An old answer must never be taken for this run's.
    QVERIFY(oRoot.writeFile("/tmp/VELDANTIK-ID", "ID:QLX4-AB-1234-101-XY-Z\nVENDORold\n"));
    QVERIFY(oRoot.addTool("/usr/bin/gfeeprom", script + "\n"));
    // Starting with one odd entry shows that even a failed read replaces the list, by two empty
    // strings.
    QStringList oIds{"x"};
    QCOMPARE(readOffGuiThread(&CProcessHandler::getVendorIds, oIds), ok);
    QCOMPARE(oIds, ids);
}

namespace {

// An EEPROM tool that notes every run in "/tmp/runs" and fails while "/tmp/fail" exists.
QByteArray countingEepromTool(const CTestRoot& a_roRoot)
{
    const QByteArray oTmp = QFile::encodeName(a_roRoot.path("/tmp"));
    // The run is noted before the failure check, so failed runs count too. A call with -df asks
    // for the vendor ids and writes the file; any other call gets the serial line.
    return "echo run >> '" + oTmp + "/runs'\n[ -e '" + oTmp + "/fail' ] && exit 1\n"
           "case \"$*\" in\n"
           "*-df*) for a; do f=$a; done; printf 'ID:a\\nVENDORb\\n' > \"$f\"; echo Successful ;;\n"
           "*) echo \"|serial number '42' x|\" ;;\n"
           "esac\n";
}

int runs(const CTestRoot& a_roRoot)
{
    // Each run leaves one line, so the line breaks are the number of runs; with no file yet it is
    // 0.
    return a_roRoot.readFile("/tmp/runs").count('\n');
}

} // namespace

// The board data is read once per process; a failed read is tried again no sooner than a minute later.
void TstProcessHandler::boardDataReadOnce()
{
    // The clock moves only when told to, so the minute between two attempts passes without waiting
    // and can be tested to the millisecond.
    NPlatform::CManualClock oClock;
    NPlatform::setCurrentClock(&oClock);
    CTestRoot oRoot;
    QVERIFY(oRoot.writeFile("/tmp/fail", ""));
    QVERIFY(oRoot.addTool("/usr/bin/gfeeprom", countingEepromTool(oRoot)));
    QString oSerial;
    QStringList oIds;
    QVERIFY(!readOffGuiThread(&CProcessHandler::getHWSerialNumber, oSerial));
    QVERIFY(!readOffGuiThread(&CProcessHandler::getVendorIds, oIds));
    // One failed run for the serial and one for the vendor ids; the two are kept apart.
    QCOMPARE(runs(oRoot), 2);
    QVERIFY(QFile::remove(oRoot.path("/tmp/fail")));
    // Within the minute the failure stands without a run.
    oClock.advanceMs(CProcessHandler::m_iREAD_RETRY_MS - 1);
    QVERIFY(!readOffGuiThread(&CProcessHandler::getHWSerialNumber, oSerial));
    QVERIFY(!readOffGuiThread(&CProcessHandler::getVendorIds, oIds));
    QCOMPARE(oIds, (QStringList{"", ""}));
    QCOMPARE(runs(oRoot), 2);
    // Now exactly m_iREAD_RETRY_MS has passed, which is enough for a new attempt.
    oClock.advanceMs(1);
    QVERIFY(readOffGuiThread(&CProcessHandler::getHWSerialNumber, oSerial));
    QVERIFY(readOffGuiThread(&CProcessHandler::getVendorIds, oIds));
    QCOMPARE(runs(oRoot), 4);
    oSerial = "stale";
    oIds = QStringList{"x"};
    // From here the main thread asks directly: a kept answer is returned at once, without a thread
    // and without a run.
    QVERIFY(CProcessHandler::getHWSerialNumber(oSerial));
    QCOMPARE(oSerial, QString("42"));
    QCOMPARE(CProcessHandler::getHWSerialNumberValue(), TUint(42));
    QVERIFY(CProcessHandler::getVendorIds(oIds));
    QCOMPARE(oIds, (QStringList{"a", "b"}));
    QCOMPARE(runs(oRoot), 4);
    // The clock lives on this function's stack, so the global pointer to it has to be cleared
    // before the function ends.
    NPlatform::setCurrentClock(nullptr);
}

// A tool that hangs does not stop the GUI thread: the read runs beside it, its failure is kept for a minute, and
// the notifier says when an answer came.
void TstProcessHandler::boardDataNeverWaitsOnGuiThread()
{
    NPlatform::CManualClock oClock;
    NPlatform::setCurrentClock(&oClock);
    CTestRoot oRoot;
    QVERIFY(oRoot.mkdir("/tmp"));
    const QByteArray oTmp = QFile::encodeName(oRoot.path("/tmp"));
    // The tool sleeps for 60 seconds, far longer than any limit checked below, so a call that
    // waited for it would be noticed.
    QVERIFY(oRoot.addTool("/usr/bin/gfeeprom", "echo run >> '" + oTmp + "/runs'\nsleep 60\n"));
    QSignalSpy oRead(NConfig::CBoardDataNotifier::instance(), &NConfig::CBoardDataNotifier::boardDataRead);
    QElapsedTimer oTimer;
    oTimer.start();
    QString oSerial = "stale";
    QVERIFY(!CProcessHandler::getHWSerialNumber(oSerial));
    QVERIFY(oSerial.isEmpty());
    // The serial is asked for twice while its read is running, but the two runs counted below are
    // one for the serial and one for the vendor ids: the second question joins the running read.
    QCOMPARE(CProcessHandler::getHWSerialNumberValue(), TUint(0));
    QStringList oIds;
    QVERIFY(!CProcessHandler::getVendorIds(oIds));
    QCOMPARE(oIds, (QStringList{"", ""}));
    QVERIFY2(oTimer.elapsed() < 2000, QByteArray::number(oTimer.elapsed()));

    // The end of the program ends the hanging tools at once (both have started by then).
    QTRY_COMPARE_WITH_TIMEOUT(runs(oRoot), 2, 10000);
    NPlatform::CCommandRunner::terminateAll();
    // The notifier reports reads that failed as well, one signal for each of the two tools that
    // were ended.
    QTRY_COMPARE_WITH_TIMEOUT(oRead.count(), 2, 10000);
    // This comes after both reads have ended, and before the reads further down need a tool that
    // may run to its end.
    NPlatform::CCommandRunner::clearTermination();
    QCOMPARE(runs(oRoot), 2);
    // The manual clock has not moved, so the failure still stands and no third run starts.
    QVERIFY(!CProcessHandler::getHWSerialNumber(oSerial));
    QCOMPARE(runs(oRoot), 2);

    // A minute later the next call reads again, and a good answer is kept.
    QVERIFY(oRoot.addTool("/usr/bin/gfeeprom", countingEepromTool(oRoot)));
    oClock.advanceMs(CProcessHandler::m_iREAD_RETRY_MS);
    // The first call only starts the read and still returns false; the polling repeats the
    // question until the answer is there.
    QTRY_VERIFY_WITH_TIMEOUT(CProcessHandler::getHWSerialNumber(oSerial), 10000);
    QCOMPARE(oSerial, QString("42"));
    // Two hanging runs and one good one: the repeated questions did not start more.
    QCOMPARE(runs(oRoot), 3);
    NPlatform::setCurrentClock(nullptr);
}

// The start holds the serial's read: the GUI thread hears "not yet" at once, another thread waits, no tool runs
// until the hold ends, and then the tool runs once for both and the notifier says so.
void TstProcessHandler::heldSerialReadRunsOnceReleased()
{
    CTestRoot oRoot;
    QVERIFY(oRoot.mkdir("/tmp"));
    QVERIFY(oRoot.addTool("/usr/bin/gfeeprom", countingEepromTool(oRoot)));
    CQueuedCount oRead(NConfig::CBoardDataNotifier::instance(), &NConfig::CBoardDataNotifier::boardDataRead);
    // The hold must be in place before anybody asks for the serial, or the read would already be
    // on its way.
    CProcessHandler::holdSerialRead();

    QString oSerial = "stale";
    QElapsedTimer oTimer;
    oTimer.start();
    // This form of the call tells "still reading" apart from a failure, where the boolean one
    // gives false for both.
    QCOMPARE(CProcessHandler::hwSerialNumber(oSerial), CProcessHandler::eBOARD_READING);
    QVERIFY(oSerial.isEmpty());
    // Staying below the GUI wait shows that the main thread does not even use up its usual waiting
    // time while the read is held.
    QVERIFY2(oTimer.elapsed() < CProcessHandler::m_iGUI_WAIT_MS, QByteArray::number(oTimer.elapsed()));
    std::atomic<bool> bAnswered{false};
    QString oOtherSerial;
    std::thread oOther([&]() {
        CProcessHandler::getHWSerialNumber(oOtherSerial);
        bAnswered = true;
    });
    // Gives the other thread time to reach its call; it must still be waiting there afterwards.
    QTest::qWait(300);
    QVERIFY(!bAnswered);
    QCOMPARE(runs(oRoot), 0);
    // The vendor ids are not held.
    QStringList oIds;
    QVERIFY(readOffGuiThread(&CProcessHandler::getVendorIds, oIds));
    QCOMPARE(runs(oRoot), 1);

    // The release has to come before the join, since the other thread cannot return while the read
    // is held.
    CProcessHandler::readHeldSerial();
    oOther.join();
    QCOMPARE(oOtherSerial, QString("42"));
    // Two signals: one from the vendor ids read during the hold, one from the released serial.
    QTRY_COMPARE_WITH_TIMEOUT(oRead.count(), 2, 10000);
    QVERIFY(CProcessHandler::getHWSerialNumber(oSerial));
    QCOMPARE(oSerial, QString("42"));
    // One run for the vendor ids and one for the serial, although two threads had asked for the
    // serial.
    QCOMPARE(runs(oRoot), 2);
    // Nothing held: a second release reads nothing.
    CProcessHandler::readHeldSerial();
    // Leaves time for a read started by mistake to show up in the count.
    QTest::qWait(100);
    QCOMPARE(runs(oRoot), 2);
}

void TstProcessHandler::boardDataReadOnceAcrossThreads()
{
    CTestRoot oRoot;
    QVERIFY(oRoot.mkdir("/tmp"));
    QVERIFY(oRoot.addTool("/usr/bin/gfeeprom", countingEepromTool(oRoot)));
    std::vector<std::thread> oThreads;
    std::atomic<int> iGood{0};
    for (int i = 0; i < 4; ++i) {
        // The threads only count their successes; the checks follow on the main thread, because a
        // failing check would merely return from the lambda and not end the case.
        oThreads.emplace_back([&iGood] {
            QString oSerial;
            QStringList oIds;
            if (CProcessHandler::getHWSerialNumber(oSerial) && oSerial == "42" && CProcessHandler::getVendorIds(oIds)
                && oIds == QStringList{"a", "b"})
                ++iGood;
        });
    }
    for (std::thread& roThread : oThreads)
        roThread.join();
    QCOMPARE(iGood.load(), 4);
    // Four threads ask two questions each, eight calls in all, yet the tool runs once per
    // question.
    QCOMPARE(runs(oRoot), 2);
}

void TstProcessHandler::bspVersion_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("version");

    // Blanks around the key and the value are dropped, and so are the quotation marks: the second
    // line gives 4.2.1.
    QTest::newRow("quoted") << QByteArray("NAME=\"Panel Linux\"\n VERSION_ID = \"4.2.1\" \n") << true << QString("4.2.1");
    QTest::newRow("later wins") << QByteArray("VERSION_ID=1\nVERSION_ID=2\n") << true << QString("2");
    // A line counts only if it has exactly one equals sign, so this one is passed over and no
    // version is found.
    QTest::newRow("two equals ignored") << QByteArray("VERSION_ID=1=2\n") << false << QString();
    QTest::newRow("no item") << QByteArray("NAME=x\n") << false << QString();
    QTest::newRow("missing file") << QByteArray() << false << QString();
}

void TstProcessHandler::bspVersion()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, ok);
    QFETCH(QString, version);
    CTestRoot oRoot;
    // Empty content stands for the row without a file.
    if (!content.isEmpty())
        QVERIFY(oRoot.writeFile("/etc/os-release", content));
    // A failed lookup must clear the old text as well as return false.
    QString oVersion = "stale";
    QCOMPARE(CProcessHandler::getBspVersion(oVersion), ok);
    QCOMPARE(oVersion, version);
}

// The calibration case needs the application object that this main creates, since it runs the
// event loop itself.
QTEST_GUILESS_MAIN(TstProcessHandler)
#include "tst_processhandler.moc"
