// The NOx pages without a bus: menu and navigation under access control, the overview's display rules, the
// trend's curves, the sensor page's status texts, the settings page (locks, mode defaults, what closing stores,
// the manufacturer PIN) and the carrier page; gallery pictures of every page by day and by night.
#include "noxpagesuser.h"

#include "access/level/accesslevel.h"
#include "chart/dynamiclinechart.h"
#include "chart/widgetanaloggauge.h"
#include "common/abstractsubpage.h"
#include "common/clickablelineedit.h"
#include "common/keypad/icons.h"
#include "common/lcdcolornumber.h"
#include "common/lcdtoolbuttonspinbox.h"
#include "common/ledwidget.h"
#include "common/subpagehandler.h"
#include "common/toolbutton.h"
#include "config/systemconfiguration.h"
#include "gallerycheck.h"
#include "nox/core/noxsettingsfile.h"
#include "nox/noxtask.h"
#include "nox/pages/noxcarierpage.h"
#include "nox/pages/noxconfigpage.h"
#include "nox/pages/noxmainhandler.h"
#include "nox/pages/noxmainmenu.h"
#include "nox/pages/noxoverviewpage.h"
#include "nox/pages/noxsensorpage.h"
#include "nox/pages/noxtrend.h"
#include "testroot.h"

#include <QApplication>
#include <qwt_plot_curve.h>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLCDNumber>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace NNOX;

namespace {

// One PIN serves for Operator, Service and Master alike: login() queues it whatever level is asked
// for.
const QString g_oOPERATOR_PIN = QStringLiteral("7391");

// The engine with a serial number, which is what opens its settings. Tests that need something
// else change a copy and hand it to setConfig() before they build a page.
CNoxEngineConfig engineA()
{
    CNoxEngineConfig oConfig;
    oConfig.m_oName = QStringLiteral("Engine A");
    oConfig.m_oSerialNumber = QStringLiteral("SN-100");
    oConfig.m_i32Mode = CNoxEngineConfig::eMode_MapNA;
    oConfig.m_fModeLimit = 800.0f;
    return oConfig;
}

// The counterpart to engineA(): no serial number, so the preferences button and the fields of the
// settings page stay locked even after a login.
CNoxEngineConfig engineB()
{
    CNoxEngineConfig oConfig;
    oConfig.m_oName = QStringLiteral("Engine B");
    return oConfig;
}

// Shows a page as the panel does and lets it settle. A page is first laid out before its scroll area has shown the
// scroll bar; fitting the rows into the narrower viewport leaves its lists squeezed until the next layout pass,
// which a loaded machine runs before the picture is taken. That pass is asked for at once, so every run checks the
// layout the page ends in.
void showForPicture(QWidget* a_poWidget)
{
    // The same size as m_oParent, so a page shown as a window of its own gets the room it has
    // inside the test's parent widget.
    a_poWidget->resize(680, 480);
    a_poWidget->show();
    QApplication::processEvents();
    // Collected once, after the first events, so that both geometry lists below hold the same
    // widgets in the same order and can be compared as a whole.
    const QList<QWidget*> aChildren = a_poWidget->findChildren<QWidget*>();
    for (QWidget* poChild : aChildren)
        poChild->updateGeometry();
    // A layout request climbs one parent per round of events.
    QVector<QRect> aBefore;
    // The bound ends the wait for a layout that keeps changing; without it such a page would hang
    // the test run.
    for (int iRound = 0; iRound < 20; ++iRound) {
        QApplication::processEvents();
        QVector<QRect> aNow;
        for (QWidget* poChild : aChildren)
            aNow.append(poChild->geometry());
        // aBefore is empty in the first round, so a page with children goes through at least two
        // rounds before it counts as settled.
        if (aNow == aBefore)
            break;
        aBefore = aNow;
    }
}

} // namespace

// The tests work on process-wide singletons (task, access level, system configuration) and on the
// trend's static curve flags, so what one test leaves behind reaches the next. init() resets the
// part that most tests touch; a test that changes the language, the night mode or the curves puts
// them back itself.
class CTestNoxPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void onlyEnginesOfTheTaskOpen();
    void backLeadsToTheMenuAndOut();
    void preferencesNeedSerialAndService();
    void accessResetStoresAndLeaves();
    void logbookThroughTheInstalledBuilder();

    void gaugeMaximum_data();
    void gaugeMaximum();
    void shortText_data();
    void shortText();
    void overviewRowsFollowTheLayout_data();
    void overviewRowsFollowTheLayout();
    void overviewShowsTheRecord();

    void trendCurves();

    void statusTexts_data();
    void statusTexts();
    void sensorDisconnected();

    void settingsLocked();
    void modeDefaults_data();
    void modeDefaults();
    void mapLimitBetweenTheScaling();
    void scaleMinimumBelowMaximum();
    void noxOutputScaleMinimumBelowMaximum();
    void closingKeepsWhatTheUserLeft();
    void simulationNeedsTheManufacturerPin();
    void simulationNotStoredInDemoMode();
    void valueFieldsForAFinger();

    void carrierPage();

    void settingsListsKeepTheirWidth_data();
    void settingsListsKeepTheirWidth();
    void gallery_data();
    void gallery();

private:
    // Goes through the task, as the pages do when they read their configuration; it has to come
    // before the page under test is built.
    void setConfig(int a_iEngine, const CNoxEngineConfig& a_oConfig);
    void login(int a_iLevel);
    int logCount(int a_iEngine, const QString& a_oPrefix) const;

    // Created in initTestCase() before the first file is written. Declared before m_oParent, so it
    // is destroyed after it.
    std::unique_ptr<CTestRoot> m_poRoot;
    // Parent of the handlers and pages under test. Those live on the stack or in a unique_ptr
    // inside a test, so they are gone before this widget and it does not delete them a second
    // time.
    QWidget m_oParent;
    // One call of the log observer; the third argument the observer gets is not kept.
    struct TEntry
    {
        int m_iEngine;
        QString m_oText;
        bool m_bLogbook;
    };
    // Filled by the observer from initTestCase() on. init() empties it, and tests that set a
    // configuration or change a page first empty it again before they count.
    QList<TEntry> m_oLogs;
};

void CTestNoxPages::initTestCase()
{
    NCommon::initIconResources();
    // The root has to stand before the directories, the settings file and the task's Init(), which
    // all come after it.
    m_poRoot = std::make_unique<CTestRoot>();
    QVERIFY(m_poRoot->mkdir(QStringLiteral("/usr/local/share/quillorin/secure")));
    QVERIFY(m_poRoot->mkdir(QStringLiteral("/media/mmcblk1p1")));
    TNoxCarrierInfo::setBoardSerialOverride(QStringLiteral("4711"));
    // The lambda holds this, so cleanupTestCase() takes the observer away before the test object
    // is destroyed.
    NNoxLog::setObserver([this](int a_iEngine, const QString& a_oText, int, bool a_bLogbook) {
        m_oLogs.append({a_iEngine, a_oText, a_bLogbook});
    });
    // Saved before the task starts, so that Init() finds the settings of two engines. The position
    // in the list is the engine's index: 0 is Engine A, 1 is Engine B.
    QVERIFY(CNoxSettingsFile::save(CNoxSettingsFile::m_oFILE_PATH, TNoxCarrierInfo(), {engineA(), engineB()}));
    QVERIFY(CNOxTask::getInstance()->Init());
    m_oParent.resize(680, 480);
    NAccess::CAccessLevel::getInstance()->setAccessControl(true);
    NConfig::CSystemConfiguration::instance()->installTranslator();
    NConfig::CSystemConfiguration::instance()->loadLanguages();
}

