// The ignition pages of the fourth, fifth and 100-series generations against their simulated controllers: each
// model's main menu, every page it opens with the controller's live values on both banks, Back from each, and
// the gallery pictures of the layouts that differ from the third generation (two banks of twelve, the pickup
// group, the 100 series).
#include "ryx/brieflypage.h"
#include "ryx/diagnosticpage.h"
#include "ryx/infopage.h"
#include "ryx/energypage.h"
#include "ryx/firinganglepages.h"
#include "ryx/ignitionpages.h"
#include "ryx/overviewpages.h"
#include "ryx/ryxguihandler.h"
#include "ryx/ryxpagesupport.h"
#include "ryx/timingpage.h"

#include "chart/widgetanaloggauge.h"
#include "common/base/devicerequests.h"
#include "common/ledwidget.h"

#include "access/level/accesslevel.h"
#include "common/abstractsubpage.h"
#include "common/abstractsubpagefactory.h"
#include "common/subpagehandler.h"
#include "common/toolbutton.h"
#include "communication/devicemanager.h"
#include "config/systemconfiguration.h"
#include "core/devicelink.h"
#include "devicesfixture.h"
#include "gallerycheck.h"
#include "simryxgeneration.h"

#include <QApplication>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace NDevicesTest;
using namespace NCommunication::NCANopen;
using namespace NRYX;
using NCommunication::CDeviceManager;
using NSimCanOpen::CSimRyxGeneration;

namespace {

// Until every answer the pages asked the controller for has arrived.
void settle()
{
    // The macro runs the event loop while it polls, so queued answers get delivered. On a timeout
    // it returns from settle alone: the test is marked failed, but the caller goes on with its
    // next line.
    QTRY_COMPARE_WITH_TIMEOUT(NCommon::CDeviceRequests::pendingAll(), 0, 30000);
}

// Texts come in the order findChildren meets the buttons, nested ones included and hidden ones not
// left out. The caller compares the list exactly, so a missing, added or moved button fails the
// model.
QStringList menuTexts(QWidget* a_poMenu)
{
    QStringList aTexts;
    for (NCommon::CToolButton* poButton : a_poMenu->findChildren<NCommon::CToolButton*>())
        aTexts.append(poButton->text());
    return aTexts;
}

} // namespace

class CTestRyxPagesModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void controllerInBringUp();
    void everyPageOfTheModel_data();
    void everyPageOfTheModel();

private:
    // Declared before m_poSims, which is built on its hub: members go in reverse order, so the
    // simulators go first, as in cleanupTestCase.
    std::unique_ptr<CPanelBus> m_poBus;
    std::unique_ptr<CSimBus> m_poSims;
};

void CTestRyxPagesModels::initTestCase()
{
    CNode::setTimeScale(0.02);
    CDeviceManager::getInstance();
    NAccess::CAccessLevel::getInstance()->setAccessControl(false);
    NCommon::CBasePage::setMomentaryDeviceName(&NCore::NDeviceLink::momentaryName);
    m_poBus = std::make_unique<CPanelBus>();
    QCOMPARE(m_poBus->initResult(), 0);
    m_poSims = std::make_unique<CSimBus>(m_poBus->hub());
    m_poSims->start();
}

void CTestRyxPagesModels::cleanupTestCase()
{
    CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
    m_poSims.reset();
    m_poBus.reset();
}

