// The whole panel in one process: the start-up sequence, the main window with side panel and start menu,
// simulated CANopen nodes on a virtual bus, navigation and the display information page.
#include "gallerycheck.h"
#include "shelltestsupport.h"
#include "simcanopenbus.h"
#include "simiomodules.h"
#include "simvarnotek.h"
#include "testroot.h"

#include "access/level/accesslevel.h"
#include "common/abstractsubpage.h"
#include "common/basemenu.h"
#include "common/basepage.h"
#include "common/base/logfile.h"
#include "common/menuhandler.h"
#include "common/messagebox.h"
#include "common/subpagehandler.h"
#include "common/toolbutton.h"
#include "common/keypad/icons.h"
#include "communication/CANopen/node.h"
#include "communication/can/virtualcanhub.h"
#include "config/systemconfiguration.h"
#include "core/deviceguihandler.h"
#include "core/devicelink.h"
#include "core/demowalk.h"
#include "core/devicesmenu.h"
#include "core/displayinformationpage.h"
#include "core/firstframe.h"
#include "core/runmark.h"
#include "core/shellresources.h"
#include "core/sidepanel.h"
#include "core/singletons.h"
#include "core/snapshotwriter.h"
#include "core/startup.h"
#include "core/unavailablepage.h"
#include "core/widgetquillorin.h"
#include "brisol/brisol_gui_handler.h"
#include "communication/devicemanager.h"
#include "device401/device401iopages.h"
#include "varnotek/varnotek_gui_handler.h"
#include "device401/device401menus.h"
#include "nox/noxtask.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QLCDNumber>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {
const int g_aiNODES[] = {20, 21, 40, 80};

// A device handler as the device pages would bring it: Back on its top level asks for the start menu.
class CFakeDeviceHandler : public NCommon::CMenuHandler
{
public:
    static int m_iInstances;
    CFakeDeviceHandler(QWidget* a_poParent) : NCommon::CMenuHandler(a_poParent) { ++m_iInstances; }
    ~CFakeDeviceHandler() override { --m_iInstances; }
    void onBackButton() override { emit evMoveOneLevelUp(); }
};
int CFakeDeviceHandler::m_iInstances = 0;

// The log's "First frame" lines, beside the steps run after it.
QStringList* g_poFrameOrder = nullptr;
QtMessageHandler g_pfnPreviousHandler = nullptr;
void noteFirstFrame(QtMsgType a_eType, const QMessageLogContext& a_roContext, const QString& a_oMessage)
{
    if (g_poFrameOrder && a_oMessage == QLatin1String("First frame"))
        g_poFrameOrder->append(a_oMessage);
    g_pfnPreviousHandler(a_eType, a_roContext, a_oMessage);
}
} // namespace

