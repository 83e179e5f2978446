// The temperature-scanner pages on a scanner handler without a bus (never attached), made the momentary device.
#include "varnotek/temperature_trace.h"
#include "varnotek/threshold_pages.h"
#include "varnotek/varnotek_activation.h"
#include "varnotek/varnotek_sensor_types.h"
#include "varnotek/varnotek_channel_preferences.h"
#include "varnotek/varnotek_gui_handler.h"
#include "varnotek/varnotek_names.h"
#include "varnotek/varnotek_status.h"
#include "varnotek/varnotek_preferences.h"
#include "varnotek/varnotek_trend.h"
#include "chart/dynamiclinechart.h"
#include "chart/linechart.h"
#include "common/progressbar.h"
#include "communication/logger/varnoteklogger.h"
#include "platform/clock.h"
#include "varnotek/widget_varnotek_gui_overview.h"
#include "varnotek/widget_varnotek_mainmenu.h"

#include "access/level/accesslevel.h"
#include "communication/CANopen/varnotek/tervamicvarnotek.h"
#include "common/clickablelabel.h"
#include "common/clickablelineedit.h"
#include "common/messagebox.h"
#include "common/keypad/dialoghook.h"
#include "common/keypad/steprepeat.h"
#include "chart/scopethermo.h"
#include "common/subpagehandler.h"
#include "common/toolbutton.h"
#include "communication/devicemanager.h"
#include "config/systemconfiguration.h"
#include "fingerdrag.h"
#include "gallerycheck.h"

#include "testroot.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLCDNumber>
#include <QLabel>
#include <QToolButton>
#include <QMessageBox>
#include <QPushButton>
#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>
#include <qwt_text.h>
#include <qwt_plot.h>
#include <qwt_scale_div.h>
#include <qwt_thermo.h>
#include <QSignalSpy>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <cmath>

using NCommunication::NCANopen::CTervamicVarnotek;
using namespace NVarnotek;

namespace {

// Stands for a channel without a reading. NaN is unequal even to itself, so a result that may be
// NaN is checked with std::isnan and not with QCOMPARE.
const TFloat32 g_fNAN = std::nanf("");

// A 20-channel scanner as its file leaves it, without a bus; temperatures are handed in as the decoder would.
class CTestScanner : public CTervamicVarnotek
{
public:
    // Attached without a started stack: the bring-up never gets past its first step.
    CTestScanner() : CTervamicVarnotek(20, 4370.4)
    {
        // The id 80 comes back in the file name Varnotek80.xml and in the removal in cleanup(), so
        // these places have to change together.
        loadConfiguration(80, 20, 4);
        attachScanner(80, 0x2400, NConfig::eDeviceType_Varnotek20);
    }
    QString getTypeName() const override { return QStringLiteral("Varnotek20"); }
    int setLocalPdoVariables() override { return 0; }
    TUint16 setLocalPdoMapping(TUint16 a_u16Next) override { return a_u16Next; }
    bool verifyDevice(TUint, TUint, TUint) override { return true; }
    // Gives the tests a way to the base class's storeTemperatures. The vector is indexed by
    // channel, with NaN for a failed reading.
    void publish(const QVector<TFloat32>& a_roValues) { storeTemperatures(a_roValues); }
    // Without a bus the device takes every setting.
    int writeThresholdToDevice(int, TUint, qint16) override { return 0; }
    int writeSensorTypeToDevice(TUint, int) override { return 0; }
    int writeChannelEnabledToDevice(TUint, bool) override { return 0; }
    void enableAll()
    {
        // Sets the flags directly, past setChannelEnabled, so nothing is saved or sent. Tests call
        // this before they build a page, because a new scanner starts with its channels disabled.
        for (TUint i = 0; i < 20; ++i)
            m_oChannels[int(i)].enabled = true;
    }
};

QVector<TFloat32> exhaust()
{
    // The values stay between 408 and 432: channel 0 gives 420.0, channel 1 gives 420 + 12 *
    // sin(1.3), about 431.6. They are the same on each run, so the gallery pictures can be
    // compared.
    QVector<TFloat32> oValues;
    for (int i = 0; i < 20; ++i)
        oValues << TFloat32(420.0 + 12.0 * std::sin(i * 1.3));
    return oValues;
}

// Answers the next keyboard by pressing its keys by object name.
void typeOnKeyboard(const QStringList& a_oKeys)
{
    // The keys are captured by value, since the hook runs later, when the dialog opens. One call
    // answers one dialog, so it has to be repeated before each further tap.
    NCommon::CDialogHook::setHook([a_oKeys](QDialog& a_roDialog) {
        // A key that the dialog does not have is skipped without a message; it shows only in the
        // caller's check of the resulting text.
        for (const QString& roKey : a_oKeys)
            if (auto* poKey = a_roDialog.findChild<QAbstractButton*>(roKey))
                poKey->click();
        NCommon::CDialogHook::setHook(nullptr);
        // Result 0 means either rejected or not yet finished, so the last key decides: without
        // btnCancel at the end the dialog is accepted here, and the test does not hang in it.
        if (a_roDialog.result() == 0 && a_oKeys.last() != QLatin1String("btnCancel"))
            a_roDialog.accept();
        return true;
    });
}

// The texts come in the order in which findChildren lists the buttons. Tests that click a button
// by its index rely on that same order.
QStringList buttonTexts(QWidget* a_poMenu)
{
    QStringList oTexts;
    for (NCommon::CToolButton* poButton : a_poMenu->findChildren<NCommon::CToolButton*>())
        oTexts << poButton->text();
    return oTexts;
}

} // namespace

// QtTest calls init() and cleanup() around each test, and for gallery() around each data row, so
// each starts with its own scanner. The test root and the parent widget live for the whole run.
class CTestVarnotekPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void mainMenuButtonsFollowTheGroups();
    void handlerNavigatesAndBackLeaves();
    void unidentifiedScannerShowsNothing();
    void overviewColoursAndMarks();
    void overviewOfAGroupAndScales();
    void trendAndAverageFollowEnabledMembers();
    void averageRules();
    void trendAndAverageShowTheUnit();
    void setupMenuLeavesOnAccessReset();
    void traceOfALoggerRecording();
    void namesGoIntoTheFile();
    void emptyChannelNameOneTap();
    void overviewOfTwentyScrollsByFinger();
    void statusPagesShowFailedReads();
    void thresholdPagesShareTheSelectionAndStep();
    void heldLimitStepStopsAtTheFirstRefusal();
    void activationSeriesSetsEveryProperty();
    void sensorTypesOfTheSelection();
    void gallery_data();
    void gallery();

