// The program's end as the init script sees it: the built panel in its own platform root, with simulated
// devices on a virtual CAN bus, recording a temperature scanner and two NOx engines, ended by SIGTERM. It ends
// with 0, and every recorder wrote what it held at that moment.
#include "doorrecord.h"
#include "testroot.h"

#include "communication/can/virtualcanhub.h"
#include "noxdayfile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <csignal>

namespace {

const QString g_oSHARE = QStringLiteral("/usr/local/share/quillorin");
const QString g_oCARD = QStringLiteral("/media/mmcblk1p1");

QByteArray demoFile(const char* a_pcName)
{
    QFile oFile(QStringLiteral(QUILLORIN_DEMO_DIR "/") + QLatin1String(a_pcName));
    return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray();
}

// The settings: the 20-channel scanner at node 80 recording, and the NOx monitor.
QByteArray configuration()
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Configuration>\n"
                      "    <CountryCode>44</CountryCode>\n    <AccessControl>false</AccessControl>\n"
                      "    <TemperatureScale>Celsius</TemperatureScale>\n    <Misc>\n        <PopUps>false</PopUps>\n"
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

} // namespace

class CTestProgramEnd : public QObject
{
    Q_OBJECT

private:
    NCan::CVirtualCanHub m_oHub;
    QProcess m_oSim;

    void prepare(CTestRoot& a_roRoot)
    {
        QVERIFY(a_roRoot.writeFile(g_oSHARE + QStringLiteral("/Configuration.xml"), configuration()));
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
    void sigtermWritesEveryRecorderAndEndsWithZero()
    {
        CTestRoot oRoot;
        prepare(oRoot);
        QProcess oPanel;
        QProcessEnvironment oEnv = QProcessEnvironment::systemEnvironment();
        oEnv.insert(QStringLiteral("QUILLORIN_ROOT"), oRoot.root());
        oEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        oEnv.insert(QStringLiteral("QUILLORIN_CAN"), m_oHub.address());
        // Every open below the root and every program start of the run, with the door that made it.
        const CDoorRecord oDoors;
        oDoors.addTo(oEnv);
        oPanel.setProcessEnvironment(oEnv);
        oPanel.setProcessChannelMode(QProcess::MergedChannels);
        oPanel.start(QStringLiteral(QUILLORIN_BINARY), QStringList());
        QVERIFY(oPanel.waitForStarted());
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
        ::kill(pid_t(oPanel.processId()), SIGTERM);
        const bool bEnded = oPanel.waitForFinished(90000);
        oOutput += oPanel.readAll();
        if (!bEnded)
            oPanel.kill();
        QVERIFY2(bEnded, oOutput.right(4000).constData());
        // A sanitizer's report is what matters; otherwise the end of the output.
        const int iReport = oOutput.indexOf("ERROR: AddressSanitizer");
        const QByteArray oShown = iReport >= 0 ? oOutput.mid(iReport, 8000) : oOutput.right(4000);
        QVERIFY2(oPanel.exitStatus() == QProcess::NormalExit, oShown.constData());
        QVERIFY2(oPanel.exitCode() == 0,
                 (QByteArray("exit code ") + QByteArray::number(oPanel.exitCode()) + ": " + oShown).constData());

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
};

QTEST_GUILESS_MAIN(CTestProgramEnd)
#include "tst_programend.moc"