// Qt Test calls this before each test function and again before each data row, so a row starts
// from the same two engines whatever the row before stored. The login level is not set to a known
// one here; tests that depend on it call login().
void CTestNoxPages::init()
{
    NAccess::CAccessLevel::getInstance()->setAccessControl(true);
    NConfig::CSystemConfiguration::instance()->setDemoMode(false);
    setConfig(0, engineA());
    setConfig(1, engineB());
    // Comes last, because setting the configurations above may itself write log entries that a
    // test would then count.
    m_oLogs.clear();
}

void CTestNoxPages::cleanupTestCase()
{
    // The observer captured the test object and must not outlive it.
    NNoxLog::setObserver(nullptr);
    NAccess::CAccessLevel::getInstance()->setAccessControl(false);
}

// A failed QVERIFY returns from this helper and not from the calling test, which goes on but is
// reported as failed.
void CTestNoxPages::setConfig(int a_iEngine, const CNoxEngineConfig& a_oConfig)
{
    QVERIFY(CNOxTask::getInstance()->setEngineConfig(a_iEngine, a_oConfig));
}

// Logs in through the PIN dialog, with a CNoxUser giving the answer. It logs out first, so the
// level reached comes from this login and is not left over from an earlier test. That logout also
// reaches an open CNOxMainHandler, which then leaves its page; log in before building one unless
// that is wanted.
void CTestNoxPages::login(int a_iLevel)
{
    NAccess::CAccessLevel* poLevel = NAccess::CAccessLevel::getInstance();
    poLevel->logout();
    // Has to exist before login() is called, since the dialog is answered while that call is still
    // running.
    CNoxUser oUser;
    oUser.m_oPins = QStringList{g_oOPERATOR_PIN};
    QVERIFY(poLevel->login(a_iLevel));
    QCOMPARE(poLevel->getAccessLevel(), a_iLevel);
}

// Counts the entries of one engine whose text starts with the prefix. The event log and the
// logbook are counted alike, so a message written to both counts twice. An empty prefix matches
// every text and gives all entries of that engine.
int CTestNoxPages::logCount(int a_iEngine, const QString& a_oPrefix) const
{
    int iCount = 0;
    for (const TEntry& roEntry : m_oLogs)
        if (roEntry.m_iEngine == a_iEngine && roEntry.m_oText.startsWith(a_oPrefix))
            ++iCount;
    return iCount;
}

void CTestNoxPages::onlyEnginesOfTheTaskOpen()
{
    // Engine indices run from 0 to 1 here: -1 is just below, 2 just above the range.
    for (int iEngine : {-1, 2, 3}) {
        // Expected once per round, because one call covers one message. Qt Test also fails the
        // test if the warning does not come, so the refusal has to be reported and not just return
        // null.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no NOx pages for engine"));
        QVERIFY(CNOxMainHandler::create(iEngine, &m_oParent) == nullptr);
    }
    for (int iEngine : {0, 1}) {
        // The test owns the handler here and deletes it at the end of the round, although
        // m_oParent is its parent; a widget takes itself off its parent when it is destroyed.
        std::unique_ptr<CNOxMainHandler> poHandler(CNOxMainHandler::create(iEngine, &m_oParent));
        QVERIFY(poHandler != nullptr);
        QCOMPARE(poHandler->engine(), iEngine);
        QVERIFY(qobject_cast<CNoxMainMenu*>(poHandler->currentPage()) != nullptr);
    }
}

void CTestNoxPages::backLeadsToTheMenuAndOut()
{
    login(NAccess::eOPERATOR);
    CNOxMainHandler oHandler(0, &m_oParent);
    // Counts how often the handler asks to be left: not at all while Back still has a page to
    // close, once when Back is pressed at the menu.
    QSignalSpy oUp(&oHandler, &CNOxMainHandler::evMoveOneLevelUp);
    auto* poMenu = qobject_cast<CNoxMainMenu*>(oHandler.currentPage());
    QVERIFY(poMenu != nullptr);
    QCOMPARE(poMenu->subHeadline(), QStringLiteral("Engine A"));

    // The sensor button, as pressed: the menu goes once the press has returned.
    QList<NCommon::CToolButton*> aoButtons = poMenu->findChildren<NCommon::CToolButton*>();
    // Finds a menu button by its shown text and returns null if there is none. The pointers in
    // aoButtons belong to the menu, so the lambda must not be used after the menu has been
    // replaced.
    auto button = [&aoButtons](const QString& a_oText) -> NCommon::CToolButton* {
        for (NCommon::CToolButton* poButton : aoButtons)
            if (poButton->text() == a_oText)
                return poButton;
        return nullptr;
    };
    QVERIFY(button("Sensor") != nullptr);
    button("Sensor")->click();
    // The page is exchanged only after the click has returned, so the check has to run the event
    // loop until it holds. The slots called directly further down exchange the page before they
    // return and need no waiting.
    QTRY_VERIFY(qobject_cast<CNoxSensorPage*>(oHandler.currentPage()) != nullptr);
    QVERIFY(!oHandler.isMenuShown());
    oHandler.onBackButton();
    QVERIFY(qobject_cast<CNoxMainMenu*>(oHandler.currentPage()) != nullptr);
    QCOMPARE(oUp.count(), 0);

    // The overview series: overview, trend; Back from the trend deletes it with its factory.
    oHandler.onOverview();
    // While a series is open its pages belong to the subpage handler, and the main handler has no
    // current page of its own.
    QVERIFY(oHandler.currentPage() == nullptr);
    NCommon::CSubpageHandler* poSeries = oHandler.subpageHandler();
    QVERIFY(poSeries != nullptr);
    QVERIFY(qobject_cast<CNoxOverviewPage*>(poSeries->currentPage()) != nullptr);
    poSeries->onNext();
    // A QPointer turns null when its object is deleted, which is how the checks below see that
    // leaving the trend really destroys it.
    QPointer<NCommon::CAbstractSubpage> poTrend = poSeries->currentPage();
    QVERIFY(qobject_cast<CNOxTrend*>(poTrend.data()) != nullptr);
    // The series has two pages and runs in a ring: next after the trend is the overview again, and
    // previous from the overview is the trend.
    poSeries->onNext();
    QVERIFY(qobject_cast<CNoxOverviewPage*>(poSeries->currentPage()) != nullptr);
    QVERIFY(poTrend.isNull());
    poSeries->onPrevious();
    poTrend = poSeries->currentPage();
    QVERIFY(qobject_cast<CNOxTrend*>(poTrend.data()) != nullptr);
    oHandler.onBackButton();
    QVERIFY(poTrend.isNull());
    QVERIFY(oHandler.subpageHandler() == nullptr);
    QVERIFY(oHandler.isMenuShown());

    // The second Back, now at the menu, is the one that leaves the handler.
    oHandler.onBackButton();
    QCOMPARE(oUp.count(), 1);
}

void CTestNoxPages::preferencesNeedSerialAndService()
{
    login(NAccess::eOPERATOR);
    {
        // Engine B has no serial number, so the button is disabled before any question of access
        // level comes up.
        CNOxMainHandler oHandler(1, &m_oParent);
        auto* poMenu = qobject_cast<CNoxMainMenu*>(oHandler.currentPage());
        QVERIFY(!poMenu->preferencesButton()->isEnabled());
    }
    CNOxMainHandler oHandler(0, &m_oParent);
    auto* poMenu = qobject_cast<CNoxMainMenu*>(oHandler.currentPage());
    // Enabled for an Operator already: with a serial number present the button can be pressed, and
    // the Service PIN is asked for afterwards.
    QVERIFY(poMenu->preferencesButton()->isEnabled());
    {
        // A refused Service PIN leaves the menu on show.
        CNoxUser oUser;
        oHandler.onPreferences();
        // No PIN is queued, so the dialog is cancelled. The one wait recorded stands for the one
        // time the PIN was asked for.
        QCOMPARE(oUser.m_oWaits.size(), 1);
        QCOMPARE(oHandler.currentPage(), static_cast<QWidget*>(poMenu));
    }
    {
        CNoxUser oUser;
        oUser.m_oPins = QStringList{g_oOPERATOR_PIN};
        oHandler.onPreferences();
        QVERIFY(qobject_cast<CNOxConfigPage*>(oHandler.currentPage()) != nullptr);
    }
    // The carrier page needs Operator only: no PIN now.
    CNoxUser oUser;
    // Called while the settings page is open: the handler goes from one page to the other without
    // Back in between. The Service login from the step before covers the Operator level.
    oHandler.onCarrierInfos();
    QVERIFY(qobject_cast<CNoxCarierPage*>(oHandler.currentPage()) != nullptr);
    QCOMPARE(oUser.m_iDialogs, 0);
}