private:
    // Writes a recording of ten minutes below the test root and returns its folder; the unit text
    // goes to the logger as given.
    QString makeRecording(const QString& a_oUnit);

    CTestRoot m_oRoot;
    CTestScanner* m_poScanner = nullptr; // owned by the device manager
    // Parent for the menu handlers, sized in initTestCase().
    QWidget m_oParent;
};

void CTestVarnotekPages::initTestCase()
{
    NConfig::CSystemConfiguration::instance()->installTranslator();
    NConfig::CSystemConfiguration::instance()->loadLanguages();
    // The scanner's settings file is written to this folder, and several tests read it back from
    // there.
    m_oRoot.mkdir(QStringLiteral("/usr/local/share/quillorin"));
    NAccess::CAccessLevel::getInstance()->setAccessControl(false);
    m_oParent.resize(680, 480);
}

void CTestVarnotekPages::init()
{
    // Each case starts from the defaults; a saving setter of an earlier case leaves the file behind.
    QFile::remove(m_oRoot.path(QStringLiteral("/usr/local/share/quillorin/Varnotek80.xml")));
    // Built only after the old file is gone, because the constructor loads the configuration; the
    // other way round the settings of the previous case would come back.
    m_poScanner = new CTestScanner;
    QVERIFY(NCommunication::CDeviceManager::getInstance()->registerDevice(m_poScanner));
    // The pages are given no scanner in their constructors; they work on the momentary device, so
    // it must be set before the first page is built.
    NCommunication::CDeviceManager::getInstance()->setMomentaryDevice(m_poScanner);
    // The scanner has no bus and never gets identified. Demo mode lets the menu handler show its
    // pages all the same, and unidentifiedScannerShowsNothing() switches it off to see the
    // difference.
    NConfig::CSystemConfiguration::instance()->setDemoMode(true);
}

void CTestVarnotekPages::cleanup()
{
    // Cleared before the scanner is removed, so that the manager does not keep a removed device as
    // the momentary one. The scanner belongs to the manager, so the test's own pointer is only
    // reset, not deleted.
    NCommunication::CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
    NCommunication::CDeviceManager::getInstance()->removeCANopenDevice(80);
    m_poScanner = nullptr;
}

void CTestVarnotekPages::mainMenuButtonsFollowTheGroups()
{
    // A group with members gets two buttons, overview and trend, and a third for the average if
    // that is shown. Group 0 has no name and appears by its letter A.
    m_poScanner->setGroupMembers(0, {0, 1});
    m_poScanner->setGroupMembers(1, {2});
    m_poScanner->setGroupAverageShown(1, true);
    m_poScanner->setGroupName(1, QStringLiteral("Bank B"));
    m_poScanner->setGroupAverageShown(2, true); // no members: no buttons
    CWidgetVarnotekMainmenu oMenu(nullptr);
    QCOMPARE(buttonTexts(&oMenu), QStringList({"Overview", "A", "A", "Bank B", "Bank B", QString::fromUtf8("Bank B \u00d8"),
                                               "Preferences", "Help"}));
    QSignalSpy oTrend(&oMenu, &CWidgetVarnotekMainmenu::evButtonTrendGroup);
    QSignalSpy oAverage(&oMenu, &CWidgetVarnotekMainmenu::evButtonAverageGroup);
    // Index 4 is the trend of Bank B and index 5 its average: 0 is the overview of all channels, 1
    // and 2 belong to A, 3 is the overview of Bank B.
    oMenu.findChildren<NCommon::CToolButton*>().at(4)->click();
    oMenu.findChildren<NCommon::CToolButton*>().at(5)->click();
    // The signals carry the group's index, not the position of the button.
    QCOMPARE(oTrend.takeFirst().at(0).toInt(), 1);
    QCOMPARE(oAverage.takeFirst().at(0).toInt(), 1);
}

void CTestVarnotekPages::handlerNavigatesAndBackLeaves()
{
    m_poScanner->setGroupMembers(0, {0, 1});
    CVarnotekGuiHandler oHandler(&m_oParent);
    QSignalSpy oUp(&oHandler, &NCommon::CMenuHandler::evMoveOneLevelUp);
    QVERIFY(qobject_cast<CWidgetVarnotekMainmenu*>(oHandler.currentPage()) != nullptr);
    oHandler.currentPage()->findChildren<NCommon::CToolButton*>().at(0)->click();
    // The page change may come only after the click has returned, so the test waits for it; after
    // onBackButton() the main menu is expected at once.
    QTRY_VERIFY(qobject_cast<CWidgetVarnotekGuiOverview*>(oHandler.currentPage()) != nullptr);
    oHandler.onBackButton();
    QVERIFY(qobject_cast<CWidgetVarnotekMainmenu*>(oHandler.currentPage()) != nullptr);
    // With one group and no average the buttons are Overview, A, A, Preferences and Help, so index
    // 2 is the trend of group A.
    oHandler.currentPage()->findChildren<NCommon::CToolButton*>().at(2)->click();
    QTRY_VERIFY(qobject_cast<CVarnotekTrend*>(oHandler.currentPage()) != nullptr);
    oHandler.onBackButton();
    // Back on a page leads to the main menu and must not leave the handler; only Back on the main
    // menu itself emits evMoveOneLevelUp, as the end of this test shows.
    QCOMPARE(oUp.count(), 0);
    // The setup menu answers Back itself; at its top it returns to the main menu.
    oHandler.onPreferences();
    QVERIFY(oHandler.preferencesHandler() != nullptr);
    oHandler.onBackButton();
    QVERIFY(oHandler.preferencesHandler() != nullptr);
    // preferencesHandler() returns a base type, so the cast is needed to reach the submenu
    // handler's own Back.
    static_cast<CVarnotekPreferencesSubmenuHandler*>(oHandler.preferencesHandler())->onBackButton();
    QTRY_VERIFY(qobject_cast<CWidgetVarnotekMainmenu*>(oHandler.currentPage()) != nullptr);
    QVERIFY(oHandler.preferencesHandler() == nullptr);
    oHandler.onBackButton();
    QCOMPARE(oUp.count(), 1);
}

