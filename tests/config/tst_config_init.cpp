// Start-up of the configured system against a device manager that is only recorded: what still starts when the
// CANopen stack cannot.
#include "access/level/accesslevel.h"
#include "common/base/logfile.h"
#include "config/model/devicecontrol.h"
#include "config/systemconfiguration.h"
#include "core/services/inotiffy.h"
#include "core/services/signalhandler.h"
#include "core/settingslink.h"
#include "testroot.h"

#include <QFile>
#include <QtTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using NConfig::CDeviceInfo;
using NConfig::CSystemConfiguration;

namespace {

// The path as the panel's program sees it. CTestRoot's path() turns it into the place below the
// test root, which calls that bypass CTestRoot, such as mkfifo, must use.
const QString g_oCONFIG = QStringLiteral("/usr/local/share/quillorin/Configuration.xml");

// Stands in for the device manager and writes down calls as text in the order they come. A test
// compares the whole list, so a missing, extra or reordered call fails it. The overrides that
// record nothing, initStack among them, leave no trace in that list.
class CRecordingControl : public NConfig::IDeviceControl
{
public:
    void setLogging(TUint8, int) override {}
    void setLoggingState(TUint8, int) override {}
    bool registerCOB(TUint16 a_u16Id) override
    {
        m_oCalls << QStringLiteral("registerCOB %1").arg(a_u16Id);
        return true;
    }
    void unregisterCOB(TUint16) override {}
    int setNodeId(TUint8) override { return 0; }
    int setBaudrate(int a_iIndex) override
    {
        m_oCalls << QStringLiteral("setBaudrate %1").arg(a_iIndex);
        return 0;
    }
    // Differs from the 4 in configuration(), so a recorded "setBaudrate 4" can only stem from the
    // settings file.
    int getBaudrate() override { return 3; }
    int initStack(TUint8) override { return m_iStackError; }
    void initOutputs(bool a_bEnabled) override { m_oCalls << QStringLiteral("initOutputs %1").arg(a_bEnabled); }
    NConfig::EAddResult addInternalDevice(CDeviceInfo& a_roDevice) override
    {
        m_oCalls << QStringLiteral("addInternal %1").arg(a_roDevice.getTypeName());
        // Both add calls report success, so no refused device comes up in these tests.
        return NConfig::eAdded;
    }
    NConfig::EAddResult addCANopenDevice(const CDeviceInfo& a_roDevice, int) override
    {
        m_oCalls << QStringLiteral("addCANopen %1").arg(a_roDevice.getTypeName());
        return NConfig::eAdded;
    }
    void initNOx() override
    {
        m_oCalls << QStringLiteral("initNOx");
        // Sampled inside the call, because the state after Init() could not tell whether access
        // control was applied before or after the NOx task started.
        m_bAccessAtNOx = NAccess::CAccessLevel::getInstance()->isAccessControlActive();
    }
    void initCounters(const NCounter::THourCounterConfig& a_roSetup) override
    {
        m_oCalls << QStringLiteral("initCounters %1 %2").arg(a_roSetup.m_bEnable).arg(a_roSetup.m_oCounters.size());
    }

    // Result of initStack: 0 is a started stack, anything else the error number. It has to be set
    // before Init() runs.
    int m_iStackError = 0;
    QStringList m_oCalls;
    // Stays false when initNOx is not called at all.
    bool m_bAccessAtNOx = false;
};

// One CANopen device, one internal device and one enabled counter, so each kind of start-up call
// shows up once. The damage test replaces the AccessControl text and the root tags literally, so
// their spelling here must stay in step with it.
QByteArray configuration()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Configuration>\n    <CountryCode>44</CountryCode>\n"
           "    <AccessControl>false</AccessControl>\n    <Misc>\n        <GPO>true</GPO>\n    </Misc>\n"
           "    <HourCounter Enable=\"true\">\n"
           "        <Counter Source=\"3\" Name=\"Engine\" Unit=\"h\"/>\n    </HourCounter>\n"
           "    <AttachedDevices>\n        <Device Name=\"Varnotek20\" CanId=\"80\"/>\n"
           "        <Device Name=\"NOx\" CanId=\"1\"/>\n    </AttachedDevices>\n"
           "    <BaudRate>4</BaudRate>\n    <NodeID>66</NodeID>\n</Configuration>\n";
}

const QString g_oKEYS = QStringLiteral("/usr/local/share/quillorin/secure/keys");

// The PIN file with every level's PIN changed from the default.
QByteArray customPins()
{
    return "0123456789abcdef0123456789abcdef\n0123456789abcdef0123456789abcdef\n";
}

} // namespace

