// The ignition controller pages against a simulated third-generation controller on the virtual bus: the model's
// main menu and Back from every page, the values every page reads or receives with their units and formats,
// "---" where a read fails, live updates, a controller that vanishes under an open page, and the gallery.
#include "eventloopprobe.h"
#include "ryx/brieflypage.h"
#include "ryx/diagnosticpage.h"
#include "ryx/energypage.h"
#include "ryx/firinganglepages.h"
#include "ryx/ignitionpages.h"
#include "ryx/infopage.h"
#include "ryx/livetrends.h"
#include "ryx/messagelogdialog.h"
#include "ryx/messagelogpage.h"
#include "ryx/overviewpages.h"
#include "ryx/statuspage.h"
#include "ryx/ryxguihandler.h"
#include "ryx/ryxpagesupport.h"
#include "ryx/timingpage.h"

#include "access/level/accesslevel.h"
#include "chart/barchart.h"
#include "chart/barwinlostchart.h"
#include "chart/dynamiclinechart.h"
#include "chart/histogram.h"
#include "chart/widgetanaloggauge.h"
#include "common/abstractsubpage.h"
#include "common/keypad/dialoghook.h"
#include "common/base/devicerequests.h"
#include "common/ledwidget.h"
#include "common/messagebox.h"
#include "common/subpagehandler.h"
#include "common/toolbutton.h"
#include "communication/CANopen/ryx/ryxcommonhandler.h"
#include "communication/CANopen/ryx/ryxmodels.h"
#include "communication/devicemanager.h"
#include "config/systemconfiguration.h"
#include "core/deviceguihandler.h"
#include "core/devicelink.h"
#include "devicesfixture.h"
#include "gallerycheck.h"
#include "ryxbusfixture.h"
#include "simryx3.h"

#include <qwt_scale_div.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QAbstractButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace NDevicesTest;
using namespace NCommunication::NCANopen;
using namespace NRYX;
using NCommon::CLedWidget;
using NCommunication::CDeviceManager;
using NSimCanOpen::CSimRyx3;

namespace {

using NBench::longestWaitStretchMs;

// Until every answer the pages asked the controller for has arrived.
void settle()
{
    QTRY_COMPARE_WITH_TIMEOUT(NCommon::CDeviceRequests::pendingAll(), 0, 30000);
}

// A page of the silent-controller tests as the user opens it; "logactions" also touches both acknowledge actions.
QWidget* openPage(const QString& a_oPage, QWidget* a_poParent = nullptr)
{
    if (a_oPage == "overview")
        return new CRyxOverviewPage(a_poParent);
    if (a_oPage == "overviewcharts")
        return new COverviewCharts(a_poParent);
    if (a_oPage == "ignition")
        return new CWidgetIgnitionPage(a_poParent);
    if (a_oPage == "misfires")
        return new CMissfirePage(a_poParent);
    if (a_oPage == "brief")
        return new CWidgetBrieflyPage(a_poParent);
    if (a_oPage == "diagnosis")
        return new CDiagnosticPage(a_poParent);
    if (a_oPage == "information")
        return new CWidgetInfoPage(a_poParent);
    if (a_oPage == "state")
        return new NRYX4::CRyxStatusPage(a_poParent);
    if (a_oPage == "messagelog")
        return new NRYX4::CMessageLogPage(a_poParent);
    if (a_oPage == "logactions") {
        // Both acknowledge actions at the Operator level.
        auto* poDialog = new NRYX4::CMessageLogDialog(a_poParent, true);
        poDialog->btnAlerts->click();
        poDialog->btnErrors->click();
        return poDialog;
    }
    if (a_oPage == "anglestrend")
        return new CFiringAnglesTrend(a_poParent);
    if (a_oPage == "voltagetrend")
        return new CSecondaryVoltageTrend(a_poParent);
    if (a_oPage == "energy")
        return new CWidgetEnergyPage(a_poParent);
    if (a_oPage == "firingangle")
        return new CWidgetFiringAnglePage(a_poParent);
    if (a_oPage == "anglesdrift")
        return new CAnglesBarChart(a_poParent);
    return new CWidgetTimingPage(a_poParent);
}

constexpr TUint8 g_u8NODE = 30;
// Bus round trips under AddressSanitizer on a loaded machine: a heartbeat that comes late there makes the panel
// identify the controller again, so values can take many seconds to arrive.
constexpr int g_iWAIT_MS = 60000;

QStringList menuTexts(QWidget* a_poMenu)
{
    QStringList aTexts;
    const QList<NCommon::CToolButton*> apButtons = a_poMenu->findChildren<NCommon::CToolButton*>();
    for (NCommon::CToolButton* poButton : apButtons)
        aTexts.append(poButton->text());
    return aTexts;
}

QStringList texts(const QList<QLCDNumber*>& a_raDisplays)
{
    QStringList aTexts;
    for (const QLCDNumber* poDisplay : a_raDisplays)
        aTexts.append(shownText(poDisplay));
    return aTexts;
}

QString field(QWidget* a_poPage, const char* a_pcName)
{
    auto* poField = a_poPage->findChild<QLineEdit*>(QString::fromLatin1(a_pcName));
    return poField != nullptr ? poField->text() : QStringLiteral("<missing>");
}

void showForPicture(QWidget* a_poPage)
{
    settle();
    a_poPage->resize(NCommon::CBasePage::m_iPAGE_WIDTH, NCommon::CBasePage::m_iPAGE_HEIGHT);
    a_poPage->show();
    QApplication::processEvents();
}

} // namespace

class CTestRyxPagesLive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startMenuOpensTheControllersMainMenu();
    void mainMenuOfTheModel();
    void backFromEveryPageReturnsToTheMenu_data();
    void backFromEveryPageReturnsToTheMenu();
    void functionsOfOtherPartsOpenTheirStandIn();
    void refusedServiceLevelKeepsTheMenu();
    void readValuesWithUnitsAndFormats();
    void temperaturesFollowTheScale();
    void failedReadsShowNoValue();
    void liveValuesFollowTheProcessData();
    void outputLayoutAndLamps();
    void misfireResetAsksFirst();
    void overviewLamps();
    void firingAnglesRelativeAndAbsolute();
    void driftBarsStartAtTheBaseline();
    void timingDirectionsAndHiddenRows();
    void pagesOfASilentControllerKeepTheScreen_data();
    void pagesOfASilentControllerKeepTheScreen();
    void pagesOpenWhileTheLayoutIsUnread_data();
    void pagesOpenWhileTheLayoutIsUnread();
    void layoutReReadKeepsTheScreen();
    void informationPageSaysOneWordForAFailedRead();
    void gallery_data();
    void gallery();
    void vanishingControllerUnderOpenPages_data();
    void vanishingControllerUnderOpenPages();
    void lostControllerUnderItsOverview();
    void rebootedControllerIsReadAgain_data();
    void rebootedControllerIsReadAgain();
    void chartsFollowTheLayoutOfAControllerThatComesBack_data();
    void chartsFollowTheLayoutOfAControllerThatComesBack();

private:
    IRyxCommunicationHandler* handler() const
    {
        return qobject_cast<IRyxCommunicationHandler*>(CDeviceManager::getInstance()->getDevice(g_u8NODE));
    }
    void addController();
    // The controller's section, opened from the program's root GUI handler on a_roArea; its handler is the root's.
    std::unique_ptr<NCore::CDeviceGUIHandler> openSection(QWidget& a_roArea) const
    {
        a_roArea.resize(NCommon::CBasePage::m_iPAGE_WIDTH, NCommon::CBasePage::m_iPAGE_HEIGHT);
        a_roArea.show();
        auto poRoot = std::make_unique<NCore::CDeviceGUIHandler>(&a_roArea);
        CDeviceManager::getInstance()->setMomentaryDevice(handler());
        poRoot->onControlUnitSelected();
        return poRoot;
    }
    // The simulated engine: 1450 rpm, timing values, every output firing, output 4 with a secondary-open flag.
    void publishEngine(TUint16 a_u16Speed);

    std::unique_ptr<CPanelBus> m_poBus;
    std::unique_ptr<CSimBus> m_poSims;
    CSimRyx3* m_poSim = nullptr;
};