void CTestVarnotekPages::unidentifiedScannerShowsNothing()
{
    // Must come before the handler is built, as its constructor already tries to open the main
    // menu.
    NConfig::CSystemConfiguration::instance()->setDemoMode(false);
    // The text has to match the handler's message letter for letter. The test also fails if the
    // message does not come, so this line checks that the refusal is reported.
    QTest::ignoreMessage(QtCriticalMsg, "CVarnotekGuiHandler::onMainMenu    This should not be possiple");
    CVarnotekGuiHandler oHandler(&m_oParent);
    QVERIFY(oHandler.currentPage() == nullptr);
    QSignalSpy oUp(&oHandler, &NCommon::CMenuHandler::evMoveOneLevelUp);
    // With no page open, Back still leads out, so the user is not caught in an empty handler.
    oHandler.onBackButton();
    QCOMPARE(oUp.count(), 1);
}

void CTestVarnotekPages::overviewColoursAndMarks()
{
    m_poScanner->enableAll();
    m_poScanner->setChannelEnabled(5, false, false);
    CWidgetVarnotekGuiOverview oPage(nullptr, -1);
    QCOMPARE(oPage.headline(), QStringLiteral("Overview"));
    // Channel 5 is disabled and channel 6 has no reading; the first five channels sit on or just
    // beside a limit.
    QVector<TFloat32> oValues(20, 50.0f);
    oValues[0] = 120.0f;
    oValues[1] = 120.1f;
    oValues[2] = 240.0f;
    oValues[3] = 240.1f;
    oValues[4] = -20.0f;
    oValues[6] = g_fNAN;
    m_poScanner->publish(oValues);
    QTRY_COMPARE(oPage.display(6)->intValue(), 0);
    // A reading equal to a limit still belongs to the band below it: 120.0 has the colour of 50.0,
    // 120.1 has not, 240.0 shares the colour of 120.1, and 240.1 differs again.
    QCOMPARE(oPage.bar(0)->brushFor(120.0).color(), oPage.bar(0)->brushFor(50.0).color());
    QVERIFY(oPage.bar(1)->brushFor(120.1).color() != oPage.bar(1)->brushFor(50.0).color());
    QCOMPARE(oPage.bar(2)->brushFor(240.0).color(), oPage.bar(1)->brushFor(120.1).color());
    QVERIFY(oPage.bar(3)->brushFor(240.1).color() != oPage.bar(2)->brushFor(240.0).color());
    // At the low limit of -20.0 the bar has the same colour as for a missing reading.
    QCOMPARE(oPage.bar(4)->brushFor(-20.0).color(), oPage.bar(4)->brushFor(g_fNAN).color());
    QCOMPARE(oPage.display(0)->value(), 120.0);
    // NaN shows the thermocouple-failed mark, a disabled channel dashes.
    QVERIFY(oPage.display(6)->checkOverflow(0.0) == false);
    // intValue() gives 0 when the display shows something that is not a number, such as dashes.
    QCOMPARE(oPage.display(5)->intValue(), 0);
    QCOMPARE(oPage.bar(0)->limit(1), 240.0);
    // These are the scale ends for Celsius; with Fahrenheit the upper end is 500, as
    // overviewOfAGroupAndScales() checks.
    QCOMPARE(oPage.bar(0)->thermo()->lowerBound(), -100.0);
    QCOMPARE(oPage.bar(0)->thermo()->upperBound(), 300.0);
}

void CTestVarnotekPages::overviewOfAGroupAndScales()
{
    // The members are given out of order on purpose: display() and bar() take the channel index,
    // not the position in the group.
    m_poScanner->setGroupMembers(2, {7, 3});
    m_poScanner->setFahrenheit(true);
    CWidgetVarnotekGuiOverview oPage(nullptr, 2);
    QCOMPARE(oPage.headline(), QStringLiteral("Overview C"));
    // Channels 3 and 7 were never enabled, yet the group overview has a display for each. The
    // trend and the average leave disabled members out. For a channel outside the group display()
    // returns null.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(oPage.display(i) != nullptr, i == 3 || i == 7);
    QCOMPARE(oPage.bar(3)->thermo()->lowerBound(), -100.0);
    QCOMPARE(oPage.bar(3)->thermo()->upperBound(), 500.0);
}

void CTestVarnotekPages::trendAndAverageFollowEnabledMembers()
{
    m_poScanner->setGroupMembers(0, {1, 2, 3, 4});
    // New channels are disabled, so of the members 1 to 4 only the two enabled here may appear.
    m_poScanner->setChannelEnabled(1, true, false);
    m_poScanner->setChannelEnabled(4, true, false);
    CVarnotekTrend oTrend(nullptr, 0);
    QCOMPARE(oTrend.headline(), QStringLiteral("Temperatures A"));
    QCOMPARE(oTrend.channels(), QList<int>({1, 4}));
    CVarnotekGroupAverage oAverage(nullptr, 0);
    QCOMPARE(oAverage.headline(), QStringLiteral("Average Deviation A"));
    QCOMPARE(oAverage.channels(), QList<int>({1, 4}));
    // All members disabled: no curves, no bars.
    m_poScanner->setGroupMembers(1, {7});
    CVarnotekGroupAverage oEmpty(nullptr, 1);
    QVERIFY(oEmpty.channels().isEmpty());
    // This page has no channel and has received no values, so its average is NaN. An update that
    // holds nothing but NaN gives 0 instead, see averageRules().
    QVERIFY(std::isnan(oEmpty.average()));
    // Without bars the axis falls back to -5 to 5, so that it still has a usable span.
    QCOMPARE(oEmpty.chart()->axisScaleDiv(QwtPlot::yLeft).lowerBound(), -5.0);
    QCOMPARE(oEmpty.chart()->axisScaleDiv(QwtPlot::yLeft).upperBound(), 5.0);
}

