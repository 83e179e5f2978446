// The program's end as the init script sees it: the built panel in its own platform root, with simulated
// devices on a virtual CAN bus, recording a temperature scanner and two NOx engines, ended by SIGTERM. It ends
// with 0, and every recorder wrote what it held at that moment.
#include "cardfixture.h"
#include "doorrecord.h"
#include "testroot.h"

#include "communication/can/virtualcanhub.h"
#include "communication/can/virtualcaninterface.h"
#include "noxdayfile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

const QString g_oSHARE = QStringLiteral("/usr/local/share/quillorin");
const QString g_oCARD = QStringLiteral("/media/mmcblk1p1");

QByteArray demoFile(const char* a_pcName)
{
    QFile oFile(QStringLiteral(QUILLORIN_DEMO_DIR "/") + QLatin1String(a_pcName));
    return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray();
}

// The settings: the 20-channel scanner at node 80 recording, and the NOx monitor.
QByteArray configuration(bool a_bPopUps = false)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Configuration>\n"
                      "    <CountryCode>44</CountryCode>\n    <AccessControl>false</AccessControl>\n"
                      "    <TemperatureScale>Celsius</TemperatureScale>\n    <Misc>\n        <PopUps>")
           + (a_bPopUps ? "true" : "false")
           + QByteArray("</PopUps>\n"
                      "        <Screensaver>\n            <TimeOut>10</TimeOut>\n            <Mode>off</Mode>\n"
                      "        </Screensaver>\n        <NightMode>false</NightMode>\n        <GPO>false</GPO>\n"
                      "    </Misc>\n    <HourCounter Enable=\"false\"/>\n    <AttachedDevices>\n"
                      "        <Device Name=\"Varnotek20\" CanId=\"80\" Logging=\"true\"/>\n"
                      "        <Device Name=\"NOx\" CanId=\"1\"/>\n"
                      "    </AttachedDevices>\n    <BaudRate>3</BaudRate>\n    <NodeID>66</NodeID>\n"
                      "    <J1939BaudRate>3</J1939BaudRate>\n    <J1939NodeID>0</J1939NodeID>\n"
                      "</Configuration>\n");
}

// The newest valid record of each engine's day files below the card, as local time; invalid where none.
QDateTime newestRecord(const QString& a_oCard, int a_iEngine)
{
    QDateTime oNewest;
    QDirIterator oFiles(a_oCard, {QStringLiteral("nox%1*.bin").arg(a_iEngine)}, QDir::Files,
                        QDirIterator::Subdirectories);
    while (oFiles.hasNext()) {
        NNOX::TDayRecord oRecord;
        if (NNOX::CDayRead::getLastRecord(oFiles.next(), oRecord)) {
            const QDateTime oTime = oRecord.m_oTime.toQDateTime();
            if (!oNewest.isValid() || oTime > oNewest)
                oNewest = oTime;
        }
    }
    return oNewest;
}

QByteArray readAll(const QString& a_oPath)
{
    QFile oFile(a_oPath);
    return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray();
}

QString folderOf(const QString& a_oCard, const QString& a_oPattern)
{
    const QStringList oFolders = QDir(a_oCard).entryList({a_oPattern}, QDir::Dirs | QDir::NoDotAndDotDot);
    return oFolders.isEmpty() ? QString() : a_oCard + QLatin1Char('/') + oFolders.first();
}

