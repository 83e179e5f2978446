// Start-up of the configured system and the attached devices at run time: the settings service against the real
// CANopen interface and device manager on a virtual bus in this process.
#include "access/level/accesscontrol.h"
#include "access/level/accesslevel.h"
#include "common/base/logfile.h"
#include "common/messagebox.h"
#include "communication/can/virtualcanhub.h"
#include "communication/devicemanager.h"
#include "config/systemconfiguration.h"
#include "core/services/inotiffy.h"
#include "core/devicelink.h"
#include "core/services/signalhandler.h"
#include "core/settingslink.h"
#include "testroot.h"

#include <QMessageBox>
#include <QMutex>
#include <QtTest>

#include <memory>

using NConfig::CDeviceInfo;
using NConfig::CSystemConfiguration;

namespace {

const QString g_oCONFIG = QStringLiteral("/usr/local/share/quillorin/Configuration.xml");

// The interface thread logs as well while the start-up runs.
QMutex g_oMessagesMutex;
QStringList g_oMessages;
QtMessageHandler g_pfnPrevious = nullptr;

void recordMessage(QtMsgType a_eType, const QMessageLogContext& a_roContext, const QString& a_oText)
{
    {
        QMutexLocker oLock(&g_oMessagesMutex);
        g_oMessages << a_oText;
    }
    if (g_pfnPrevious)
        g_pfnPrevious(a_eType, a_roContext, a_oText);
}

QByteArray configuration(const QByteArray& a_oDevices, const QByteArray& a_oNodeId, const QByteArray& a_oBaud,
                         const QByteArray& a_oCountry, bool a_bAccessControl)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Configuration>\n    <CountryCode>" + a_oCountry
           + "</CountryCode>\n    <AccessControl>" + (a_bAccessControl ? "true" : "false")
           + "</AccessControl>\n    <TemperatureScale>Celsius</TemperatureScale>\n"
             "    <Misc>\n        <PopUps>true</PopUps>\n        <GPO>false</GPO>\n    </Misc>\n"
             "    <HourCounter Enable=\"false\"/>\n    <AttachedDevices>\n"
           + a_oDevices + "    </AttachedDevices>\n    <BaudRate>" + a_oBaud + "</BaudRate>\n    <NodeID>"
           + a_oNodeId + "</NodeID>\n</Configuration>\n";
}

// Type names and node ids of the list, in order.
QStringList listed(const QList<CDeviceInfo>& a_roDevices)
{
    QStringList oResult;
    for (const CDeviceInfo& roDevice : a_roDevices)
        oResult << QStringLiteral("%1:%2").arg(roDevice.getTypeName()).arg(roDevice.m_u16NodeId);
    return oResult;
}

CDeviceInfo device(const QString& a_oType, TUint16 a_u16Node)
{
    CDeviceInfo oDevice;
    oDevice.setTypeByName(a_oType);
    oDevice.m_u16NodeId = a_u16Node;
    return oDevice;
}

} // namespace

class TstSettingsInit : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CTestRoot> m_poRoot;
    std::unique_ptr<NCan::CVirtualCanHub> m_poHub;
    std::unique_ptr<NCore::CSignalHandler> m_poSignals;
    std::unique_ptr<NCore::CINotiffy> m_poWatcher;
    QStringList m_oBoxes;
    QString m_oProfileClass;
    QString m_oUnknownClass;

    CSystemConfiguration* config() const { return CSystemConfiguration::instance(); }
    QString eventLog() const
    {
        return QString::fromUtf8(m_poRoot->readFile(QStringLiteral("/usr/local/share/quillorin/events.log")));
    }
    QByteArray file() const { return m_poRoot->readFile(g_oCONFIG); }