// No simulator is put at this node, so the handler cannot get past identification. In that state
// the GUI handler counts as being at the main menu but has no page, Back asks for one level up,
// and demo mode brings the menu after all. The information and diagnosis pages must still open and
// fill their fields with a text.
void CTestRyxPagesModels::controllerInBringUp()
{
    // A configured controller that does not answer stays in its bring-up.
    constexpr TUint8 u8NODE = 90;
    CDeviceManager* poManager = CDeviceManager::getInstance();
    QCOMPARE(int(poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_RYX4, u8NODE), 1)), 0);
    auto* poHandler = qobject_cast<IRyxCommunicationHandler*>(poManager->getDevice(u8NODE));
    QVERIFY(poHandler != nullptr);
    // Compared with <= because the bring-up goes on beside the test; which of the early steps it
    // is in at this moment is open.
    QVERIFY(poHandler->getState() <= CNode::eStep_Identify);
    poManager->setMomentaryDevice(poHandler);
    {
        CRyxGuiHandler oHandler(nullptr);
        QVERIFY(oHandler.isMainMenu());
        QVERIFY(oHandler.currentPage() == nullptr);
        QSignalSpy oUp(&oHandler, &NCommon::CMenuHandler::evMoveOneLevelUp);
        oHandler.onBackButton();
        QCOMPARE(oUp.count(), 1);
    }
    NConfig::CSystemConfiguration::instance()->setDemoMode(true);
    {
        // A new handler, since the first was built without demo mode. The mode is a setting of the
        // shared configuration and is switched back before the two pages below are built.
        CRyxGuiHandler oHandler(nullptr);
        QVERIFY(qobject_cast<CWidgetRyxMainmenu*>(oHandler.currentPage()) != nullptr);
    }
    NConfig::CSystemConfiguration::instance()->setDemoMode(false);
    {
        CWidgetInfoPage oInfo(nullptr);
        settle();
        CDiagnosticPage oDiagnosis(nullptr);
        settle();
        for (QLineEdit* poField : oInfo.findChildren<QLineEdit*>() + oDiagnosis.findChildren<QLineEdit*>())
            QCOMPARE(poField->text(), QString("not available"));
    }
    poManager->setMomentaryDevice(nullptr);
    QVERIFY(poManager->removeCANopenDevice(u8NODE));
}

// The two enum values travel as int, so they need no registration with Qt's meta types; the test
// casts them back. Nodes differ from row to row because a row's simulator stays on the bus after
// its device is removed.
void CTestRyxPagesModels::everyPageOfTheModel_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("deviceId");
    QTest::addColumn<int>("node");
    QTest::addColumn<QStringList>("menu");
    QTest::addColumn<bool>("gallery");
    const QStringList aFull{"Overview", "Timing", "Ignition", "Energy", "Firing Angle", "Adjustments", "Trends",
                            "Message Log", "Diagnosis", "Information", "Help"};
    QTest::newRow("RYX4") << int(NConfig::eDeviceType_RYX4) << int(CSimRyxGeneration::eGeneration4) << 5 << 53
                          << aFull << false;
    QTest::newRow("RYX6") << int(NConfig::eDeviceType_RYX6) << int(CSimRyxGeneration::eGeneration4) << 6 << 62
                          << aFull << true;
    QTest::newRow("RYX5") << int(NConfig::eDeviceType_RYX5) << int(CSimRyxGeneration::eGeneration5) << 9 << 65
                          << aFull << true;
    // Eight of the eleven entries: Energy, Firing Angle and Message Log are missing.
    QTest::newRow("RYX100") << int(NConfig::eDeviceType_RYX100) << int(CSimRyxGeneration::eGeneration100) << 13 << 71
                            << QStringList{"Overview", "Timing", "Ignition", "Adjustments", "Trends", "Diagnosis",
                                           "Information", "Help"}
                            << true;
}