void CTestVarnotekPages::averageRules()
{
    m_poScanner->setGroupMembers(0, {0, 1, 2});
    m_poScanner->enableAll();
    CVarnotekGroupAverage oPage(nullptr, 0);
    oPage.updateTemperatureValues(QVector<TFloat32>({100.0f, 90.0f, 110.0f}));
    // The missing reading of channel 1 is left out of the average, (100 + 110) / 2 = 105, while
    // its bar keeps the earlier 90.
    oPage.updateTemperatureValues(QVector<TFloat32>({100.0f, g_fNAN, 110.0f}));
    QCOMPARE(oPage.average(), 105.0);
    QCOMPARE(oPage.barValues(), QVector<double>({100.0, 90.0, 110.0}));
    // The scale follows the valid readings of the last update only: 100 - 5 and 110 + 5. The kept
    // bar of 90 does not widen it.
    QCOMPARE(oPage.chart()->axisScaleDiv(QwtPlot::yLeft).lowerBound(), 95.0);
    QCOMPARE(oPage.chart()->axisScaleDiv(QwtPlot::yLeft).upperBound(), 115.0);
    // The ends land on multiples of 5: the smallest reading 95.3 gives 90 and the largest 120.2
    // gives 125.
    oPage.updateTemperatureValues(QVector<TFloat32>({95.3f, 120.2f, 100.0f}));
    QCOMPARE(oPage.chart()->axisScaleDiv(QwtPlot::yLeft).lowerBound(), 90.0);
    QCOMPARE(oPage.chart()->axisScaleDiv(QwtPlot::yLeft).upperBound(), 125.0);
    // With no valid reading there is nothing to divide by; the average is then 0, not NaN.
    oPage.updateTemperatureValues(QVector<TFloat32>({g_fNAN, g_fNAN, g_fNAN}));
    QCOMPARE(oPage.average(), 0.0);
}

// The temperature axes name the scanner's unit, and the average page prints the average it draws.
void CTestVarnotekPages::trendAndAverageShowTheUnit()
{
    m_poScanner->setGroupMembers(0, {0, 1, 2});
    m_poScanner->enableAll();
    const QString oUnit = m_poScanner->getUnitText();
    QVERIFY(!oUnit.isEmpty());
    CVarnotekTrend oTrend(nullptr, 0);
    QCOMPARE(oTrend.chart()->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Temperature [%1]").arg(oUnit));
    CVarnotekGroupAverage oAverage(nullptr, 0);
    QCOMPARE(oAverage.chart()->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Temperature [%1]").arg(oUnit));
    // The sum is 300.5, divided by 3 about 100.17, and the title prints it with one decimal as
    // 100.2.
    oAverage.updateTemperatureValues(QVector<TFloat32>({100.0f, 90.5f, 110.0f}));
    // Above the bars, not on the canvas among them.
    QCOMPARE(oAverage.chart()->title().text(), QStringLiteral("Average 100.2 %1").arg(oUnit));
    // Markers may be on the chart, but none may carry text. On failure the message prints the text
    // that was found.
    for (const QwtPlotItem* poItem : oAverage.chart()->itemList(QwtPlotItem::Rtti_PlotMarker))
        QVERIFY2(static_cast<const QwtPlotMarker*>(poItem)->label().isEmpty(),
                 qPrintable(static_cast<const QwtPlotMarker*>(poItem)->label().text()));
}

void CTestVarnotekPages::setupMenuLeavesOnAccessReset()
{
    CVarnotekGuiHandler oHandler(&m_oParent);
    oHandler.onPreferences();
    QVERIFY(oHandler.preferencesHandler() != nullptr);
    // The test sends the signal itself in place of a real access reset. The open setup menu has to
    // close and the main menu has to return without a press of Back.
    emit NAccess::CAccessLevel::getInstance()->evAccessLevelReset();
    QTRY_VERIFY(qobject_cast<CWidgetVarnotekMainmenu*>(oHandler.currentPage()) != nullptr);
    QVERIFY(oHandler.preferencesHandler() == nullptr);
}

void CTestVarnotekPages::namesGoIntoTheFile()
{
    const QString oFile = m_oRoot.path(QStringLiteral("/usr/local/share/quillorin/Varnotek80.xml"));
    {
        // The block ends the page's life before the file is read, so the checks below see what was
        // saved and not what the page still holds.
        CVarnotekChannelNames oPage(nullptr);
        QSignalSpy oConfigure(&oPage, &CVarnotekChannelNames::evConfiguration);
        // The button at index 4 reports channel 4, counted from zero like the other channel
        // indices of this page.
        oPage.findChildren<QPushButton*>().at(4)->click();
        QCOMPARE(oConfigure.takeFirst().at(0).toInt(), 4);
        // A channel without a tag shows a default counted from one, so index 2 is T3 and index 19
        // is T20.
        QCOMPARE(oPage.tagField(2)->text(), QStringLiteral("T3"));
        oPage.nameField(2)->setText(QString());
        // The hook has to be in place before clicked is emitted, because the keyboard opens within
        // that call.
        typeOnKeyboard({"btnCharE", "btnCharX", "btnAccept"});
        emit oPage.nameField(2)->clicked();
        QVERIFY(!oPage.nameField(2)->text().isEmpty());
        // Any tag edit stores the defaults shown for empty tags.
        typeOnKeyboard({"btnCancel"});
        emit oPage.tagField(0)->clicked();
    }
    NCommunication::NCANopen::CVarnotekData oRead;
    QVERIFY(oRead.readFile(oFile));
    // Compared in lower case, since the case of the typed letters does not matter here.
    QCOMPARE(oRead.getChannel(2).name.toLower(), QStringLiteral("ex"));
    QCOMPARE(oRead.getChannel(19).tag, QStringLiteral("T20"));

    // The group needs a member, as a group without one gets no menu buttons and the check of the
    // average button at the end would fail.
    m_poScanner->setGroupMembers(1, {3});
    {
        CVarnotekGroupNames oPage(nullptr);
        QCOMPARE(oPage.nameField(1)->placeholderText(), QStringLiteral("none"));
        oPage.averageBox(1)->click();
        typeOnKeyboard({"btnCharB", "btnAccept"});
        emit oPage.nameField(1)->clicked();
    }
    QVERIFY(oRead.readFile(oFile));
    // The scanner itself must have the new setting too; the main menu built next takes its buttons
    // from there.
    QVERIFY(m_poScanner->getGroup(1).averageShown);
    QCOMPARE(m_poScanner->getGroupName(1).toLower(), QStringLiteral("b"));
    CWidgetVarnotekMainmenu oMenu(nullptr);
    QVERIFY(buttonTexts(&oMenu).contains(m_poScanner->getGroupName(1) + QString::fromUtf8(" \u00d8")));
}

// A channel without a name shows the placeholder; one tap on it opens the keyboard, and so does a second tap
// once the name was cleared again.
void CTestVarnotekPages::emptyChannelNameOneTap()
{
    CVarnotekChannelPreferences oPage(nullptr, 1);
    oPage.show();
    // The mouse events below go to a real widget position, so the window must be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&oPage));
    QLineEdit* poName = oPage.nameEdit();
    QVERIFY(poName->text().isEmpty());
    QCOMPARE(poName->placeholderText(), QStringLiteral("none"));
    typeOnKeyboard({"btnCharI", "btnCharN", "btnAccept"});
    QTest::mouseClick(poName, Qt::LeftButton, Qt::NoModifier, poName->rect().center());
    QCOMPARE(poName->text().toLower(), QStringLiteral("in"));
    QCOMPARE(m_poScanner->getChannelNames().value(1).toLower(), QStringLiteral("in"));
    // Two backspaces remove the two letters of "in", so the field is empty and shows its
    // placeholder again.
    typeOnKeyboard({"btnBackspace", "btnBackspace", "btnAccept"});
    QTest::mouseClick(poName, Qt::LeftButton, Qt::NoModifier, poName->rect().center());
    QVERIFY(poName->text().isEmpty());
    typeOnKeyboard({"btnCharO", "btnAccept"});
    QTest::mouseClick(poName, Qt::LeftButton, Qt::NoModifier, poName->rect().center());
    // The letter can only arrive if this tap opened the keyboard again, which is what the test is
    // after.
    QCOMPARE(m_poScanner->getChannelNames().value(1).toLower(), QStringLiteral("o"));
}

// All 20 channels on: the overview shows what fits, the rest comes up under a finger drawn upwards.
void CTestVarnotekPages::overviewOfTwentyScrollsByFinger()
{
    m_poScanner->enableAll();
    CWidgetVarnotekGuiOverview oPage(nullptr, -1);
    oPage.resize(680, 480);
    oPage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&oPage));
    auto* poScroll = oPage.findChild<QScrollArea*>();
    QVERIFY(poScroll);
    QScrollBar* poBar = poScroll->verticalScrollBar();
    // The content must be taller than the viewport; otherwise the drag would have nothing to move
    // and the last check would prove nothing.
    QVERIFY(poBar->maximum() > 0);
    QCOMPARE(poBar->value(), 0);
    QWidget* poViewport = poScroll->viewport();
    // The finger goes from 10 pixels above the lower edge to 10 pixels below the upper one. The
    // content follows it upwards, so the scroll value grows from 0.
    NTouch::drag(poViewport, QPoint(poViewport->width() / 2, poViewport->height() - 10),
                 QPoint(poViewport->width() / 2, 10));
    QVERIFY2(poBar->value() > 0, qPrintable(QString::number(poBar->value())));
}