// The last line of the newest recording of a_oPrefix's device below the card, as local time: the recording's start
// ("DateTime=" of its header, ms since the epoch in hex) plus the line's offset; invalid where there is none.
QPair<QString, QDateTime> newestRecordingLine(const QString& a_oCard, const QString& a_oPrefix)
{
    const QStringList oFolders =
        QDir(a_oCard).entryList({a_oPrefix + QStringLiteral("-*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (oFolders.isEmpty())
        return {};
    const QDir oFolder(a_oCard + QLatin1Char('/') + oFolders.last());
    qint64 i64Start = -1;
    for (const QByteArray& roLine : readAll(oFolder.filePath(QStringLiteral("configuration.qlx3"))).split('\n'))
        if (roLine.startsWith("DateTime="))
            i64Start = roLine.mid(9).trimmed().toLongLong(nullptr, 16);
    qint64 i64Last = -1;
    for (const QString& roFile : oFolder.entryList({QStringLiteral("*.qlx3")}, QDir::Files)) {
        if (roFile == QLatin1String("configuration.qlx3"))
            continue;
        const QByteArray oData = readAll(oFolder.filePath(roFile));
        const int iEnd = oData.lastIndexOf('\n');
        if (iEnd < 0)
            continue;
        const int iStart = oData.lastIndexOf('\n', iEnd - 1) + 1;
        i64Last = qMax(i64Last, oData.mid(iStart, iEnd - iStart).split('\t').value(0).trimmed().toLongLong(nullptr, 16));
    }
    if (i64Start < 0 || i64Last < 0)
        return {oFolders.last(), QDateTime()};
    return {oFolders.last(), QDateTime::fromMSecsSinceEpoch(i64Start + i64Last).toLocalTime()};
}

// Moves what a folder holds into another one, entry by entry.
bool moveEntries(const QString& a_oFrom, const QString& a_oTo)
{
    for (const QString& roName : QDir(a_oFrom).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (!QDir().rename(a_oFrom + QLatin1Char('/') + roName, a_oTo + QLatin1Char('/') + roName))
            return false;
    return true;
}

// The card pulled with its files kept aside: what the panel writes while they move goes aside with them.
bool pullKeepingFiles(const QString& a_oCard, const QString& a_oAside)
{
    for (int iTry = 0; iTry < 10; ++iTry)
        if (moveEntries(a_oCard, a_oAside) && QDir().rmdir(a_oCard))
            return true;
    return false;
}

} // namespace

class CTestProgramEnd : public QObject
{
    Q_OBJECT

private:
    NCan::CVirtualCanHub m_oHub;
    QProcess m_oSim;

    // The panel started in a_roRoot with its output kept.
    // a_oCan: the bus address the panel is given; the hub's when empty.
    void startPanel(QProcess& a_roPanel, const CTestRoot& a_roRoot, const CDoorRecord& a_roDoors,
                    const QString& a_oCan = QString())
    {
        QProcessEnvironment oEnv = QProcessEnvironment::systemEnvironment();
        oEnv.insert(QStringLiteral("QUILLORIN_ROOT"), a_roRoot.root());
        oEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        oEnv.insert(QStringLiteral("QUILLORIN_CAN"), a_oCan.isEmpty() ? m_oHub.address() : a_oCan);
        a_roDoors.addTo(oEnv);
        a_roPanel.setProcessEnvironment(oEnv);
        a_roPanel.setProcessChannelMode(QProcess::MergedChannels);
        a_roPanel.start(QStringLiteral(QUILLORIN_BINARY), QStringList());
        QVERIFY(a_roPanel.waitForStarted());
    }

    // SIGTERM, then the end within 90 s by exit code 0; a sanitizer's report is shown where there is one.
    void terminate(QProcess& a_roPanel, QByteArray& a_roOutput)
    {
        ::kill(pid_t(a_roPanel.processId()), SIGTERM);
        const bool bEnded = a_roPanel.waitForFinished(90000);
        a_roOutput += a_roPanel.readAll();
        if (!bEnded)
            a_roPanel.kill();
        QVERIFY2(bEnded, a_roOutput.right(4000).constData());
        const int iReport = a_roOutput.indexOf("ERROR: AddressSanitizer");
        const QByteArray oShown = iReport >= 0 ? a_roOutput.mid(iReport, 8000) : a_roOutput.right(4000);
        QVERIFY2(a_roPanel.exitStatus() == QProcess::NormalExit, oShown.constData());
        QVERIFY2(a_roPanel.exitCode() == 0,
                 (QByteArray("exit code ") + QByteArray::number(a_roPanel.exitCode()) + ": " + oShown).constData());
    }

    // Runs the panel until a_fDone holds (checked every 200 ms) or a_iMs have passed; false then.
    template <typename TDone>
    static bool runUntil(QProcess& a_roPanel, QByteArray& a_roOutput, int a_iMs, TDone a_fDone)
    {
        QElapsedTimer oTimer;
        oTimer.start();
        while (oTimer.elapsed() < a_iMs && a_roPanel.state() == QProcess::Running) {
            a_roPanel.waitForReadyRead(200);
            a_roOutput += a_roPanel.readAll();
            if (a_fDone())
                return true;
        }
        return false;
    }

    void prepare(CTestRoot& a_roRoot, bool a_bPopUps = false)
    {
        QVERIFY(a_roRoot.writeFile(g_oSHARE + QStringLiteral("/Configuration.xml"), configuration(a_bPopUps)));
        QVERIFY(a_roRoot.writeFile(g_oSHARE + QStringLiteral("/Varnotek80.xml"), demoFile("Varnotek80.xml")));
        QVERIFY(a_roRoot.writeFile(g_oSHARE + QStringLiteral("/nox_config.json"), demoFile("nox_config.json")));
        QVERIFY(a_roRoot.mkdir(g_oCARD));
        QVERIFY(a_roRoot.mkdir(QStringLiteral("/media/sda1")));
        QVERIFY(a_roRoot.mkdir(QStringLiteral("/tmp")));
        QVERIFY(a_roRoot.writeFile(QStringLiteral("/dev/console"), QByteArray()));
        // The board serial the demo's NOx settings belong to, and the two cards in sysfs.
        QVERIFY(a_roRoot.addBoard());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_oHub.start(0));
        // The scanner at node 80, the two NOx sensors and the two CAN boxes of the NOx engines.
        m_oSim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_oSim.start(QStringLiteral(QUILLORIN_SIM_BINARY),
                     {QStringLiteral("--hub"), m_oHub.address(), QStringLiteral("--varnotek"), QStringLiteral("80")});
        QVERIFY(m_oSim.waitForStarted());
    }

    void cleanupTestCase()
    {
        if (m_oSim.state() == QProcess::Running) {
            ::kill(pid_t(m_oSim.processId()), SIGTERM);
            if (!m_oSim.waitForFinished(10000))
                m_oSim.kill();
        }
        m_oHub.stop();
    }

    // SIGTERM with the scanner recording and both NOx engines running, each holding back what it has not
    // written yet: exit code 0, and what was held back in the scanner's recording and the engines' day files.
    // Asked for its version (the updater's question) or for help, the program answers on its output, prints nothing
    // else and starts nothing: no event log, no window.
    void versionAndHelpAnswerOnly_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("answer");  // the start of standard output
        QTest::newRow("version") << "-v" << QByteArray("2.2.0\n");
        QTest::newRow("help") << "--help" << QByteArray("Usage: quillorin [-v | --help]\n");
        QTest::newRow("help, short") << "-h" << QByteArray("Usage: quillorin [-v | --help]\n");
    }
    void versionAndHelpAnswerOnly()
    {
        QFETCH(QString, option);
        QFETCH(QByteArray, answer);
        CTestRoot oRoot;
        prepare(oRoot);
        QProcess oPanel;
        QProcessEnvironment oEnv = QProcessEnvironment::systemEnvironment();
        oEnv.insert(QStringLiteral("QUILLORIN_ROOT"), oRoot.root());
        oEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        oEnv.insert(QStringLiteral("QUILLORIN_CAN"), m_oHub.address());
        oPanel.setProcessEnvironment(oEnv);
        oPanel.start(QStringLiteral(QUILLORIN_BINARY), {option});
        QVERIFY(oPanel.waitForFinished(60000));
        QCOMPARE(oPanel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(oPanel.exitCode(), 0);
        const QByteArray oOutput = oPanel.readAllStandardOutput();
        QVERIFY2(oOutput.startsWith(answer), oOutput.constData());
        if (option == QLatin1String("-v"))
            QCOMPARE(oOutput, answer);
        QCOMPARE(oPanel.readAllStandardError(), QByteArray());
        QVERIFY(!QFileInfo::exists(oRoot.path(g_oSHARE + QStringLiteral("/events.log"))));
    }

    void sigtermWritesEveryRecorderAndEndsWithZero()
    {
        CTestRoot oRoot;
        prepare(oRoot);
        QProcess oPanel;
        // Every open below the root and every program start of the run, with the door that made it.
        const CDoorRecord oDoors;
        startPanel(oPanel, oRoot, oDoors);
        QByteArray oOutput;

        // Up: the scanner records and both engines have written records.
        const QString oCard = oRoot.path(g_oCARD);
        QElapsedTimer oTimer;
        oTimer.start();
        bool bUp = false;
        while (!bUp && oTimer.elapsed() < 120000 && oPanel.state() == QProcess::Running) {
            oPanel.waitForReadyRead(200);
            oOutput += oPanel.readAll();
            bUp = !folderOf(oCard, QStringLiteral("Varnotek20-ID80-*")).isEmpty()
                  && newestRecord(oCard, 0).isValid() && newestRecord(oCard, 1).isValid();
        }
        QVERIFY2(bUp, oOutput.right(4000).constData());
        // An engine takes a record every 10 s and writes them in batches of six; the scanner writes its lines by
        // the hundred. The end comes when both hold some back: each engine's newest record on the card is older
        // than a record's interval, and the scanner has written nothing for a few seconds.
        const QString oLines =
            folderOf(oCard, QStringLiteral("Varnotek20-ID80-*")) + QStringLiteral("/temperatures.qlx3");
        bool bHeld = false;
        while (!bHeld && oTimer.elapsed() < 240000 && oPanel.state() == QProcess::Running) {
            oPanel.waitForReadyRead(200);
            oOutput += oPanel.readAll();
            const QDateTime oNow = QDateTime::currentDateTime();
            bHeld = QFileInfo(oLines).size() > 0 && QFileInfo(oLines).lastModified().msecsTo(oNow) >= 3000
                    && newestRecord(oCard, 0).secsTo(oNow) >= 12 && newestRecord(oCard, 1).secsTo(oNow) >= 12;
        }
        QVERIFY2(bHeld, oOutput.right(4000).constData());
        const QByteArray oLinesBefore = readAll(oLines);
        const QDateTime aNewestBefore[2] = {newestRecord(oCard, 0), newestRecord(oCard, 1)};
        const QDateTime oTerm = QDateTime::currentDateTime();
        terminate(oPanel, oOutput);
        if (QTest::currentTestFailed())
            return;

        const QStringList oUnmarked = oDoors.unmarked(oRoot.root(), QFileInfo(QUILLORIN_BINARY).fileName());
        QVERIFY2(oUnmarked.isEmpty(), qPrintable("opened or started without a door:\n" + oUnmarked.join('\n')));

        // What was held back went on the card at the end, behind what was there.
        const QByteArray oLinesAfter = readAll(oLines);
        QVERIFY(oLinesAfter.startsWith(oLinesBefore));
        QVERIFY2(oLinesAfter.size() > oLinesBefore.size(), "the scanner's buffered lines were not written");
        for (int iEngine = 0; iEngine < 2; ++iEngine) {
            const QDateTime oNewest = newestRecord(oCard, iEngine);
            const QString oTimes = QStringLiteral("engine %1: newest record %2 (before the end %3), SIGTERM at %4")
                                       .arg(iEngine)
                                       .arg(oNewest.toString(Qt::ISODate), aNewestBefore[iEngine].toString(Qt::ISODate),
                                            oTerm.toString(Qt::ISODate));
            QVERIFY2(oNewest > aNewestBefore[iEngine], qPrintable(oTimes));
            QVERIFY2(oNewest.secsTo(oTerm) <= 12, qPrintable(oTimes));
        }
    }

    // No bus to be had: with the NOx monitor configured, the J1939 side's failure is in the event log beside the
    // CANopen one, and the panel still ends by its normal path. The EEPROM tool answers late, so the NOx settings,
    // which name the board serial, load well after the J1939 side found its bus missing.
    void busesThatCannotOpenAreReported()
    {
        CTestRoot oRoot;
        prepare(oRoot);
        QVERIFY(oRoot.addTool(QStringLiteral("/usr/bin/gfeeprom"),
                              "[ \"$*\" = \"--show -d /dev/gfeeprom/bus0eepromA0\" ] || exit 1\nsleep 3\n"
                              "echo \"|EEPROM bus0 A0|serial number: '000104711' |hw rev: '3'|\"\n"));
        QProcess oPanel;
        const CDoorRecord oDoors;
        // Nothing listens on port 1: both channels are refused.
        startPanel(oPanel, oRoot, oDoors, QStringLiteral("tcp://127.0.0.1:1"));
        QByteArray oOutput;
        const QString oEvents = oRoot.path(g_oSHARE + QStringLiteral("/events.log"));
        const bool bBoth = runUntil(oPanel, oOutput, 120000, [&]() {
            const QByteArray oLog = readAll(oEvents);
            return oLog.contains("\tSomething wrong with CANopen. Error=")
                   && oLog.contains("\tSomething wrong with J1939 (can1): ");
        });
        QVERIFY2(bBoth, (readAll(oEvents) + "\n---\n" + oOutput.right(3000)).constData());
        terminate(oPanel, oOutput);
    }

    // The J1939 bus with the NOx monitor running: refused from the start, then there, then gone again. Each change
    // is one event-log entry, a loss with the system's reason for it, and a bus that stays away tells nothing more
    // while it is tried again.
    void j1939BusLossAndReturnAreLogged()
    {
        CTestRoot oRoot;
        prepare(oRoot);
        // A port that nothing listens on until this hub takes it again.
        NCan::CVirtualCanHub oHub;
        QVERIFY(oHub.start(0));
        const quint16 u16Port = oHub.port();
        oHub.stop();
        QProcess oPanel;
        const CDoorRecord oDoors;
        startPanel(oPanel, oRoot, oDoors, QStringLiteral("tcp://127.0.0.1:%1").arg(u16Port));
        QByteArray oOutput;
        const QString oEvents = oRoot.path(g_oSHARE + QStringLiteral("/events.log"));
        const QByteArray oLost("\tSomething wrong with J1939 (can1): ");
        const QByteArray oBack("\tJ1939 (can1) is back.\n");
        const auto fnCount = [&oEvents](const QByteArray& a_oText) { return readAll(oEvents).count(a_oText); };
        const auto fnShown = [&]() { return readAll(oEvents) + "\n---\n" + oOutput.right(3000); };

        QVERIFY2(runUntil(oPanel, oOutput, 120000, [&]() { return fnCount(oLost) == 1; }), fnShown().constData());
        const QByteArray oRefused = oLost + QByteArray(std::strerror(ECONNREFUSED)) + '\n';
        QVERIFY2(readAll(oEvents).contains(oRefused), fnShown().constData());
        QVERIFY(oHub.start(u16Port));
        // The bus is back once a frame has come through it: a peer on it sends (a CAN box's data group).
        NCan::CVirtualCanInterface oPeer(QStringLiteral("can1"), oHub.address(), true);
        QVERIFY(oPeer.Open(NCan::BAUD_250K));
        NCan::TCanFrame oFrame;
        oFrame.m_u32Id = 0x18FFA040;
        oFrame.m_u8Len = 8;
        QVERIFY2(runUntil(oPanel, oOutput, 60000,
                          [&]() {
                              oPeer.Write(oFrame);
                              return fnCount(oBack) == 1;
                          }),
                 fnShown().constData());
        oHub.stop();
        QVERIFY2(runUntil(oPanel, oOutput, 60000, [&]() { return fnCount(oLost) == 2; }), fnShown().constData());
        runUntil(oPanel, oOutput, 4000, []() { return false; });
        QVERIFY2(fnCount(oLost) == 2 && fnCount(oBack) == 1, fnShown().constData());
        const QByteArray oLog = readAll(oEvents);
        QVERIFY2(oLog.indexOf(oBack) < oLog.lastIndexOf(oLost), fnShown().constData());
        // The loss names what took the link (the hub's end of it), not the refusals of the attempts after it.
        const int iReason = oLog.lastIndexOf(oLost) + oLost.size();
        const QByteArray oReason = oLog.mid(iReason, oLog.indexOf('\n', iReason) - iReason);
        const QList<QByteArray> oDropped{"Connection closed by the hub", std::strerror(EPIPE),
                                         std::strerror(ECONNRESET)};
        QVERIFY2(oDropped.contains(oReason), fnShown().constData());
        terminate(oPanel, oOutput);
    }

    // SIGTERM while the card is full: the NOx engines and the logbooks hold what they could not write. The end
    // is still the ordered one (exit code 0), and the losses are told in the event log before it closes.
    void sigtermOnAFullCardEndsWithZeroAndTellsTheLoss()
    {
        CTestRoot oRoot;
        prepare(oRoot);
        const NTestSupport::CSmallDisk oCard(oRoot.path(g_oCARD), "8m");
        if (!oCard.isMounted())
            QSKIP(qPrintable(oCard.whyNot()));
        QProcess oPanel;
        const CDoorRecord oDoors;
        startPanel(oPanel, oRoot, oDoors);
        QByteArray oOutput;
        const QString oCardPath = oRoot.path(g_oCARD);
        const QString oEvents = oRoot.path(g_oSHARE + QStringLiteral("/events.log"));
        // Up: both engines have written their first batch, then the card is full.
        QVERIFY2(runUntil(oPanel, oOutput, 180000,
                          [&]() { return newestRecord(oCardPath, 0).isValid() && newestRecord(oCardPath, 1).isValid(); }),
                 oOutput.right(4000).constData());
        QVERIFY(oCard.fill());
        // The next batch fails: the engines report it, and the logbooks cannot take that entry either.
        QVERIFY2(runUntil(oPanel, oOutput, 120000,
                          [&]() { return readAll(oEvents).contains("not written: No space left on device"); }),
                 readAll(oEvents).right(4000).constData());
        QTest::qWait(2000);
        terminate(oPanel, oOutput);
        if (QTest::currentTestFailed())
            return;
        const QByteArray oLog = readAll(oEvents);
        QVERIFY2(oLog.contains("day records lost while the day file could not be written"), oLog.right(4000).constData());
        QVERIFY2(oLog.contains("could not be written before the end"), oLog.right(4000).constData());
    }

    // The card pulled while the NOx monitor and a recording write to it, then SIGTERM: the end makes no folder
    // where the card was (the panel's own storage would stand for the card from then on), and the logbook
    // entries it could not write are counted in the event log.
    void aPulledCardIsNotMadeAtTheEnd()
    {
        CTestRoot oRoot;
        prepare(oRoot);
        const QString oCardPath = oRoot.path(g_oCARD);
        // A real medium where the right to mount is there; else the folder stands for it and goes.
        NTestSupport::CSmallDisk oCard(oCardPath, "8m");
        QProcess oPanel;
        const CDoorRecord oDoors;
        startPanel(oPanel, oRoot, oDoors);
        QByteArray oOutput;
        const QString oEvents = oRoot.path(g_oSHARE + QStringLiteral("/events.log"));
        QVERIFY2(runUntil(oPanel, oOutput, 180000,
                          [&]() {
                              return newestRecord(oCardPath, 0).isValid() && newestRecord(oCardPath, 1).isValid()
                                     && QFileInfo::exists(oCardPath + QStringLiteral("/logbook_1"));
                          }),
                 oOutput.right(4000).constData());
        if (oCard.isMounted())
            QVERIFY(oCard.pull());
        else
            QVERIFY(QDir(oCardPath).removeRecursively());
        QVERIFY2(runUntil(oPanel, oOutput, 60000, [&]() { return readAll(oEvents).contains("SD-Card removed."); }),
                 readAll(oEvents).right(800).constData());
        // The engines take a record every 10 s: by the end some wait for the card, and what the end tells of them
        // waits for it in the logbooks.
        QTest::qWait(25000);
        terminate(oPanel, oOutput);
        if (QTest::currentTestFailed())
            return;
        const QByteArray oLog = readAll(oEvents);
        QVERIFY2(!QFileInfo::exists(oCardPath), oLog.right(800).constData());
        QVERIFY2(oLog.contains("Logbook 1: ") && oLog.contains("could not be written before the end"),
                 oLog.right(800).constData());
    }

    // The card pulled with the pop-ups on (the removal's notice stays open for seconds) and a card put in a second
    // or two later: the same card, then another one. Each is taken while the notice is open: the NOx task tells it,
    // the scanner's recording starts on it again and the day records reach it; nothing waits unseen for the end.
    void aCardPutInWhileTheRemovalNoticeIsOpenIsTaken()
    {
        CTestRoot oRoot;
        prepare(oRoot, true);
        QProcess oPanel;
        const CDoorRecord oDoors;
        startPanel(oPanel, oRoot, oDoors);
        QByteArray oOutput;
        const QString oCard = oRoot.path(g_oCARD);
        const QString oEvents = oRoot.path(g_oSHARE + QStringLiteral("/events.log"));
        const auto fnShown = [&]() { return readAll(oEvents).right(3000) + "\n---\n" + oOutput.right(2000); };
        const auto fnTaken = [&]() {
            return !folderOf(oCard, QStringLiteral("Varnotek20-ID80-*")).isEmpty() && newestRecord(oCard, 0).isValid()
                   && newestRecord(oCard, 1).isValid();
        };
        QVERIFY2(runUntil(oPanel, oOutput, 180000, fnTaken), fnShown().constData());
        const struct
        {
            int m_iGapMs;
            QByteArray m_oSerial;
            // What the NOx task tells, and how often the log then holds it (the first start tells a changed card).
            QByteArray m_oTold;
            int m_iTold;
        } aoSwaps[] = {{1000, "0x5e6f7081\n", "SD-Card is back.", 1},
                       {1500, "0x0badcafe\n", "SD-Card changed. Serial number from", 2}};
        int iSwap = 0;
        // The same card comes back with its files; the other one is empty.
        const QString oAside = oRoot.path(QStringLiteral("/card-aside"));
        QVERIFY(QDir().mkpath(oAside));
        for (const auto& roSwap : aoSwaps) {
            ++iSwap;
            QVERIFY(pullKeepingFiles(oCard, oAside));
            runUntil(oPanel, oOutput, roSwap.m_iGapMs, []() { return false; });
            QVERIFY(oRoot.writeFile(QStringLiteral("/sys/block/mmcblk1/device/serial"), roSwap.m_oSerial));
            QVERIFY(oRoot.mkdir(g_oCARD));
            if (iSwap == 1)
                QVERIFY(moveEntries(oAside, oCard));
            QVERIFY2(runUntil(oPanel, oOutput, 150000,
                              [&]() { return readAll(oEvents).count(roSwap.m_oTold) == roSwap.m_iTold && fnTaken(); }),
                     fnShown().constData());
            QCOMPARE(readAll(oEvents).count("SD-Card removed."), iSwap);
        }
        terminate(oPanel, oOutput);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!readAll(oEvents).contains("day records lost while the day file could not be written"),
                 fnShown().constData());
    }

    // The card pulled, the same card put back some seconds later and SIGTERM before the panel took it up again
    // (its take-up waits some seconds): the day records that waited for the card are written at the end, none is
    // told lost.
    void aCardPutBackJustBeforeTheEndTakesItsRecords()
    {
        CTestRoot oRoot;
        prepare(oRoot);
        QProcess oPanel;
        const CDoorRecord oDoors;
        startPanel(oPanel, oRoot, oDoors);
        QByteArray oOutput;
        const QString oCard = oRoot.path(g_oCARD);
        const QString oEvents = oRoot.path(g_oSHARE + QStringLiteral("/events.log"));
        const auto fnShown = [&]() { return readAll(oEvents).right(3000) + "\n---\n" + oOutput.right(2000); };
        QVERIFY2(runUntil(oPanel, oOutput, 180000,
                          [&]() { return newestRecord(oCard, 0).isValid() && newestRecord(oCard, 1).isValid(); }),
                 fnShown().constData());
        // The card's folders go aside whole and come back whole: the card's folder itself goes and comes, as the
        // watcher sees a card.
        const QString oAside = oRoot.path(QStringLiteral("/card-aside"));
        QVERIFY(QDir().mkpath(oAside));
        QVERIFY(pullKeepingFiles(oCard, oAside));
        QVERIFY2(runUntil(oPanel, oOutput, 60000, [&]() { return readAll(oEvents).contains("SD-Card removed."); }),
                 fnShown().constData());
        const QDateTime aNewestBefore[2] = {newestRecord(oAside, 0), newestRecord(oAside, 1)};
        // Each engine makes a record every 10 s: some wait for the card when it is back.
        runUntil(oPanel, oOutput, 15000, []() { return false; });
        QVERIFY(oRoot.mkdir(g_oCARD));
        QVERIFY(moveEntries(oAside, oCard));
        runUntil(oPanel, oOutput, 1500, []() { return false; });
        terminate(oPanel, oOutput);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!readAll(oEvents).contains("lost while the day file could not be written"), fnShown().constData());
        for (int iEngine = 0; iEngine < 2; ++iEngine)
            QVERIFY2(newestRecord(oCard, iEngine) > aNewestBefore[iEngine], fnShown().constData());
    }

    // A kill -9 (as a power cut) while both engines and the scanner record: the next start names that end once in
    // the event log, with the time of the last record of every recorder (the event log, each engine's day files,
    // each device recording, the logbooks, the counter image), so a gap in any of them has its reason beside it. A
    // run that ends by SIGTERM leaves nothing to name.
    void anUncleanEndIsNamedAtTheNextStart()
    {
        CTestRoot oRoot;
        prepare(oRoot);
        const QString oCard = oRoot.path(g_oCARD);
        const QString oEvents = oRoot.path(g_oSHARE + QStringLiteral("/events.log"));
        const CDoorRecord oDoors;
        QByteArray oOutput;
        {
            QProcess oPanel;
            startPanel(oPanel, oRoot, oDoors);
            QVERIFY2(runUntil(oPanel, oOutput, 180000,
                              [&]() {
                                  return newestRecord(oCard, 0).isValid() && newestRecord(oCard, 1).isValid()
                                         && newestRecordingLine(oCard, QStringLiteral("Varnotek20-ID80")).second.isValid();
                              }),
                     oOutput.right(4000).constData());
            oPanel.kill();
            QVERIFY(oPanel.waitForFinished(30000));
        }
        // As the event log gives times: in the panel's local time.
        const QString oLast[2] = {
            newestRecord(oCard, 0).toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
            newestRecord(oCard, 1).toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))};
        const QPair<QString, QDateTime> oRecording = newestRecordingLine(oCard, QStringLiteral("Varnotek20-ID80"));
        const auto startAndEnd = [&](int a_iStarts) {
            QProcess oPanel;
            startPanel(oPanel, oRoot, oDoors);
            QVERIFY2(runUntil(oPanel, oOutput, 120000,
                              [&]() { return readAll(oEvents).count("\tStarted ") == a_iStarts; }),
                     oOutput.right(4000).constData());
            terminate(oPanel, oOutput);
        };
        startAndEnd(2);
        if (QTest::currentTestFailed())
            return;
        // The ordered end of the second run leaves the third nothing to name.
        startAndEnd(3);
        if (QTest::currentTestFailed())
            return;
        const QStringList oNamed =
            QString::fromUtf8(readAll(oEvents)).split(QLatin1Char('\n')).filter(QStringLiteral("did not end in order"));
        QVERIFY2(oNamed.size() == 1, qPrintable(QString::fromUtf8(readAll(oEvents).right(3000))));
        QVERIFY2(oNamed.first().contains(QStringLiteral("NOx 1 day file ") + oLast[0])
                     && oNamed.first().contains(QStringLiteral("NOx 2 day file ") + oLast[1]),
                 qPrintable(oNamed.first() + QStringLiteral(" / ") + oLast[0] + QStringLiteral(", ") + oLast[1]));
        // The recording's buffered lines died with the kill: the entry names the last line that reached the card.
        const QString oRecorded = QStringLiteral("recording ") + oRecording.first + QLatin1Char(' ')
                                  + oRecording.second.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        QVERIFY2(oNamed.first().contains(oRecorded), qPrintable(oNamed.first() + QStringLiteral(" / ") + oRecorded));
        // Both logbooks had entries from the NOx task's start; the counters were never on.
        const QRegularExpression oTime(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d"));
        for (const QString& roLogbook : {QStringLiteral("logbook 1 "), QStringLiteral("logbook 2 ")}) {
            const int iAt = oNamed.first().indexOf(roLogbook);
            QVERIFY2(iAt >= 0 && oTime.match(oNamed.first().mid(iAt + roLogbook.size())).hasMatch(),
                     qPrintable(oNamed.first()));
        }
        QVERIFY2(oNamed.first().contains(QStringLiteral("counter image none")), qPrintable(oNamed.first()));
    }
};

QTEST_GUILESS_MAIN(CTestProgramEnd)
#include "tst_programend.moc"