void CTestRyxPagesLive::initTestCase()
{
    NConfig::CSystemConfiguration::instance()->installTranslator();
    NConfig::CSystemConfiguration::instance()->loadLanguages();
    QVERIFY(NTestSupport::startIgnitionBus(m_poBus, m_poSims));
    m_poSims->with([&] { m_poSim = &m_poSims->addModel<CSimRyx3>(g_u8NODE); });
    addController();
    publishEngine(1450);
}

void CTestRyxPagesLive::addController()
{
    QVERIFY(NTestSupport::addIgnitionController(NConfig::eDeviceType_RYX3, g_u8NODE, g_iWAIT_MS));
    QVERIFY(handler() != nullptr);
    CDeviceManager::getInstance()->setMomentaryDevice(handler());
}

void CTestRyxPagesLive::publishEngine(TUint16 a_u16Speed)
{
    m_poSims->with([&] {
        m_poSim->setSpeed(a_u16Speed);
        m_poSim->setTimingRaw(7, -600); // global timing point -12.0
        m_poSim->setTimingRaw(2, -625); // base timing -12.5
        m_poSim->setTimingRaw(5, 150);  // analog current input timing +3.0
        m_poSim->setU16(0x2800, 1, 20); // timing correction +0.4
        for (int i = 0; i < CSimRyx3::m_iOUTPUTS; ++i)
            m_poSim->setOutputRaw(i, i == 4 ? 0x04 : 0x00, TUint8(40 + i), TUint8(10 + i), qint16(-600 + 5 * i),
                                  TUint8(100 + i));
        m_poSim->setDeviceStatus(0x23);
        // Ignition enabled, all four misfire detections enabled.
        m_poSim->setStatusFlags(1ull << 53 | 0xFull << 8);
        m_poSim->publish();
    });
    QTRY_VERIFY_WITH_TIMEOUT(handler()->getLiveValues().m_u16Speed == a_u16Speed
                                 && handler()->getLiveValues().m_oBankA.m_au16Energies.value(11) == (10 + 11) * 2,
                             g_iWAIT_MS);
}

void CTestRyxPagesLive::cleanupTestCase()
{
    CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
    CDeviceManager::getInstance()->removeCANopenDevice(g_u8NODE);
    m_poSims.reset();
    m_poBus.reset();
}

void CTestRyxPagesLive::startMenuOpensTheControllersMainMenu()
{
    // As the program installs it.
    NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_IGNITION,
                                                [](QWidget* a_poParent, int) -> NCommon::CMenuHandler* {
                                                    return new CRyxGuiHandler(a_poParent);
                                                });
    NCore::CDeviceGUIHandler oRoot(nullptr);
    oRoot.onControlUnitSelected();
    auto* poHandler = qobject_cast<CRyxGuiHandler*>(oRoot.currentHandler());
    QVERIFY(poHandler != nullptr);
    auto* poMenu = qobject_cast<CWidgetRyxMainmenu*>(poHandler->currentPage());
    QVERIFY(poMenu != nullptr);
    QCOMPARE(poMenu->subHeadline(), QString("RYX3 30"));
    poHandler->onBackButton();
    QTRY_VERIFY(oRoot.currentHandler() == nullptr);
    QVERIFY(oRoot.currentPage() != nullptr);
    NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_IGNITION, nullptr);
}

void CTestRyxPagesLive::mainMenuOfTheModel()
{
    CRyxGuiHandler oHandler(nullptr);
    QVERIFY(oHandler.isMainMenu());
    auto* poMenu = qobject_cast<CWidgetRyxMainmenu*>(oHandler.currentPage());
    QVERIFY(poMenu != nullptr);
    QCOMPARE(menuTexts(poMenu), (QStringList{"Overview", "Timing", "Ignition", "Energy", "Firing Angle",
                                             "Adjustments", "Trends", "Message Log", "Diagnosis", "Information",
                                             "Help"}));
    // A button press reaches the handler once the click has returned.
    poMenu->findChildren<NCommon::CToolButton*>().at(3)->click();
    QTRY_VERIFY(qobject_cast<CWidgetEnergyPage*>(oHandler.currentPage()) != nullptr);
}

void CTestRyxPagesLive::backFromEveryPageReturnsToTheMenu_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<bool>("series");
    QTest::newRow("information") << "onInfoPage" << false;
    QTest::newRow("diagnosis") << "onDiagnosisPage" << false;
    QTest::newRow("energy") << "onEnergyPage" << false;
    QTest::newRow("timing") << "onTimingPage" << false;
    QTest::newRow("brief") << "onBrieflyPage" << false;
    QTest::newRow("overview") << "onOverviewPage" << true;
    QTest::newRow("ignition") << "onIgnitionPage" << true;
    QTest::newRow("firing angle") << "onFiringAnglePage" << true;
}

void CTestRyxPagesLive::backFromEveryPageReturnsToTheMenu()
{
    QFETCH(QString, slot);
    QFETCH(bool, series);
    CRyxGuiHandler oHandler(nullptr);
    QSignalSpy oUp(&oHandler, &NCommon::CMenuHandler::evMoveOneLevelUp);
    QVERIFY(QMetaObject::invokeMethod(&oHandler, slot.toLatin1().constData()));
    QVERIFY(!oHandler.isMainMenu());
    if (series) {
        QVERIFY(oHandler.currentSubpageHandler() != nullptr);
        QVERIFY(oHandler.currentPage() == nullptr);
        // Back on the second subpage goes to the menu, not to the first one.
        emit oHandler.currentSubpageHandler()->currentPage()->evNext();
        QTRY_COMPARE(oHandler.currentSubpageHandler()->factory()->getIndex(), 1);
    } else {
        QVERIFY(oHandler.currentPage() != nullptr);
        QVERIFY(qobject_cast<CWidgetRyxMainmenu*>(oHandler.currentPage()) == nullptr);
    }
    oHandler.onBackButton();
    QVERIFY(oHandler.isMainMenu());
    QVERIFY(oHandler.currentSubpageHandler() == nullptr);
    QVERIFY(qobject_cast<CWidgetRyxMainmenu*>(oHandler.currentPage()) != nullptr);
    QCOMPARE(oUp.count(), 0);
    oHandler.onBackButton();
    QCOMPARE(oUp.count(), 1);
}

void CTestRyxPagesLive::functionsOfOtherPartsOpenTheirStandIn()
{
    QStringList aOpened;
    CRyxGuiHandler::setUnavailablePageBuilder([&aOpened](QWidget* a_poParent, const QString& a_oHeadline) {
        aOpened.append(a_oHeadline);
        auto* poPage = new NCommon::CBasePage(a_poParent, false, 1);
        poPage->setHeadline(a_oHeadline);
        return poPage;
    });
    {
        CRyxGuiHandler oHandler(nullptr);
        oHandler.onAdjustments();
        oHandler.onBackButton();
        oHandler.onPlotPage();
        QVERIFY(!oHandler.isMainMenu());
        oHandler.onBackButton();
        oHandler.onMessageLogPage();
        QCOMPARE(aOpened, (QStringList{"Adjustments", "Trends", "Message Log"}));
        oHandler.onBackButton();
        QVERIFY(oHandler.isMainMenu());
    }
    // A registered part opens instead; the adjustments close when the access level falls back.
    CRyxGuiHandler::setAdjustmentFactoryBuilder([](QWidget* a_poParent) -> NCommon::IAbstractSubpageFactory* {
        return new CIgnitionFactory(a_poParent);
    });
    {
        CRyxGuiHandler oHandler(nullptr);
        oHandler.onAdjustments();
        QVERIFY(oHandler.isAdjustments());
        QVERIFY(oHandler.currentSubpageHandler() != nullptr);
        emit NAccess::CAccessLevel::getInstance()->evAccessLevelReset();
        QTRY_VERIFY(oHandler.isMainMenu());
        QVERIFY(oHandler.currentSubpageHandler() == nullptr);
    }
    CRyxGuiHandler::setAdjustmentFactoryBuilder(nullptr);
    CRyxGuiHandler::setUnavailablePageBuilder(nullptr);

    // The manual of the controller's type, over whatever is on show.
    QStringList aHelp;
    CRyxGuiHandler::setHelpOpener([&aHelp](const QString& a_oBook, const QString& a_oPage) {
        aHelp << a_oBook << a_oPage;
    });
    CRyxGuiHandler oHandler(nullptr);
    QWidget* poMenu = oHandler.currentPage();
    oHandler.onHelpPage();
    QCOMPARE(aHelp.size(), 2);
    QCOMPARE(aHelp.at(1), QString("index.htm"));
    QCOMPARE(oHandler.currentPage(), poMenu);
    CRyxGuiHandler::setHelpOpener(nullptr);
}

