// The set-up pages in a running panel: the start-up sequence, the main window and simulated CANopen nodes on a
// virtual bus. Devices added, moved, refused and deleted through the pages come up against their simulated
// nodes and stay in "Configuration.xml"; the panel's node id and bit rate change without losing the devices'
// receive PDOs; an LSS command gives a simulated node a new id that is then used.
#include "configpagestest.h"
#include "eventloopprobe.h"
#include "simcanopenbus.h"
#include "simiomodules.h"
#include "simryx3.h"
#include "simvarnotek.h"
#include "testroot.h"

#include "app/composition.h"
#include "pages/pagesmodule.h"
#include "access/level/accesslevel.h"
#include "common/basepage.h"
#include "common/messagebox.h"
#include "common/lcdtoolbuttonspinbox.h"
#include "common/toolbutton.h"
#include "common/toolbuttonspinbox.h"
#include "communication/CANopen/canopeninterface.h"
#include "communication/CANopen/node.h"
#include "communication/can/virtualcanhub.h"
#include "communication/devicemanager.h"
#include "config/model/systemconfigdata.h"
#include "config/pages/communicationconfigurationpage.h"
#include "config/pages/devicesconfiguration.h"
#include "config/pages/devicesconfigurationpage.h"
#include "config/systemconfiguration.h"
#include "core/deviceguihandler.h"
#include "core/devicesmenu.h"
#include "core/shellresources.h"
#include "core/singletons.h"
#include "core/startup.h"
#include "core/widgetquillorin.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <memory>

using NConfig::CDeviceInfo;
using NConfig::CSystemConfiguration;
using NConfigPagesTest::CAnswers;
using NConfigPagesTest::choose;
using NConfigPagesTest::listed;
using NCommunication::NCANopen::CNode;

namespace {
const QString g_oCONFIG = QStringLiteral("/usr/local/share/quillorin/Configuration.xml");
constexpr int g_iUP_MS = 90000;

QByteArray configuration()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Configuration>\n    <CountryCode>44</CountryCode>\n"
           "    <AccessControl>false</AccessControl>\n    <TemperatureScale>Celsius</TemperatureScale>\n"
           "    <Misc>\n        <PopUps>true</PopUps>\n        <GPO>false</GPO>\n    </Misc>\n"
           "    <HourCounter Enable=\"false\"/>\n    <AttachedDevices>\n    </AttachedDevices>\n"
           "    <BaudRate>3</BaudRate>\n    <NodeID>66</NodeID>\n</Configuration>\n";
}

} // namespace