// When the access level is reset, the handler closes what is open, which stores it, and asks to be
// left with one signal, whether it stood at the menu or in the settings.
void CTestNoxPages::accessResetStoresAndLeaves()
{
    login(NAccess::eSERVICE);
    CNOxMainHandler oHandler(0, &m_oParent);
    QSignalSpy oUp(&oHandler, &CNOxMainHandler::evMoveOneLevelUp);
    // Kept as an address: the comparison after the logout shows that it is still the same menu and
    // not a new one that looks alike.
    QWidget* poMenu = oHandler.currentPage();
    {
        // At the menu: out at once, the menu is not built again.
        NAccess::CAccessLevel::getInstance()->logout();
        QCOMPARE(oUp.count(), 1);
        QCOMPARE(oHandler.currentPage(), poMenu);
    }
    // login() logs out once more before it logs in. The total of 2 at the end shows that this
    // second logout, with nobody logged in, sends no further signal.
    login(NAccess::eSERVICE);
    oHandler.onPreferences();
    auto* poPage = qobject_cast<CNOxConfigPage*>(oHandler.currentPage());
    QVERIFY(poPage != nullptr);
    {
        CNoxUser oUser;
        oUser.m_oNumbers = QStringList{QStringLiteral("700")};
        // Emits the field's own signal, as a finger's press would; the number pad it opens is
        // answered with the 700 queued in oUser.
        poPage->limitBox()->clicked();
    }
    // The 700 is still held by the page. The task keeps 600 until the page closes.
    QCOMPARE(CNOxTask::getInstance()->getEngineConfig(0).m_u16NOxLimit, uint16_t(600));
    // This logout does three things in one call: the settings page closes and stores 700, the menu
    // comes back, and the signal goes out.
    NAccess::CAccessLevel::getInstance()->logout();
    QCOMPARE(oUp.count(), 2);
    QVERIFY(oHandler.isMenuShown());
    QCOMPARE(CNOxTask::getInstance()->getEngineConfig(0).m_u16NOxLimit, uint16_t(700));
}

void CTestNoxPages::logbookThroughTheInstalledBuilder()
{
    login(NAccess::eOPERATOR);
    int iEngine = -1;
    QString oSubHeadline;
    // The builder is static and thus shared by all handlers. This one writes to locals of the test
    // by reference, so an empty builder takes its place at the end.
    CNOxMainHandler::setLogbookPageBuilder([&](int a_iEngine, QWidget* a_poParent, const QString& a_oSubHeadline) {
        iEngine = a_iEngine;
        oSubHeadline = a_oSubHeadline;
        return new QWidget(a_poParent);
    });
    CNOxMainHandler oHandler(0, &m_oParent);
    oHandler.onLogBook();
    QCOMPARE(iEngine, 0);
    QCOMPARE(oSubHeadline, QStringLiteral("Engine A"));
    QVERIFY(!oHandler.isMenuShown());
    // A plain QWidget stands for the logbook page, so the check is that the menu has gone, not
    // which page has come.
    QVERIFY(qobject_cast<CNoxMainMenu*>(oHandler.currentPage()) == nullptr);
    CNOxMainHandler::setLogbookPageBuilder({});
}

// The gauge ends a quarter above the limit, 600 * 1.25 = 750, but not below 250: a limit of 50
// would give 62.5 and gets 250, and at 200 both rules meet.
void CTestNoxPages::gaugeMaximum_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("maximum");
    QTest::newRow("600") << 600 << 750;
    QTest::newRow("400") << 400 << 500;
    QTest::newRow("200") << 200 << 250;
    QTest::newRow("50") << 50 << 250;
    QTest::newRow("2000") << 2000 << 2500;
}

void CTestNoxPages::gaugeMaximum()
{
    QFETCH(int, limit);
    QFETCH(int, maximum);
    QCOMPARE(CNoxOverviewPage::gaugeMaximum(limit, 0), maximum);
}

// Three digits are shown, with as many decimals as they leave room for: 4.166 gives 4.17 and
// 12.345 gives 12.3. For 100 no decimal is left and the point stays at the end.
void CTestNoxPages::shortText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("4.166") << 4.166 << "4.17";
    QTest::newRow("12.345") << 12.345 << "12.3";
    QTest::newRow("100") << 100.0 << "100.";
    QTest::newRow("0") << 0.0 << "0.00";
}

void CTestNoxPages::shortText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(CNoxOverviewPage::shortText(value), text);
}

// A second temperature needs a second sensor, and a difference makes sense only with one sensor
// before and one after; two sensors after give T2 but no delta.
void CTestNoxPages::overviewRowsFollowTheLayout_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("t2");
    QTest::addColumn<bool>("delta");
    QTest::newRow("before & after") << 0 << true << true;
    QTest::newRow("one after") << 1 << false << false;
    QTest::newRow("two after") << 2 << true << false;
}

void CTestNoxPages::overviewRowsFollowTheLayout()
{
    QFETCH(int, layout);
    QFETCH(bool, t2);
    QFETCH(bool, delta);
    CNoxEngineConfig oConfig = engineA();
    oConfig.m_i32TempSensorLayout = layout;
    // Set before the page is built, as the rows are created or left out in the page's constructor.
    setConfig(0, oConfig);
    CNoxOverviewPage oPage(0, &m_oParent);
    // A row that the layout leaves out has no display at all, so callers of t2Lcd() and deltaLcd()
    // have to reckon with null.
    QCOMPARE(oPage.t2Lcd() != nullptr, t2);
    QCOMPARE(oPage.deltaLcd() != nullptr, delta);
    QStringList oLabels;
    for (QLabel* poLabel : oPage.findChildren<QLabel*>())
        oLabels << poLabel->text();
    // Checked apart from the displays, so that a caption cannot stay behind when its display is
    // left out.
    QCOMPARE(oLabels.contains(QStringLiteral("T2")), t2);
    QCOMPARE(oLabels.contains(QStringLiteral("Δ Temperature")), delta);
}