void CTestRyxPagesLive::refusedServiceLevelKeepsTheMenu()
{
    NAccess::CAccessLevel::getInstance()->setAccessControl(true);
    int iPrompts = 0;
    NCommon::CDialogHook::setHook([&iPrompts](QDialog& a_roDialog) {
        ++iPrompts;
        a_roDialog.reject();
        return true;
    });
    CRyxGuiHandler oHandler(nullptr);
    QWidget* poMenu = oHandler.currentPage();
    oHandler.onAdjustments();
    QCOMPARE(iPrompts, 1);
    QVERIFY(oHandler.isMainMenu());
    QCOMPARE(oHandler.currentPage(), poMenu);
    NCommon::CDialogHook::setHook(nullptr);
    NAccess::CAccessLevel::getInstance()->setAccessControl(false);
}

void CTestRyxPagesLive::readValuesWithUnitsAndFormats()
{
    {
        CDiagnosticPage oPage(nullptr);
        settle();
        QCOMPARE(field(&oPage, "txtSupplyVoltage"), QString("24.0 V"));
        QCOMPARE(field(&oPage, "txtRyxHours"), QString("1234:05"));
        QCOMPARE(field(&oPage, "txtEngineHours"), QString("4321"));
        QCOMPARE(field(&oPage, "txtEngineTotalHours"), QString("9876"));
        QCOMPARE(field(&oPage, "txtSparkPlugHours"), QString("321"));
        QVERIFY(field(&oPage, "txtControllerTemperature").endsWith(QStringLiteral(" °C")));
    }
    {
        CWidgetInfoPage oPage(nullptr);
        settle();
        QCOMPARE(oPage.deviceId()->text(), QString("1.7.1"));
        QCOMPARE(oPage.coilVersion()->text(), QString("3"));
        QVERIFY(oPage.firmware()->text() != g_oNO_VALUE);
    }
    {
        CRyxOverviewPage oPage(nullptr);
        settle();
        QCOMPARE(shownText(oPage.hoursDisplay()), QString("321"));
        QCOMPARE(shownText(oPage.timingDisplay()), QString("12.0"));
        QCOMPARE(oPage.timingUnit()->text(), QString("BTDC"));
        QCOMPARE(oPage.gauge()->readout(), QString("1450"));
        // Speed limits 1000 / 1800: the scale ends at 2000.
        QCOMPARE(oPage.gauge()->threshold(), 1800.0f);
    }
    {
        CWidgetTimingPage oPage(nullptr);
        settle();
        // The inputs are read when their timing arrives: 12.00 mA of the analog current input.
        QCOMPARE(shownText(oPage.content()->m_poUiLcdCurrentValue), QString("12.0"));
        QCOMPARE(shownText(oPage.content()->m_poUiLcdBaseTiming), QString("12.5"));
        QCOMPARE(oPage.content()->lblDirectionBase->text(), QString("BTDC"));
        QCOMPARE(shownText(oPage.content()->m_poUiLcdTimingCorrection), QString("0.4"));
        QCOMPARE(oPage.content()->lblDirectionCorrection->text(), QString("RET"));
    }
}

void CTestRyxPagesLive::temperaturesFollowTheScale()
{
    m_poSims->with([&] { m_poSim->setTemperatures(500, 250); });
    NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
    CDiagnosticPage oPage(nullptr);
    settle();
    QCOMPARE(field(&oPage, "txtControllerTemperature"), QString("50.0 °C"));
    QCOMPARE(field(&oPage, "txtOutputBoardTemperature"), QString("25.0 °C"));
    poConfig->setTemperatureScale(1);
    handler()->setFahrenheit(true);
    oPage.pollRyx();
    settle();
    QCOMPARE(field(&oPage, "txtControllerTemperature"), QString("122.0 °F"));
    QCOMPARE(field(&oPage, "txtOutputBoardTemperature"), QString("77.0 °F"));
    poConfig->setTemperatureScale(0);
    handler()->setFahrenheit(false);
    // The language's decimal separator, as the other numbers on the panel have it.
    QVERIFY(poConfig->setLanguageCode(49));
    oPage.pollRyx();
    settle();
    const QString oTemperature = field(&oPage, "txtControllerTemperature");
    const QString oVoltage = field(&oPage, "txtSupplyVoltage");
    QVERIFY(poConfig->setLanguageCode(44));
    QCOMPARE(oTemperature, QString("50,0 °C"));
    QCOMPARE(oVoltage, QString("24,0 V"));
}

void CTestRyxPagesLive::failedReadsShowNoValue()
{
    m_poSims->with([&] {
        m_poSim->setSdoAbort(0x2700, 28, 0x06020000);
        m_poSim->setSdoAbort(0x2700, 31, 0x06020000);
        m_poSim->setSdoAbort(0x2F00, 1, 0x06020000);
        m_poSim->setSdoAbort(0x2700, 10, 0x06020000);
    });
    {
        CDiagnosticPage oPage(nullptr);
        settle();
        QCOMPARE(field(&oPage, "txtRyxHours"), g_oNO_VALUE);
        QCOMPARE(field(&oPage, "txtSparkPlugHours"), g_oNO_VALUE);
        QCOMPARE(field(&oPage, "txtControllerTemperature"), g_oNO_VALUE);
        QCOMPARE(field(&oPage, "txtSupplyVoltage"), g_oNO_VALUE);
    }
    {
        CRyxOverviewPage oPage(nullptr);
        settle();
        QCOMPARE(shownText(oPage.hoursDisplay()), g_oNO_VALUE);
    }
    {
        CWidgetTimingPage oPage(nullptr);
        settle();
        QCOMPARE(shownText(oPage.content()->m_poUiLcdCurrentValue), g_oNO_VALUE);
        QCOMPARE(shownText(oPage.content()->m_poUiLcdBaseTiming), QString("12.5"));
    }
    m_poSims->with([&] {
        m_poSim->clearSdoAbort(0x2700, 28);
        m_poSim->clearSdoAbort(0x2700, 31);
        m_poSim->clearSdoAbort(0x2F00, 1);
        m_poSim->clearSdoAbort(0x2700, 10);
    });
    // A value whose next read fails is not kept on show as if it had been read again.
    CRyxOverviewPage oOverview(nullptr);
    CWidgetTimingPage oTiming(nullptr);
    settle();
    QCOMPARE(shownText(oOverview.hoursDisplay()), QString("321"));
    QCOMPARE(shownText(oTiming.content()->m_poUiLcdCurrentValue), QString("12.0"));
    m_poSims->with([&] {
        m_poSim->setSdoAbort(0x2700, 31, 0x06020000);
        m_poSim->setSdoAbort(0x2700, 10, 0x06020000);
    });
    oOverview.onTimerOpHoures();
    oTiming.onUpdateAnalogCurrentInputTiming(1.0f);
    settle();
    const QString oHours = shownText(oOverview.hoursDisplay());
    const QString oCurrent = shownText(oTiming.content()->m_poUiLcdCurrentValue);
    m_poSims->with([&] {
        m_poSim->clearSdoAbort(0x2700, 31);
        m_poSim->clearSdoAbort(0x2700, 10);
    });
    QCOMPARE(oHours, g_oNO_VALUE);
    QCOMPARE(oCurrent, g_oNO_VALUE);
}