void CTestVarnotekPages::statusPagesShowFailedReads()
{
    // No bus: every read fails and the pages show the failure values.
    NCommon::CSubpageHandler oSeries(new CStatusPageFactory(nullptr));
    auto* poSystem = qobject_cast<CSystemPage*>(oSeries.currentPage());
    QVERIFY(poSystem != nullptr);
    QCOMPARE(poSystem->headline(), QStringLiteral("Status"));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(poSystem->display(i)->value(), 0.0);
    // The series can also be left backwards from its first page: Previous leads to the cold
    // junction page and Next from there returns.
    emit oSeries.currentPage()->evPrevious();
    QTRY_VERIFY(qobject_cast<CColdJunctionPage*>(oSeries.currentPage()) != nullptr);
    // Fetched anew after the change, as the earlier pointer belongs to the page that was left.
    auto* poCold = qobject_cast<CColdJunctionPage*>(oSeries.currentPage());
    QCOMPARE(poCold->autoCorrectDisplay(1)->intValue(), 0);
    QCOMPARE(poCold->autoCorrectDisplay(1)->mode(), QLCDNumber::Hex);
    emit oSeries.currentPage()->evNext();
    QTRY_VERIFY(qobject_cast<CSystemPage*>(oSeries.currentPage()) != nullptr);
}

void CTestVarnotekPages::thresholdPagesShareTheSelectionAndStep()
{
    m_poScanner->setGroupMembers(0, {0, 1});
    // The saved selection is static and outlives pages and tests. It is cleared here and again at
    // the end, so that no selection leaks into or out of this test.
    CThresholdsBase::m_oSaveSelectedt.clear();
    QStringList oBoxes;
    // The hook records the text and answers the box, so that no box waits for a user. It refers to
    // the local list and must be removed before the function returns.
    CMessageBox::setHook([&oBoxes](QMessageBox& a_roBox) {
        oBoxes << a_roBox.text();
        return true;
    });
    {
        NCommon::CSubpageHandler oSeries(new CThresholdFactory(nullptr));
        auto* poPage = qobject_cast<CThresholdsBase*>(oSeries.currentPage());
        QCOMPARE(poPage->headline(), QStringLiteral("High Temp. Shutdown"));
        poPage->selectGroup(0);
        QCOMPARE(poPage->getSelection(), QList<int>({0, 1}));
        // Warning high 120: fast up gives 140; 240 alert high leaves room for the step.
        emit poPage->evNext();
        QTRY_COMPARE(oSeries.currentPage()->headline(), QStringLiteral("High Temp. Warning"));
        poPage = qobject_cast<CThresholdsBase*>(oSeries.currentPage());
        QCOMPARE(poPage->getSelection(), QList<int>({0, 1}));
        // Lowers the upper limit of channel 1 alone. Channel 0 keeps 240, so the same step is
        // allowed for one selected channel and refused for the other.
        m_poScanner->setThreshold(2, 1, false, 150.0);
        poPage->fast_increaseNumber();
        QCOMPARE(m_poScanner->getThreshold(1, 0), 140.0);
        QCOMPARE(m_poScanner->getThreshold(1, 1), 120.0); // 140 + 10 >= 150: refused
        QCOMPARE(oBoxes, QStringList({"Observe the 10\u00B0C distance to the other limits."}));
        // After a refusal the page shows the stored value again, not the one that was tried.
        QCOMPARE(poPage->getDisplayedValue(1), 120.0);
    }
    CMessageBox::setHook(nullptr);
    // The series opened again keeps the selection.
    NCommon::CSubpageHandler oAgain(new CThresholdFactory(nullptr));
    QCOMPARE(qobject_cast<CThresholdsBase*>(oAgain.currentPage())->getSelection(), QList<int>({0, 1}));
    CThresholdsBase::m_oSaveSelectedt.clear();
}