// Feeds one record to the page several times and changes a few fields in between, so each block
// builds on the values the blocks before have set.
void CTestNoxPages::overviewShowsTheRecord()
{
    CNoxEngineConfig oConfig = engineA();
    // Warning and limit are in hours, while the record counts the failure time in seconds.
    oConfig.m_u16TimeWarning = 350;
    oConfig.m_u16TimeLimit = 400;
    setConfig(0, oConfig);
    CNoxOverviewPage oPage(0, &m_oParent);
    // The gauge's threshold is the NOx limit, which engineA() leaves at its default of 600.
    QCOMPARE(oPage.gauge()->threshold(), 600.0f);

    TNoxEngineData tData;
    tData.m_bNOxSensorPresent = true;
    tData.m_dNOx = 123.9;
    tData.m_dO2 = 4.166;
    tData.m_bCanBoxPresent = true;
    tData.m_dT1 = 300.5;
    tData.m_dT2 = 310.0;
    tData.m_dModeValue = 375.7;
    tData.m_dMg = 410.0;
    // 400 h are 1,440,000 s, exactly the limit. That is past the warning at 350 h but not over the
    // limit, so the display takes the warning style and not yet the alarm.
    tData.m_oFailTime.m_u32Total = 400 * 3600;
    tData.m_bModeCondition = true;
    tData.m_oWarning.m_bState = true;
    oPage.showData(tData);
    // NOx is cut, not rounded: 123.9 shows 123. The mode input below does the same, 375.7 to 375,
    // while T1 goes from 300.5 to 301.
    QCOMPARE(oPage.noxLcd()->intValue(), 123);
    QCOMPARE(oPage.o2Lcd()->value(), 4.17);
    QCOMPARE(oPage.t1Lcd()->intValue(), 301);
    // T2 minus T1 is 310.0 - 300.5 = 9.5, shown as 10.
    QCOMPARE(oPage.deltaLcd()->intValue(), 10);
    QCOMPARE(oPage.inputLcd()->intValue(), 375);
    QCOMPARE(oPage.alarmLcd()->intValue(), 400);
    QCOMPARE(oPage.alarmLcd()->styleSheet(), QString(CNoxOverviewPage::m_pcSTYLE_WARNING));
    // The mode's condition is met, but the record does not set m_bStandardOperation: the lamp is
    // lit, in orange.
    QCOMPARE(oPage.normOperationLed()->getColor(), int(NCommon::CLedWidget::eORANGE));
    QVERIFY(oPage.normOperationLed()->isOn());
    QCOMPARE(oPage.trendLed()->getColor(), int(NCommon::CLedWidget::eYELLOW));
    // No samples yet: the average shows 0, greyed.
    QCOMPARE(oPage.averageLcd()->intValue(), 0);
    QCOMPARE(oPage.averageLcd()->styleSheet(), QStringLiteral("background-color: #BBBBBB;"));
    // The gauge's first value is m_dMg; the second, checked further down, is the day average.
    QCOMPARE(oPage.gauge()->value1(), 410.0f);

    // One second more: the alarm; an average of 12.5 shows 13 while averaging.
    tData.m_oFailTime.m_u32Total += 1;
    tData.m_oDayAverage.m_dSum = 25.0;
    tData.m_oDayAverage.m_u32Count = 2;
    tData.m_bAverageCalculation = true;
    // From here until the load page below sets 55.25, the record holds no valid reading for the
    // mode's input.
    tData.m_dModeValue = TNoxEngineData::m_dNaN;
    oPage.showData(tData);
    QCOMPARE(oPage.alarmLcd()->styleSheet(), QString(CNoxOverviewPage::m_pcSTYLE_ALARM));
    QCOMPARE(oPage.averageLcd()->intValue(), 13);
    QCOMPARE(oPage.averageLcd()->styleSheet(), QStringLiteral("background-color: #D0FFD0;"));
    // The gauge gets the average unrounded, 25.0 / 2 = 12.5, whereas the display above shows 13.
    QCOMPARE(oPage.gauge()->value2(), 12.5f);

    // Box and sensor gone: "---" on violet, in a MAP mode the first input too.
    tData.m_bCanBoxPresent = false;
    tData.m_bNOxSensorPresent = false;
    oPage.showData(tData);
    for (QLCDNumber* poLcd : {oPage.inputLcd(), oPage.in4Lcd(), oPage.noxLcd(), oPage.o2Lcd()})
        QCOMPARE(poLcd->styleSheet(), QString(CNoxOverviewPage::m_pcSTYLE_NO_CONNECTION));
    // T1 is tested by its colour alone, since its style sheet need not be the same text as that of
    // the displays above.
    QVERIFY(oPage.t1Lcd()->styleSheet().contains(QLatin1String("#ff00ff")));

    // Load via CANopen needs no box: the load is still shown.
    oConfig.m_i32Mode = CNoxEngineConfig::eMode_LoadCANopen;
    setConfig(0, oConfig);
    // A new page for the new mode; the record still says that box and sensor are missing.
    CNoxOverviewPage oLoadPage(0, &m_oParent);
    tData.m_dModeValue = 55.25;
    oLoadPage.showData(tData);
    // Three digits again: 55.25 lies exactly between two steps and shows as 55.2.
    QCOMPARE(oLoadPage.inputLcd()->value(), 55.2);
    // An empty style sheet means the display carries none of the colours for a missing connection.
    QCOMPARE(oLoadPage.inputLcd()->styleSheet(), QString());
}

// The curves are addressed by index, 0 to 6: index 2 carries m_dMg, 4 is T1 and 6 is the mode's
// input, whose name depends on the engine's mode. Which curves are visible is static and shared by
// the trends of both engines.
void CTestNoxPages::trendCurves()
{
    // The state at program start: indices 2 and 3 are visible. This holds as long as no earlier
    // test switches a curve.
    QCOMPARE(CNOxTrend::shown(), (QVector<bool>{false, false, true, true, false, false, false}));
    QCOMPARE(CNOxTrend::modeCurveName(CNoxEngineConfig::eMode_LoadBox), QStringLiteral("Load"));
    QCOMPARE(CNOxTrend::modeCurveName(CNoxEngineConfig::eMode_MapTurbo), QStringLiteral("MAP"));
    QCOMPARE(CNOxTrend::modeCurveName(CNoxEngineConfig::eMode_Temp1), QStringLiteral("Temp."));
    QCOMPARE(CNOxTrend::modeCurveName(CNoxEngineConfig::eMode_Off), QStringLiteral("---"));
    TNoxEngineData tData;
    tData.m_dMg = 100.0;
    // A record with nothing but m_dMg set gives NaN at index 3, so a missing value is not drawn as
    // 0.
    QVERIFY(std::isnan(CNOxTrend::values(tData).at(3)));
    QCOMPARE(CNOxTrend::values(tData).at(2), 100.0);
    {
        CNOxTrend oTrend(0, &m_oParent);
        QCOMPARE(oTrend.chart()->curveData(6).m_poCurve->title().text(), QStringLiteral("MAP"));
        // "T1" switched on in the legend survives the page, for the other engine too.
        oTrend.chart()->showCurve(oTrend.chart()->curveData(4).m_poCurve, true);
    }
    QCOMPARE(CNOxTrend::shown(), (QVector<bool>{false, false, true, true, true, false, false}));
    // Built after the switch: a new trend takes over the shared flags, T1 on and index 0 still
    // off.
    CNOxTrend oOther(1, &m_oParent);
    QVERIFY(oOther.chart()->curveData(4).m_poCurve->isVisible());
    QVERIFY(!oOther.chart()->curveData(0).m_poCurve->isVisible());
    // engineB() sets no mode, so the input's curve has no name of its own.
    QCOMPARE(oOther.chart()->curveData(6).m_poCurve->title().text(), QStringLiteral("---"));
    // Switches T1 off again. init() does not reset the flags, and the trend in the gallery would
    // otherwise show one curve more.
    oOther.chart()->showCurve(oOther.chart()->curveData(4).m_poCurve, false);
}