void CTestRyxPagesLive::liveValuesFollowTheProcessData()
{
    // The controller sends its process data again every 20 s: sent now, none comes while the pages are made.
    publishEngine(1450);
    CWidgetEnergyPage oEnergy(nullptr);
    settle();
    CRyxOverviewPage oOverview(nullptr);
    settle();
    CWidgetBrieflyPage oBrief(nullptr);
    settle();
    // The energies come with the first energy signal, the durations at once from the latest values.
    QCOMPARE(shownText(oEnergy.energyDisplays(0).at(0)), g_oNO_VALUE);
    QCOMPARE(shownText(oEnergy.durationDisplays(0).at(0)), QString("200"));
    QCOMPARE(shownText(oBrief.angleDisplays().at(0)), g_oNO_VALUE);
    m_poSims->with([&] {
        m_poSim->setOutputRaw(0, 0, 41, 99, -500, 100);
        m_poSim->setSpeed(1475);
        m_poSim->publish();
    });
    QTRY_COMPARE_WITH_TIMEOUT(shownText(oEnergy.energyDisplays(0).at(0)), QString("198"), g_iWAIT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(oEnergy.durationDisplays(0).at(0)), QString("205"), g_iWAIT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(oOverview.gauge()->readout(), QString("1475"), g_iWAIT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(oBrief.angleDisplays().at(0)), QString("-10.0"), g_iWAIT_MS);
    QCOMPARE(shownText(oBrief.energyDisplays().at(0)), QString("198"));
    publishEngine(1450);
}

void CTestRyxPagesLive::outputLayoutAndLamps()
{
    CIgnitionFactory oFactory(nullptr);
    std::unique_ptr<NCommon::CAbstractSubpage> poFirst(oFactory.getFirstPage());
    settle();
    auto* poIgnition = qobject_cast<CWidgetIgnitionPage*>(poFirst.get());
    QVERIFY(poIgnition != nullptr);
    // One bank of twelve: every output in bank A, in output order.
    QCOMPARE(poIgnition->voltageDisplays(0).size(), 12);
    QCOMPARE(poIgnition->voltageDisplays(1).size(), 0);
    QCOMPARE(shownText(poIgnition->voltageDisplays(0).at(1)), QString("20.2"));
    // Output 4 carries a flag: red; the others without history stay grey.
    QCOMPARE(poIgnition->lamps(0).at(4)->getColor(), int(CLedWidget::eRED));
    QCOMPARE(poIgnition->lamps(0).at(3)->getColor(), int(CLedWidget::eGREY));
    QVERIFY(poIgnition->isHistoryValid());

    m_poSims->with([&] { m_poSim->setMisfireHistory(0, 3, 0x02); });
    std::unique_ptr<NCommon::CAbstractSubpage> poSecond(oFactory.getNextPage());
    settle();
    auto* poMisfire = qobject_cast<CMissfirePage*>(poSecond.get());
    QVERIFY(poMisfire != nullptr);
    // All four detections enabled.
    QCOMPARE(poMisfire->lamps(0, CMissfirePage::eSECONDARY_OPEN).at(4)->getColor(), int(CLedWidget::eRED));
    QCOMPARE(poMisfire->lamps(0, CMissfirePage::ePRIMARY_OPEN).at(4)->getColor(), int(CLedWidget::eGREY));
    QCOMPARE(poMisfire->lamps(0, CMissfirePage::ePRIMARY_SHORT).at(3)->getColor(), int(CLedWidget::eYELLOW));
    // History reads on the updates whose old counter is 0, 5, 10, ...: the constructor used 0 and 1.
    QCOMPARE(int(poMisfire->updateCounter()), 2);
    m_poSims->with([&] { m_poSim->setMisfireHistory(0, 3, 0x00); });
}

void CTestRyxPagesLive::overviewLamps()
{
    CRyxOverviewPage oPage(nullptr);
    settle();
    // Device status 0x23: pickup signals, firing; output 4 carries a flag, which the next output flags bring.
    QCOMPARE(oPage.pickupLamp()->getColor(), int(CLedWidget::eGREEN));
    m_poSims->with([&] { m_poSim->publish(); });
    QTRY_COMPARE_WITH_TIMEOUT(oPage.outputsLamp()->getColor(), int(CLedWidget::eRED), g_iWAIT_MS);
    QVERIFY(oPage.enabledLamp()->isOn());
    QVERIFY(!oPage.gpoLamp()->isOn());
    QVERIFY(!oPage.scheduleGroup()->isHidden());
    QVERIFY(oPage.pickupGroup() == nullptr);
    QVERIFY(oPage.scheduleLamp(0)->isOn());
    QVERIFY(!oPage.scheduleLamp(1)->isOn());
    // A status alert without device errors: yellow; a device error: red whatever the flags say.
    oPage.onStatusFlags(0x08);
    settle();
    QCOMPARE(oPage.systemLamp()->getColor(), int(CLedWidget::eYELLOW));
    oPage.onDeviceStatus(0x0200);
    settle();
    QCOMPARE(oPage.systemLamp()->getColor(), int(CLedWidget::eRED));
    oPage.onStatusFlags(0x40);
    settle();
    QVERIFY(oPage.gpoLamp()->isOn());
    QVERIFY(!oPage.enabledLamp()->isOn());
    // Flags cleared: the history decides, no misfires recorded and firing: green.
    oPage.onUpdateIgnitionOutputsA(QVector<TOutputFlags>(12, 0));
    settle();
    QCOMPARE(oPage.outputsLamp()->getColor(), int(CLedWidget::eGREEN));
    // A global timing point of 0 reads 0.0 ATDC.
    oPage.onUpdateGlobalTimingPoint(0.0f);
    settle();
    QCOMPARE(shownText(oPage.timingDisplay()), QString("0.0"));
    QCOMPARE(oPage.timingUnit()->text(), QString("ATDC"));
}

void CTestRyxPagesLive::misfireResetAsksFirst()
{
    QStringList aQuestions;
    bool bYes = false;
    CMessageBox::setHook([&](QMessageBox& a_roBox) {
        aQuestions.append(a_roBox.text());
        if (QAbstractButton* poButton = a_roBox.button(bYes ? QMessageBox::Yes : QMessageBox::No))
            poButton->click();
        else
            a_roBox.accept();
        return true;
    });
    CMissfirePage oPage(nullptr);
    settle();
    int iResets = 0;
    m_poSims->with([&] { iResets = m_poSim->commandCount(12); });
    emit oPage.evHeadlineClicked();
    settle();
    QCOMPARE(aQuestions, QStringList{"Do you want to reset the misfire counters on this device?"});
    m_poSims->with([&] { QCOMPARE(m_poSim->commandCount(12), iResets); });
    bYes = true;
    emit oPage.evHeadlineClicked();
    settle();
    m_poSims->with([&] { QCOMPARE(m_poSim->commandCount(12), iResets + 1); });
    // The counter starts again, so the lamps were refreshed with a new history read.
    QCOMPARE(int(oPage.updateCounter()), 2);
    QCOMPARE(aQuestions.size(), 2);
    // A reset the controller refuses is said, not taken for done.
    m_poSims->with([&] { m_poSim->setMisfireResetResult(7); });
    emit oPage.evHeadlineClicked();
    settle();
    m_poSims->with([&] { m_poSim->setMisfireResetResult(0); });
    QCOMPARE(aQuestions.mid(2), (QStringList{"Do you want to reset the misfire counters on this device?",
                                             "The controller did not reset the misfire counters."}));
    CMessageBox::setHook(nullptr);
}

void CTestRyxPagesLive::firingAnglesRelativeAndAbsolute()
{
    CWidgetFiringAnglePage oPage(nullptr);
    settle();
    QCOMPARE(shownText(oPage.displays(0).at(0)), QString("12.0"));
    QCOMPARE(oPage.units(0).at(0)->text(), QString("BTDC"));
    QVector<TFloat32> aAngles(12, 0.0f);
    aAngles[0] = -3.5f;
    aAngles[1] = 0.0f;
    aAngles[2] = 4.0f;
    oPage.evaluateAnglesOfBankA(aAngles);
    QCOMPARE(texts(oPage.displays(0)).mid(0, 3), (QStringList{"3.5", "0.0", "4.0"}));
    QCOMPARE(oPage.units(0).at(1)->text(), QString("ATDC"));
    // Absolute: the output's crank offset (output 2 at 120 degrees) plus the angle, negative ones wrapped.
    oPage.setAnglesAbsolute(true);
    QCOMPARE(oPage.units(0).at(2)->text(), QString());
    QCOMPARE(shownText(oPage.displays(0).at(0)), QString("708.0"));
    oPage.evaluateAnglesOfBankA(aAngles);
    QCOMPARE(shownText(oPage.displays(0).at(2)), QString("124.0"));
    // A short vector updates only the rows it covers.
    oPage.evaluateAnglesOfBankA(QVector<TFloat32>{1.0f});
    QCOMPARE(shownText(oPage.displays(0).at(2)), QString("124.0"));

    // The dialog redraws the page on every click.
    CAnglesPopup oPopup(nullptr, true);
    settle();
    connect(&oPopup, &CAnglesPopup::evAbsoluteEnabled, &oPage, &CWidgetFiringAnglePage::setAnglesAbsolute);
    oPopup.relativeButton()->click();
    QVERIFY(!oPage.isAbsolute());
    QVERIFY(!oPopup.absoluteButton()->isChecked());
    QCOMPARE(oPage.units(0).at(0)->text(), QString("BTDC"));
}

void CTestRyxPagesLive::driftBarsStartAtTheBaseline()
{
    CAnglesBarChart oChart(nullptr);
    settle();
    QCOMPARE(oChart.chart()->axisTitle(QwtPlot::yLeft).text(), QString("Relative Angle [°CRANK]"));
    QCOMPARE(oChart.barValues().size(), 12);
    QCOMPARE(oChart.barValues().at(0), -12.0);
    QCOMPARE(oChart.globalTimingPoint(), -12.0f);
    auto axis = [&oChart] {
        const QwtScaleDiv oDiv = oChart.chart()->axisScaleDiv(QwtPlot::yLeft);
        return qMakePair(oDiv.lowerBound(), oDiv.upperBound());
    };
    // The axis spans the baseline -5 to +5.5 in whole degrees, and further as far as a bar reaches: a received
    // value stays where it is when the baseline moves, and in sight.
    oChart.updateGlobalTimingPoint(12.3f);
    QCOMPARE(oChart.barValues().at(0), -12.0);
    QCOMPARE(axis(), qMakePair(-12.0, 17.0));
    oChart.updateGlobalTimingPoint(-12.3f);
    QCOMPARE(axis(), qMakePair(-17.0, -6.0));
    QVector<TFloat32> aAngles(12, -12.0f);
    aAngles[1] = 3.4f;
    oChart.updateBankA(aAngles);
    QCOMPARE(axis(), qMakePair(-17.0, 4.0));
    aAngles[1] = -20.5f;
    oChart.updateBankA(aAngles);
    QCOMPARE(axis(), qMakePair(-21.0, -6.0));
}

void CTestRyxPagesLive::timingDirectionsAndHiddenRows()
{
    CWidgetTimingPage oPage(nullptr);
    settle();
    oPage.onUpdateTimingCorrection(-0.4f);
    settle();
    QCOMPARE(oPage.content()->lblDirectionCorrection->text(), QString("ADV"));
    oPage.onUpdateBaseTiming(0.0f);
    settle();
    QCOMPARE(shownText(oPage.content()->m_poUiLcdBaseTiming), QString("0.0"));
    QCOMPARE(oPage.content()->lblDirectionBase->text(), QString("ATDC"));
    oPage.onUpdatePotentiometerTiming(1.0f);
    settle();
    QCOMPARE(shownText(oPage.content()->m_poUiLcdInRow4Line2PotentiometerValueInPercent), QString("40.0"));
    // Feature word 0x1FF: every row and the individual timing box are there.
    QVERIFY(!oPage.content()->grpBoxInduvidulTiming->isHidden());
    QVERIFY(!oPage.content()->lblPot->isHidden());
}

void CTestRyxPagesLive::pagesOfASilentControllerKeepTheScreen_data()
{
    QTest::addColumn<QString>("page");
    for (const char* pcPage : {"overview", "overviewcharts", "ignition", "misfires", "brief", "diagnosis",
                               "information", "timing", "state", "messagelog", "logactions", "anglestrend",
                               "voltagetrend", "energy", "firingangle", "anglesdrift"})
        QTest::newRow(pcPage) << QString::fromLatin1(pcPage);
}

void CTestRyxPagesLive::pagesOfASilentControllerKeepTheScreen()
{
    // A controller whose process data go on but which answers no transfer: opening a page, its process data and
    // its polls for a while, and leaving it never hold the GUI thread for a transfer's time-out.
    QFETCH(QString, page);
    settle();
    QStringList aBoxes;
    CMessageBox::setHook([&aBoxes](QMessageBox& a_roBox) {
        aBoxes.append(a_roBox.text());
        a_roBox.accept();
        return true;
    });
    m_poSims->with([&] { m_poSim->setSdoSilent(true); });
    std::unique_ptr<QWidget> poPage;
    bool bWaitingShown = true;
    const double dOpenMs = longestWaitStretchMs(
        [&] {
            poPage.reset(openPage(page));
            // The log shows its busy sign, the actions their buttons waiting, until the controller has answered.
            if (auto* poLog = qobject_cast<NRYX4::CMessageLogPage*>(poPage.get()))
                bWaitingShown = poLog->isBusyShown();
            else if (auto* poActions = qobject_cast<NRYX4::CMessageLogDialog*>(poPage.get()))
                bWaitingShown = !poActions->btnAlerts->isEnabled() && !poActions->btnErrors->isEnabled();
            m_poSims->with([&] { m_poSim->publish(); });
        },
        1500);
    QVERIFY2(dOpenMs < NBench::g_dMAX_WAIT_MS, qPrintable(QString::number(dOpenMs)));
    if (auto* poInfo = qobject_cast<CWidgetInfoPage*>(poPage.get()))
        QCOMPARE(poInfo->deviceId()->text(), g_oNO_VALUE);
    QVERIFY(bWaitingShown);
    // The trend draws at once and scales from its values until the limit is read.
    if (auto* poTrend = qobject_cast<CFiringAnglesTrend*>(poPage.get())) {
        QVERIFY(poTrend->chart() != nullptr);
        QVERIFY(poTrend->chart()->m_bAutoScale);
    }
    const double dLeaveMs = longestWaitStretchMs([&] { poPage.reset(); }, 0);
    QVERIFY2(dLeaveMs < NBench::g_dMAX_WAIT_MS, qPrintable(QString::number(dLeaveMs)));
    m_poSims->with([&] { m_poSim->setSdoSilent(false); });
    NCommon::CDeviceRequests::waitForWorker();
    settle();
    CMessageBox::setHook(nullptr);
    // The acknowledgements the controller never answered are said, though the actions were closed meanwhile.
    if (page == "logactions") {
        const QString oRefused = QStringLiteral("The controller did not take the acknowledgement.");
        QCOMPARE(aBoxes, (QStringList{oRefused, oRefused}));
    }
}

void CTestRyxPagesLive::pagesOpenWhileTheLayoutIsUnread_data()
{
    QTest::addColumn<QString>("page");
    for (const char* pcPage : {"brief", "ignition", "energy", "firingangle", "anglesdrift", "anglestrend",
                               "voltagetrend"})
        QTest::newRow(pcPage) << QString::fromLatin1(pcPage);
}

void CTestRyxPagesLive::pagesOpenWhileTheLayoutIsUnread()
{
    // A controller that reports an unsettled layout, which drops the one the panel had, and answers no transfer:
    // the pages open with the model's default layout at once instead of reading the layout in the GUI thread.
    QFETCH(QString, page);
    settle();
    auto* poHandler = qobject_cast<CRyxCommonHandler*>(handler());
    QVERIFY(poHandler != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(poHandler->isOutputConfigurationCached(), g_iWAIT_MS);
    // The controller settles and answers again however the case ends, so the next case finds it as usual.
    const auto settleController = [this] {
        m_poSims->with([&] {
            m_poSim->setSdoSilent(false);
            m_poSim->setDeviceStatus(0x23);
            m_poSim->publish();
        });
    };
    const auto oSettled = qScopeGuard(settleController);
    m_poSims->with([&] {
        m_poSim->setSdoSilent(true);
        m_poSim->setDeviceStatus(0x23 | 0x04);
        m_poSim->publish();
    });
    QTRY_VERIFY_WITH_TIMEOUT((poHandler->getDeviceStatus() & 0x04) != 0, g_iWAIT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(!poHandler->isOutputConfigurationCached(), g_iWAIT_MS);
    std::unique_ptr<QWidget> poPage;
    const double dOpenMs = longestWaitStretchMs([&] { poPage.reset(openPage(page)); }, 100);
    QVERIFY2(dOpenMs < NBench::g_dMAX_WAIT_MS, qPrintable(QString::number(dOpenMs)));
    if (auto* poTrend = qobject_cast<CRyxLiveTrend*>(poPage.get()))
        QCOMPARE(int(poTrend->chart()->m_u8CurveCount), CSimRyx3::m_iOUTPUTS);
    poPage.reset();
    // Settled again, the controller's layout is read anew off the GUI thread.
    settleController();
    QTRY_VERIFY_WITH_TIMEOUT(poHandler->isOutputConfigurationCached(), g_iWAIT_MS);
    NCommon::CDeviceRequests::waitForWorker();
    settle();
}

void CTestRyxPagesLive::layoutReReadKeepsTheScreen()
{
    // A configuration change: the controller's status reports it unsettled, which drops the layout, then settled
    // again while it answers every transfer late. The re-read that the status leads to never holds the GUI thread,
    // however the status bit moved between the re-read timer's rounds.
    settle();
    auto* poHandler = qobject_cast<CRyxCommonHandler*>(handler());
    QVERIFY(poHandler != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(poHandler->isOutputConfigurationCached(), g_iWAIT_MS);
    const auto publishStatus = [&](TDeviceStatus a_tStatus) {
        m_poSims->with([&] {
            m_poSim->setDeviceStatus(a_tStatus);
            m_poSim->publish();
        });
        QTRY_COMPARE_WITH_TIMEOUT(poHandler->getDeviceStatus(), a_tStatus, g_iWAIT_MS);
    };
    const auto oAnswerAtOnce = qScopeGuard([this] { m_poSims->with([&] { m_poSim->setSdoDelayUs(0); }); });
    publishStatus(0x23 | 0x04);
    QTRY_VERIFY_WITH_TIMEOUT(!poHandler->isOutputConfigurationCached(), g_iWAIT_MS);
    m_poSims->with([&] { m_poSim->setSdoDelayUs(20000); });
    publishStatus(0x23);
    const double dLongestMs =
        NBench::longestEventLoopWaitMs(g_iWAIT_MS, [&] { return poHandler->isOutputConfigurationCached(); });
    QVERIFY(poHandler->isOutputConfigurationCached());
    QVERIFY2(dLongestMs < NBench::g_dMAX_WAIT_MS, qPrintable(QString::number(dLongestMs)));
    NCommon::CDeviceRequests::waitForWorker();
    settle();
}

void CTestRyxPagesLive::informationPageSaysOneWordForAFailedRead()
{
    // Every field whose read failed says so alike, as an unread value: "---".
    settle();
    m_poSims->with([&] { m_poSim->setSdoSilent(true); });
    {
        CWidgetInfoPage oPage(nullptr);
        QVERIFY(NCommon::CDeviceRequests::pendingAll() > 0);
        QTRY_COMPARE_WITH_TIMEOUT(NCommon::CDeviceRequests::pendingAll(), 0, g_iWAIT_MS);
        for (const QLineEdit* poField : oPage.findChildren<QLineEdit*>())
            QCOMPARE(poField->text(), g_oNO_VALUE);
    }
    m_poSims->with([&] { m_poSim->setSdoSilent(false); });
    NCommon::CDeviceRequests::waitForWorker();
    settle();
}

void CTestRyxPagesLive::gallery_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("language");
    // Every page in the three languages: the English rows keep their plain names.
    for (const char* pcPage : {"mainmenu", "overview", "overviewcharts", "ignition", "misfires", "energy",
                               "firingangle", "anglespopup", "anglesdrift", "brief", "diagnosis", "information",
                               "timing"}) {
        QTest::newRow(pcPage) << QString::fromLatin1(pcPage) << 44;
        QTest::addRow("%s_de", pcPage) << QString::fromLatin1(pcPage) << 49;
        QTest::addRow("%s_pl", pcPage) << QString::fromLatin1(pcPage) << 48;
    }
}

void CTestRyxPagesLive::gallery()
{
    QFETCH(QString, page);
    QFETCH(int, language);
    QVERIFY(NConfig::CSystemConfiguration::instance()->setLanguageCode(TUint16(language)));
    const QString oDir = QStringLiteral(QUILLORIN_GALLERY_DIR);
    QDir().mkpath(oDir);
    NGallery::CSheetWarnings oSheetWarnings;
    m_poSims->with([&] { m_poSim->setMisfireHistory(0, 7, 0x01); });
    for (const bool bNight : {false, true}) {
        NConfig::CSystemConfiguration::instance()->setNightMode(bNight);
        std::unique_ptr<QWidget> poPage;
        if (page == "mainmenu")
            poPage.reset(new CWidgetRyxMainmenu(nullptr));
        else if (page == "overview")
            poPage.reset(new CRyxOverviewPage(nullptr));
        else if (page == "overviewcharts")
            poPage.reset(new COverviewCharts(nullptr));
        else if (page == "ignition")
            poPage.reset(new CWidgetIgnitionPage(nullptr));
        else if (page == "misfires")
            poPage.reset(new CMissfirePage(nullptr));
        else if (page == "energy")
            poPage.reset(new CWidgetEnergyPage(nullptr));
        else if (page == "firingangle")
            poPage.reset(new CWidgetFiringAnglePage(nullptr));
        else if (page == "anglespopup")
            poPage.reset(new CAnglesPopup(nullptr, false));
        else if (page == "anglesdrift")
            poPage.reset(new CAnglesBarChart(nullptr));
        else if (page == "brief")
            poPage.reset(new CWidgetBrieflyPage(nullptr));
        else if (page == "diagnosis")
            poPage.reset(new CDiagnosticPage(nullptr));
        else if (page == "information")
            poPage.reset(new CWidgetInfoPage(nullptr));
        else
            poPage.reset(new CWidgetTimingPage(nullptr));
        if (page == "anglespopup") {
            poPage->show();
            QApplication::processEvents();
        } else {
            showForPicture(poPage.get());
        }
        // Let the live values of one publication arrive on the page.
        m_poSims->with([&] { m_poSim->publish(); });
        QTest::qWait(300);
        const QString oName =
            QStringLiteral("ryxpages_%1_%2").arg(QString::fromLatin1(QTest::currentDataTag()), bNight ? "night" : "day");
        QUILLORIN_SAVE_GALLERY(poPage.get(), oDir, oName);
    }
    NConfig::CSystemConfiguration::instance()->setNightMode(false);
    NConfig::CSystemConfiguration::instance()->setLanguageCode(44);
    m_poSims->with([&] { m_poSim->setMisfireHistory(0, 7, 0x00); });
    QVERIFY2(oSheetWarnings.messages().isEmpty(), qPrintable(oSheetWarnings.messages().join(QLatin1Char('\n'))));
}

void CTestRyxPagesLive::vanishingControllerUnderOpenPages_data()
{
    QTest::addColumn<QString>("slot");
    QTest::newRow("overview") << "onOverviewPage";
    QTest::newRow("ignition") << "onIgnitionPage";
    QTest::newRow("firing angle") << "onFiringAnglePage";
    QTest::newRow("energy") << "onEnergyPage";
    QTest::newRow("diagnosis") << "onDiagnosisPage";
    QTest::newRow("timing") << "onTimingPage";
    QTest::newRow("brief") << "onBrieflyPage";
}

void CTestRyxPagesLive::vanishingControllerUnderOpenPages()
{
    QFETCH(QString, slot);
    CRyxGuiHandler oHandler(nullptr);
    QVERIFY(QMetaObject::invokeMethod(&oHandler, slot.toLatin1().constData()));
    // Process data still queued for the page when the controller goes.
    m_poSims->with([&] { m_poSim->publish(); });
    QTest::qWait(50);
    CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
    QVERIFY(CDeviceManager::getInstance()->removeCANopenDevice(g_u8NODE));
    QTest::qWait(100);
    if (oHandler.currentSubpageHandler() != nullptr) {
        emit oHandler.currentSubpageHandler()->currentPage()->evNext();
        QTRY_COMPARE(oHandler.currentSubpageHandler()->factory()->getIndex(), 1);
        emit oHandler.currentSubpageHandler()->currentPage()->evNext();
        QTRY_COMPARE(oHandler.currentSubpageHandler()->factory()->getIndex(), 0);
    }
    if (auto* poDiagnosis = qobject_cast<CDiagnosticPage*>(oHandler.currentPage()))
        poDiagnosis->pollRyx();
    if (oHandler.currentSubpageHandler() != nullptr) {
        if (auto* poOverview = qobject_cast<CRyxOverviewPage*>(oHandler.currentSubpageHandler()->currentPage())) {
            poOverview->onTimerOpHoures();
            poOverview->onDeviceStatus(0x20);
        }
    }
    // The menu is not shown without its controller: Back asks for the start menu at once.
    QSignalSpy oUp(&oHandler, &NCommon::CMenuHandler::evMoveOneLevelUp);
    oHandler.onBackButton();
    QVERIFY(oHandler.currentPage() == nullptr);
    QCoreApplication::processEvents();
    QCOMPARE(oUp.count(), 1);
    addController();
    publishEngine(1450);
}

// The controller is switched off while its Overview is open in the program's sections: the page shows that it is
// lost the moment the device manager says so, with none of its values in sight, also on the next page of the
// series; the values come back with the controller. Switched off again, Back leads to the start menu at once.
void CTestRyxPagesLive::lostControllerUnderItsOverview()
{
    NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_IGNITION,
                                                [](QWidget* a_poParent, int) -> NCommon::CMenuHandler* {
                                                    return new CRyxGuiHandler(a_poParent);
                                                });
    QWidget oArea;
    const std::unique_ptr<NCore::CDeviceGUIHandler> poRoot = openSection(oArea);
    auto* poHandler = qobject_cast<CRyxGuiHandler*>(poRoot->currentHandler());
    QVERIFY(poHandler != nullptr);
    poHandler->onOverviewPage();
    const auto page = [poHandler]() -> NCommon::CAbstractSubpage* {
        return poHandler->currentSubpageHandler() ? poHandler->currentSubpageHandler()->currentPage() : nullptr;
    };
    // The page builds its gauge anew once the controller's speed limits arrive.
    settle();
    publishEngine(1540);
    const auto speed = [&page] {
        const auto* poGauge = page()->findChild<NMWidgets::CWidgetAnalogGauge*>();
        return poGauge != nullptr ? poGauge->value1() : -1.f;
    };
    QTRY_COMPARE(speed(), 1540.f);
    // Whether the page shows the lost sign, and how many of its values are in sight.
    const auto lostSign = [](const QWidget* a_poPage) {
        for (const QLabel* poLabel : a_poPage->findChildren<QLabel*>())
            if (poLabel->isVisibleTo(a_poPage) && poLabel->text() == QStringLiteral("Connection lost"))
                return true;
        return false;
    };
    const auto valuesInSight = [](const QWidget* a_poPage) {
        int iValues = 0;
        for (const QWidget* poValue : a_poPage->findChildren<QWidget*>())
            if ((qobject_cast<const QLCDNumber*>(poValue) || qobject_cast<const NMWidgets::CWidgetAnalogGauge*>(poValue))
                && poValue->isVisibleTo(a_poPage))
                ++iValues;
        return iValues;
    };
    QVERIFY(!lostSign(page()));
    QVERIFY(valuesInSight(page()) > 0);

    bool bSignAtLoss = false;
    int iValuesAtLoss = -1;
    const QMetaObject::Connection oWatch =
        connect(CDeviceManager::getInstance(), &CDeviceManager::evDeviceDown, this, [&](TUint8 a_u8Node) {
            if (a_u8Node == g_u8NODE && page() != nullptr) {
                bSignAtLoss = lostSign(page());
                iValuesAtLoss = valuesInSight(page());
            }
        });
    auto* poOverview = qobject_cast<CRyxOverviewPage*>(page());
    QVERIFY(poOverview != nullptr);
    QCOMPARE(shownText(poOverview->hoursDisplay()), QString("321"));
    m_poSims->with([&] { m_poSim->powerOff(); });
    QTRY_VERIFY_WITH_TIMEOUT(iValuesAtLoss >= 0, g_iWAIT_MS);
    disconnect(oWatch);
    QVERIFY(bSignAtLoss);
    QCOMPARE(iValuesAtLoss, 0);
    // What the page read is unknown from the loss on; a controller that comes back is read again.
    QCOMPARE(shownText(poOverview->hoursDisplay()), g_oNO_VALUE);
    m_poSims->with([&] { m_poSim->setU16(0x2700, 31, 654); });
    // A page opened while the controller is lost shows the sign as well.
    emit page()->evNext();
    QTRY_COMPARE(poHandler->currentSubpageHandler()->factory()->getIndex(), 1);
    QVERIFY(lostSign(page()));
    QCOMPARE(valuesInSight(page()), 0);
    emit page()->evNext();
    QTRY_COMPARE(poHandler->currentSubpageHandler()->factory()->getIndex(), 0);

    // Back: the values with the controller.
    m_poSims->with([&] { m_poSim->powerOn(); });
    QTRY_VERIFY_WITH_TIMEOUT(isUp(handler()), g_iWAIT_MS);
    QTRY_VERIFY(!lostSign(page()));
    settle();
    QCOMPARE(shownText(static_cast<CRyxOverviewPage*>(page())->hoursDisplay()), QString("654"));
    m_poSims->with([&] { m_poSim->setU16(0x2700, 31, 321); });
    publishEngine(1480);
    QTRY_COMPARE(speed(), 1480.f);
    // A gauge rebuilt for the controller's limits is shown by its layout from the event loop.
    QTRY_VERIFY(page()->findChild<NMWidgets::CWidgetAnalogGauge*>()->isVisibleTo(page()));

    // Lost again: Back does not end on an empty area.
    m_poSims->with([&] { m_poSim->powerOff(); });
    QTRY_VERIFY_WITH_TIMEOUT(lostSign(page()), g_iWAIT_MS);
    poHandler->onBackButton();
    QTRY_VERIFY_WITH_TIMEOUT(poRoot->currentHandler() == nullptr && poRoot->currentPage() != nullptr, 500);
    QVERIFY(poRoot->currentPage()->isVisible());

    NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_IGNITION, nullptr);
    m_poSims->with([&] { m_poSim->powerOn(); });
    QTRY_VERIFY_WITH_TIMEOUT(isUp(handler()), g_iWAIT_MS);
    publishEngine(1450);
}

void CTestRyxPagesLive::rebootedControllerIsReadAgain_data()
{
    QTest::addColumn<QString>("slot");
    QTest::newRow("diagnosis") << "onDiagnosisPage";
    QTest::newRow("overview") << "onOverviewPage";
}

// The controller reboots under an open page with other operating hours, its heartbeat going on: the page shows
// what it now holds once it is back, not what it read before (nor waits for its next poll to say so).
void CTestRyxPagesLive::rebootedControllerIsReadAgain()
{
    QFETCH(QString, slot);
    NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_IGNITION,
                                                [](QWidget* a_poParent, int) -> NCommon::CMenuHandler* {
                                                    return new CRyxGuiHandler(a_poParent);
                                                });
    const std::shared_ptr<void> oRestore(nullptr, [this](void*) {
        NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_IGNITION, nullptr);
        m_poSims->with([&] { m_poSim->setU16(0x2700, 31, 321); });
        if (!QTest::qWaitFor([this] { return isUp(handler()); }, g_iWAIT_MS))
            qWarning("the controller did not come back");
        publishEngine(1450);
    });
    QWidget oArea;
    const std::unique_ptr<NCore::CDeviceGUIHandler> poRoot = openSection(oArea);
    auto* poHandler = qobject_cast<CRyxGuiHandler*>(poRoot->currentHandler());
    QVERIFY(poHandler != nullptr);
    QVERIFY(QMetaObject::invokeMethod(poHandler, slot.toLatin1().constData()));
    settle();
    NCommon::CBasePage* poPage = poHandler->currentSubpageHandler() ? poHandler->currentSubpageHandler()->currentPage()
                                                                    : qobject_cast<NCommon::CBasePage*>(poHandler->currentPage());
    QVERIFY(poPage != nullptr);
    const auto hours = [poPage] {
        if (auto* poOverview = qobject_cast<CRyxOverviewPage*>(poPage))
            return shownText(poOverview->hoursDisplay());
        return field(poPage, "txtSparkPlugHours");
    };
    QTRY_COMPARE(hours(), QString("321"));

    QSignalSpy oDown(CDeviceManager::getInstance(), &CDeviceManager::evDeviceDown);
    m_poSims->with([&] {
        m_poSim->setU16(0x2700, 31, 654);
        m_poSim->powerOn();
    });
    QTRY_COMPARE_WITH_TIMEOUT(oDown.count(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(isUp(handler()), g_iWAIT_MS);
    QTRY_VERIFY(!poPage->isDeviceLost());
    settle();
    QCOMPARE(hours(), QString("654"));
}

void CTestRyxPagesLive::chartsFollowTheLayoutOfAControllerThatComesBack_data()
{
    QTest::addColumn<QString>("page");
    for (const char* pcPage :
         {"anglestrend", "voltagetrend", "firingangle", "anglesdrift", "overviewcharts", "energy", "ignition", "misfires"})
        QTest::newRow(pcPage) << QString::fromLatin1(pcPage);
}

// The controller reboots under an open page with eight outputs where it had twelve, and other timing limits of its
// schedule: once it is back, the page draws the outputs and limits it has now.
void CTestRyxPagesLive::chartsFollowTheLayoutOfAControllerThatComesBack()
{
    QFETCH(QString, page);
    // Reboots the controller with a_u8Outputs outputs on one bank and a_i16Limit as schedule A's first limit; true
    // once it is back with its layout read.
    const auto reboot = [&](TUint8 a_u8Outputs, qint16 a_i16Limit) {
        QSignalSpy oDown(CDeviceManager::getInstance(), &CDeviceManager::evDeviceDown);
        m_poSims->with([&] {
            m_poSim->setU8(0x2202, 1, a_u8Outputs, false);
            m_poSim->setU8(0x2200, 23, a_u8Outputs, false);
            m_poSim->setU16(0x2230, 3, TUint16(a_i16Limit), false);
            m_poSim->powerOn();
        });
        auto* poHandler = qobject_cast<CRyxCommonHandler*>(handler());
        return QTest::qWaitFor([&] { return oDown.count() > 0; }, g_iWAIT_MS)
               && QTest::qWaitFor([&] { return isUp(poHandler) && poHandler->isOutputConfigurationCached(); },
                                  g_iWAIT_MS);
    };
    qint16 i16Limit = 0;
    m_poSims->with([&] { i16Limit = qint16(m_poSim->u32(0x2230, 3)); });
    NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_IGNITION,
                                                [](QWidget* a_poParent, int) -> NCommon::CMenuHandler* {
                                                    return new CRyxGuiHandler(a_poParent);
                                                });
    const std::shared_ptr<void> oRestore(nullptr, [&](void*) {
        NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_IGNITION, nullptr);
        if (!reboot(TUint8(CSimRyx3::m_iOUTPUTS), i16Limit))
            qWarning("the controller did not come back with twelve outputs");
        publishEngine(1450);
    });
    QWidget oArea;
    const std::unique_ptr<NCore::CDeviceGUIHandler> poRoot = openSection(oArea);
    auto* poPage = qobject_cast<NCommon::CBasePage*>(openPage(page, &oArea));
    QVERIFY(poPage != nullptr);
    poPage->show();
    auto* poTrend = qobject_cast<CRyxLiveTrend*>(poPage);
    const auto outputs = [&] {
        if (poTrend != nullptr)
            return poTrend->chart() ? int(poTrend->chart()->m_u8CurveCount) : 0;
        if (auto* poAngles = qobject_cast<CWidgetFiringAnglePage*>(poPage))
            return poAngles->displays(0).size() + poAngles->displays(1).size();
        if (auto* poDrift = qobject_cast<CAnglesBarChart*>(poPage))
            return poDrift->barValues().size();
        if (auto* poEnergy = qobject_cast<CWidgetEnergyPage*>(poPage))
            return poEnergy->durationDisplays(0).size() + poEnergy->durationDisplays(1).size();
        if (auto* poIgnition = qobject_cast<CWidgetIgnitionPage*>(poPage))
            return poIgnition->voltageDisplays(0).size() + poIgnition->voltageDisplays(1).size();
        if (auto* poMisfires = qobject_cast<CMissfirePage*>(poPage))
            return poMisfires->lamps(0, CMissfirePage::eSECONDARY_SHORT).size()
                   + poMisfires->lamps(1, CMissfirePage::eSECONDARY_SHORT).size();
        auto* poCharts = qobject_cast<COverviewCharts*>(poPage);
        return poCharts->energyChart() ? int(poCharts->energyChart()->histogram()->dataSize()) : 0;
    };
    const auto lowestAngle = [&] {
        return poTrend != nullptr && poTrend->chart() && !poTrend->chart()->m_bAutoScale ? poTrend->chart()->m_f64YMin
                                                                                          : 0.0;
    };
    const bool bLimits = page == "anglestrend";
    QTRY_COMPARE_WITH_TIMEOUT(outputs(), CSimRyx3::m_iOUTPUTS, g_iWAIT_MS);
    if (bLimits)
        QTRY_COMPARE_WITH_TIMEOUT(lowestAngle(), -30.0, g_iWAIT_MS);

    QVERIFY(reboot(8, -2000));
    QTRY_VERIFY_WITH_TIMEOUT(!poPage->isDeviceLost(), g_iWAIT_MS);
    settle();
    QTRY_COMPARE_WITH_TIMEOUT(outputs(), 8, g_iWAIT_MS);
    if (bLimits)
        QTRY_COMPARE_WITH_TIMEOUT(lowestAngle(), -40.0, g_iWAIT_MS);
    delete poPage;
}

QTEST_MAIN(CTestRyxPagesLive)
#include "tst_ryxpages_live.moc"