void CTestVarnotekPages::heldLimitStepStopsAtTheFirstRefusal()
{
    // Warning high 120 below a shutdown at 133: held, "up" steps twice, then the 10 degree rule refuses. The
    // box takes the finger's release, so the repeat must end before it opens: one box, no further steps.
    m_poScanner->setThreshold(1, 1, false, 120.0);
    // With 133 the steps go 120, 121, 122. The next would be 123, and 123 + 10 reaches 133, which
    // the rule refuses.
    m_poScanner->setThreshold(2, 1, false, 133.0);
    QStringList oBoxes;
    CMessageBox::setHook([&oBoxes](QMessageBox& a_roBox) {
        oBoxes << a_roBox.text();
        return true;
    });
    {
        CVarnotekChannelPreferences oPage(nullptr, 1);
        QToolButton* poUp = oPage.limitStepButton(1, 2);
        // Pressed without a release, as with a finger that stays on the button; the further steps
        // come from the repeat.
        QTest::mousePress(poUp, Qt::LeftButton);
        QTRY_COMPARE(oBoxes.size(), 1);
        QCOMPARE(oBoxes.first(), QStringLiteral("Observe the 10\u00B0C distance to the other limits."));
        // No repeat may be running and the button must no longer be down, although the test has
        // not released the mouse yet.
        QCOMPARE(NCommon::CStepRepeat::activeCount(), 0);
        QVERIFY(!poUp->isDown());
        // Five repeat intervals later still one box and the last value the rule allowed.
        QTest::qWait(5 * 200);
        QCOMPARE(oBoxes.size(), 1);
        QCOMPARE(m_poScanner->getThreshold(1, 1), 122.0);
        QCOMPARE(oPage.limitDisplay(1)->intValue(), 122);
        // The late release arrives after the repeat has ended and completes the press for the
        // test's mouse.
        QTest::mouseRelease(poUp, Qt::LeftButton);
    }
    CMessageBox::setHook(nullptr);
}

void CTestVarnotekPages::activationSeriesSetsEveryProperty()
{
    m_poScanner->setGroupName(3, QStringLiteral("Turbo"));
    // With the binary outputs off, choosing a warning channel has to bring up the hint that is
    // counted below.
    NConfig::CSystemConfiguration::instance()->setGPO(false);
    QStringList oBoxes;
    CMessageBox::setHook([&oBoxes](QMessageBox& a_roBox) {
        oBoxes << a_roBox.text();
        return true;
    });
    NCommon::CSubpageHandler oSeries(new CActivationFactory(nullptr));
    auto* poPage = qobject_cast<CVarnotekActivationBase*>(oSeries.currentPage());
    QCOMPARE(poPage->headline(), QStringLiteral("Channel Activation"));
    poPage->checkBox(4)->click();
    // Waits, since the flag may change only after the scanner has confirmed the setting.
    QTRY_VERIFY(m_poScanner->isChannelEnabled(4));
    // Previous on the first page goes round to a group page, here the one of group 3, whose
    // headline carries the name set above. Next leads back.
    emit poPage->evPrevious();
    QTRY_COMPARE(oSeries.currentPage()->headline(), QStringLiteral("to Group Turbo"));
    qobject_cast<CVarnotekActivationBase*>(oSeries.currentPage())->checkBox(4)->click();
    QCOMPARE(m_poScanner->getGroup(3).members, QList<int>({4}));
    emit oSeries.currentPage()->evNext();
    QTRY_COMPARE(oSeries.currentPage()->headline(), QStringLiteral("Channel Activation"));
    emit oSeries.currentPage()->evNext();
    QTRY_COMPARE(oSeries.currentPage()->headline(), QStringLiteral("Warning Output"));
    poPage = qobject_cast<CVarnotekActivationBase*>(oSeries.currentPage());
    QCOMPARE(poPage->checkBox(4)->text(), QStringLiteral("T5"));
    poPage->checkBox(4)->click();
    // Warning channels are numbered from one, so check box 4 gives 5, while the group members
    // above are counted from zero and hold 4.
    QCOMPARE(m_poScanner->getWarningChannels(), QList<int>({5}));
    // The hint must come once for this click; the recorded texts are printed if the count differs.
    QVERIFY2(oBoxes.count("Binary outputs are disabled.\nSee Device Setup.") == 1, qPrintable(oBoxes.join('|')));
    // A separate data object reads the file, so the checks prove that the changes were saved and
    // not only kept in the scanner.
    NCommunication::NCANopen::CVarnotekData oRead;
    QVERIFY(oRead.readFile(m_oRoot.path(QStringLiteral("/usr/local/share/quillorin/Varnotek80.xml"))));
    QVERIFY(oRead.getChannel(4).enabled);
    QCOMPARE(oRead.getGroup(3).members, QList<int>({4}));
    CMessageBox::setHook(nullptr);
}