class CTestConfigPagesBus : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CTestRoot> m_poRoot;
    std::unique_ptr<NCan::CVirtualCanHub> m_poHub;
    std::unique_ptr<NSim::CSimCanOpenBus> m_poSim;
    QMap<int, NSimCanOpen::CSimSlave*> m_oSims;
    std::unique_ptr<NCore::CWidgetQuillorin> m_poWindow;

    CSystemConfiguration* config() const { return CSystemConfiguration::instance(); }
    NCore::CDeviceGUIHandler* root() const { return m_poWindow->getRootHandler(); }
    NCommunication::CDeviceManager* manager() const { return NCommunication::CDeviceManager::getInstance(); }
    bool isUp(int a_iNode) const
    {
        const NCommunication::NCANopen::IManagedCanDevice* poDevice = manager()->getDevice(TUint8(a_iNode));
        return poDevice && poDevice->isReportedUp() && poDevice->getState() == CNode::eStep_Operational;
    }
    // The attached devices as a restarted panel reads them from the file.
    QStringList fileDevices() const
    {
        NConfig::TSystemConfigData oRecord;
        if (!oRecord.readXml(g_oCONFIG))
            return {QStringLiteral("unreadable")};
        return listed(oRecord.m_oAttachedDevices);
    }
    NConfig::TSystemConfigData fileRecord() const
    {
        NConfig::TSystemConfigData oRecord;
        oRecord.readXml(g_oCONFIG);
        return oRecord;
    }
    NConfig::CDevicesConfigurationPage* devicesPage()
    {
        if (!qobject_cast<NConfig::CDevicesConfigurationPage*>(root()->currentPage()))
            root()->onDeviceConfiguration();
        return qobject_cast<NConfig::CDevicesConfigurationPage*>(root()->currentPage());
    }
    NConfig::CCommunicationConfigurationPage* communicationPage()
    {
        if (!qobject_cast<NConfig::CCommunicationConfigurationPage*>(root()->currentPage()))
            root()->onCommunicationConfig();
        return qobject_cast<NConfig::CCommunicationConfigurationPage*>(root()->currentPage());
    }
    void select(NConfig::CDevicesConfigurationPage* a_poPage, const QString& a_oType, int a_iNode)
    {
        for (int i = 0; i < config()->getAttachedDevices().size(); ++i) {
            const CDeviceInfo& roDevice = config()->getAttachedDevices().at(i);
            if (roDevice.getTypeName() == a_oType && roDevice.m_u16NodeId == a_iNode) {
                a_poPage->deviceList()->setCurrentRow(i);
                return;
            }
        }
        QFAIL("device not listed");
    }
    // A device change runs after the other devices released their PDOs off the GUI thread; the page is busy
    // until it has finished.
    static bool changed(NConfig::CDevicesConfigurationPage* a_poPage)
    {
        return QTest::qWaitFor([a_poPage] { return !a_poPage->isChanging(); }, 60000);
    }
    static bool busySignShown(QWidget* a_poPage)
    {
        const QList<CShowStatus_X*> apSigns = a_poPage->findChildren<CShowStatus_X*>();
        return std::any_of(apSigns.begin(), apSigns.end(),
                           [a_poPage](const CShowStatus_X* a_poSign) { return a_poSign->isVisibleTo(a_poPage); });
    }
    static bool saved(NConfig::CCommunicationConfigurationPage* a_poPage)
    {
        return QTest::qWaitFor([a_poPage] { return !a_poPage->isSaving(); }, 60000);
    }
    // The longest GUI-thread stretch from a click (the click included) while the other devices release their
    // PDOs: the controller on node 30 does not answer SDO transfers, so its 14 releases run out one after the other
    // (the settings file written after the change is not measured). It answers again once they were sent, and
    // the change finishes.
    template <class TPage>
    double silentControllerStretchMs(TPage* a_poPage, QPushButton* a_poButton, bool (TPage::*a_pfBusy)() const)
    {
        int iBefore = 0;
        m_poSim->with([&] {
            m_oSims[30]->setSdoSilent(true);
            iBefore = m_oSims[30]->sdoRequests();
        });
        auto released = [&] {
            int iRequests = 0;
            m_poSim->with([&] { iRequests = m_oSims[30]->sdoRequests(); });
            return iRequests - iBefore >= 14;
        };
        bool bClicked = false;
        QTimer::singleShot(0, a_poButton, [a_poButton, &bClicked] {
            a_poButton->click();
            bClicked = true;
        });
        const double dMs = NBench::longestEventLoopWaitMs(
            60000, [&] { return bClicked && (released() || !(a_poPage->*a_pfBusy)()); });
        const bool bReleased = released();
        m_poSim->with([this] { m_oSims[30]->setSdoSilent(false); });
        if (!bReleased || !QTest::qWaitFor([&] { return !(a_poPage->*a_pfBusy)(); }, 60000))
            return -1.0;
        return dMs;
    }
    // The COB-IDs of the panel's receive PDOs in use.
    QList<TUint> receivePdos() const
    {
        QList<TUint> oCobs;
        for (TUint16 u16Index = 0x1400; u16Index < 0x1600; ++u16Index) {
            TUint uCob = 0;
            if (NCommunication::NCANopen::CCanOpenInterface::getInstance()->readLocalObject(u16Index, 1, &uCob, 4) != 0)
                break;
            if (!(uCob & 0x80000000u))
                oCobs << (uCob & 0x7FF);
        }
        return oCobs;
    }