void CTestNoxPages::statusTexts_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("raw");
    QTest::addColumn<QString>("text");
    // Entries without a meaning here carry their own index as text, so a wrong index would show up
    // as a number in the failure message.
    const QString oFailure = QStringLiteral("0;1;2;Short circuit;4;Open Wire;6;7;8;9;10;11;12;13;14;15;16;17;18;19;"
                                            "20;21;22;23;24;25;26;27;28;29;30;Ok");
    const QString oDiagnosis = QStringLiteral("Not Activ;Activ;Complete;Aborted;Not possible;---;---;Not Supported");
    QTest::newRow("short circuit") << oFailure << 3 << "Short circuit";
    QTest::newRow("open wire") << oFailure << 5 << "Open Wire";
    QTest::newRow("ok") << oFailure << 31 << "Ok";
    // The value is five bits wide: 35 is 32 + 3, the 32 falls away and entry 3 is shown.
    QTest::newRow("beyond the width") << oFailure << 35 << "Short circuit";
    QTest::newRow("diagnosis 5") << oDiagnosis << 5 << "---";
    QTest::newRow("diagnosis 6") << oDiagnosis << 6 << "---";
    // The list has eight entries, 0 to 7, so 9 fits the width but has no text. The fallback "<->"
    // differs from the "---" that the list itself holds at 5 and 6.
    QTest::newRow("beyond the list") << oDiagnosis << 9 << "<->";
    QTest::newRow("status initial") << QStringLiteral("Not Valid;Valid;Error;Initial") << 3 << "Initial";
}

void CTestNoxPages::statusTexts()
{
    QFETCH(QString, list);
    QFETCH(int, raw);
    QFETCH(QString, text);
    CStatus oStatus(list.split(QLatin1Char(';')), 5, 0, nullptr);
    oStatus.setValue(raw);
    QCOMPARE(oStatus.text(), text);
    QVERIFY(oStatus.isReadOnly());
}

void CTestNoxPages::sensorDisconnected()
{
    // Nothing has been received for this engine, so the page shows what it has to say without a
    // sensor.
    CNoxSensorPage oPage(1, &m_oParent);
    // No identification received: the alpha labels.
    QCOMPARE(oPage.sensorType(), 0);
    QCOMPARE(oPage.factor1Label(), QStringLiteral("α{λ}"));
    // Called by hand in place of the signal, which does not come without a bus.
    oPage.onData1Received();
    QCOMPARE(oPage.noxStatus()->text(), QStringLiteral("Disconnect"));
    // Only the beginning is compared, because the style sheet goes on after the background colour.
    QVERIFY(oPage.o2Status()->styleSheet().startsWith(QLatin1String("background-color: #ff00ff;")));
    for (CStatus* poStatus : {oPage.noxFailure(), oPage.heaterMode(), oPage.powerStatus(), oPage.diagnosis()})
        QCOMPARE(poStatus->text(), QStringLiteral("..."));
}

void CTestNoxPages::settingsLocked()
{
    login(NAccess::eSERVICE);
    {
        // Without a serial number even the mode is locked, although a Service user is logged in.
        CNOxConfigPage oPage(1, &m_oParent);
        QVERIFY(!oPage.modeCombo()->isEnabled());
        QVERIFY(!oPage.limitBox()->isEnabled());
        QVERIFY(!oPage.layoutCombo()->isEnabled());
        // Service is not enough for the simulation list, and none is running that would bring it
        // up; the accessor then returns null.
        QVERIFY(oPage.simulationCombo() == nullptr);
    }
    CNoxEngineConfig oConfig = engineA();
    oConfig.m_i32Mode = CNoxEngineConfig::eMode_Off;
    setConfig(0, oConfig);
    CNOxConfigPage oPage(0, &m_oParent);
    // With the mode off, choosing a mode is the one thing left to do; the fields checked below
    // wait for it.
    QVERIFY(oPage.modeCombo()->isEnabled());
    // The casts give the list one element type, which the compiler cannot find from a mix of spin
    // boxes and combo boxes.
    for (QWidget* poWidget : {static_cast<QWidget*>(oPage.limitBox()), static_cast<QWidget*>(oPage.kBox()),
                              static_cast<QWidget*>(oPage.layoutCombo()), static_cast<QWidget*>(oPage.temp1OverBox()),
                              static_cast<QWidget*>(oPage.workTempModeCombo())})
        QVERIFY(!poWidget->isEnabled());
}

// Choosing a mode brings its limit, scale and unit along. Load has a fixed scale of 0 to 100 %, so
// its scale fields are locked; start/stop has no measured input, so limit and scale are 0 and
// locked.
void CTestNoxPages::modeDefaults_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("limit");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("limitEnabled");
    QTest::addColumn<bool>("scaleEnabled");
    QTest::newRow("MAP naturally aspirated") << 3 << 800.0 << 0.0 << 3000.0 << "mbar" << true << true;
    QTest::newRow("MAP turbo") << 4 << 1400.0 << 0.0 << 3000.0 << "mbar" << true << true;
    QTest::newRow("load on box") << 5 << 50.0 << 0.0 << 100.0 << "%" << true << false;
    QTest::newRow("start/stop") << 7 << 0.0 << 0.0 << 0.0 << "" << false << false;
}

void CTestNoxPages::modeDefaults()
{
    QFETCH(int, mode);
    QFETCH(double, limit);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(QString, unit);
    QFETCH(bool, limitEnabled);
    QFETCH(bool, scaleEnabled);
    CNoxEngineConfig oConfig = engineA();
    // Engine A starts in a MAP mode, and a combo box sends no change when it is set to the entry
    // it already shows. Starting from stand-by makes the choice of MAP a change too.
    oConfig.m_i32Mode = CNoxEngineConfig::eMode_StandBy;
    setConfig(0, oConfig);
    {
        CNOxConfigPage oPage(0, &m_oParent);
        // Looked up by the mode stored with the entry, since the position in the list need not
        // equal the mode's number.
        oPage.modeCombo()->setCurrentIndex(oPage.modeCombo()->findData(mode));
        QCOMPARE(oPage.modeLimitBox()->value(), limit);
        QCOMPARE(oPage.scaleMinBox()->value(), minimum);
        QCOMPARE(oPage.scaleMaxBox()->value(), maximum);
        QCOMPARE(oPage.scaleMaxBox()->titleLabel()->text(), unit);
        QCOMPARE(oPage.modeLimitBox()->isEnabled(), limitEnabled);
        QCOMPARE(oPage.scaleMinBox()->isEnabled(), scaleEnabled);
        // The NOx limit does not depend on the mode's input and stays open in all rows, start/stop
        // included.
        QVERIFY(oPage.limitBox()->isEnabled());
    }
    // Read after the block, because the page hands its values to the task when it is closed.
    const CNoxEngineConfig oStored = CNOxTask::getInstance()->getEngineConfig(0);
    QCOMPARE(oStored.m_i32Mode, mode);
    QCOMPARE(double(oStored.m_fModeLimit), limit);
    QCOMPARE(double(oStored.m_fScaleMax), maximum);
}

void CTestNoxPages::mapLimitBetweenTheScaling()
{
    CNoxEngineConfig oConfig = engineA();
    // The mode's limit has to lie within 100 to 2000, ends included: 2001 and 99 are refused and
    // 2000 is taken.
    oConfig.m_fScaleMin = 100.0f;
    oConfig.m_fScaleMax = 2000.0f;
    setConfig(0, oConfig);
    CNOxConfigPage oPage(0, &m_oParent);
    CNoxUser oUser;
    // Each press takes the next number from the front of the list, so the order here is the order
    // of the presses below.
    oUser.m_oNumbers = QStringList{QStringLiteral("2001"), QStringLiteral("99"), QStringLiteral("2000")};
    oPage.modeLimitBox()->clicked();
    oPage.modeLimitBox()->clicked();
    // Both numbers out of range have been refused, and the field still shows engineA()'s 800.
    QCOMPARE(oPage.modeLimitBox()->value(), 800.0);
    oPage.modeLimitBox()->clicked();
    QCOMPARE(oPage.modeLimitBox()->value(), 2000.0);
    QCOMPARE(oPage.config().m_fModeLimit, 2000.0f);
}