void CTestVarnotekPages::sensorTypesOfTheSelection()
{
    m_poScanner->setGroupMembers(0, {1, 2});
    // The type comes first and the channel second: type 0 for channel 5.
    m_poScanner->setSensorType(0, 5, false); // unknown: crossed out
    CVarnotekSensorTypes oPage(nullptr);
    QStringList oLetters;
    // Buttons without text are skipped, so the list holds only the type letters, in the order of
    // the page.
    for (QToolButton* poButton : oPage.findChildren<QToolButton*>())
        if (!poButton->text().isEmpty())
            oLetters << poButton->text();
    QCOMPARE(oLetters, QStringList({"J", "K", "N", "R", "S", "T", "B", "E"}));
    QVERIFY(oPage.typeLabel(5)->whatsThis().contains(QStringLiteral("Thermoelement type: ?")));
    QStringList oBoxes;
    CMessageBox::setHook([&oBoxes](QMessageBox& a_roBox) {
        oBoxes << a_roBox.text();
        return true;
    });
    // Nothing is selected yet, so choosing a type changes no channel and brings up one box.
    oPage.setType(2);
    QCOMPARE(oBoxes.size(), 1);
    // Selecting a group a second time takes its members out again, so the selection is empty
    // before single channels are chosen.
    oPage.selectGroup(0);
    oPage.selectGroup(0);
    QVERIFY(oPage.selection().isEmpty());
    oPage.toggleChannel(2);
    oPage.toggleChannel(6);
    oPage.setType(4);
    // Each channel's type is taken once the scanner has confirmed it, one channel after the other.
    QTRY_COMPARE(m_poScanner->getSensorType(2), 4);
    QTRY_COMPARE(m_poScanner->getSensorType(6), 4);
    // The selection survives the change, so another type can be set for the same channels.
    QCOMPARE(oPage.selection(), QList<int>({2, 6}));
    QCOMPARE(oPage.typeLabel(2)->styleSheet(), CVarnotekSensorTypes::m_oSTYLE_SELECTED);
    CMessageBox::setHook(nullptr);
    NCommunication::NCANopen::CVarnotekData oRead;
    QVERIFY(oRead.readFile(m_oRoot.path(QStringLiteral("/usr/local/share/quillorin/Varnotek80.xml"))));
    QCOMPARE(oRead.getChannel(6).sensorType, 4);
}

QString CTestVarnotekPages::makeRecording(const QString& a_oUnit)
{
    m_oRoot.mkdir(QStringLiteral("/media/mmcblk1p1"));
    NPlatform::CManualClock oClock(QDateTime(QDate(2026, 6, 1), QTime(8, 0, 0)));
    // Installed before the logger is built, so that the recording runs on this clock. The clock is
    // a local object and must be taken out again before the function returns.
    NPlatform::setCurrentClock(&oClock);
    QString oFolder;
    {
        // The inner block destroys the logger before the clock is removed and before the folder is
        // read by anyone.
        QStringList oNames;
        // The names alternate between two banks: index 0 is A1, 1 is B1, 4 is A3, 18 is A10.
        for (int i = 0; i < 20; ++i)
            oNames << ((i % 2 == 0 ? QStringLiteral("A") : QStringLiteral("B")) + QString::number(i / 2 + 1));
        oNames.removeLast(); // the last channel has no name in the header
        NCommunication::NLogger::CVarnotekLogger oLogger(NCommunication::NLogger::eLOG_VARNOTEK20, 80,
                                                         {"0,2", "4,5,6", ""}, oNames, a_oUnit);
        // Taken while the logger exists, because its directory object goes with it.
        oFolder = oLogger.m_oDirectory.absolutePath();
        for (int iStep = 0; iStep < 120; ++iStep) {
            // Each sample is 5 seconds after the one before; 120 of them make ten minutes, without
            // real waiting.
            oClock.advanceMs(5000);
            QVector<TFloat32> oValues;
            for (int i = 0; i < 20; ++i)
                oValues << TFloat32(420.0 + 12.0 * std::sin(i * 1.3) + 8.0 * std::sin(iStep / 9.0 + i * 0.4));
            oValues[3] = g_fNAN; // never a value: no curve
            oLogger.onTemperatureValues(oValues);
        }
    }
    NPlatform::setCurrentClock(nullptr);
    return oFolder;
}

void CTestVarnotekPages::traceOfALoggerRecording()
{
    const QString oFolder = makeRecording(QStringLiteral("FAHRENHEIT"));
    {
        CTemperatureTrace oPage(nullptr);
        QCOMPARE(oPage.subHeadline(), QStringLiteral("Varnotek"));
        // The group -1 stands for all channels. Of the 20 only 19 get a curve, because index 3
        // never had a value.
        QVERIFY(oPage.loadRecording(oFolder, -1));
        QVERIFY(oPage.progress() == nullptr);
        QCOMPARE(oPage.chart()->curves().size(), 19);
        QCOMPARE(oPage.chart()->curves().first()->title().text(), QStringLiteral("A1"));
        // The last channel has no name in the recording, so its curve falls back to the number
        // counted from one.
        QCOMPARE(oPage.chart()->curves().last()->title().text(), QStringLiteral("T20"));
        QCOMPARE(oPage.chart()->axisTitle(QwtPlot::yLeft).text(), QString::fromUtf8("Temperature [°F]"));
    }
    {
        // Group 1 of the recording lists indices 4, 5 and 6: the user's channels 5, 6 and 7.
        CTemperatureTrace oPage(nullptr);
        QVERIFY(oPage.loadRecording(oFolder, 1));
        QStringList oTitles;
        for (QwtPlotCurve* poCurve : oPage.chart()->curves())
            oTitles << poCurve->title().text();
        QCOMPARE(oTitles, QStringList({"A3", "B3", "A4"}));
        CTemperatureTrace oMissing(nullptr);
        // A group that the recording does not have is no error: loading succeeds and the chart
        // stays without curves. A missing folder, tried below, makes loading fail, and then there
        // is no chart and the progress display stays.
        QVERIFY(oMissing.loadRecording(oFolder, 7));
        QVERIFY(oMissing.chart()->curves().isEmpty());
    }
    CTemperatureTrace oFailed(nullptr);
    QVERIFY(!oFailed.loadRecording(oFolder + QStringLiteral("-none"), -1));
    QVERIFY(oFailed.progress() != nullptr);
    QVERIFY(oFailed.chart() == nullptr);
}

void CTestVarnotekPages::gallery_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("language");
    // Each of the 15 pages gets three rows, one per language, so 45 rows in all. A new page needs
    // its name here and a branch in gallery(); without one it would be drawn as the trace, the
    // last else.
    for (const char* pcPage : {"mainmenu", "overview", "overview_group", "trend", "average", "preferences", "trace",
                               "channelnames", "groupnames", "status_system", "status_coldjunction", "channelsetup",
                               "thresholds", "activation", "sensortypes"}) {
        QTest::newRow(pcPage) << QString::fromLatin1(pcPage) << 44;
        QTest::addRow("%s_de", pcPage) << QString::fromLatin1(pcPage) << 49;
        QTest::addRow("%s_pl", pcPage) << QString::fromLatin1(pcPage) << 48;
    }
}