private slots:
    void initTestCase()
    {
        m_poRoot = std::make_unique<CTestRoot>();
        QVERIFY(m_poRoot->mkdir(QStringLiteral("/usr/local/share/quillorin")));
        QVERIFY(m_poRoot->mkdir(QStringLiteral("/media")));
        // The PINs were changed on this panel, so a repaired file must bring access control up.
        QVERIFY(NAccess::CAccessControl().changePin(3, QStringLiteral("2468")));
        QVERIFY(m_poRoot->writeFile(
            g_oCONFIG, configuration("        <Device Name=\"CiA401\" CanId=\"20\" Logging=\"true\"/>\n"
                                     "        <Device Name=\"Varnotek20\" CanId=\"80\"/>\n"
                                     "        <Device Name=\"HMI\" CanId=\"5\"/>\n"
                                     "        <Device Name=\"CiA404\" CanId=\"200\"/>\n"
                                     "        <Device Name=\"NOx\" CanId=\"1\"/>\n",
                                     "0", "3", "49", false)));

        m_poHub = std::make_unique<NCan::CVirtualCanHub>();
        QVERIFY(m_poHub->start(0));
        qputenv("QUILLORIN_CAN", m_poHub->address().toUtf8());
        m_poSignals = std::make_unique<NCore::CSignalHandler>();
        m_poWatcher = std::make_unique<NCore::CINotiffy>();
        CMessageBox::setHook([this](QMessageBox& a_roBox) {
            m_oBoxes << a_roBox.text();
            return true;
        });
        NCommon::NLog::CLogFile::instance()->init();

        NCore::NDeviceLink::createServices();

        g_oMessages.clear();
        g_pfnPrevious = qInstallMessageHandler(recordMessage);
        config()->Init();
        qInstallMessageHandler(g_pfnPrevious);
        m_oProfileClass = CDeviceInfo::getClassNameOf(NConfig::eDeviceClass_Profile);
        m_oUnknownClass = CDeviceInfo::getClassNameOf(-1);
    }

    void cleanupTestCase()
    {
        CMessageBox::setHook(nullptr);
        NCommunication::NCANopen::CCanOpenInterface::getInstance()->shutdown();
    }

    // The start writes its version first, reports each device it cannot add and keeps it, and ends with
    // "Config End" after every device; every entry of it is in the panel's language (German), the first one too.
    void startSequence()
    {
        const QString oLog = eventLog();
        const QStringList oLines = oLog.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The first event of the panel's node is the start.
        const QStringList oPanel = oLines.filter(QStringLiteral("\tHMI\t66\t"));
        QVERIFY(!oPanel.isEmpty());
        QVERIFY2(oPanel.first().endsWith(QStringLiteral("\tHMI\t66\t2.2.0 gestartet")), qPrintable(oPanel.first()));
        QVERIFY(!oLog.contains(QStringLiteral("Fehler in der Konfigurationsdatei"))
                && !oLog.contains(QStringLiteral("Fehler bei CANopen")));
        QVERIFY(!oLog.contains(QStringLiteral("Could not add")));
        for (const QString& roClass : {m_oUnknownClass, m_oProfileClass}) {
            const QString oEntry =
                QStringLiteral("\t'%1' konnte nicht hinzugefügt werden. Konfiguration prüfen!").arg(roClass);
            QVERIFY2(oLog.contains(oEntry), qPrintable(oLog));
        }

        NCommunication::CDeviceManager* poManager = NCommunication::CDeviceManager::getInstance();
        QVERIFY(poManager->getDevice(20));
        QVERIFY(poManager->getDevice(80));
        QVERIFY(poManager->isCOBRegistered(66));
        QCOMPARE(listed(config()->getAttachedDevices()),
                 QStringList({"CiA401:20", "Varnotek20:80", "HMI:5", "CiA404:200", "NOx:1"}));

        const int iFirst = g_oMessages.indexOf(QStringLiteral("void NConfig::CSystemConfiguration::Init()"));
        QVERIFY(iFirst >= 0);
        const int iEnd = g_oMessages.indexOf(QStringLiteral("Config End\n") + QString(46, QLatin1Char('-')) + "\n");
        QVERIFY(iEnd > iFirst);
        int iCouldNot = 0;
        for (int i = iFirst; i < g_oMessages.size(); ++i) {
            if (g_oMessages.at(i).startsWith(QStringLiteral("Could not add"))) {
                ++iCouldNot;
                QVERIFY(i < iEnd);
            }
        }
        QCOMPARE(iCouldNot, 2);

        QVERIFY(NAccess::CAccessLevel::getInstance()->isAccessControl());
        QCOMPARE(config()->getHelpLanguage(), QStringLiteral("de"));
        QVERIFY(!config()->getTranslator().isEmpty());
    }

    // The node id was repaired: the file is stored with 66, access control forced on by the custom PINs, and
    // the devices that could not be added stay in it.
    void repairsStored()
    {
        const QByteArray oFile = file();
        QVERIFY2(oFile.contains("<NodeID>66</NodeID>"), oFile.constData());
        QVERIFY(oFile.contains("<AccessControl>true</AccessControl>"));
        QVERIFY(oFile.contains("Name=\"HMI\""));
        QVERIFY(oFile.contains("CanId=\"200\""));
        QCOMPARE(oFile.count("<Device "), 5);
        // Later access-control changes are stored.
        NAccess::CAccessLevel::getInstance()->setAccessControl(false);
        QVERIFY(file().contains("<AccessControl>false</AccessControl>"));
        NAccess::CAccessLevel::getInstance()->setAccessControl(true);
    }

    void addRefused_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("node");
        QTest::addColumn<QString>("text");
        QTest::newRow("node id 0") << "CiA401" << 0
                                   << "The CiA401 unit with node ID 0 could not be added.<br/><br/>"
                                      "Invalid node ID '0'";
        QTest::newRow("node id 300 not cut to 44")
            << "CiA401" << 300 << "The CiA401 unit with node ID 300 could not be added.<br/><br/>Invalid node ID '300'";
        QTest::newRow("node taken") << "CiA404" << 20
                                    << "The CiA404 unit with node ID 20 could not be added.<br/><br/>"
                                       "Registration failed.";
        QTest::newRow("no bus") << "HMI" << 7 << "The HMI unit could not be added.<br/><br/>Unknowen Bus.";
    }

    // A refusal shows the head and the coded reason; the list and the file stay as they were.
    void addRefused()
    {
        QFETCH(QString, type);
        QFETCH(int, node);
        QFETCH(QString, text);
        config()->setLanguageCode(44);
        const QByteArray oBefore = file();
        const QStringList oList = listed(config()->getAttachedDevices());
        m_oBoxes.clear();
        QVERIFY(!config()->addDevice(device(type, TUint16(node))));
        QCOMPARE(m_oBoxes, QStringList(text));
        QCOMPARE(listed(config()->getAttachedDevices()), oList);
        QCOMPARE(file(), oBefore);
    }

    // Other devices go in front, the ignition controller at the end; a second one finds its slot taken.
    void addOrdering()
    {
        config()->setLanguageCode(44);
        m_oBoxes.clear();
        QVERIFY(config()->addDevice(device(QStringLiteral("Brisol16"), 40)));
        QVERIFY(config()->addDevice(device(QStringLiteral("RYX6"), 30)));
        const QStringList oExpected = {"Brisol16:40", "CiA401:20", "Varnotek20:80", "HMI:5", "CiA404:200", "NOx:1",
                                       "RYX6:30"};
        QCOMPARE(listed(config()->getAttachedDevices()), oExpected);
        QVERIFY(NCommunication::CDeviceManager::getInstance()->getDevice(40));
        QVERIFY(NCommunication::CDeviceManager::getInstance()->getDevice(30));
        QVERIFY(m_oBoxes.filter(QStringLiteral("could not be added")).isEmpty());
        // Stored in list order.
        const QByteArray oFile = file();
        QVERIFY(oFile.indexOf("Name=\"Brisol16\"") < oFile.indexOf("Name=\"CiA401\""));
        QVERIFY(oFile.indexOf("Name=\"NOx\"") < oFile.indexOf("Name=\"RYX6\""));

        m_oBoxes.clear();
        QVERIFY(!config()->addDevice(device(QStringLiteral("RYX4"), 31)));
        QCOMPARE(m_oBoxes, QStringList("The RYX4 unit with node ID 31 could not be added.<br/><br/>"
                                       "ODB indexes are already used."));
        QCOMPARE(listed(config()->getAttachedDevices()), oExpected);
    }

    // Removing: unknown records are refused; a device the manager does not hold is only taken out of the settings.
    void removeDevices()
    {
        config()->setLanguageCode(44);
        const QString oBrisolClass = CDeviceInfo::getClassNameOf(NConfig::eDeviceClass_DetonationController);

        m_oBoxes.clear();
        QVERIFY(!config()->removeDevice(device(QStringLiteral("Brisol16"), 41)));
        QCOMPARE(m_oBoxes, QStringList(QStringLiteral("Device %1 with ID 41 not found.").arg(oBrisolClass)));

        m_oBoxes.clear();
        QVERIFY(config()->removeDevice(device(QStringLiteral("Brisol16"), 40)));
        QVERIFY(m_oBoxes.isEmpty());
        QVERIFY(!NCommunication::CDeviceManager::getInstance()->getDevice(40));
        QVERIFY(!file().contains("Name=\"Brisol16\""));

        // Node 200 was never added (outside 1..127): the manager does not hold it, so only the entry goes.
        QVERIFY(config()->removeDevice(device(QStringLiteral("CiA404"), 200)));
        QVERIFY(m_oBoxes.isEmpty());
        QVERIFY(!file().contains("CanId=\"200\""));
        QCOMPARE(listed(config()->getAttachedDevices()),
                 QStringList({"CiA401:20", "Varnotek20:80", "HMI:5", "NOx:1", "RYX6:30"}));
    }

    // The pages' removal waits for the device manager's change (the others release their PDOs off the GUI thread
    // first): the settings and the file drop the device at once, so a program end meanwhile keeps the removal,
    // while the manager holds it until its change runs; a second change meanwhile is refused and leaves the file
    // as it was. Added again the same way.
    void devicesChangeLater()
    {
        const CDeviceInfo oDevice = device(QStringLiteral("CiA401"), 20);
        QVERIFY(NCommunication::CDeviceManager::getInstance()->getDevice(20));
        int iRemoved = -1;
        QVERIFY(config()->removeDeviceLater(oDevice, [&](bool a_bRemoved) { iRemoved = a_bRemoved ? 1 : 0; }));
        QCOMPARE(iRemoved, -1);
        QVERIFY(NCommunication::CDeviceManager::getInstance()->getDevice(20));
        QVERIFY(!config()->getAttachedDevices().contains(oDevice));
        QVERIFY(!file().contains("CanId=\"20\""));
        bool bSecond = false;
        QVERIFY(!config()->addDeviceLater(device(QStringLiteral("CiA401"), 21), [&](bool) { bSecond = true; }));
        QVERIFY(!file().contains("CanId=\"21\""));
        QTRY_COMPARE_WITH_TIMEOUT(iRemoved, 1, 10000);
        QVERIFY(!bSecond);
        QVERIFY(!NCommunication::CDeviceManager::getInstance()->getDevice(20));
        QVERIFY(!config()->getAttachedDevices().contains(oDevice));
        QVERIFY(!file().contains("CanId=\"20\""));

        int iAdded = -1;
        QVERIFY(config()->addDeviceLater(oDevice, [&](bool a_bAdded) { iAdded = a_bAdded ? 1 : 0; }));
        QCOMPARE(iAdded, -1);
        QTRY_COMPARE_WITH_TIMEOUT(iAdded, 1, 10000);
        QVERIFY(NCommunication::CDeviceManager::getInstance()->getDevice(20));
        QVERIFY(file().contains("CanId=\"20\""));
    }

    // Logging flags are stored at once; an unknown node changes nothing.
    void logging()
    {
        const QByteArray oBefore = file();
        config()->setLogging(99, true);
        QCOMPARE(file(), oBefore);
        QVERIFY(!config()->isLogging(99));
        QVERIFY(!config()->isLogging(80));
        config()->setLogging(80, true);
        QVERIFY(config()->isLogging(80));
        QVERIFY(file().contains("CanId=\"80\" Logging=\"true\"") || file().contains("Logging=\"true\" CanId=\"80\""));
    }

    // The stack is already running, so a second start fails: the event log says so in the panel's language, and
    // access control and the language are applied all the same.
    void canopenFailure()
    {
        // Switched off first: the running service stores that change in the file.
        NAccess::CAccessLevel::getInstance()->setAccessControl(false);
        QVERIFY(m_poRoot->writeFile(g_oCONFIG, configuration("", "66", "3", "48", true)));
        CSystemConfiguration oSecond(m_poSignals.get(), m_poWatcher.get());
        oSecond.setDeviceControl(config()->getDeviceControl());
        NCore::attachSettings(&oSecond);
        oSecond.Init();
        // In the panel's language (Polish) from the first entry on.
        QVERIFY2(eventLog().contains(QStringLiteral("\tProblem z CANopen. Błąd=")), qPrintable(eventLog()));
        QVERIFY(NAccess::CAccessLevel::getInstance()->isAccessControl());
        QCOMPARE(oSecond.getHelpLanguage(), QStringLiteral("en"));
        QCOMPARE(oSecond.m_u16CountryCode, TUint16(48));
        QVERIFY(!oSecond.getTranslator().isEmpty());
        config()->setLanguageCode(44);
    }
};

QTEST_MAIN(TstSettingsInit)
#include "tst_settings_init.moc"