void CTestNoxPages::scaleMinimumBelowMaximum()
{
    CNOxConfigPage oPage(0, &m_oParent);
    CNoxUser oUser;
    oUser.m_oNumbers = QStringList{QStringLiteral("2000"), QStringLiteral("-5")};
    // Maximum 3000: a minimum of 2000 is fine, then a maximum of -5 below it is refused.
    oPage.scaleMinBox()->clicked();
    QCOMPARE(oPage.scaleMinBox()->value(), 2000.0);
    // An accepted value raises no message box; a refused one raises one, which is what the counts
    // below rely on.
    QVERIFY(oUser.m_oBoxes.isEmpty());
    oPage.scaleMaxBox()->clicked();
    QCOMPARE(oUser.m_oBoxes.size(), 1);
    QCOMPARE(oPage.scaleMaxBox()->value(), 3000.0);
    // Now a maximum equal to the minimum, 2000 and 2000: this is refused as well, as the scale
    // would have no width.
    oUser.m_oNumbers = QStringList{QStringLiteral("2000")};
    oPage.scaleMaxBox()->clicked();
    QCOMPARE(oUser.m_oBoxes.size(), 2);
    QCOMPARE(oPage.config().m_fScaleMin, 2000.0f);
    QCOMPARE(oPage.config().m_fScaleMax, 3000.0f);
}

// The NOx outputs' scale, like the mode input's: an end that would pass the other is refused.
void CTestNoxPages::noxOutputScaleMinimumBelowMaximum()
{
    CNoxEngineConfig oConfig = engineA();
    oConfig.m_fScaleNoxOutMin = 300.0f;
    oConfig.m_fScaleNoxOutMax = 500.0f;
    setConfig(0, oConfig);
    CNOxConfigPage oPage(0, &m_oParent);
    CNoxUser oUser;
    // With a scale of 300 to 500, a minimum of 500 and a maximum of 300 would meet the other end
    // and are refused. Then 400 and 450 pass, and the count of boxes stays at 2.
    oUser.m_oNumbers = QStringList{QStringLiteral("500"), QStringLiteral("300"), QStringLiteral("400"),
                                   QStringLiteral("450")};
    oPage.noxOutMinBox()->clicked();
    QCOMPARE(oUser.m_oBoxes.size(), 1);
    QCOMPARE(oPage.config().m_fScaleNoxOutMin, 300.0f);
    oPage.noxOutMaxBox()->clicked();
    QCOMPARE(oUser.m_oBoxes.size(), 2);
    QCOMPARE(oPage.config().m_fScaleNoxOutMax, 500.0f);
    oPage.noxOutMinBox()->clicked();
    oPage.noxOutMaxBox()->clicked();
    QCOMPARE(oUser.m_oBoxes.size(), 2);
    QCOMPARE(oPage.config().m_fScaleNoxOutMin, 400.0f);
    QCOMPARE(oPage.config().m_fScaleNoxOutMax, 450.0f);
}

// The page may show a stored value differently from what it is, rounded or as the first entry of a
// list. Closing must not write that display back; only what the user changed is stored.
void CTestNoxPages::closingKeepsWhatTheUserLeft()
{
    login(NAccess::eSERVICE);
    // Values the lists do not offer and a factor the display rounds stay as they were.
    CNoxEngineConfig oConfig = engineA();
    oConfig.m_i32Mode = CNoxEngineConfig::eMode_Temp1;
    oConfig.m_i32TempSensorLayout = CNoxEngineConfig::eLayout_NoCheck;
    oConfig.m_fK = 0.12345f;
    oConfig.m_fScaleNoxOutMax = 1234.5f;
    setConfig(0, oConfig);
    m_oLogs.clear();
    {
        CNOxConfigPage oPage(0, &m_oParent);
        // The stored mode is not in the list, so the list shows its first entry. The label below
        // still follows the real mode.
        QCOMPARE(oPage.modeCombo()->currentIndex(), 0);
        QCOMPARE(oPage.modeLimitLabel()->text(), QStringLiteral("Min. Temperature"));
        QCOMPARE(oPage.layoutCombo()->currentIndex(), 0);
        QVERIFY(!oPage.temp1OverBox()->isEnabled());
        QVERIFY(!oPage.deltaMinBox()->isEnabled());
    }
    // Compares the whole configuration: writing back the first list entry or the rounded 0.12345
    // would show here.
    QVERIFY(CNOxTask::getInstance()->getEngineConfig(0) == oConfig);
    QCOMPARE(logCount(0, QString()), 0);

    // The values changed are the ones stored, and logged.
    {
        CNOxConfigPage oPage(0, &m_oParent);
        // The change of layout comes first, since it opens the field for the second temperature
        // that is pressed below.
        oPage.layoutCombo()->setCurrentIndex(2);
        QVERIFY(oPage.temp2OverBox()->isEnabled());
        QVERIFY(!oPage.deltaMaxBox()->isEnabled());
        CNoxUser oUser;
        oUser.m_oNumbers = QStringList{QStringLiteral("650")};
        oPage.temp2OverBox()->clicked();
    }
    // The expected configuration is the old one with just these two fields changed, so the
    // unlisted mode and the unrounded factor are checked once more.
    oConfig.m_i32TempSensorLayout = CNoxEngineConfig::eLayout_TwoAfter;
    oConfig.m_u16OutletOver = 650;
    QVERIFY(CNOxTask::getInstance()->getEngineConfig(0) == oConfig);
    // Two values were changed, so there is at least one entry for each.
    QVERIFY(logCount(0, QString()) >= 2);
}

void CTestNoxPages::simulationNeedsTheManufacturerPin()
{
    login(NAccess::eSERVICE);
    {
        CNOxConfigPage oPage(0, &m_oParent);
        QVERIFY(oPage.simulationCombo() == nullptr);
    }
    login(NAccess::eMASTER);
    // Taken from the accepted interval and not written down here; its first number still counts as
    // inside.
    const QString oGoodPin = QString::number(CNoxSecrets::manufacturerCodeInterval().m_u32First);
    {
        CNOxConfigPage oPage(0, &m_oParent);
        QComboBox* poCombo = oPage.simulationCombo();
        QVERIFY(poCombo != nullptr);
        QCOMPARE(poCombo->currentIndex(), 0);
        QCOMPARE(poCombo->count(), 12);
        CNoxUser oUser;
        // Not confirmed.
        oUser.m_bYes = false;
        poCombo->setCurrentIndex(2);
        // Saying no to the question puts the list back to off, and the PIN is not asked for at
        // all.
        QCOMPARE(poCombo->currentIndex(), 0);
        QCOMPARE(oUser.m_oWaits.size(), 0);
        // Three wrong PINs, then cancelled: growing waits, back to off.
        oUser.m_bYes = true;
        // The empty text at the end cancels the dialog. Each request for a PIN records the wait
        // before it, so three wrong ones and the cancelled one give 0, 1, 2 and 4.
        oUser.m_oPins = QStringList{"11111", "22222", "33333", ""};
        poCombo->setCurrentIndex(2);
        QCOMPARE(oUser.m_oWaits, (QList<int>{0, 1, 2, 4}));
        QCOMPARE(poCombo->currentIndex(), 0);
        // The right code keeps the choice.
        oUser.m_oWaits.clear();
        oUser.m_oPins = QStringList{"99999", oGoodPin};
        poCombo->setCurrentIndex(2);
        // The waits start again from 0 with a new choice: one wrong PIN, then the right one after
        // a wait of 1.
        QCOMPARE(oUser.m_oWaits, (QList<int>{0, 1}));
        QCOMPARE(poCombo->currentIndex(), 2);
    }
    // Stored when the page closed, like the other settings.
    QCOMPARE(CNOxTask::getInstance()->getEngineConfig(0).m_i16Simulation, int16_t(2));
    QCOMPARE(logCount(0, QStringLiteral("Simulation set to 2")), 2); // event log and logbook
    // Shown at any level while a simulation runs; closing it unchanged writes nothing.
    login(NAccess::eOPERATOR);
    m_oLogs.clear();
    {
        // The level is now only Operator, yet the list is there, so that a running simulation can
        // be seen and switched off.
        CNOxConfigPage oPage(0, &m_oParent);
        QVERIFY(oPage.simulationCombo() != nullptr);
        QCOMPARE(oPage.simulationCombo()->currentIndex(), 2);
    }
    QCOMPARE(logCount(0, QStringLiteral("Simulation set to")), 0);
    {
        CNOxConfigPage oPage(0, &m_oParent);
        // No CNoxUser stands by to answer a dialog: switching the simulation off goes through
        // without a PIN.
        oPage.simulationCombo()->setCurrentIndex(0);
    }
    QCOMPARE(CNOxTask::getInstance()->getEngineConfig(0).m_i16Simulation, int16_t(0));
    QCOMPARE(logCount(0, QStringLiteral("Simulation set to 0")), 2);
}