class TstConfigInit : public QObject
{
    Q_OBJECT

private slots:
    // Without a bus the outputs, the counters and the NOx task still start; only the CANopen devices stay out.
    void startWithoutCanOpen_data()
    {
        QTest::addColumn<int>("stackError");
        QTest::addColumn<QStringList>("calls");
        // The numbers come from configuration(): bit rate 4, GPO true as 1, an enabled hour
        // counter with one entry as "1 1", and the own node id 66.
        QTest::newRow("bus up") << 0
                                << QStringList{"setBaudrate 4",        "initOutputs 1", "initCounters 1 1",
                                               "registerCOB 66",       "addCANopen Varnotek20", "addInternal NOx",
                                               "initNOx"};
        // With error 5 the three bus calls drop out (setBaudrate, registerCOB, addCANopen), and
        // the rest keep their order.
        QTest::newRow("stack start fails") << 5
                                           << QStringList{"initOutputs 1", "initCounters 1 1", "addInternal NOx",
                                                          "initNOx"};
    }
    void startWithoutCanOpen()
    {
        QFETCH(int, stackError);
        QFETCH(QStringList, calls);
        // Comes first so that the settings and the log are read and written below the test root,
        // and is destroyed last, after the objects that use it.
        CTestRoot oRoot;
        QVERIFY(oRoot.writeFile(g_oCONFIG, configuration()));
        NCore::CSignalHandler oSignals;
        NCore::CINotiffy oWatcher;
        NCommon::NLog::CLogFile::instance()->init();
        CRecordingControl oControl;
        oControl.m_iStackError = stackError;
        CSystemConfiguration oConfig(&oSignals, &oWatcher);
        // Settings and device control are in place before Init(), which already calls into the
        // control.
        NCore::attachSettings(&oConfig);
        oConfig.setDeviceControl(&oControl);
        oConfig.Init();
        QCOMPARE(oControl.m_oCalls, calls);
        const QString oLog = QString::fromUtf8(oRoot.readFile(QStringLiteral("/usr/local/share/quillorin/events.log")));
        // Compares presence with the expected outcome, so the row with a working bus also proves
        // that the message is absent.
        QCOMPARE(oLog.contains(QStringLiteral("Something wrong with CANopen. Error=5")), stackError != 0);
        // The device list is kept as it was, bus or not.
        QCOMPARE(oConfig.getAttachedDevices().size(), 2);
        // oConfig ends with this function, so the shared settings link goes back to the long-lived
        // instance.
        NCore::attachSettings(CSystemConfiguration::instance());
    }