void CTestVarnotekPages::gallery()
{
    QFETCH(QString, page);
    QFETCH(int, language);
    QVERIFY(NConfig::CSystemConfiguration::instance()->setLanguageCode(TUint16(language)));
    const QString oDir = QStringLiteral(QUILLORIN_GALLERY_DIR);
    QDir().mkpath(oDir);
    m_poScanner->enableAll();
    QVector<QString> oTags;
    for (int i = 0; i < 20; ++i)
        oTags << ((i % 2 == 0 ? QStringLiteral("A") : QStringLiteral("B")) + QString::number(i / 2 + 1));
    m_poScanner->setChannelTags(oTags, false);
    // Both limits are set for each channel so that the picture has a known colour: 440 for the
    // lower, 520 for the upper.
    for (int i = 0; i < 20; ++i)
        m_poScanner->setThreshold(2, TUint(i), false, 520.0), m_poScanner->setThreshold(1, TUint(i), false, 440.0);
    m_poScanner->setGroupMembers(0, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18});
    m_poScanner->setGroupMembers(1, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19});
    m_poScanner->setGroupName(0, QStringLiteral("Bank A"));
    m_poScanner->setGroupName(1, QStringLiteral("Bank B"));
    m_poScanner->setGroupAverageShown(0, true);
    m_poScanner->setGroupAverageShown(1, true);
    QVector<TFloat32> oValues = exhaust();
    // 445 lies between the limits of 440 and 520, while the values of exhaust() stay at 432 or
    // below. With the NaN of channel 7, the pictures show a normal, a raised and a failed channel.
    oValues[3] = 445.0f;
    oValues[7] = g_fNAN;
    m_poScanner->publish(oValues);
    NGallery::CSheetWarnings oSheetWarnings;
    // The mode is set before the page is built, and each pass builds a new page, so no styling is
    // carried over from day to night.
    for (const bool bNight : {false, true}) {
        NConfig::CSystemConfiguration::instance()->setNightMode(bNight);
        std::unique_ptr<QWidget> poPage;
        if (page == "mainmenu")
            poPage.reset(new CWidgetVarnotekMainmenu(nullptr));
        else if (page == "overview")
            poPage.reset(new CWidgetVarnotekGuiOverview(nullptr, -1));
        else if (page == "overview_group")
            poPage.reset(new CWidgetVarnotekGuiOverview(nullptr, 1));
        else if (page == "trend")
            poPage.reset(new CVarnotekTrend(nullptr, -1)); // all 20 channels, each a curve
        else if (page == "average")
            poPage.reset(new CVarnotekGroupAverage(nullptr, 0));
        else if (page == "preferences")
            poPage.reset(new CWidgetVarnotekPreferencesMenu(nullptr));
        else if (page == "channelnames")
            poPage.reset(new CVarnotekChannelNames(nullptr));
        else if (page == "groupnames")
            poPage.reset(new CVarnotekGroupNames(nullptr));
        else if (page == "status_system")
            poPage.reset(new CSystemPage(nullptr));
        else if (page == "status_coldjunction")
            poPage.reset(new CColdJunctionPage(nullptr));
        else if (page == "channelsetup")
            poPage.reset(new CVarnotekChannelPreferences(nullptr, 1));
        else if (page == "thresholds")
            poPage.reset(new CThresholdsWarningHighPage(nullptr));
        else if (page == "sensortypes") {
            // The types 0 to 9 each appear on two of the 20 channels.
            for (int i = 0; i < 20; ++i)
                m_poScanner->setSensorType(i % 10, TUint(i), false);
            auto* poTypes = new CVarnotekSensorTypes(nullptr);
            poTypes->toggleChannel(2);
            poPage.reset(poTypes);
        } else if (page == "activation") {
            // This page is set up by a separate Init() call after its constructor, before it is
            // shown.
            auto* poActivation = new CChannelGroupPage(nullptr, 0);
            poActivation->Init();
            poPage.reset(poActivation);
        }
        else {
            // The page goes to poPage before the recording is loaded, because a failed QVERIFY
            // leaves the function at once and the page would otherwise not be deleted.
            auto* poTrace = new CTemperatureTrace(nullptr);
            poPage.reset(poTrace);
            QVERIFY(poTrace->loadRecording(makeRecording(QStringLiteral("CELSIUS")), 0));
        }
        poPage->resize(680, 480);
        poPage->show();
        // Publishing with short waits in between gives the event loop time to bring the values to
        // the page that was just shown.
        for (int i = 0; i < 3; ++i) {
            m_poScanner->publish(oValues);
            QTest::qWait(20);
        }
        // Ten minutes of history for the trend, a sample every five seconds.
        if (auto* poTrend = dynamic_cast<CVarnotekTrend*>(poPage.get())) {
            const QTime oNow = QTime::currentTime();
            // Counts down so that the oldest sample goes in first: 120 steps of 5 seconds lie 600
            // seconds back, the last one 5 seconds.
            for (int iStep = 120; iStep > 0; --iStep) {
                // One value per curve, in the order of channels(); the chart is given the count
                // with the array.
                QVector<double> adSamples;
                for (int iChannel : poTrend->channels())
                    adSamples << 420.0 + 12.0 * std::sin(iChannel * 1.3) + 8.0 * std::sin(iStep / 9.0 + iChannel * 0.4);
                poTrend->chart()->addValues(adSamples.constData(), oNow.addSecs(-5 * iStep), quint8(adSamples.size()));
            }
            poTrend->chart()->onTimeout();
        }
        QApplication::processEvents();
        // The row name and the mode make the file name, for instance varnotek_overview_de_night,
        // so the two passes do not overwrite each other.
        const QString oName = QStringLiteral("varnotek_%1_%2")
                                  .arg(QString::fromLatin1(QTest::currentDataTag()), bNight ? "night" : "day");
        QUILLORIN_SAVE_GALLERY(poPage.get(), oDir, oName);
    }
    // Mode and language belong to the whole process. They are put back before the last check,
    // since a failure there would leave the function and hand them on.
    NConfig::CSystemConfiguration::instance()->setNightMode(false);
    NConfig::CSystemConfiguration::instance()->setLanguageCode(44);
    // Checked after both passes, so the pictures are written even if a message was caught.
    QVERIFY2(oSheetWarnings.messages().isEmpty(), qPrintable(oSheetWarnings.messages().join(QLatin1Char('\n'))));
}

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(CTestVarnotekPages)
#include "tst_varnotek_pages.moc"