void CTestNoxPages::simulationNotStoredInDemoMode()
{
    login(NAccess::eMASTER);
    NConfig::CSystemConfiguration::instance()->setDemoMode(true);
    {
        CNOxConfigPage oPage(0, &m_oParent);
        CNoxUser oUser;
        oPage.simulationCombo()->setCurrentIndex(3);
        // The message takes the place of both the question and the PIN, so no wait is recorded,
        // and the list goes back to off.
        QCOMPARE(oUser.m_oBoxes, QStringList{QStringLiteral("Demo mode is activ! No efect!")});
        QVERIFY(oUser.m_oWaits.isEmpty());
        QCOMPARE(oPage.simulationCombo()->currentIndex(), 0);
    }
    NConfig::CSystemConfiguration::instance()->setDemoMode(false);
    // Checked after the page has closed, as that is the moment at which a choice left in the list
    // would be stored.
    QCOMPARE(CNOxTask::getInstance()->getEngineConfig(0).m_i16Simulation, int16_t(0));
    QCOMPARE(logCount(0, QStringLiteral("Simulation set to")), 0);
}

void CTestNoxPages::carrierPage()
{
    login(NAccess::eOPERATOR);
    // Opening and leaving without a change logs nothing for the engine.
    { CNoxCarierPage oPage(0, &m_oParent); }
    QCOMPARE(logCount(0, QString()), 0);
    {
        CNoxCarierPage oPage(0, &m_oParent);
        QCOMPARE(oPage.nameEdit()->maxLength(), 16);
        QCOMPARE(oPage.serialEdit()->maxLength(), 20);
        QCOMPARE(oPage.codeEdit()->maxLength(), 10);
        // The fields take no direct typing; their text comes from the keyboard that clicked()
        // opens.
        QVERIFY(oPage.cityEdit()->isReadOnly());
        CNoxUser oUser;
        // One text for each press below, in that order. The null text in second place cancels the
        // keyboard, which leaves the serial number as it was.
        oUser.m_oTexts = QStringList{QStringLiteral("engine12345678901234"), QString(), QStringLiteral("acme"),
                          QStringLiteral("12345678901234")};
        oPage.nameEdit()->clicked();
        // The keyboard stops at 16 characters; the sub-headline follows at once.
        QCOMPARE(oPage.nameEdit()->text().size(), 16);
        QCOMPARE(oPage.subHeadline(), oPage.nameEdit()->text());
        oPage.serialEdit()->clicked(); // cancelled
        QCOMPARE(oPage.serialEdit()->text(), QStringLiteral("SN-100"));
        oPage.carrierEdit()->clicked();
        oPage.codeEdit()->clicked();
        // Fourteen digits were typed and the field takes ten, so the last four are dropped.
        QCOMPARE(oPage.codeEdit()->text(), QStringLiteral("1234567890"));
    }
    const QString oName = CNOxTask::getInstance()->getEngineConfig(0).m_oName;
    QCOMPARE(oName.size(), 16);
    // The 20 characters typed are cut to 16: six letters and ten digits. Only the digits are
    // compared, so the case the keyboard gives the letters does not matter.
    QVERIFY(oName.endsWith(QLatin1String("1234567890")));
    // The code goes to the carrier information, not to the engine's configuration.
    QCOMPARE(CNOxTask::getInstance()->getCarrierInfo().m_oCode, QStringLiteral("1234567890"));
    {
        // The carrier texts are shared: the other engine's page shows them.
        CNoxCarierPage oPage(1, &m_oParent);
        QCOMPARE(oPage.codeEdit()->text(), QStringLiteral("1234567890"));
        QCOMPARE(oPage.carrierEdit()->text().toLower(), QStringLiteral("acme"));
    }
    // Clearing the serial number locks the settings in the rebuilt menu.
    CNOxMainHandler oHandler(0, &m_oParent);
    oHandler.onCarrierInfos();
    auto* poPage = qobject_cast<CNoxCarierPage*>(oHandler.currentPage());
    QVERIFY(poPage != nullptr);
    // Changes the field directly, without the keyboard; the page takes over the field's content
    // when it closes.
    poPage->serialEdit()->clear();
    // Closing the page stores the empty serial number first, then the menu is built anew and reads
    // it; in the other order the button would still be enabled.
    oHandler.onBackButton();
    auto* poMenu = qobject_cast<CNoxMainMenu*>(oHandler.currentPage());
    QVERIFY(poMenu != nullptr);
    QVERIFY(!poMenu->preferencesButton()->isEnabled());
    QCOMPARE(poMenu->subHeadline(), oName);
}

// Every value field is a finger's height, and the number pad it opens names the value it edits.
void CTestNoxPages::valueFieldsForAFinger()
{
    login(NAccess::eSERVICE);
    CNoxEngineConfig oConfig = engineA();
    // With two sensors after the engine the field for the second overtemperature is open and can
    // be pressed below.
    oConfig.m_i32TempSensorLayout = CNoxEngineConfig::eLayout_TwoAfter;
    setConfig(0, oConfig);
    CNOxConfigPage oPage(0, nullptr);
    showForPicture(&oPage);
    const QList<NCommon::CLcdToolbuttonSpinbox*> oFields = oPage.findChildren<NCommon::CLcdToolbuttonSpinbox*>();
    // Without this, a search that finds no fields would let the loop below pass without checking
    // anything.
    QVERIFY(oFields.size() >= 15);
    for (NCommon::CLcdToolbuttonSpinbox* poField : oFields)
        QVERIFY2(poField->height() >= 48, qPrintable(QStringLiteral("%1 px").arg(poField->height())));

    // Pairs a field with the title expected on its number pad. The mode limit's title is read from
    // its label, because it changes with the mode.
    const struct
    {
        NCommon::CLcdToolbuttonSpinbox* m_poField;
        QString m_oTitle;
    } aCases[] = {{oPage.limitBox(), QStringLiteral("Level Limit")},
                  {oPage.workTempLimitBox(), QStringLiteral("Work Temp. Limit")},
                  {oPage.temp2OverBox(), QStringLiteral("Overtemperature 2")},
                  {oPage.scaleMinBox(), QStringLiteral("Scaling Min.")},
                  {oPage.noxOutMaxBox(), QStringLiteral("NOx out Max.")},
                  {oPage.modeLimitBox(), oPage.modeLimitLabel()->text()}};
    for (const auto& roCase : aCases) {
        // A new user for each field, so that the list of titles holds just the one pad opened by
        // this press.
        CNoxUser oUser;
        roCase.m_poField->clicked();
        QCOMPARE(oUser.m_oPadTitles, QStringList{roCase.m_oTitle});
    }
}

void CTestNoxPages::settingsListsKeepTheirWidth_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("en") << 44;
    QTest::newRow("de") << 49;
    QTest::newRow("pl") << 48;
}