    // A settings file that cannot be read (or reads as nothing) never switches access control off: it stays on
    // when the damaged text or the PINs say it was on, the file is kept as a numbered ".bad" copy before the
    // start writes over it, and the NOx task starts with access control already applied.
    void damagedFileKeepsProtection_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("withCustomPins");
        QTest::addColumn<bool>("stillProtected");
        QTest::addColumn<bool>("copyHoldsOriginal");
        QTest::newRow("empty, custom PINs") << "empty" << true << true << true;
        // This row and the next two have no readable bytes to compare, so only the existence of
        // the copy is checked.
        QTest::newRow("FIFO, custom PINs") << "fifo" << true << true << false;
        QTest::newRow("directory, custom PINs") << "directory" << true << true << false;
        QTest::newRow("dangling link, custom PINs") << "dangling" << true << true << false;
        // Without custom PINs, the surviving AccessControl text is the only sign that protection
        // was on.
        QTest::newRow("root element bit flipped") << "flipped" << false << true << true;
        QTest::newRow("root element bit flipped, older copy") << "flipped older copy" << false << true << true;
        // A readable file decides alone: custom PINs do not switch access control on against its
        // "false".
        QTest::newRow("intact, custom PINs, off") << "none" << true << false << false;
        QTest::newRow("intact, on") << "none on" << false << true << false;
        // Neither text nor PINs speak for protection, so it is off, yet the empty file is still
        // set aside.
        QTest::newRow("empty, default PINs") << "empty" << false << false << true;
    }
    void damagedFileKeepsProtection()
    {
        QFETCH(QString, damage);
        QFETCH(bool, withCustomPins);
        QFETCH(bool, stillProtected);
        QFETCH(bool, copyHoldsOriginal);
        CTestRoot oRoot;
        QByteArray oOriginal = configuration();
        oOriginal.replace("<AccessControl>false", "<AccessControl>true");
        // Covers both "none" and "none on". The latter matches no branch below and keeps the text
        // with access control on.
        const bool bIntact = damage.startsWith(QLatin1String("none"));
        if (damage == QLatin1String("none"))
            oOriginal = configuration();
        else if (damage == QLatin1String("empty"))
            oOriginal.clear();
        else if (damage.startsWith(QLatin1String("flipped")))
            oOriginal.replace("<Configuration>", "<Configusation>").replace("</Configuration>", "</Configusation>");
        const QString oFile = oRoot.path(g_oCONFIG);
        // mkfifo and the link need the parent directory to exist.
        QVERIFY(oRoot.mkdir(QStringLiteral("/usr/local/share/quillorin")));
        // Opening a FIFO for plain blocking reading waits for a writer, and none ever comes here,
        // so a start that did so would hang.
        if (damage == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(oFile).constData(), 0600), 0);
        else if (damage == QLatin1String("directory"))
            QVERIFY(oRoot.mkdir(g_oCONFIG));
        else if (damage == QLatin1String("dangling"))
            QVERIFY(QFile::link(oRoot.path(QStringLiteral("/nowhere/Configuration.xml")), oFile));
        else
            QVERIFY(oRoot.writeFile(g_oCONFIG, oOriginal));
        if (damage == QLatin1String("flipped older copy"))
            QVERIFY(oRoot.writeFile(g_oCONFIG + QStringLiteral(".bad"), "older"));
        if (withCustomPins)
            QVERIFY(oRoot.writeFile(g_oKEYS, customPins()));

        NCore::CSignalHandler oSignals;
        NCore::CINotiffy oWatcher;
        NCommon::NLog::CLogFile::instance()->init();
        CRecordingControl oControl;
        CSystemConfiguration oConfig(&oSignals, &oWatcher);
        NCore::attachSettings(&oConfig);
        oConfig.setDeviceControl(&oControl);
        oConfig.Init();

        NAccess::CAccessLevel* poAccess = NAccess::CAccessLevel::getInstance();
        QCOMPARE(poAccess->isAccessControlActive(), stillProtected);
        QCOMPARE(oConfig.getAccessControl(), stillProtected);
        // Taken as damaged, which the event log reports as "Something wrong with configuration file.".
        QCOMPARE(oConfig.lastReadDamaged(), !bIntact);
        // The NOx task starts with access control in force, so it does not report it as off.
        QCOMPARE(oControl.m_oCalls.contains(QStringLiteral("initNOx")), bIntact);
        // For "none on" this expects true. In the damaged rows initNOx is not called, so the flag
        // keeps its initial false.
        QCOMPARE(oControl.m_bAccessAtNOx, bIntact && stillProtected);

        // Whatever stood there is kept beside the file; an older copy is never replaced.
        const QString oCopy = g_oCONFIG + (damage == QLatin1String("flipped older copy") ? QStringLiteral(".bad.1")
                                                                                           : QStringLiteral(".bad"));
        if (bIntact) {
            QVERIFY(!QFileInfo::exists(oRoot.path(g_oCONFIG + QStringLiteral(".bad"))));
        } else {
            QFileInfo oKept(oRoot.path(oCopy));
            // exists() follows links and is false for a dangling one, hence the second test.
            QVERIFY2(oKept.exists() || oKept.isSymLink(), qPrintable(oCopy));
            // A setting change writes over the file; the copy keeps what the user had.
            oConfig.setAccessControl(oConfig.getAccessControl());
            QVERIFY(oConfig.save());
            if (copyHoldsOriginal)
                QCOMPARE(oRoot.readFile(oCopy), oOriginal);
            // A directory or FIFO in the way must have made room for a regular file.
            QVERIFY(QFileInfo(oRoot.path(g_oCONFIG)).isFile());
        }
        if (damage == QLatin1String("flipped older copy"))
            QCOMPARE(oRoot.readFile(g_oCONFIG + QStringLiteral(".bad")), QByteArray("older"));

        // The next start reads what was saved and finds nothing to set aside again.
        CSystemConfiguration oAgain(&oSignals, &oWatcher);
        // A new object has no values from the first start, so what it knows comes from the saved
        // file.
        NCore::attachSettings(&oAgain);
        oAgain.setDeviceControl(&oControl);
        oAgain.Init();
        QCOMPARE(poAccess->isAccessControlActive(), stillProtected);
        // The name a second copy would take: ".bad.1" after ".bad", or ".bad.2" where ".bad" and
        // ".bad.1" are already there.
        const QString oNext = damage == QLatin1String("flipped older copy") ? QStringLiteral(".bad.2")
                                                                              : QStringLiteral(".bad.1");
        QVERIFY(!QFileInfo::exists(oRoot.path(g_oCONFIG + oNext)));
        NCore::attachSettings(CSystemConfiguration::instance());
        // The access level object is shared by the whole process, so the next row must not inherit
        // this row's state.
        poAccess->setAccessControl(false);
    }
};

QTEST_MAIN(TstConfigInit)
#include "tst_config_init.moc"