class CTestShellPanel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CTestRoot> m_poRoot;
    std::unique_ptr<NCan::CVirtualCanHub> m_poHub;
    std::unique_ptr<NSim::CSimCanOpenBus> m_poSim;
    NSimIo::CSimCiA401* m_poModule401 = nullptr;
    std::unique_ptr<NCore::CWidgetQuillorin> m_poWindow;
    QStringList m_oBoxes;
    QString m_oGallery;
    std::unique_ptr<NGallery::CSheetWarnings> m_poSheetWarnings;

    NCore::CDeviceGUIHandler* root() const { return m_poWindow->getRootHandler(); }
    NCore::CSidePanel* panel() const { return NCore::CWidgetQuillorin::getMenuPanel(); }
    NCore::CDevicesMenu* menu() const { return qobject_cast<NCore::CDevicesMenu*>(root()->currentPage()); }

    const NCore::CDevicesMenu::TEntry* entry(int a_iNode) const
    {
        if (!menu())
            return nullptr;
        for (const NCore::CDevicesMenu::TEntry* poEntry : menu()->entries())
            if (poEntry->m_u16NodeId == a_iNode)
                return poEntry;
        return nullptr;
    }
    bool connected(int a_iNode) const
    {
        const NCore::CDevicesMenu::TEntry* poEntry = entry(a_iNode);
        return poEntry && poEntry->m_bConnected;
    }
    QString frame(int a_iNode) const
    {
        const NCore::CDevicesMenu::TEntry* poEntry = entry(a_iNode);
        return poEntry ? poEntry->m_poButton->styleSheet() : QString();
    }
    // The state sign on a device button: its picture, empty when none is shown.
    QString stateIcon(int a_iNode) const
    {
        const NCore::CDevicesMenu::TEntry* poEntry = entry(a_iNode);
        const QLabel* poSign = poEntry ? poEntry->m_poButton->findChild<QLabel*>(QStringLiteral("deviceState")) : nullptr;
        return poSign && poSign->isVisibleTo(poEntry->m_poButton) ? poSign->property("stateIcon").toString() : QString();
    }
    QByteArray eventLog() const
    {
        return m_poRoot->readFile(QStringLiteral("/usr/local/share/quillorin/events.log"));
    }
    void save(QWidget* a_poWidget, const QString& a_oName)
    {
        QDir().mkpath(m_oGallery);
        QCoreApplication::processEvents();
        QVERIFY(a_poWidget->grab().save(m_oGallery + QLatin1Char('/') + a_oName));
        QUILLORIN_CHECK_GALLERY(a_poWidget, QFileInfo(a_oName).completeBaseName());
    }
    // The page of a lost device in each language, by day and by night: its section stays open (the start menu
    // offers no lost device), the page is opened anew after each switch, as the section opens it.
    void saveLostPictures(const QString& a_oSlot, const QString& a_oPicture)
    {
        NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
        for (const bool bNight : {false, true}) {
            for (const int iLanguage : {44, 49, 48}) {
                QVERIFY(poConfig->setLanguageCode(TUint16(iLanguage)));
                if (poConfig->isNightMode() != bNight)
                    QVERIFY(QMetaObject::invokeMethod(root(), "onNightmodeButton"));
                QVERIFY(root()->currentHandler() != nullptr);
                QVERIFY(QMetaObject::invokeMethod(root()->currentHandler(), a_oSlot.toLatin1().constData()));
                QCoreApplication::processEvents();
                NCommon::CBasePage* poPage = shownPage();
                QVERIFY(poPage != nullptr);
                QCOMPARE(lostSigns(poPage), 1);
                const char* pcLanguage = iLanguage == 44 ? "" : iLanguage == 49 ? "de_" : "pl_";
                save(m_poWindow.get(),
                     QStringLiteral("%1_%2%3.png").arg(a_oPicture, QLatin1String(pcLanguage), bNight ? "night" : "day"));
            }
        }
        QVERIFY(poConfig->setLanguageCode(44));
        QVERIFY(QMetaObject::invokeMethod(root(), "onNightmodeButton"));
    }

    // The start menu in each language, by day and by night, rebuilt after each switch as the Start button does.
    template <typename TCheck> void saveStartMenuPictures(const QString& a_oPicture, TCheck a_fnCheck)
    {
        NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
        for (const bool bNight : {false, true}) {
            for (const int iLanguage : {44, 49, 48}) {
                QVERIFY(poConfig->setLanguageCode(TUint16(iLanguage)));
                if (poConfig->isNightMode() != bNight)
                    QTest::mouseClick(menu()->nightButton(), Qt::LeftButton);
                clickStart();
                a_fnCheck();
                if (QTest::currentTestFailed())
                    return;
                const char* pcLanguage = iLanguage == 44 ? "" : iLanguage == 49 ? "de_" : "pl_";
                save(m_poWindow.get(),
                     QStringLiteral("%1_%2%3.png").arg(a_oPicture, QLatin1String(pcLanguage), bNight ? "night" : "day"));
            }
        }
        QVERIFY(poConfig->setLanguageCode(44));
        QTest::mouseClick(menu()->nightButton(), Qt::LeftButton);
        clickStart();
    }

    // The page on show in the page area, null when none is.
    NCommon::CBasePage* shownPage() const
    {
        for (NCommon::CBasePage* poPage : root()->getPageParent()->findChildren<NCommon::CBasePage*>())
            if (poPage->isVisible())
                return poPage;
        return nullptr;
    }
    // How often the page says "Connection lost" (in the panel's language) in sight.
    static int lostSigns(const QWidget* a_poPage)
    {
        int iSigns = 0;
        for (const QLabel* poLabel : a_poPage->findChildren<QLabel*>())
            if (poLabel->isVisibleTo(a_poPage) && poLabel->text() == NCommon::CBasePage::lostText())
                ++iSigns;
        return iSigns;
    }
    // The values in sight: displays and value fields.
    static QStringList shownValues(const QWidget* a_poPage)
    {
        QStringList oValues;
        for (const QLCDNumber* poDisplay : a_poPage->findChildren<QLCDNumber*>())
            if (poDisplay->isVisibleTo(a_poPage))
                oValues << QString::number(poDisplay->value());
        for (const QLineEdit* poField : a_poPage->findChildren<QLineEdit*>())
            if (poField->isVisibleTo(a_poPage))
                oValues << poField->text();
        return oValues;
    }
    void clickStart()
    {
        QTest::mouseClick(panel()->startButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

private slots:
    // The walk waits for a help page until the view's area shows its text; the window's gradient showing through
    // the view before the engine has drawn is no page.
    void walkSeesAWebPageByItsText_data()
    {
        QTest::addColumn<bool>("gradient");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("page");
        QTest::newRow("window gradient") << true << QString() << false;
        QTest::newRow("one colour") << false << QString() << false;
        QTest::newRow("text on its ground") << false << QStringLiteral("Ignition timing") << true;
        QTest::newRow("text over the gradient") << true << QStringLiteral("Ignition timing") << true;
    }
    void walkSeesAWebPageByItsText()
    {
        QFETCH(bool, gradient);
        QFETCH(QString, text);
        QImage oPicture(400, 300, QImage::Format_RGB32);
        oPicture.fill(Qt::white);
        {
            QPainter oPainter(&oPicture);
            if (gradient) {
                QLinearGradient oGradient(0, 0, 100, 300);
                oGradient.setColorAt(0, QColor(235, 235, 235));
                oGradient.setColorAt(1, QColor(150, 150, 150));
                oPainter.fillRect(oPicture.rect(), oGradient);
            }
            oPainter.setPen(Qt::black);
            oPainter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
            oPainter.drawText(QRect(60, 40, 300, 40), Qt::AlignLeft, text);
        }
        QTEST(NCore::CDemoWalk::showsPage(oPicture, QRect(50, 30, 320, 200)), "page");
    }

    // A development snapshot costs a PNG save: a picture is written only when the screen changed since the last
    // one written.
    void snapshotsOnlyOfAChangedScreen()
    {
        QTemporaryDir oFolder;
        QLabel oScreen(QStringLiteral("Ignition timing"));
        oScreen.resize(240, 80);
        oScreen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oScreen));
        auto* poWriter = new NCore::CSnapshotWriter(&oScreen, oFolder.path(), 3600 * 1000);
        const auto written = [&oFolder]() {
            return QDir(oFolder.path()).entryList({QStringLiteral("panel-*.png")}, QDir::Files, QDir::Name);
        };
        for (int i = 0; i < 3; ++i)
            poWriter->onTimer();
        QCOMPARE(written(), QStringList({"panel-0001.png", "panel-latest.png"}));
        oScreen.setText(QStringLiteral("Firing angle"));
        poWriter->onTimer();
        poWriter->onTimer();
        QCOMPARE(written(), QStringList({"panel-0001.png", "panel-0002.png", "panel-latest.png"}));
        QCOMPARE(QImage(oFolder.filePath(QStringLiteral("panel-latest.png"))),
                 QImage(oFolder.filePath(QStringLiteral("panel-0002.png"))));
    }

    void initTestCase()
    {
        m_oGallery = QStringLiteral(SHELL_GALLERY_DIR);
        m_poSheetWarnings = std::make_unique<NGallery::CSheetWarnings>();
        m_poRoot = std::make_unique<CTestRoot>();
        QList<TShellDevice> oDevices;
        for (int iNode : g_aiNODES)
            oDevices.append({iNode == 20 ? QStringLiteral("CiA401")
                             : iNode == 21 ? QStringLiteral("CiA404")
                             : iNode == 40 ? QStringLiteral("Brisol16")
                                           : QStringLiteral("Varnotek20"),
                             iNode, iNode == 20});
        oDevices.append({QStringLiteral("NOx"), 1});
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/usr/local/share/quillorin/Configuration.xml"),
                                    shellConfiguration(oDevices)));
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/etc/os-release"), "NAME=Panel\nVERSION_ID=\"3.4.1\"\n"));
        m_poRoot->mkdir(QStringLiteral("/media/mmcblk1p1"));
        m_poRoot->mkdir(QStringLiteral("/media/sda1"));
        m_poRoot->mkdir(QStringLiteral("/tmp"));
        m_poRoot->mkdir(QStringLiteral("/sim"));

        m_poHub = std::make_unique<NCan::CVirtualCanHub>();
        QVERIFY(m_poHub->start(0));
        qputenv("QUILLORIN_CAN", m_poHub->address().toUtf8());
        m_poSim = std::make_unique<NSim::CSimCanOpenBus>(m_poHub->address(), m_poRoot->path(QStringLiteral("/sim")));
        // Nodes 20 and 21 are I/O modules of the profiles they are configured as.
        m_poModule401 = static_cast<NSimIo::CSimCiA401*>(&m_poSim->add(20, [](NCan::CCanInterface_if& a_roCan) {
            return std::make_unique<NSimIo::CSimCiA401>(a_roCan, 20, 2, 2, 4, 2, QByteArray("CiA401"));
        }));
        m_poSim->add(21, [](NCan::CCanInterface_if& a_roCan) {
            return std::make_unique<NSimIo::CSimCiA404>(a_roCan, 21, QVector<NSimIo::CSimCiA404::TChannel>{{0x34, 0, 2}},
                                                        QVector<NSimIo::CSimCiA404::TChannel>{}, 1, QByteArray("CiA404"));
        });
        // Node 80 is a temperature scanner, whose handler takes only that maker's 20-channel module.
        m_poSim->add(80, [](NCan::CCanInterface_if& a_roCan) { return std::make_unique<NSimCanOpen::CSimVarnotek>(a_roCan, 80); });
        for (int iNode : g_aiNODES)
            if (iNode != 20 && iNode != 21 && iNode != 80) {
                NSimCanOpen::CSimSlave& roSlave = m_poSim->add(TUint8(iNode));
                // The knock controller's handler checks its identity.
                if (iNode == 40) {
                    roSlave.setU32(0x1018, 1, 0x0000029C, false);
                    roSlave.setU32(0x1018, 2, 0, false);
                }
            }
        QVERIFY(m_poSim->start());

        CMessageBox::setHook([this](QMessageBox& a_roBox) {
            m_oBoxes << a_roBox.text();
            return true;
        });
        NCommunication::NCANopen::CNode::setTimeScale(0.05);
        NCore::CSingletons::create();
        NCore::initShellResources();
        NCommon::CBasePage::setMomentaryDeviceName(&NCore::NDeviceLink::momentaryName);
        NCore::CStartup::run();
        m_poWindow = std::make_unique<NCore::CWidgetQuillorin>();
        QVERIFY(QTest::qWaitForWindowExposed(m_poWindow.get()));
    }

    void cleanupTestCase()
    {
        m_poWindow.reset();
        CMessageBox::setHook(nullptr);
        m_poSim.reset();
    }

    // The settings' start entry comes first; the devices' connection entries follow later.
    void startOrder()
    {
        const QList<QByteArray> oLines = eventLog().split('\n');
        QVERIFY(oLines.size() > 1);
        QVERIFY2(oLines.first().endsWith("\tHMI\t66\tStarted 2.2.0"), oLines.first().constData());
        QVERIFY(NNOX::CNOxTask::getInstance() != nullptr);
    }

    // Four devices and the NOx monitor: three columns, devices in rows 0 and 1, the fixed buttons in rows 2 and 3.
    void startMenuLayout()
    {
        QVERIFY(menu());
        QCOMPARE(menu()->entries().size(), 5);
        QCOMPARE(menu()->columnCount(), 3);
        QCOMPARE(menu()->entries().at(3)->m_poButton->text(), QStringLiteral("Varnotek20 : 80"));
        QCOMPARE(menu()->entries().at(3)->m_poButton->m_iGridRow, 1);
        QCOMPARE(menu()->entries().at(3)->m_poButton->m_iGridColumn, 0);
        const QList<QPair<NCommon::CToolButton*, QPoint>> oFixed = {
            {menu()->devicesButton(), QPoint(0, 2)},    {menu()->displayButton(), QPoint(1, 2)},
            {menu()->connectionButton(), QPoint(2, 2)}, {menu()->nightButton(), QPoint(0, 3)},
            {menu()->recordingsButton(), QPoint(1, 3)}, {menu()->helpButton(), QPoint(2, 3)}};
        for (const auto& roFixed : oFixed) {
            QCOMPARE(roFixed.first->m_iGridColumn, roFixed.second.x());
            QCOMPARE(roFixed.first->m_iGridRow, roFixed.second.y());
        }
        QVERIFY(!panel()->backButton()->isEnabled());
        // The internal NOx monitor counts as connected at once.
        QVERIFY(connected(1));
    }

    // The menu is made anew at every Start; its pictures are rendered once and kept, each the picture its button
    // would render for itself.
    void startMenuPicturesRenderedOnce()
    {
        const QString oFile = QStringLiteral(":/png/icon_varnotek20");
        const QImage oPicture = NCore::CDevicesMenu::picture(oFile);
        QVERIFY(!oPicture.isNull());
        clickStart();
        QVERIFY(menu());
        QCOMPARE(NCore::CDevicesMenu::picture(oFile).cacheKey(), oPicture.cacheKey());
        const QSize oBox =
            NCommon::CToolButton::pictureBox(NCore::CDevicesMenu::m_iBUTTON_WIDTH, NCore::CDevicesMenu::m_iBUTTON_HEIGHT);
        QCOMPARE(oPicture, NCommon::readPicture(oFile, oBox));
        QCOMPARE(entry(80)->m_poButton->icon().pixmap(oPicture.size()).toImage().convertToFormat(oPicture.format()),
                 oPicture);
    }

    // The side panel shows its pictures as rendered once and kept, each the picture the button would render for
    // itself; a status that comes back shows the kept one again.
    void sidePanelPicturesRenderedOnce()
    {
        const QSize oBox =
            NCommon::CToolButton::pictureBox(NCore::CSidePanel::m_iWIDTH, NCore::CSidePanel::m_iBUTTON_HEIGHT);
        const auto shown = [](const NCommon::CToolButton* a_poButton, const QImage& a_roPicture) {
            return a_poButton->icon().pixmap(a_roPicture.size()).toImage().convertToFormat(a_roPicture.format());
        };
        const QImage oStart = NCommon::keptPicture(QStringLiteral(":/png/home"), oBox);
        QCOMPARE(oStart, NCommon::readPicture(QStringLiteral(":/png/home"), oBox));
        QCOMPARE(shown(panel()->startButton(), oStart), oStart);

        const int iConnection = panel()->connectionState();
        const int iLogging = panel()->loggingState();
        const int iOther = iConnection == 1 ? 3 : 1;
        const QString oFile = NCore::CSidePanel::statusIconFor(iOther, 0);
        const QImage oStatus = NCommon::keptPicture(oFile, oBox);
        QCOMPARE(oStatus, NCommon::readPicture(oFile, oBox));
        panel()->setStatusIcon(iOther, 0);
        QCOMPARE(shown(panel()->statusButton(), oStatus), oStatus);
        panel()->setStatusIcon(iConnection, iLogging);
        panel()->setStatusIcon(iOther, 0);
        QCOMPARE(NCommon::keptPicture(oFile, oBox).cacheKey(), oStatus.cacheKey());
        panel()->setStatusIcon(iConnection, iLogging);
    }

    // Frames follow the device manager: up when the bring-up ends, down when the heartbeat stops.
    void framesFollowBringUpAndLoss()
    {
        for (int iNode : g_aiNODES)
            QTRY_VERIFY_WITH_TIMEOUT(connected(iNode), 90000);
        // Acknowledged entries and a rebuilt menu: every frame green.
        NCommon::NLog::CLogFile::instance()->resetNewEntries();
        QVERIFY(!panel()->alertButton()->isEnabled());
        clickStart();
        for (int iNode : g_aiNODES) {
            QVERIFY(connected(iNode));
            QCOMPARE(frame(iNode), NCore::CDevicesMenu::m_oSTYLE_FRAME_GREEN);
            QCOMPARE(stateIcon(iNode), QString());
        }
        // All connected; node 20 is set to record, so the recording state shows beside it.
        QVERIFY2(panel()->statusIcon().startsWith(QStringLiteral(":/png/status_connection")),
                 qPrintable(panel()->statusIcon()));
        save(m_poWindow.get(), QStringLiteral("shell_start_menu.png"));

        // Node 40 falls silent: its frame leaves green without a rebuild and shows the loss, not its new message.
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/sim/off-40"), QByteArray()));
        QTRY_VERIFY_WITH_TIMEOUT(!connected(40), 20000);
        QTRY_VERIFY(eventLog().contains("Brisol16\t40\tConnection lost"));
        QTRY_VERIFY(entry(40)->m_bMessagePending);
        // Told apart by more than colour: a wide broken frame and the no-connection sign.
        QCOMPARE(frame(40), NCore::CDevicesMenu::m_oSTYLE_FRAME_RED);
        QCOMPARE(stateIcon(40), QStringLiteral(":/png/status_no_connection"));
        QCOMPARE(frame(20), NCore::CDevicesMenu::m_oSTYLE_FRAME_GREEN);
        QVERIFY(panel()->alertButton()->isEnabled());
        QTRY_VERIFY(panel()->statusIcon().startsWith(QStringLiteral(":/png/status_partial_connection")));
        // A rebuilt menu keeps it so, with its message still unread and without.
        saveStartMenuPictures(QStringLiteral("shell_start_menu_device_lost_message"), [this] {
            QCOMPARE(frame(40), NCore::CDevicesMenu::m_oSTYLE_FRAME_RED);
            QCOMPARE(stateIcon(40), QStringLiteral(":/png/status_no_connection"));
        });
        NCommon::NLog::CLogFile::instance()->resetNewEntries();
        clickStart();
        QVERIFY(!entry(40)->m_bMessagePending);
        QCOMPARE(frame(40), NCore::CDevicesMenu::m_oSTYLE_FRAME_RED);
        QCOMPARE(stateIcon(40), QStringLiteral(":/png/status_no_connection"));
        save(m_poWindow.get(), QStringLiteral("shell_start_menu_device_lost.png"));

        // Back again with "Connection restored" unread: the message frame.
        QVERIFY(QFile::remove(m_poRoot->path(QStringLiteral("/sim/off-40"))));
        QTRY_VERIFY_WITH_TIMEOUT(connected(40), 60000);
        QTRY_VERIFY(panel()->statusIcon().startsWith(QStringLiteral(":/png/status_connection")));
        QTRY_COMPARE(frame(40), NCore::CDevicesMenu::m_oSTYLE_FRAME_YELLOW);
        QCOMPARE(stateIcon(40), QStringLiteral(":/png/warning"));
        NCommon::NLog::CLogFile::instance()->resetNewEntries();
        clickStart();
    }

    // Display opens the series; next shows the information page; Back returns to the start menu.
    void displayInformation()
    {
        QTest::mouseClick(menu()->displayButton(), Qt::LeftButton);
        QTRY_VERIFY(root()->currentSubpageHandler());
        QVERIFY(!root()->currentPage());
        QVERIFY(panel()->backButton()->isEnabled());
        NCommon::CAbstractSubpage* poFirst = root()->currentSubpageHandler()->currentPage();
        QVERIFY(qobject_cast<NCore::CUnavailablePage*>(poFirst));
        QTest::mouseClick(poFirst->nextButton(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<NCore::CDisplayInformationPage*>(root()->currentSubpageHandler()->currentPage()));
        QWidget* poInfo = root()->currentSubpageHandler()->currentPage();
        QCOMPARE(poInfo->findChild<QLineEdit*>(QStringLiteral("info:Software"))->text(), QStringLiteral("2.2.0"));
        QCOMPARE(poInfo->findChild<QLineEdit*>(QStringLiteral("info:Board Support Package"))->text(),
                 QStringLiteral("3.4.1"));
        // No EEPROM tool: both identity rows show the placeholder, and there is no display id row.
        QLineEdit* poSerial = poInfo->findChild<QLineEdit*>(QStringLiteral("info:VELDANTIK S/N"));
        QVERIFY(poSerial && poSerial->text().isEmpty());
        QCOMPARE(poSerial->placeholderText(), QStringLiteral("not available"));
        QVERIFY(!poInfo->findChild<QLineEdit*>(QStringLiteral("info:Display ID")));
        QVERIFY(!poInfo->findChild<QWidget*>(QStringLiteral("infoAddress")));
        save(m_poWindow.get(), QStringLiteral("shell_display_information.png"));

        QTest::mouseClick(static_cast<NCommon::CAbstractSubpage*>(poInfo)->nextButton(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<NCore::CUnavailablePage*>(root()->currentSubpageHandler()->currentPage()));

        QTest::mouseClick(panel()->backButton(), Qt::LeftButton);
        QTRY_VERIFY(menu());
        QVERIFY(!root()->currentSubpageHandler());
        QVERIFY(!panel()->backButton()->isEnabled());
    }

    // A device's pages: its handler answers Back on its top level by asking for the start menu. A device class
    // or section without pages in this program leaves the start menu in place.
    void navigation()
    {
        NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_PROFILE,
                                                    [](QWidget* a_poParent, int) {
                                                        return new CFakeDeviceHandler(a_poParent);
                                                    });
        QTest::mouseClick(entry(20)->m_poButton, Qt::LeftButton);
        QTRY_COMPARE(CFakeDeviceHandler::m_iInstances, 1);
        QVERIFY(!root()->currentPage());
        QVERIFY(panel()->backButton()->isEnabled());
        QCOMPARE(NCore::NDeviceLink::momentaryName(), QStringLiteral("CiA401 20"));
        QTest::mouseClick(panel()->backButton(), Qt::LeftButton);
        QTRY_VERIFY(menu());
        QCOMPARE(CFakeDeviceHandler::m_iInstances, 0);
        QVERIFY(!panel()->backButton()->isEnabled());

        // No knock-controller pages here: a warning, and the start menu again.
        QTest::mouseClick(entry(40)->m_poButton, Qt::LeftButton);
        QTest::qWait(50);
        QVERIFY(menu());
        QVERIFY(!root()->currentHandler());

        // Start from a device's pages deletes them.
        QTest::mouseClick(entry(21)->m_poButton, Qt::LeftButton);
        QTRY_COMPARE(CFakeDeviceHandler::m_iInstances, 1);
        clickStart();
        QVERIFY(menu());
        QCOMPARE(CFakeDeviceHandler::m_iInstances, 0);
        NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_PROFILE, nullptr);

        // The NOx pages need access control switched on.
        m_oBoxes.clear();
        QTest::mouseClick(entry(1)->m_poButton, Qt::LeftButton);
        QCOMPARE(m_oBoxes, QStringList{QStringLiteral("<b>To open the NOₓ pages, access control must be activated!</b>")});
        QVERIFY(menu());

        // Back on the start menu does nothing (the button is disabled).
        NCore::CDevicesMenu* poMenu = menu();
        QTest::mouseClick(panel()->backButton(), Qt::LeftButton);
        QCOMPARE(menu(), poMenu);
    }

    void recordingsNeedTheSdCard()
    {
        NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
        QVERIFY(poConfig->isSdCardMounted());
        m_oBoxes.clear();
        // SIGHUP stops recording as a removed SD card: the card counts as gone and the removal is announced.
        QSignalSpy oSpy(poConfig, &NConfig::CSystemConfiguration::evSdCardMount);
        ::raise(SIGHUP);
        QTRY_COMPARE(oSpy.count(), 1);
        QCOMPARE(oSpy.first().first().toBool(), false);
        QVERIFY(!poConfig->isSdCardMounted());
        QTRY_VERIFY(m_oBoxes.contains(QStringLiteral("Data logging stopped due to medium removal.")));

        NCore::CDevicesMenu* poMenu = menu();
        QTest::mouseClick(poMenu->recordingsButton(), Qt::LeftButton);
        QTRY_VERIFY(m_oBoxes.contains(QStringLiteral("No SD-Card is insert!")));
        QCOMPARE(menu(), poMenu);
        QVERIFY(!panel()->backButton()->isEnabled());
    }

    // A CiA 401 module's pages as the program opens them: its live analog input reaches the page.
    void ioModulePages()
    {
        NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_PROFILE,
                                                    [](QWidget* a_poParent, int) -> NCommon::CMenuHandler* {
                                                        return new NDevice401::CDevice401MainMenuHandler(a_poParent);
                                                    });
        QTest::mouseClick(entry(20)->m_poButton, Qt::LeftButton);
        NDevice401::CDevice401MainMenuHandler* poHandler = nullptr;
        QTRY_VERIFY((poHandler = qobject_cast<NDevice401::CDevice401MainMenuHandler*>(root()->currentHandler())));
        poHandler->onAnalogIn();
        auto* poPage = qobject_cast<NDevice401::CDevice401AnalogInputsPage*>(poHandler->currentPage());
        QVERIFY(poPage);
        const QList<QLCDNumber*> aLcds = poPage->findChildren<QLCDNumber*>();
        QVERIFY(!aLcds.isEmpty());
        m_poSim->with([this] { m_poModule401->setAnalogInput(0, 16384); });
        QTRY_VERIFY_WITH_TIMEOUT(aLcds.first()->value() > 0, 20000);
        save(m_poWindow.get(), QStringLiteral("shell_device401_analoginputs.png"));
        clickStart();
        QVERIFY(menu());
        NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_PROFILE, nullptr);
    }

    // A device that goes while one of its pages is open: the page shows that it is lost as soon as the device
    // manager says so, no value of it stays in sight, and Back leads at once to the device's menu or the start
    // menu. The sections are built as the program builds them.
    void pagesOfALostDevice_data()
    {
        QTest::addColumn<int>("node");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("picture");
        QTest::newRow("CiA 401 inputs") << 20 << "onAnalogIn" << "shell_device_lost_page";
        QTest::newRow("CiA 404 inputs") << 21 << "onAnalogIn" << QString();
        QTest::newRow("knock overview") << 40 << "onOverviewPage" << "shell_knock_lost_page";
        QTest::newRow("knock intensity") << 40 << "onDetonationPage" << QString();
        QTest::newRow("scanner overview") << 80 << "onOverviewPage" << QString();
    }

    void pagesOfALostDevice()
    {
        QFETCH(int, node);
        QFETCH(QString, slot);
        QFETCH(QString, picture);
        using NCore::CDeviceGUIHandler;
        CDeviceGUIHandler::setHandlerBuilder(CDeviceGUIHandler::eSECTION_PROFILE,
                                             [](QWidget* a_poParent, int) -> NCommon::CMenuHandler* {
                                                 return new NDevice401::CDevice401MainMenuHandler(a_poParent);
                                             });
        CDeviceGUIHandler::setHandlerBuilder(CDeviceGUIHandler::eSECTION_KNOCK,
                                             [](QWidget* a_poParent, int) -> NCommon::CMenuHandler* {
                                                 return new NBrisol::CBrisolGuiHandler(a_poParent);
                                             });
        CDeviceGUIHandler::setHandlerBuilder(CDeviceGUIHandler::eSECTION_SCANNER,
                                             [](QWidget* a_poParent, int) -> NCommon::CMenuHandler* {
                                                 return new NVarnotek::CVarnotekGuiHandler(a_poParent);
                                             });
        const QString oOff = QStringLiteral("/sim/off-%1").arg(node);
        // Whatever the row ends with, the next one starts from the start menu with every node on and no builders.
        const std::shared_ptr<void> oRestore(nullptr, [&](void*) {
            QFile::remove(m_poRoot->path(oOff));
            for (int iSection : {CDeviceGUIHandler::eSECTION_PROFILE, CDeviceGUIHandler::eSECTION_KNOCK,
                                 CDeviceGUIHandler::eSECTION_SCANNER})
                CDeviceGUIHandler::setHandlerBuilder(CDeviceGUIHandler::ESection(iSection), nullptr);
            NConfig::CSystemConfiguration::instance()->setLanguageCode(44);
            if (NConfig::CSystemConfiguration::instance()->isNightMode())
                QMetaObject::invokeMethod(root(), "onNightmodeButton");
            clickStart();
        });
        QTRY_VERIFY_WITH_TIMEOUT(connected(node), 90000);
        clickStart();
        QTest::mouseClick(entry(node)->m_poButton, Qt::LeftButton);
        QTRY_VERIFY(root()->currentHandler() != nullptr);
        QVERIFY(QMetaObject::invokeMethod(root()->currentHandler(), slot.toLatin1().constData()));
        QCoreApplication::processEvents();
        NCommon::CBasePage* poPage = shownPage();
        QVERIFY(poPage != nullptr && qobject_cast<NCommon::CBaseMenu*>(poPage) == nullptr);
        QCOMPARE(lostSigns(poPage), 0);
        const QPointer<NCommon::CBasePage> poOpen(poPage);

        // What the page shows the moment the device manager reports the loss.
        int iSignsAtLoss = -1;
        QStringList oValuesAtLoss;
        const QMetaObject::Connection oWatch = connect(
            NCommunication::CDeviceManager::getInstance(), &NCommunication::CDeviceManager::evDeviceDown, this,
            [&](TUint8 a_u8Node) {
                if (a_u8Node == node && poOpen) {
                    iSignsAtLoss = lostSigns(poOpen);
                    oValuesAtLoss = shownValues(poOpen);
                }
            });
        QVERIFY(m_poRoot->writeFile(oOff, QByteArray()));
        QTRY_VERIFY_WITH_TIMEOUT(iSignsAtLoss >= 0, 30000);
        disconnect(oWatch);
        QCOMPARE(iSignsAtLoss, 1);
        QCOMPARE(oValuesAtLoss, QStringList());
        QVERIFY(poOpen);
        if (!picture.isEmpty())
            saveLostPictures(slot, picture);

        // Back leads somewhere at once: a menu fills the page area.
        QTest::mouseClick(panel()->backButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<NCommon::CBaseMenu*>(shownPage()) != nullptr || menu() != nullptr, 500);

    }

    // Night mode switches the colours at once and is stored when the start menu is left.
    void nightMode()
    {
        NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
        QVERIFY(!poConfig->isNightMode());
        const int iRow = menu()->nightButton()->m_iGridRow;
        QTest::mouseClick(menu()->nightButton(), Qt::LeftButton);
        QVERIFY(poConfig->isNightMode());
        QCOMPARE(menu()->nightButton()->text(), QStringLiteral("Day Mode"));
        QCOMPARE(menu()->nightButton()->m_iGridRow, iRow);
        QVERIFY(!m_poRoot->readFile(QStringLiteral("/usr/local/share/quillorin/Configuration.xml"))
                     .contains("<NightMode>true"));
        save(m_poWindow.get(), QStringLiteral("shell_start_menu_night.png"));
        QTest::mouseClick(menu()->displayButton(), Qt::LeftButton);
        QTRY_VERIFY(root()->currentSubpageHandler());
        QTest::mouseClick(root()->currentSubpageHandler()->currentPage()->nextButton(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<NCore::CDisplayInformationPage*>(root()->currentSubpageHandler()->currentPage()));
        save(m_poWindow.get(), QStringLiteral("shell_display_information_night.png"));
        QTest::mouseClick(panel()->backButton(), Qt::LeftButton);
        QTRY_VERIFY(menu());
        clickStart();
        QVERIFY(m_poRoot->readFile(QStringLiteral("/usr/local/share/quillorin/Configuration.xml"))
                    .contains("<NightMode>true"));
        QTest::mouseClick(menu()->nightButton(), Qt::LeftButton);
        QVERIFY(!poConfig->isNightMode());
        clickStart();
    }

    // Status icon table of the side panel.
    void statusIcons_data()
    {
        QTest::addColumn<int>("connection");
        QTest::addColumn<int>("logging");
        QTest::addColumn<QString>("icon");
        QTest::newRow("no device, recording") << 0 << 1 << ":/png/status_no_device";
        QTest::newRow("all lost") << 1 << 0 << ":/png/status_no_connection";
        QTest::newRow("all lost, failed") << 1 << 2 << ":/png/status_no_connection_recording_failed";
        QTest::newRow("partial, recording") << 2 << 1 << ":/png/status_partial_connection_recording";
        QTest::newRow("odd value") << 7 << 2 << ":/png/status_partial_connection_recording_failed";
        QTest::newRow("all, recording") << 3 << 1 << ":/png/status_connection_recording";
    }

    void statusIcons()
    {
        QFETCH(int, connection);
        QFETCH(int, logging);
        QFETCH(QString, icon);
        QCOMPARE(NCore::CSidePanel::statusIconFor(connection, logging), icon);
        QVERIFY(QFile::exists(icon));
    }

    // A touch calibration hides the window; afterwards a new root handler shows the start menu.
    void calibration()
    {
        QTest::mouseClick(menu()->displayButton(), Qt::LeftButton);
        QTRY_VERIFY(root()->currentSubpageHandler());
        QPointer<NCore::CDeviceGUIHandler> poOld = root();
        NConfig::CSystemConfiguration::instance()->setDisplayCalibration(true);
        QVERIFY(!m_poWindow->isVisible());
        NConfig::CSystemConfiguration::instance()->setDisplayCalibration(false);
        QVERIFY(m_poWindow->isVisible());
        QVERIFY(poOld.isNull());
        QVERIFY(root());
        QVERIFY(menu());
        QVERIFY(!panel()->backButton()->isEnabled());
    }

    // The access-control field follows the access level.
    void accessField()
    {
        NAccess::CAccessLevel* poAccess = NAccess::CAccessLevel::getInstance();
        QCOMPARE(panel()->accessButton()->text(), QStringLiteral("Disabled"));
        poAccess->setAccessControl(true);
        QTRY_COMPARE(panel()->accessButton()->text(), QStringLiteral("Locked"));
        poAccess->setAccessControl(false);
        QTRY_COMPARE(panel()->accessButton()->text(), QStringLiteral("Disabled"));
    }

    // A shown recording failure stays until recording is reported again.
    void loggingFailureStays()
    {
        NCore::CSidePanel* poPanel = panel();
        poPanel->onDeviceState(1);
        poPanel->onLoggingState(1);
        QCOMPARE(poPanel->statusIcon(), QStringLiteral(":/png/status_partial_connection_recording"));
        poPanel->onLoggingState(2);
        QCOMPARE(poPanel->statusIcon(), QStringLiteral(":/png/status_partial_connection_recording_failed"));
        poPanel->onLoggingState(0);
        QCOMPARE(poPanel->statusIcon(), QStringLiteral(":/png/status_partial_connection_recording_failed"));
        poPanel->onLoggingState(1);
        QCOMPARE(poPanel->statusIcon(), QStringLiteral(":/png/status_partial_connection_recording"));
        poPanel->onDeviceState(-1);
        QCOMPARE(poPanel->statusIcon(), QStringLiteral(":/png/status_no_device"));
    }

    // The status field's help says green is logging and red a failure: the recording dot of each connection
    // state is green, the failed one shows red.
    void recordingMarkColours_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("green");
        for (const char* pcState : {"connection", "partial_connection", "no_connection"}) {
            QTest::addRow("%s recording", pcState) << QStringLiteral(":/png/status_%1_recording").arg(pcState) << true;
            QTest::addRow("%s failed", pcState)
                << QStringLiteral(":/png/status_%1_recording_failed").arg(pcState) << false;
        }
    }
    void recordingMarkColours()
    {
        QFETCH(QString, icon);
        QFETCH(bool, green);
        const QImage oImage = QIcon(icon).pixmap(64, 64).toImage();
        QVERIFY(!oImage.isNull());
        // The mark sits in the lower right corner; count its strongly green and strongly red pixels.
        int iGreen = 0;
        int iRed = 0;
        for (int iY = 44; iY < 62; ++iY)
            for (int iX = 44; iX < 62; ++iX) {
                const QColor oColour = oImage.pixelColor(iX, iY);
                iGreen += oColour.green() > oColour.red() + 60 ? 1 : 0;
                iRed += oColour.red() > oColour.green() + 100 ? 1 : 0;
            }
        if (green)
            QVERIFY2(iGreen > 60 && iRed == 0, qPrintable(QStringLiteral("green %1 red %2").arg(iGreen).arg(iRed)));
        else
            QVERIFY2(iRed > 10, qPrintable(QStringLiteral("red %1").arg(iRed)));
    }

    // Every page shown above was polished with the program's own style sheets; Qt's parser took all of them.
    void styleSheetsParse()
    {
        const QStringList oWarnings = m_poSheetWarnings->messages();
        m_poSheetWarnings.reset();
        QVERIFY2(oWarnings.isEmpty(), qPrintable(oWarnings.join(QLatin1Char('\n'))));
    }

    // Start-up steps the first screen does not need wait for its first frame and then run in their order, one
    // holding a loop of its own (a notice's box) not holding back the next; a step given later runs at once; a
    // window that goes before it was painted takes its held steps with it.
    void stepsAfterFirstFrame()
    {
        QStringList oOrder;
        g_poFrameOrder = &oOrder;
        g_pfnPreviousHandler = qInstallMessageHandler(&noteFirstFrame);
        {
            auto poGone = std::make_unique<QWidget>();
            NCore::logFirstFrame(poGone.get());
            NCore::afterFirstFrame([&oOrder]() { oOrder << QStringLiteral("of the window gone"); });
        }
        QWidget oWindow;
        oWindow.resize(200, 100);
        NCore::logFirstFrame(&oWindow);
        // The first runs the event loop itself, as a notice's modal box does, until the second has run.
        NCore::afterFirstFrame([&oOrder]() {
            oOrder << QStringLiteral("modal");
            QElapsedTimer oTimer;
            oTimer.start();
            while (!oOrder.contains(QStringLiteral("second")) && oTimer.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            oOrder << QStringLiteral("modal closed");
        });
        NCore::afterFirstFrame([&oOrder]() {
            oOrder << QStringLiteral("second");
            NCore::afterFirstFrame([&oOrder]() { oOrder << QStringLiteral("from a step"); });
        });
        QCoreApplication::processEvents();
        const QStringList oBeforeShow = oOrder;
        oWindow.show();
        QTRY_COMPARE_WITH_TIMEOUT(oOrder.size(), 5, 15000);
        NCore::afterFirstFrame([&oOrder]() { oOrder << QStringLiteral("later"); });
        qInstallMessageHandler(g_pfnPreviousHandler);
        g_poFrameOrder = nullptr;
        QVERIFY2(oBeforeShow.isEmpty(), qPrintable(oBeforeShow.join(QLatin1Char(','))));
        QCOMPARE(oOrder, (QStringList{QStringLiteral("First frame"), QStringLiteral("modal"), QStringLiteral("second"),
                                      QStringLiteral("from a step"), QStringLiteral("modal closed"),
                                      QStringLiteral("later")}));
    }

    // The mark of a run is there as soon as the start has looked, before any frame (a run that fails before its
    // first frame, start after start, is named by the next start), and the ordered end right after the look, while
    // the mark's sync may still run, leaves none behind.
    void runMarkAtOnceAndGoneWithTheEnd()
    {
        const QString oMark = m_poRoot->path(QString::fromLatin1(NCore::CRunMark::m_acFILE));
        NCore::CRunMark::end();
        QVERIFY(!QFile::exists(oMark));
        for (int i = 0; i < 20; ++i) {
            QVERIFY(NCore::CRunMark::look().isEmpty());
            QVERIFY(QFile::exists(oMark));
            NCore::CRunMark::end();
            QVERIFY(!QFile::exists(oMark));
        }
        // A mark left behind is named by the next look, and stays as this run's.
        QVERIFY(NCore::CRunMark::look().isEmpty());
        QVERIFY(NCore::CRunMark::look().contains(QStringLiteral("did not end in order")));
        QVERIFY(QFile::exists(oMark));
        NCore::CRunMark::end();
        QVERIFY(!QFile::exists(oMark));
    }

    // A window whose pages cover it whole is drawn by them alone: its frame still counts.
    void firstFrameOfACoveredWindow()
    {
        QWidget oWindow;
        oWindow.resize(200, 100);
        auto* poPage = new QWidget(&oWindow);
        poPage->setAutoFillBackground(true);
        poPage->setGeometry(0, 0, 200, 100);
        bool bRan = false;
        NCore::logFirstFrame(&oWindow);
        NCore::afterFirstFrame([&bRan]() { bRan = true; });
        oWindow.show();
        QTRY_VERIFY_WITH_TIMEOUT(bRan, 5000);
    }
};

QTEST_MAIN(CTestShellPanel)
#include "tst_shell_panel.moc"