// A list the layout squeezed below the width of its entries is put back to that width by a later layout pass (which
// a loaded machine runs before the page is seen), and then reaches beyond its group. Each list of the settings keeps
// the width of its longest entry in its place; the simulation list takes the header's room beside the headline, and
// no more.
void CTestNoxPages::settingsListsKeepTheirWidth()
{
    QFETCH(int, language);
    // Set before the page is built, so that its texts and the widths taken from them are in this
    // language.
    QVERIFY(NConfig::CSystemConfiguration::instance()->setLanguageCode(TUint16(language)));
    // The simulation list, checked below with the others, is there only for a Master while no
    // simulation runs.
    login(NAccess::eMASTER);
    setConfig(0, engineA());
    CNOxConfigPage oPage(0, nullptr);
    showForPicture(&oPage);
    QVERIFY(oPage.simulationCombo() != nullptr);
    for (QComboBox* poCombo :
         {oPage.modeCombo(), oPage.workTempModeCombo(), oPage.layoutCombo(), oPage.simulationCombo()}) {
        // Both rectangles are in the parent's coordinates, so the list's geometry can be tested
        // against it directly.
        const QRect oPlace = poCombo->parentWidget()->contentsRect();
        // The simulation list has to share the header and is held to its minimum width; the others
        // need the width their longest entry asks for.
        const int iWidth = poCombo == oPage.simulationCombo() ? poCombo->minimumWidth() : poCombo->sizeHint().width();
        // Two conditions together: wide enough, and wholly inside the parent. A list that regains
        // its width by reaching over the edge fails the second.
        QVERIFY2(poCombo->width() >= iWidth && oPlace.contains(poCombo->geometry()),
                 qPrintable(QStringLiteral("\"%1\": %2 px of %3 at %4 in %5 px")
                                .arg(poCombo->currentText())
                                .arg(poCombo->width())
                                .arg(iWidth)
                                .arg(poCombo->x())
                                .arg(oPlace.width())));
    }
    // init() does not reset the language, and other tests find buttons and labels by their English
    // texts.
    NConfig::CSystemConfiguration::instance()->setLanguageCode(44);
}

void CTestNoxPages::gallery_data()
{
    NGallery::addLanguageRows();
}

// Saves a picture of six pages for one combination of language and day or night, and fails if a
// style sheet warning came up on the way.
void CTestNoxPages::gallery()
{
    QFETCH(bool, night);
    QFETCH(int, language);
    const QString oDir = QStringLiteral(QUILLORIN_GALLERY_DIR);
    QDir().mkpath(oDir);
    // Night mode and language are set before the first page is built, so the pages start out with
    // them.
    NConfig::CSystemConfiguration::instance()->setNightMode(night);
    QVERIFY(NConfig::CSystemConfiguration::instance()->setLanguageCode(TUint16(language)));
    // Collects from here on, so it has to stand before the pages are built; it is read at the very
    // end.
    NGallery::CSheetWarnings oSheetWarnings;
    // A Master also gets the simulation list, so the picture of the settings shows the header at
    // its fullest.
    login(NAccess::eMASTER);
    CNoxEngineConfig oConfig = engineA();
    setConfig(0, oConfig);

    TNoxEngineData tData;
    tData.m_bNOxSensorPresent = true;
    tData.m_dNOx = 182.4;
    tData.m_dO2 = 9.87;
    tData.m_bCanBoxPresent = true;
    tData.m_dT1 = 412.0;
    tData.m_dT2 = 421.0;
    tData.m_dCurrent1 = 9.3;
    tData.m_dCurrent2 = 4.0;
    tData.m_dModeValue = 620.0;
    tData.m_dMg = 385.0;
    // Sum and count give an average of 3660 / 10 = 366.
    tData.m_oDayAverage.m_dSum = 3660.0;
    tData.m_oDayAverage.m_u32Count = 10;
    tData.m_bAverageCalculation = true;
    tData.m_bStandardOperation = true;
    tData.m_oDewPoint.m_bState = true;
    // The total is kept in seconds: 123,456 h are 444,441,600 s, which fits into 32 bits.
    tData.m_oOperTime.m_u32Total = 123456 * 3600u;
    tData.m_oFailTime.m_u32Total = 12 * 3600u;

    // The row's name goes into the file name, so that the rows do not overwrite each other's
    // pictures.
    const QString oSuffix = QString::fromLatin1(QTest::currentDataTag());
    for (const QString& roName : {QStringLiteral("menu"), QStringLiteral("overview"), QStringLiteral("trend"),
                                  QStringLiteral("sensor"), QStringLiteral("carrier"), QStringLiteral("settings")}) {
        // Built without a parent and owned here, so a page is gone before the next one is built.
        std::unique_ptr<QWidget> poPage;
        if (roName == QLatin1String("menu")) {
            poPage.reset(new CNoxMainMenu(0, nullptr));
        } else if (roName == QLatin1String("overview")) {
            auto* poOverview = new CNoxOverviewPage(0, nullptr);
            poOverview->showData(tData);
            poPage.reset(poOverview);
        } else if (roName == QLatin1String("trend")) {
            auto* poTrend = new CNOxTrend(0, nullptr);
            // Read once, so that the samples lie exactly 10 s apart however long the loop takes.
            const QTime oNow = QTime::currentTime();
            // Counts down so that the samples are added oldest first, from 600 s ago to 10 s ago.
            for (int iStep = 60; iStep > 0; --iStep) {
                TNoxEngineData tSample = tData;
                tSample.m_dMg = 380.0 + 40.0 * std::sin(iStep / 7.0);
                // Times 10 because the record's count is 10: the average shown runs from 372 for
                // the oldest sample down to 360.2.
                tSample.m_oDayAverage.m_dSum = (360.0 + iStep * 0.2) * 10;
                const QVector<double> adValues = CNOxTrend::values(tSample);
                // The 7 is the number of curves and has to match the length of what
                // CNOxTrend::values() returns, as only a bare pointer is passed.
                poTrend->chart()->addValues(adValues.constData(), oNow.addSecs(-10 * iStep), 7);
            }
            poTrend->chart()->onTimeout();
            poPage.reset(poTrend);
        } else if (roName == QLatin1String("sensor")) {
            auto* poSensor = new CNoxSensorPage(0, nullptr);
            // Brings up the disconnected state first; the identities are put into their fields
            // after it.
            poSensor->onData1Received();
            // The longest identities the sensor sends: 14 bytes of software, 30 of ECU identification, the
            // latter's '*' separators shown as blanks.
            poSensor->swEdit()->setText(QStringLiteral("A2C9381410001"));
            poSensor->identEdit()->setText(QStringLiteral("SNS 5WK96682D PN4711 SN000051"));
            poPage.reset(poSensor);
        } else if (roName == QLatin1String("carrier")) {
            poPage.reset(new CNoxCarierPage(0, nullptr));
        } else {
            poPage.reset(new CNOxConfigPage(0, nullptr));
        }
        showForPicture(poPage.get());
        QUILLORIN_SAVE_GALLERY(poPage.get(), oDir, QStringLiteral("nox_%1_%2").arg(roName, oSuffix));
    }
    // Restored before the last check, because a failing QVERIFY2 returns at once and would leave
    // the night mode and the language set.
    NConfig::CSystemConfiguration::instance()->setNightMode(false);
    NConfig::CSystemConfiguration::instance()->setLanguageCode(44);
    QVERIFY2(oSheetWarnings.messages().isEmpty(), qPrintable(oSheetWarnings.messages().join(QLatin1Char('\n'))));
}

// Creates the QApplication before the test object, which the object needs because it holds a
// QWidget as a member.
QTEST_MAIN(CTestNoxPages)
#include "tst_noxpages.moc"