// Brings the model up against its own simulator, publishes one known set of values, then walks the
// GUI handler through the pages by slot name. The pages are told apart by qobject_cast, so a page
// without a branch of its own is checked for opening, settling and Back alone.
void CTestRyxPagesModels::everyPageOfTheModel()
{
    QFETCH(int, type);
    QFETCH(int, generation);
    QFETCH(int, deviceId);
    QFETCH(int, node);
    QFETCH(QStringList, menu);
    QFETCH(bool, gallery);
    CSimRyxGeneration* poSim = nullptr;
    m_poSims->with([&] {
        poSim = &m_poSims->addModel<CSimRyxGeneration>(TUint8(node), CSimRyxGeneration::EGeneration(generation),
                                                       TUint16(deviceId));
    });
    CDeviceManager* poManager = CDeviceManager::getInstance();
    QCOMPARE(int(poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType(type), TUint16(node)), 1)), 0);
    // Whatever fails below, the next model finds the bus without this one.
    struct TRemove
    {
        TUint8 m_u8Node;
        // The guard stands before oHandler in the function, so it is destroyed after it: the GUI
        // handler is gone before the device is taken away. The momentary device is cleared first,
        // as it points to the device being removed.
        ~TRemove()
        {
            CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
            CDeviceManager::getInstance()->removeCANopenDevice(m_u8Node);
        }
    } oRemove{TUint8(node)};
    auto* poHandler = qobject_cast<IRyxCommunicationHandler*>(poManager->getDevice(TUint8(node)));
    QVERIFY(poHandler != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(isUp(poHandler), 30000);
    poManager->setMomentaryDevice(poHandler);
    const int iBanks = poSim->banks();
    const int iPerBank = poSim->outputsPerBank();
    m_poSims->with([&] {
        poSim->setSpeed(1480);
        poSim->setTimingRaw(7, -550);
        // Neighbouring outputs get different values, so a swapped display shows up. The energy is
        // stored as 10 + i and shown doubled: output index 1 has 11 and reads 22. The angle starts
        // at -550, which reads 11.0. The value 0x04 goes to index 2 of the last bank alone and
        // turns that lamp red.
        for (int iBank = 0; iBank < iBanks; ++iBank)
            for (int i = 0; i < iPerBank; ++i)
                poSim->setOutputRaw(iBank, i, i == 2 && iBank == iBanks - 1 ? 0x04 : 0, TUint8(40 + i + 12 * iBank),
                                    TUint8(10 + i), qint16(-550 + 4 * i), TUint8(100 + i));
        poSim->setDeviceStatus(0x23);
        poSim->publish();
    });
    // The last output of bank A was given 10 + iPerBank - 1, which is not 0; value() yields 0 as
    // long as the index is not there yet. Its arrival shows that live values are in before pages
    // are built.
    QTRY_VERIFY_WITH_TIMEOUT(poHandler->getLiveValues().m_oBankA.m_au16Energies.value(iPerBank - 1) != 0, 10000);

    CRyxGuiHandler oHandler(nullptr);
    auto* poMenu = qobject_cast<CWidgetRyxMainmenu*>(oHandler.currentPage());
    QVERIFY(poMenu != nullptr);
    QCOMPARE(menuTexts(poMenu), menu);

    const QString oDir = QStringLiteral(QUILLORIN_GALLERY_DIR);
    QDir().mkpath(oDir);
    // Collects from here and is judged at the very end, so a style sheet message does not stop the
    // walk through the remaining pages.
    NGallery::CSheetWarnings oSheetWarnings;
    const QString oModel = QString::fromLatin1(QTest::currentDataTag());
    const auto picture = [&](QWidget* a_poPage, const QString& a_oPage) {
        if (!gallery)
            return;
        // Day first, then night, then back to day below, as the mode is shared and the next page
        // is to be built in day mode.
        for (const bool bNight : {false, true}) {
            NConfig::CSystemConfiguration::instance()->setNightMode(bNight);
            // The colours and the logo of the mode, as a page built in it has them.
            a_poPage->setStyleSheet(NConfig::CSystemConfiguration::instance()->getStyleSheet());
            if (auto* poBase = qobject_cast<NCommon::CBasePage*>(a_poPage))
                poBase->updateLogo(bNight);
            a_poPage->resize(NCommon::CBasePage::m_iPAGE_WIDTH, NCommon::CBasePage::m_iPAGE_HEIGHT);
            a_poPage->show();
            QTest::qWait(100);
            const QString oName =
                QStringLiteral("ryxpages_%1_%2_%3").arg(oModel.toLower(), a_oPage, bNight ? "night" : "day");
            QUILLORIN_SAVE_GALLERY(a_poPage, oDir, oName);
        }
        NConfig::CSystemConfiguration::instance()->setNightMode(false);
    };
    picture(poMenu, QStringLiteral("mainmenu"));

    // Single pages.
    const bool bRyx100 = type == NConfig::eDeviceType_RYX100;
    QStringList aSingles{"onTimingPage", "onDiagnosisPage", "onInfoPage"};
    aSingles << (bRyx100 ? "onBrieflyPage" : "onEnergyPage");
    for (const QString& roSlot : aSingles) {
        // Called by name: invokeMethod returns false for a slot that does not exist, so a renamed
        // slot fails here. Caller and handler share a thread, so the slot has run when the call
        // returns.
        QVERIFY(QMetaObject::invokeMethod(&oHandler, roSlot.toLatin1().constData()));
        QWidget* poPage = oHandler.currentPage();
        settle();
        QVERIFY(poPage != nullptr && !oHandler.isMainMenu());
        // The page was built after the previous set went out, so another is published for it.
        m_poSims->with([&] { poSim->publish(); });
        if (auto* poEnergy = qobject_cast<CWidgetEnergyPage*>(poPage)) {
            QCOMPARE(poEnergy->durationDisplays(0).size(), iPerBank);
            QCOMPARE(poEnergy->durationDisplays(1).size(), iBanks == 2 ? iPerBank : 0);
            QTRY_COMPARE_WITH_TIMEOUT(shownText(poEnergy->energyDisplays(iBanks - 1).at(1)), QString("22"), 5000);
        }
        if (auto* poBrief = qobject_cast<CWidgetBrieflyPage*>(poPage)) {
            QCOMPARE(poBrief->angleDisplays().size(), iPerBank);
            QTRY_COMPARE_WITH_TIMEOUT(shownText(poBrief->energyDisplays().at(1)), QString("22"), 5000);
            QCOMPARE(poBrief->angleHeader()->text(), QString("Angle[°TDC]"));
        }
        // isHidden tells an explicit hide; isVisible would be false for any box on a page that is
        // not on screen.
        if (auto* poTiming = qobject_cast<CWidgetTimingPage*>(poPage))
            QCOMPARE(poTiming->content()->grpBoxInduvidulTiming->isHidden(), bRyx100);
        // Drops the leading "on": onTimingPage of the RYX6 gives ryxpages_ryx6_timingpage_day and
        // the night picture beside it.
        picture(poPage, roSlot.mid(2).toLower());
        oHandler.onBackButton();
        QVERIFY(oHandler.isMainMenu());
    }

    // Paged series, both subpages each.
    QStringList aSeries{"onOverviewPage"};
    if (!bRyx100)
        aSeries << "onIgnitionPage" << "onFiringAnglePage";
    for (const QString& roSlot : aSeries) {
        QVERIFY(QMetaObject::invokeMethod(&oHandler, roSlot.toLatin1().constData()));
        NCommon::CSubpageHandler* poSeries = oHandler.currentSubpageHandler();
        QVERIFY(poSeries != nullptr);
        for (int iIndex = 0; iIndex < 2; ++iIndex) {
            // The evNext of the previous round may take effect later, so the index is polled
            // before the page is fetched.
            QTRY_COMPARE(poSeries->factory()->getIndex(), iIndex);
            NCommon::CAbstractSubpage* poPage = poSeries->currentPage();
            settle();
            m_poSims->with([&] { poSim->publish(); });
            if (auto* poOverview = qobject_cast<CRyxOverviewPage*>(poPage)) {
                // Only the RYX6 has the pickup group, only the RYX100 lacks the schedules.
                QCOMPARE(poOverview->pickupGroup() != nullptr, type == NConfig::eDeviceType_RYX6);
                QCOMPARE(poOverview->scheduleGroup()->isHidden(), bRyx100);
                QTRY_COMPARE_WITH_TIMEOUT(poOverview->gauge()->readout(), QString("1480"), 5000);
            }
            if (auto* poCharts = qobject_cast<COverviewCharts*>(poPage)) {
                QCOMPARE(poCharts->voltageChart() == nullptr, bRyx100);
                // Output 2 is bank A's second output beside bank B, its third on a single bank.
                QTRY_COMPARE_WITH_TIMEOUT(poCharts->value(2, 2), iBanks == 2 ? 22.0 : 24.0, 5000);
            }
            if (auto* poIgnition = qobject_cast<CWidgetIgnitionPage*>(poPage)) {
                // Two equal banks: even outputs left in bank A, odd ones right in bank B.
                QCOMPARE(poIgnition->lamps(1).size(), iPerBank);
                QCOMPARE(poIgnition->lamps(1).at(2)->getColor(), int(NCommon::CLedWidget::eRED));
                QCOMPARE(poIgnition->lamps(0).at(2)->getColor(), int(NCommon::CLedWidget::eGREY));
            }
            if (auto* poAngles = qobject_cast<CWidgetFiringAnglePage*>(poPage))
                QCOMPARE(shownText(poAngles->displays(1).at(0)), QString("11.0"));
            picture(poPage, roSlot.mid(2).toLower() + QString::number(iIndex));
            // The test emits the page's signal itself. After index 1 the series must wrap to 0,
            // which is checked before Back.
            emit poPage->evNext();
        }
        QTRY_COMPARE(poSeries->factory()->getIndex(), 0);
        oHandler.onBackButton();
        QVERIFY(oHandler.isMainMenu());
    }
    QVERIFY2(oSheetWarnings.messages().isEmpty(), qPrintable(oSheetWarnings.messages().join(QLatin1Char('\n'))));
}

QTEST_MAIN(CTestRyxPagesModels)
#include "tst_ryxpages_models.moc"
