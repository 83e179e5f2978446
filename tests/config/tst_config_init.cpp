// Start-up of the configured system against a device manager that is only recorded: what still starts when the
// CANopen stack cannot.
#include "common/base/logfile.h"
#include "config/model/devicecontrol.h"
#include "config/systemconfiguration.h"
#include "core/services/inotiffy.h"
#include "core/services/signalhandler.h"
#include "core/settingslink.h"
#include "testroot.h"

#include <QtTest>

#include <memory>

using NConfig::CDeviceInfo;
using NConfig::CSystemConfiguration;

namespace {

const QString g_oCONFIG = QStringLiteral("/usr/local/share/quillorin/Configuration.xml");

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
    int getBaudrate() override { return 3; }
    int initStack(TUint8) override { return m_iStackError; }
    void initOutputs(bool a_bEnabled) override { m_oCalls << QStringLiteral("initOutputs %1").arg(a_bEnabled); }
    NConfig::EAddResult addInternalDevice(CDeviceInfo& a_roDevice) override
    {
        m_oCalls << QStringLiteral("addInternal %1").arg(a_roDevice.getTypeName());
        return NConfig::eAdded;
    }
    NConfig::EAddResult addCANopenDevice(const CDeviceInfo& a_roDevice, int) override
    {
        m_oCalls << QStringLiteral("addCANopen %1").arg(a_roDevice.getTypeName());
        return NConfig::eAdded;
    }
    void initNOx() override { m_oCalls << QStringLiteral("initNOx"); }
    void initCounters(const NCounter::THourCounterConfig& a_roSetup) override
    {
        m_oCalls << QStringLiteral("initCounters %1 %2").arg(a_roSetup.m_bEnable).arg(a_roSetup.m_oCounters.size());
    }

    int m_iStackError = 0;
    QStringList m_oCalls;
};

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
        QTest::newRow("bus up") << 0
                                << QStringList{"setBaudrate 4",        "initOutputs 1", "initCounters 1 1",
                                               "registerCOB 66",       "addCANopen Varnotek20", "addInternal NOx",
                                               "initNOx"};
        QTest::newRow("stack start fails") << 5
                                           << QStringList{"initOutputs 1", "initCounters 1 1", "addInternal NOx",
                                                          "initNOx"};
    }
    void startWithoutCanOpen()
    {
        QFETCH(int, stackError);
        QFETCH(QStringList, calls);
        CTestRoot oRoot;
        QVERIFY(oRoot.writeFile(g_oCONFIG, configuration()));
        NCore::CSignalHandler oSignals;
        NCore::CINotiffy oWatcher;
        NCommon::NLog::CLogFile::instance()->init();
        CRecordingControl oControl;
        oControl.m_iStackError = stackError;
        CSystemConfiguration oConfig(&oSignals, &oWatcher);
        NCore::attachSettings(&oConfig);
        oConfig.setDeviceControl(&oControl);
        oConfig.Init();
        QCOMPARE(oControl.m_oCalls, calls);
        const QString oLog = QString::fromUtf8(oRoot.readFile(QStringLiteral("/usr/local/share/quillorin/events.log")));
        QCOMPARE(oLog.contains(QStringLiteral("Something wrong with CANopen. Error=5")), stackError != 0);
        // The device list is kept as it was, bus or not.
        QCOMPARE(oConfig.getAttachedDevices().size(), 2);
        NCore::attachSettings(CSystemConfiguration::instance());
    }
};

QTEST_MAIN(TstConfigInit)
#include "tst_config_init.moc"