private slots:
    void initTestCase()
    {
        m_poRoot = std::make_unique<CTestRoot>();
        QVERIFY(m_poRoot->writeFile(g_oCONFIG, configuration()));
        m_poRoot->mkdir(QStringLiteral("/media/mmcblk1p1"));
        m_poRoot->mkdir(QStringLiteral("/sim"));
        // The board as on a panel: without it the logbooks cannot be written, and the panel says so at the start in
        // a box that waits for a press.
        QVERIFY(m_poRoot->addBoard());

        m_poHub = std::make_unique<NCan::CVirtualCanHub>();
        QVERIFY(m_poHub->start(0));
        qputenv("QUILLORIN_CAN", m_poHub->address().toUtf8());
        m_poSim = std::make_unique<NSim::CSimCanOpenBus>(m_poHub->address(), m_poRoot->path(QStringLiteral("/sim")));
        for (int iNode : {20, 22})
            m_oSims[iNode] = &m_poSim->add(TUint8(iNode), [iNode](NCan::CCanInterface_if& a_roCan) {
                return std::make_unique<NSimIo::CSimCiA401>(a_roCan, TUint8(iNode), 2, 2, 4, 2, QByteArray("CiA401"));
            });
        m_oSims[30] = &m_poSim->add(30, [](NCan::CCanInterface_if& a_roCan) {
            return std::make_unique<NSimCanOpen::CSimRyx3>(a_roCan, 30);
        });
        // The scanner and knock handlers check their device's identity.
        for (int iNode : {80, 81})
            m_oSims[iNode] = &m_poSim->add(TUint8(iNode), [iNode](NCan::CCanInterface_if& a_roCan) {
                return std::make_unique<NSimCanOpen::CSimVarnotek>(a_roCan, TUint8(iNode));
            });
        for (int iNode : {15, 40, 90})
            m_oSims[iNode] = &m_poSim->add(TUint8(iNode));
        m_oSims[40]->setU32(0x1018, 1, 0x0000029C, false);
        m_oSims[40]->setU32(0x1018, 2, 0, false);
        QVERIFY(m_poSim->start());

        NCommunication::NCANopen::CNode::setTimeScale(0.05);
        NCore::CSingletons::create();
        NCore::initShellResources();
        NApp::installParts();
        NPages::installPages();
        NCore::CStartup::run();
        m_poWindow = std::make_unique<NCore::CWidgetQuillorin>();
        QVERIFY(QTest::qWaitForWindowExposed(m_poWindow.get()));
    }

    void cleanupTestCase()
    {
        m_poWindow.reset();
        m_poSim.reset();
    }

    // "Devices" and "Connection" of the start menu open the set-up pages; Back returns to the start menu.
    void startMenuOpensTheSetUpPages()
    {
        auto* poMenu = qobject_cast<NCore::CDevicesMenu*>(root()->currentPage());
        QVERIFY(poMenu);
        QTest::mouseClick(poMenu->devicesButton(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<NConfig::CDevicesConfigurationPage*>(root()->currentPage()));
        QCOMPARE(static_cast<NCommon::CBasePage*>(root()->currentPage())->headline(), QStringLiteral("Device Setup"));
        root()->onBackButton();
        poMenu = qobject_cast<NCore::CDevicesMenu*>(root()->currentPage());
        QVERIFY(poMenu);
        QTest::mouseClick(poMenu->connectionButton(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<NConfig::CCommunicationConfigurationPage*>(root()->currentPage()));
        root()->onBackButton();
    }

    // One device of each class added through the dialog comes up against its simulated node.
    void addingOneDeviceOfEachClass()
    {
        NConfig::CDevicesConfigurationPage* poPage = devicesPage();
        QVERIFY(poPage);
        CAnswers oAnswers;
        const QList<QPair<QString, int>> oDevices = {{"Generic", 15}, {"RYX3", 30},    {"Brisol16", 40},
                                                     {"Varnotek20", 80}, {"CiA401", 20}, {"NOx", 0}};
        for (const auto& roDevice : oDevices) {
            oAnswers.add(choose(roDevice.first, roDevice.second));
            poPage->addButton()->click();
            QVERIFY(changed(poPage));
        }
        QCOMPARE(oAnswers.m_oBoxes, QStringList());
        QCOMPARE(poPage->deviceList()->count(), oDevices.size());
        for (const auto& roDevice : oDevices)
            if (roDevice.second != 0)
                QTRY_VERIFY_WITH_TIMEOUT(isUp(roDevice.second), g_iUP_MS);
        QStringList oExpected = {"Generic:15", "RYX3:30", "Brisol16:40", "Varnotek20:80", "CiA401:20", "NOx:1"};
        oExpected.sort();
        QCOMPARE(listed(config()->getAttachedDevices()), oExpected);
        QCOMPARE(fileDevices(), oExpected);
    }

    // Editing the node id moves the device to the other simulated node; a scanner's file follows it.
    void editingMovesTheDevice()
    {
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/usr/local/share/quillorin/Varnotek80.xml"), "<scanner/>"));
        NConfig::CDevicesConfigurationPage* poPage = devicesPage();
        CAnswers oAnswers;
        select(poPage, "CiA401", 20);
        oAnswers.add(choose("CiA401", 22));
        poPage->editButton()->click();
        QVERIFY(changed(poPage));
        select(poPage, "Varnotek20", 80);
        oAnswers.add(choose("Varnotek20", 81));
        poPage->editButton()->click();
        QVERIFY(changed(poPage));
        QCOMPARE(oAnswers.m_oBoxes, QStringList());
        QVERIFY(manager()->getDevice(20) == nullptr);
        QVERIFY(manager()->getDevice(80) == nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(isUp(22), g_iUP_MS);
        QTRY_VERIFY_WITH_TIMEOUT(isUp(81), g_iUP_MS);
        QVERIFY(!QFile::exists(m_poRoot->path(QStringLiteral("/usr/local/share/quillorin/Varnotek80.xml"))));
        QCOMPARE(m_poRoot->readFile(QStringLiteral("/usr/local/share/quillorin/Varnotek81.xml")),
                 QByteArray("<scanner/>"));
        QVERIFY(fileDevices().contains("CiA401:22") && fileDevices().contains("Varnotek20:81"));
        QVERIFY(!fileDevices().contains("CiA401:20") && !fileDevices().contains("Varnotek20:80"));
    }

    // A node id the device manager refuses: the previous device comes back, and the scanner file stays.
    void refusedEditKeepsThePreviousDevice()
    {
        NConfig::CDevicesConfigurationPage* poPage = devicesPage();
        const QStringList oBefore = fileDevices();
        CAnswers oAnswers;
        select(poPage, "Varnotek20", 81);
        oAnswers.add(choose("Varnotek20", 30));
        poPage->editButton()->click();
        QVERIFY(changed(poPage));
        QCOMPARE(oAnswers.m_oBoxes.size(), 1);
        QVERIFY2(oAnswers.m_oBoxes.at(0).startsWith("The Varnotek20 unit with node ID 30 could not be added."),
                 qPrintable(oAnswers.m_oBoxes.at(0)));
        QCOMPARE(listed(config()->getAttachedDevices()), oBefore);
        QCOMPARE(fileDevices(), oBefore);
        QVERIFY(QFile::exists(m_poRoot->path(QStringLiteral("/usr/local/share/quillorin/Varnotek81.xml"))));
        QVERIFY(!QFile::exists(m_poRoot->path(QStringLiteral("/usr/local/share/quillorin/Varnotek30.xml"))));
        QTRY_VERIFY_WITH_TIMEOUT(isUp(81), g_iUP_MS);
        QVERIFY(isUp(30));
    }

    // Deleting takes the device out of the manager and the file.
    void deletingRemovesTheDevice()
    {
        NConfig::CDevicesConfigurationPage* poPage = devicesPage();
        CAnswers oAnswers;
        select(poPage, "Generic", 15);
        poPage->deleteButton()->click();
        // Busy until the device manager has removed it; the file says at once what the user asked for, so a
        // program end meanwhile keeps it.
        QVERIFY(poPage->isChanging() && !poPage->deleteButton()->isEnabled() && !poPage->addButton()->isEnabled());
        // The busy sign says so: the panel has no cursor, and the releases of a silent controller take seconds.
        QVERIFY(busySignShown(poPage));
        QVERIFY(manager()->getDevice(15) != nullptr);
        QVERIFY(!fileDevices().contains("Generic:15"));
        QVERIFY(changed(poPage));
        QVERIFY(!busySignShown(poPage));
        QCOMPARE(oAnswers.m_oBoxes, QStringList());
        QVERIFY(manager()->getDevice(15) == nullptr);
        QVERIFY(!fileDevices().contains("Generic:15"));
        QCOMPARE(fileDevices(), listed(config()->getAttachedDevices()));
        QCOMPARE(poPage->deviceList()->count(), config()->getAttachedDevices().size());
    }

    // The ignition controller stops answering SDO transfers: adding and deleting a device and saving a new node id
    // and bit rate leave the screen free while its PDO releases run out, and it comes up again.
    void changesDoNotHoldTheScreen()
    {
        QTRY_VERIFY_WITH_TIMEOUT(isUp(30), g_iUP_MS);
        NConfig::CDevicesConfigurationPage* poPage = devicesPage();
        CAnswers oAnswers;
        oAnswers.add(choose("Generic", 15));
        double dMs =
            silentControllerStretchMs(poPage, poPage->addButton(), &NConfig::CDevicesConfigurationPage::isChanging);
        QVERIFY2(dMs >= 0 && dMs < NBench::g_dMAX_WAIT_MS + NBench::g_dCHILD_START_MS,
                 qPrintable(QStringLiteral("add: GUI thread held for %1 ms").arg(dMs)));
        QVERIFY(manager()->getDevice(15) != nullptr);
        QVERIFY(fileDevices().contains("Generic:15"));

        select(poPage, "Generic", 15);
        dMs = silentControllerStretchMs(poPage, poPage->deleteButton(),
                                        &NConfig::CDevicesConfigurationPage::isChanging);
        QVERIFY2(dMs >= 0 && dMs < NBench::g_dMAX_WAIT_MS + NBench::g_dCHILD_START_MS,
                 qPrintable(QStringLiteral("delete: GUI thread held for %1 ms").arg(dMs)));
        QVERIFY(manager()->getDevice(15) == nullptr);
        QVERIFY(!fileDevices().contains("Generic:15"));
        QCOMPARE(oAnswers.m_oBoxes, QStringList());

        NConfig::CCommunicationConfigurationPage* poComm = communicationPage();
        QVERIFY(poComm);
        poComm->ownNodeIdEntry()->setValue(68);
        dMs = silentControllerStretchMs(poComm, poComm->content()->btnSave,
                                        &NConfig::CCommunicationConfigurationPage::isSaving);
        QVERIFY2(dMs >= 0 && dMs < NBench::g_dMAX_WAIT_MS + NBench::g_dCHILD_START_MS,
                 qPrintable(QStringLiteral("node id: GUI thread held for %1 ms").arg(dMs)));
        QCOMPARE(oAnswers.m_oBoxes, QStringList());
        QCOMPARE(config()->getNodeId(), 68u);
        QCOMPARE(fileRecord().m_uNodeId, 68u);
        poComm->ownNodeIdEntry()->setValue(66);
        poComm->content()->btnSave->click();
        QVERIFY(saved(poComm));
        QCOMPARE(config()->getNodeId(), 66u);
        QTRY_VERIFY_WITH_TIMEOUT(isUp(30), g_iUP_MS);
        root()->onBackButton();
    }

    // Logging of an ignition controller is switched and stored.
    void loggingIsStored()
    {
        NConfig::CDevicesConfigurationPage* poPage = devicesPage();
        select(poPage, "RYX3", 30);
        QCOMPARE(poPage->loggingLabel()->text(), QStringLiteral("Off"));
        poPage->loggingButton()->click();
        QCOMPARE(poPage->loggingLabel()->text(), QStringLiteral("On"));
        QVERIFY(config()->isLogging(30));
        bool bStored = false;
        for (const CDeviceInfo& roDevice : fileRecord().m_oAttachedDevices)
            bStored |= roDevice.m_u16NodeId == 30 && roDevice.m_bLogging;
        QVERIFY(bStored);
        poPage->loggingButton()->click();
        QVERIFY(!config()->isLogging(30));
    }

    // A new own node id and bit rate restart the stack; every device keeps its receive PDOs and stays up.
    void nodeIdAndBitRateKeepReceivePdos()
    {
        const QList<TUint> oPdos = receivePdos();
        QVERIFY(oPdos.size() >= 3);
        NConfig::CCommunicationConfigurationPage* poPage = communicationPage();
        QVERIFY(poPage);
        CAnswers oAnswers;
        QCOMPARE(poPage->ownNodeIdEntry()->value(), 66);
        poPage->ownNodeIdEntry()->setValue(67);
        poPage->content()->rbtnQLX125k->click();
        poPage->content()->btnSave->click();
        QVERIFY(saved(poPage));
        QCOMPARE(oAnswers.m_oBoxes, QStringList());
        QCOMPARE(config()->getNodeId(), 67u);
        QCOMPARE(config()->getBaudRate(), 4);
        QCOMPARE(NCommunication::NCANopen::CCanOpenInterface::getInstance()->getNodeId(), TUint8(67));
        QCOMPARE(receivePdos(), oPdos);
        QCOMPARE(fileRecord().m_uNodeId, 67u);
        QCOMPARE(int(fileRecord().m_eBaudRate), 4);
        QVERIFY(!poPage->content()->btnSave->isEnabled());
        for (int iNode : {22, 30, 40, 81})
            QTRY_VERIFY_WITH_TIMEOUT(isUp(iNode), g_iUP_MS);
    }

    // A node id an attached device uses: the warning names the step and the product; the file stays.
    void occupiedNodeIdIsRefused()
    {
        NConfig::CCommunicationConfigurationPage* poPage = communicationPage();
        CAnswers oAnswers;
        const QByteArray oFile = m_poRoot->readFile(g_oCONFIG);
        poPage->ownNodeIdEntry()->setValue(30);
        poPage->content()->btnSave->click();
        QVERIFY(saved(poPage));
        QCOMPARE(oAnswers.m_oBoxes.size(), 1);
        QVERIFY2(oAnswers.m_oBoxes.at(0).startsWith("Invalid node ID 30 could not be set for Quillorin4."),
                 qPrintable(oAnswers.m_oBoxes.at(0)));
        QCOMPARE(m_poRoot->readFile(g_oCONFIG), oFile);
        QCOMPARE(config()->getNodeId(), 67u);
        QVERIFY(!poPage->content()->btnSave->isEnabled() && !poPage->content()->btnReset->isEnabled());
        poPage->content()->btnReset->click();
    }

    // LSS reaches the one node in configuration mode; after its restart the new id is used.
    void lssGivesANodeItsNewId()
    {
        m_poSim->with([this] {
            for (auto it = m_oSims.begin(); it != m_oSims.end(); ++it)
                it.value()->setLssSilent(it.key() != 90);
        });
        NConfig::CCommunicationConfigurationPage* poPage = communicationPage();
        CAnswers oAnswers;
        poPage->remoteNodeIdEntry()->setValue(91);
        QVERIFY(poPage->content()->btnSend->isEnabled());
        poPage->content()->btnSend->click();
        // The command runs off the GUI thread; the button is back once it has finished.
        QVERIFY(!poPage->content()->btnSend->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(poPage->content()->btnSend->isEnabled(), 10000);
        QCOMPARE(oAnswers.m_oBoxes, QStringList());
        QCOMPARE(poPage->remoteNodeIdEntry()->value(), 91);
        int iStored = 0;
        int iStores = 0;
        int iOthers = 0;
        m_poSim->with([&] {
            iStored = m_oSims[90]->storedNodeId();
            iStores = m_oSims[90]->stores();
            iOthers = m_oSims[22]->stores();
            // Restarted, the node takes the stored id.
            m_oSims[90]->powerOn();
        });
        QCOMPARE(iStored, 91);
        QCOMPARE(iStores, 1);
        QCOMPARE(iOthers, 0);

        NConfig::CDevicesConfigurationPage* poDevices = devicesPage();
        oAnswers.add(choose("Generic", 91));
        poDevices->addButton()->click();
        QVERIFY(changed(poDevices));
        QTRY_VERIFY_WITH_TIMEOUT(isUp(91), g_iUP_MS);
        QVERIFY(fileDevices().contains("Generic:91"));
    }

    // No node answers: the warning names the service that failed.
    void lssFailureNamesTheStep()
    {
        m_poSim->with([this] {
            for (NSimCanOpen::CSimSlave* poSlave : m_oSims)
                poSlave->setLssSilent(true);
        });
        NConfig::CCommunicationConfigurationPage* poPage = communicationPage();
        CAnswers oAnswers;
        poPage->remoteNodeIdEntry()->setValue(92);
        poPage->content()->btnSend->click();
        QTRY_COMPARE_WITH_TIMEOUT(oAnswers.m_oBoxes.size(), 1, 10000);
        QVERIFY(oAnswers.m_oBoxes.at(0).startsWith("Was not able to set remote CAN via LSS."));
        QVERIFY2(oAnswers.m_oBoxes.at(0).contains("configuring the node ID"), qPrintable(oAnswers.m_oBoxes.at(0)));
    }

    // Entries whose add failed at start-up, as the settings keep them: one on the node of a running device of
    // another type, one on a free node. Deleting the first leaves the running device alone; editing the second
    // brings it up.
    void devicesThatFailedAtStartUp()
    {
        for (const auto& roEntry : {QPair<QString, int>{"CiA401", 30}, QPair<QString, int>{"CiA401", 21}}) {
            CDeviceInfo oDevice;
            oDevice.setType(NConfig::eDeviceType(CDeviceInfo::getType(roEntry.first)));
            oDevice.m_u16NodeId = TUint16(roEntry.second);
            config()->m_oAttachedDevices.prepend(oDevice);
        }
        QVERIFY(config()->save());
        QVERIFY(isUp(30));
        // A freshly opened page lists them.
        if (qobject_cast<NConfig::CDevicesConfigurationPage*>(root()->currentPage()))
            root()->onBackButton();
        NConfig::CDevicesConfigurationPage* poPage = devicesPage();
        QCOMPARE(poPage->deviceList()->count(), config()->getAttachedDevices().size());
        CAnswers oAnswers;
        select(poPage, "CiA401", 30);
        poPage->deleteButton()->click();
        QVERIFY(changed(poPage));
        select(poPage, "CiA401", 21);
        oAnswers.add(choose("CiA401", 20));
        poPage->editButton()->click();
        QVERIFY(changed(poPage));
        QCOMPARE(oAnswers.m_oBoxes, QStringList());
        QVERIFY(!fileDevices().contains("CiA401:30") && !fileDevices().contains("CiA401:21"));
        QVERIFY(fileDevices().contains("RYX3:30") && fileDevices().contains("CiA401:20"));
        QCOMPARE(fileDevices(), listed(config()->getAttachedDevices()));
        QVERIFY(manager()->getDevice(30) && manager()->getDevice(30)->getDeviceType() == NConfig::eDeviceType_RYX3);
        QVERIFY(isUp(30));
        QTRY_VERIFY_WITH_TIMEOUT(isUp(20), g_iUP_MS);
    }
};

QTEST_MAIN(CTestConfigPagesBus)
#include "tst_configpages_bus.moc"
