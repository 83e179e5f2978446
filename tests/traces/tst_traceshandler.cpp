/*
 * Exercises the screens that open a stored recording: the page of recorded files, the menu chosen
 * by device kind, and the firing angle, secondary voltage and speed charts. Recordings are either
 * produced by driving a real CRyxLogger in recordIgnition() or written by hand as small text
 * files, then loaded into a page whose curve titles, axis bounds, progress or failure text are
 * compared. Each test gets a fresh CTestRoot and a clock set back to the same start. The clock,
 * the Back button source and the system configuration are shared by the whole run, so a test that
 * changes night mode or language has to put it back.
 */
#include "gallerycheck.h"

#include "app/composition.h"
#include "pages/pagesmodule.h"
#include "chart/linechart.h"
#include "common/progressbar.h"
#include "common/toolbutton.h"
#include "communication/logger/ryxlogger.h"
#include "config/systemconfiguration.h"
#include "platform/clock.h"
#include "ryx/ryxtraces.h"
#include "testroot.h"
#include "traces/tracedatapage.h"
#include "traces/traceshandler.h"
#include "traces/tracessubmenus.h"

#include <QDir>
#include <QPointer>
#include <QtTest>
#include <qwt_plot_curve.h>

#include <algorithm>
#include <limits>

using NCommunication::NCANopen::TOutputConfiguration;
using NCommunication::NCANopen::TOutputName;
using NCommunication::NLogger::CRyxLogger;
using NCommunication::NLogger::ELogDeviceType;
using NTraces::CTracesGuiHandler;
using NTraces::CTracesSubmenuHandler;

namespace {

// The tests hand this path to CTestRoot's mkdir, writeFile and path instead of opening it
// directly, so the files belong to the root of the current test.
const QString g_oCARD = QStringLiteral("/media/mmcblk1p1");
// A fixed moment instead of the real time, so a recording gets the same times on every run. init()
// returns the clock to it because recordIgnition() moves the clock on by a minute.
const QDateTime g_oSTART(QDate(2026, 6, 15), QTime(12, 0, 0), Qt::LocalTime);

// The side panel's Back button.
class CBackButton : public QObject
{
    Q_OBJECT
signals:
    // Emitted by hand to stand for a press. Whichever level is open has to answer it, so the same
    // signal leads from a trace to its menu, from the menu to the files page, and from there out
    // of the section.
    void eventButtonBackClicked();
};

// Builds the output configuration a logger needs, with every output in bank A and indexed from 0.
// Names are filled in even when a_bNamed is false; only the m_u8NamedOutputs flag differs, so the
// unnamed case also checks that present names are ignored. The count is narrowed to 8 bits and
// must stay within 255.
TOutputConfiguration layout(int a_iOutputs, bool a_bNamed)
{
    TOutputConfiguration oConfig;
    oConfig.m_u8Valid = 1;
    oConfig.m_u8NamedOutputs = a_bNamed ? 1 : 0;
    oConfig.m_u8OutputCount = TUint8(a_iOutputs);
    oConfig.m_u8BankMode = 1;
    oConfig.m_u8OutputsA = TUint8(a_iOutputs);
    for (int i = 0; i < a_iOutputs; ++i) {
        oConfig.m_au8OutputA.append(TUint8(i));
        oConfig.m_au16NameIndexA.append(TUint16(i));
        // The braces clear the whole name first, so no stale characters follow the digits. For i =
        // 11 the number is "12" and the name becomes Z12: 'Z' at position 0, '1' and '2' behind
        // it.
        TOutputName oName{};
        const QByteArray oNumber = QByteArray::number(i + 1);
        oName[0] = 'Z';
        for (int iDigit = 0; iDigit < oNumber.size(); ++iDigit)
            oName[size_t(1 + iDigit)] = oNumber.at(iDigit);
        oConfig.m_aoNames.append(oName);
    }
    return oConfig;
}

// Collects the captions at any depth below the menu and leaves out buttons without text. The
// result keeps the order in which findChildren yields them, and callers compare the list as a
// whole, so a changed order fails as well as a missing button.
QStringList buttonTexts(QWidget* a_poMenu)
{
    QStringList oTexts;
    for (NCommon::CToolButton* poButton : a_poMenu->findChildren<NCommon::CToolButton*>())
        if (!poButton->text().isEmpty())
            oTexts << poButton->text();
    return oTexts;
}

// Finds the first button whose caption is exactly a_oText, or gives null if there is none. The
// match is against the displayed text, so it depends on the language in effect.
NCommon::CToolButton* button(QWidget* a_poMenu, const QString& a_oText)
{
    for (NCommon::CToolButton* poButton : a_poMenu->findChildren<NCommon::CToolButton*>())
        if (poButton->text() == a_oText)
            return poButton;
    return nullptr;
}

// Titles in the order of the chart's curve list; the comparisons therefore also pin down that the
// global timing comes before the outputs.
QStringList curveTitles(const NChart::CLineChart* a_poChart)
{
    QStringList oTitles;
    for (const QwtPlotCurve* poCurve : a_poChart->curves())
        oTitles << poCurve->title().text();
    return oTitles;
}

} // namespace

// Qt Test calls the private slots itself: initTestCase() and cleanupTestCase() once around the
// run, init() and cleanup() around each test and each of its data rows. A slot ending in _data
// supplies the rows for the test of the same name.
class CTestTracesHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        NConfig::CSystemConfiguration::instance()->installTranslator();
        NConfig::CSystemConfiguration::instance()->loadLanguages();
        // The clock has to exist before it is made current, and it stays the same object for the
        // whole run; init() only sets its time.
        m_poClock.reset(new NPlatform::CManualClock(g_oSTART));
        NPlatform::setCurrentClock(m_poClock.get());
        NCommon::CMenuHandler::setBackButtonSource(&m_oBack);
        NApp::installParts();
        NPages::installPages();
    }
    void cleanupTestCase()
    {
        // Takes back the page builders and then the two pointers registered in initTestCase().
        // m_oBack and m_poClock are members that go away with this object, so nothing global may
        // still point to them afterwards.
        for (int i = 0; i < CTracesSubmenuHandler::eTRACE_COUNT; ++i)
            CTracesSubmenuHandler::setTracePageBuilder(CTracesSubmenuHandler::ETracePage(i), {});
        NCommon::CMenuHandler::setBackButtonSource(nullptr);
        NPlatform::setCurrentClock(nullptr);
    }
    void init()
    {
        m_poClock->setDateTime(g_oSTART);
        // cleanup() has already dropped the previous root, so two roots do not exist side by side
        // and no test sees the files of another.
        m_poRoot.reset(new CTestRoot);
        QVERIFY(m_poRoot->mkdir(g_oCARD));
    }
    void cleanup() { m_poRoot.reset(); }

    // Plot on the recorded files page -> ignition menu -> firing angles -> Back to a new menu -> Back to a fresh
    // page -> Back out of the section.
    void plotWalksDownAndBackUp()
    {
        const QString oFolder = recordIgnition(NCommunication::NLogger::eLOG_RYX4, 4, true);
        // Declared before the handler, so it is destroyed after it.
        QWidget oParent;
        CTracesGuiHandler oHandler(&oParent);
        QSignalSpy oUp(&oHandler, &CTracesGuiHandler::evMoveOneLevelUp);
        QVERIFY(oHandler.isPageShown());
        // A QPointer turns null when its widget is destroyed, which is how the test sees that the
        // old page is really gone and not just hidden.
        QPointer<NTraces::CTraceDataPage> poPage = oHandler.page();
        QCOMPARE(poPage->content()->listWidget->count(), 1);
        poPage->content()->listWidget->setCurrentRow(0);
        poPage->content()->poUiButtonPlot->click();
        // QTRY_VERIFY keeps the event loop running while it waits, so a deletion that is deferred
        // to the loop can take place. The same applies to the menu further down.
        QTRY_VERIFY(poPage.isNull());
        // This pointer is good only while the section is below the files page. The last Back from
        // the menu makes submenuHandler() null, so poSub must not be used after that.
        CTracesSubmenuHandler* poSub = oHandler.submenuHandler();
        QVERIFY(poSub != nullptr);
        QVERIFY(!oHandler.isPageShown());
        QVERIFY(poSub->isMenuShown());
        QPointer<QWidget> poMenu = poSub->widget();
        QVERIFY(qobject_cast<NTraces::CTracesSubmenuRyx*>(poMenu) != nullptr);
        QCOMPARE(buttonTexts(poMenu), (QStringList{"Firing Angles", "Speed", "High Voltages"}));

        button(poMenu, QStringLiteral("Firing Angles"))->click();
        QTRY_VERIFY(poMenu.isNull());
        auto* poAngles = qobject_cast<NRYX::CFiringAnglesTrace*>(poSub->widget());
        QVERIFY(poAngles != nullptr);
        QVERIFY(!poSub->isMenuShown());
        QCOMPARE(curveTitles(poAngles->chart()), (QStringList{"G. Timing", "Z1", "Z2", "Z3", "Z4"}));
        // A successful load leaves no progress display behind; failureTexts() checks the opposite,
        // that it stays to carry the message.
        QVERIFY(poAngles->progress() == nullptr);

        emit m_oBack.eventButtonBackClicked();
        // Back is answered within the emit: the new menu is expected at once, without waiting for
        // the event loop.
        QVERIFY(poSub->isMenuShown());
        QPointer<QWidget> poMenuAgain = poSub->widget();
        QVERIFY(qobject_cast<NTraces::CTracesSubmenuRyx*>(poMenuAgain) != nullptr);
        button(poMenuAgain, QStringLiteral("Speed"))->click();
        QTRY_VERIFY(qobject_cast<NRYX::CSpeedTrace*>(poSub->widget()) != nullptr);
        // The static_cast relies on the check just before it, which has waited until the widget
        // really is a speed page.
        auto* poSpeed = static_cast<NRYX::CSpeedTrace*>(poSub->widget());
        QCOMPARE(curveTitles(poSpeed->chart()), QStringList{"Speed"});
        // recordIgnition() reports a speed at steps 0, 20 and 40 of its 60, hence three samples.
        QCOMPARE(poSpeed->chart()->curves().first()->dataSize(), size_t(3));
        emit m_oBack.eventButtonBackClicked();
        button(poSub->widget(), QStringLiteral("High Voltages"))->click();
        QTRY_VERIFY(qobject_cast<NRYX::CSecondaryVoltageTrace*>(poSub->widget()) != nullptr);
        QCOMPARE(curveTitles(static_cast<NRYX::CSecondaryVoltageTrace*>(poSub->widget())->chart()),
                 (QStringList{"Z1", "Z2", "Z3", "Z4"}));
        emit m_oBack.eventButtonBackClicked();
        QVERIFY(poSub->isMenuShown());

        emit m_oBack.eventButtonBackClicked();
        QVERIFY(oHandler.isPageShown());
        QVERIFY(oHandler.submenuHandler() == nullptr);
        QVERIFY(oHandler.page() != nullptr);
        QCOMPARE(oHandler.page()->content()->listWidget->count(), 1);
        // The Back that closed the menu must be used up there. If the handler reacted to it as
        // well, one press would skip the files page and this count would already be 1.
        QCOMPARE(oUp.count(), 0);
        emit m_oBack.eventButtonBackClicked();
        QCOMPARE(oUp.count(), 1);
    }

    void menuOfTheDeviceKind_data()
    {
        // Columns are the logged device kind, the menu kind it must map to, and the captions of
        // that menu. Menu kind 3 is the Ryx menu, 4 the Brisol one and 5 the Varnotek one.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("menuKind");
        QTest::addColumn<QStringList>("buttons");
        const QStringList oRyx{"Firing Angles", "Speed", "High Voltages"};
        const QStringList oBrisol{"Knocking", "Analog Output"};
        for (int iKind : {0, 1, 4, 7, 8, 9})
            QTest::addRow("kind %d", iKind) << iKind << 3 << oRyx;
        // Shares menu kind 3 with the other Ryx devices but has no High Voltages button, so the
        // menu must look at the device kind too and not only at the menu kind.
        QTest::newRow("RYX100") << 10 << 3 << QStringList{"Firing Angles", "Speed"};
        for (int iKind : {2, 3, 11})
            QTest::addRow("kind %d", iKind) << iKind << 4 << oBrisol;
        // Groups 1 and 3 have members: the letters keep their places.
        for (int iKind : {5, 6})
            QTest::addRow("kind %d", iKind) << iKind << 5 << QStringList{"All Values", "Group B", "Group D"};
    }
    void menuOfTheDeviceKind()
    {
        QFETCH(int, kind);
        QFETCH(int, menuKind);
        QFETCH(QStringList, buttons);
        QCOMPARE(CTracesGuiHandler::menuKind(ELogDeviceType(kind)), menuKind);
        // The same file is written for every row, with DeviceType=5 whatever the kind. The choice
        // of menu therefore has to follow the arguments given to the handler; the file matters for
        // the group buttons.
        QVERIFY(m_poRoot->writeFile(g_oCARD + "/v/configuration.qlx3",
                                    "DateTime=0\nDeviceType=5\nDeviceId=3\nNumberCylinder=4\nDataFormat=0\n"
                                    "CylinderNames=a,b,c,d\nGroups=;0,1;;2,3\nAdditions=CELSIUS\n\n"));
        QWidget oParent;
        CTracesSubmenuHandler oSub(&oParent, menuKind, ELogDeviceType(kind), m_poRoot->path(g_oCARD + "/v"));
        QVERIFY(oSub.isMenuShown());
        QCOMPARE(buttonTexts(oSub.widget()), buttons);
        auto* poMenu = qobject_cast<NCommon::CBaseMenu*>(oSub.widget());
        QVERIFY(poMenu != nullptr);
        QCOMPARE(poMenu->headline(), QStringLiteral("Recordings"));
    }

    // The signal carries the group's position in the Groups line, not the button's position in the
    // menu. ";0,1;;2,3" splits into four groups, of which 1 and 3 have members, so Group D reports
    // 3 although it is only the second group button. All Values reports -1.
    void groupButtonOpensItsGroup()
    {
        QVERIFY(m_poRoot->writeFile(g_oCARD + "/v/configuration.qlx3",
                                    "DateTime=0\nDeviceType=5\nDeviceId=3\nNumberCylinder=4\nDataFormat=0\n"
                                    "CylinderNames=a,b,c,d\nGroups=;0,1;;2,3\nAdditions=CELSIUS\n\n"));
        NTraces::CTracesSubmenuVarnotek oMenu(nullptr, m_poRoot->path(g_oCARD + "/v"));
        QSignalSpy oOpen(&oMenu, &NTraces::CTracesSubmenuVarnotek::evTemperatureTrace);
        button(&oMenu, QStringLiteral("Group D"))->click();
        button(&oMenu, QStringLiteral("All Values"))->click();
        QCOMPARE(oOpen.count(), 2);
        QCOMPARE(oOpen.at(0).at(0).toInt(), 3);
        QCOMPARE(oOpen.at(1).at(0).toInt(), -1);
    }

    void unknownMenuKindShowsNothing()
    {
        // No menu belongs to kind 7, so the handler has to be constructible without a widget, and
        // widget() has to give null.
        CTracesSubmenuHandler oSub(nullptr, 7, NCommunication::NLogger::eLOG_UNKNOWN, QString());
        QVERIFY(!oSub.isMenuShown());
        QVERIFY(oSub.widget() == nullptr);
    }

    // Pins the percentages reported while loading four outputs. The angles go from 30 to 100 in
    // four shares of 17.5, cut to whole numbers: 47, 65, 82, 100. The voltages report 0, 25, 50
    // and 75, a quarter per output, with no closing 100. Another output count would give other
    // lists.
    void progressSteps()
    {
        const QString oFolder = recordIgnition(NCommunication::NLogger::eLOG_RYX4, 4, true);
        NRYX::CFiringAnglesTrace oAngles(nullptr);
        QVERIFY(oAngles.loadRecording(oFolder));
        QCOMPARE(oAngles.progressSteps(), (QVector<int>{1, 0, 30, 47, 65, 82, 100}));
        NRYX::CSecondaryVoltageTrace oVoltages(nullptr);
        QVERIFY(oVoltages.loadRecording(oFolder));
        QCOMPARE(oVoltages.progressSteps(), (QVector<int>{1, 0, 0, 25, 50, 75}));
        NRYX::CSpeedTrace oSpeed(nullptr);
        QVERIFY(oSpeed.loadRecording(oFolder));
        QCOMPARE(oSpeed.progressSteps(), (QVector<int>{1, 0, 0, 40, 100}));
        QVERIFY(oSpeed.chart()->legend() == nullptr);
    }

    // Without names the curves are "Out n" and "Cyl. n"; an output without lines gets no curve.
    void unnamedOutputsAndEmptyTables()
    {
        // With timing switched off, recordIgnition() leaves the third output at 0.0 throughout, so
        // only the first two are expected as curves.
        const QString oFolder = recordIgnition(NCommunication::NLogger::eLOG_RYX4, 3, false, false);
        NRYX::CFiringAnglesTrace oAngles(nullptr);
        QVERIFY(oAngles.loadRecording(oFolder));
        // The global timing file exists but holds no line: no timing curve, the fixed scale from 20 on, its other
        // end below the angles before top dead centre.
        QCOMPARE(curveTitles(oAngles.chart()), (QStringList{"Out 1", "Out 2"}));
        // The axis is inverted: its lower bound is the 20 end and its upper bound the smaller
        // value.
        QCOMPARE(oAngles.chart()->axisScaleDiv(QwtPlot::yLeft).lowerBound(), 20.0);
        QVERIFY(holdsEverySample(oAngles.chart()));
        NRYX::CSecondaryVoltageTrace oVoltages(nullptr);
        QVERIFY(oVoltages.loadRecording(oFolder));
        QCOMPARE(curveTitles(oVoltages.chart()), (QStringList{"Cyl. 1", "Cyl. 2"}));
    }

    // A recording whose names leave one output untagged keeps every name at its output; the untagged one is
    // titled as an unnamed output would be, never blank.
    void untaggedOutputKeepsItsDefaultTitle()
    {
        // The empty field between the commas is the untagged second output. It must still count as
        // a position, otherwise B1 would move up to output 2.
        QVERIFY(m_poRoot->writeFile(g_oCARD + "/r/configuration.qlx3",
                                    "DateTime=0\nDeviceType=0\nDeviceId=3\nNumberCylinder=3\nDataFormat=0\n"
                                    "CylinderNames=A1,,B1\n\n"));
        QVERIFY(m_poRoot->writeFile(g_oCARD + "/r/global_timing.qlx3", "         64\t-22.00\n        3e8\t-22.50\n"));
        QByteArray oLines;
        // All three outputs get two lines each, so none is left out for lack of data and the
        // titles depend on the names alone.
        for (int i = 0; i < 3; ++i)
            oLines += QByteArray("         64\t ") + QByteArray::number(i) + "\t-21.00\n        3e8\t "
                      + QByteArray::number(i) + "\t-21.50\n";
        QVERIFY(m_poRoot->writeFile(g_oCARD + "/r/firing_angles.qlx3", oLines));
        QVERIFY(m_poRoot->writeFile(g_oCARD + "/r/secondary_voltages.qlx3", oLines));
        const QString oFolder = m_poRoot->path(g_oCARD + "/r");
        NRYX::CFiringAnglesTrace oAngles(nullptr);
        QVERIFY(oAngles.loadRecording(oFolder));
        QCOMPARE(curveTitles(oAngles.chart()), (QStringList{"G. Timing", "A1", "Out 2", "B1"}));
        NRYX::CSecondaryVoltageTrace oVoltages(nullptr);
        QVERIFY(oVoltages.loadRecording(oFolder));
        QCOMPARE(curveTitles(oVoltages.chart()), (QStringList{"A1", "Cyl. 2", "B1"}));
    }

    // The angles as the controller sends them, negative before top dead centre: the value axis holds every one.
    // Without a global timing the scale is fixed from 20 to 0, widened in whole degrees with one to spare.
    void anglesAxisHoldsTheValues_data()
    {
        QTest::addColumn<bool>("timing");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("last");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("top");
        // Both values lie between 0 and 20, so the scale stays as it is.
        QTest::newRow("inside the fixed scale") << false << 5.0 << 15.0 << 20.0 << 0.0;
        // The lowest angle, -23.5, goes down to the whole degree -24, and one degree to spare
        // gives -25. The 20 end does not move.
        QTest::newRow("before top dead centre") << false << -23.5 << -20.5 << 20.0 << -25.0;
        // The highest angle is already the whole degree 23, and one to spare gives 24. The 0 end
        // does not move.
        QTest::newRow("beyond 20") << false << 21.0 << 23.0 << 24.0 << 0.0;
        // With the global timing the axis scales from the values.
        QTest::newRow("with global timing") << true << -23.5 << -20.5 << 0.0 << 0.0;
    }
    void anglesAxisHoldsTheValues()
    {
        QFETCH(bool, timing);
        QFETCH(double, first);
        QFETCH(double, last);
        QFETCH(double, bottom);
        QFETCH(double, top);
        QVERIFY(m_poRoot->writeFile(g_oCARD + "/r/configuration.qlx3",
                                    "DateTime=0\nDeviceType=0\nDeviceId=3\nNumberCylinder=2\nDataFormat=0\n"
                                    "CylinderNames=Z1,Z2\n\n"));
        // Without timing the file is written empty and not left out, since a missing timing file
        // is a load failure, as failureTexts() shows.
        QVERIFY(m_poRoot->writeFile(g_oCARD + "/r/global_timing.qlx3",
                                    timing ? QByteArray("         64\t-22.00\n        3e8\t-22.50\n") : QByteArray()));
        QByteArray oLines;
        for (int i = 0; i < 2; ++i) {
            // Output 0 stays at the first value and output 1 at the last, so the two together span
            // the range the axis has to cover.
            const QByteArray oValue = QByteArray::number(i == 0 ? first : last, 'f', 2);
            oLines += "         64\t " + QByteArray::number(i) + "\t" + oValue + "\n        3e8\t "
                      + QByteArray::number(i) + "\t" + oValue + "\n";
        }
        QVERIFY(m_poRoot->writeFile(g_oCARD + "/r/firing_angles.qlx3", oLines));
        NRYX::CFiringAnglesTrace oAngles(nullptr);
        QVERIFY(oAngles.loadRecording(m_poRoot->path(g_oCARD + "/r")));
        // One curve per output, plus one for the timing if it has lines.
        QCOMPARE(oAngles.chart()->curves().size(), timing ? 3 : 2);
        oAngles.chart()->replot();
        QVERIFY(holdsEverySample(oAngles.chart()));
        if (timing) {
            QVERIFY(oAngles.chart()->axisAutoScale(QwtPlot::yLeft));
        } else {
            QCOMPARE(oAngles.chart()->axisScaleDiv(QwtPlot::yLeft).lowerBound(), bottom);
            QCOMPARE(oAngles.chart()->axisScaleDiv(QwtPlot::yLeft).upperBound(), top);
            // Zooming restores the same scale.
            oAngles.chart()->zoomIn();
            oAngles.chart()->zoomToDefault();
            QCOMPARE(oAngles.chart()->axisScaleDiv(QwtPlot::yLeft).upperBound(), top);
        }
    }

    // The global timing and each output are told apart by colour, by day and at night; the timing, which the
    // outputs are read against, is drawn wider.
    void anglesCurvesHaveColoursOfTheirOwn_data()
    {
        QTest::addColumn<bool>("night");
        QTest::newRow("day") << false;
        QTest::newRow("night") << true;
    }
    void anglesCurvesHaveColoursOfTheirOwn()
    {
        QFETCH(bool, night);
        // Set before the page is built, so that its curves are made with the colours of that mode.
        NConfig::CSystemConfiguration::instance()->setNightMode(night);
        const QString oFolder = recordIgnition(NCommunication::NLogger::eLOG_RYX4, 12, true);
        NRYX::CFiringAnglesTrace oAngles(nullptr);
        QVERIFY(oAngles.loadRecording(oFolder));
        // Put back before the curves are compared, because a failing check leaves the function at
        // once and would carry night mode into the tests after it.
        NConfig::CSystemConfiguration::instance()->setNightMode(false);
        const QVector<QwtPlotCurve*>& roCurves = oAngles.chart()->curves();
        QCOMPARE(roCurves.size(), 13);
        // A set keeps equal colours once, so 13 entries for 13 curves prove that no two share a
        // colour.
        QSet<QRgb> oColours;
        for (const QwtPlotCurve* poCurve : roCurves) {
            oColours.insert(poCurve->pen().color().rgb());
            if (poCurve != roCurves.first())
                QVERIFY(roCurves.first()->pen().widthF() > poCurve->pen().widthF());
        }
        QCOMPARE(oColours.size(), 13);
        QVERIFY(holdsEverySample(oAngles.chart()));
    }

    void failureTexts_data()
    {
        // The page column picks the class: 0 firing angles, 1 secondary voltages, 2 speed. Without
        // the header not even the configuration exists; with it the configuration is there but
        // none of the data files.
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("header");
        QTest::addColumn<QString>("text");
        QTest::newRow("angles, no recording") << 0 << false << "Firing Angle Recording\nReading the data failed!";
        QTest::newRow("angles, no timing file") << 0 << true << "Firing Angle Recording\nReading the data failed!";
        QTest::newRow("voltages, no file") << 1 << true << "Secondary Voltage Recording\nReading the data failed!";
        QTest::newRow("speed, no file") << 2 << true << "Speed Recording\nReading the data failed!";
    }
    void failureTexts()
    {
        QFETCH(int, page);
        QFETCH(bool, header);
        QFETCH(QString, text);
        if (header)
            QVERIFY(m_poRoot->writeFile(g_oCARD + "/r/configuration.qlx3",
                                        "DateTime=0\nDeviceType=0\nDeviceId=3\nNumberCylinder=2\nDataFormat=0\n"
                                        "CylinderNames=\n\n"));
        const QString oFolder = m_poRoot->path(g_oCARD + "/r");
        std::unique_ptr<NRYX::CRyxTraceBase> poPage;
        // Starts as true so that the check below can pass only if loadRecording() really reported
        // a failure.
        bool bLoaded = true;
        if (page == 0) {
            auto* po = new NRYX::CFiringAnglesTrace(nullptr);
            // The base pointer takes ownership before loading, while the load itself goes through
            // the concrete type. All later checks need only the base class, and the page is freed
            // even if one of them returns early.
            poPage.reset(po);
            bLoaded = po->loadRecording(oFolder);
        } else if (page == 1) {
            auto* po = new NRYX::CSecondaryVoltageTrace(nullptr);
            poPage.reset(po);
            bLoaded = po->loadRecording(oFolder);
        } else {
            auto* po = new NRYX::CSpeedTrace(nullptr);
            poPage.reset(po);
            bLoaded = po->loadRecording(oFolder);
        }
        QVERIFY(!bLoaded);
        QVERIFY(poPage->progress() != nullptr);
        QCOMPARE(poPage->progress()->findChildren<QLabel*>().isEmpty(), false);
        // The progress display may hold several labels, so it is enough that one of them carries
        // exactly the expected text, line break included.
        bool bFound = false;
        for (QLabel* poLabel : poPage->progress()->findChildren<QLabel*>())
            bFound = bFound || poLabel->text() == text;
        QVERIFY2(bFound, qPrintable(text));
        // Either outcome is accepted: loading stopped before a chart was made, or the chart exists
        // but is hidden behind the message.
        QVERIFY(!poPage->chart() || poPage->chart()->isHidden());
    }

    void gallery_data() { NGallery::addLanguageRows(); }
    void gallery()
    {
        // Both columns come from NGallery::addLanguageRows(), and the row's tag goes into the file
        // names so that the rows do not overwrite each other's pictures.
        QFETCH(bool, night);
        QFETCH(int, language);
        QVERIFY(NConfig::CSystemConfiguration::instance()->setLanguageCode(TUint16(language)));
        NConfig::CSystemConfiguration::instance()->setNightMode(night);
        const QString oSuffix = QStringLiteral("_") + QString::fromLatin1(QTest::currentDataTag());
        // The largest controller: 24 outputs, each a curve of its own beside the global timing.
        const QString oFolder = recordIgnition(NCommunication::NLogger::eLOG_RYX4_PLUS, 24, true);
        QVERIFY(m_poRoot->writeFile(g_oCARD + "/v/configuration.qlx3",
                                    "DateTime=0\nDeviceType=6\nDeviceId=3\nNumberCylinder=4\nDataFormat=0\n"
                                    "CylinderNames=a,b,c,d\nGroups=0;1;;2,3\nAdditions=CELSIUS\n\n"));
        QDir().mkpath(QStringLiteral(QUILLORIN_GALLERY_DIR));
        // Shows the page at a fixed size and waits until it is on screen and its pending events
        // are handled, so the picture is taken of a finished layout. A failed QVERIFY in here
        // returns from the lambda only: the test counts as failed, but the remaining pictures are
        // still made.
        auto save = [](QWidget* a_poPage, const QString& a_oName) {
            a_poPage->resize(680, 480);
            a_poPage->show();
            QVERIFY(QTest::qWaitForWindowExposed(a_poPage));
            QCoreApplication::processEvents();
            QUILLORIN_SAVE_GALLERY(a_poPage, QUILLORIN_GALLERY_DIR, a_oName);
        };
        {
            NTraces::CTracesSubmenuRyx oMenu(nullptr, NCommunication::NLogger::eLOG_RYX4_PLUS);
            save(&oMenu, "traces_menu_ryx" + oSuffix);
        }
        {
            NTraces::CTracesSubmenuBrisol oMenu(nullptr);
            save(&oMenu, "traces_menu_brisol" + oSuffix);
        }
        {
            NTraces::CTracesSubmenuVarnotek oMenu(nullptr, m_poRoot->path(g_oCARD + "/v"));
            save(&oMenu, "traces_menu_varnotek" + oSuffix);
        }
        {
            NRYX::CFiringAnglesTrace oPage(nullptr);
            oPage.loadRecording(oFolder);
            save(&oPage, "ryx_trace_angles" + oSuffix);
        }
        {
            NRYX::CSecondaryVoltageTrace oPage(nullptr);
            oPage.loadRecording(oFolder);
            save(&oPage, "ryx_trace_voltages" + oSuffix);
        }
        {
            NRYX::CSpeedTrace oPage(nullptr);
            oPage.loadRecording(oFolder);
            save(&oPage, "ryx_trace_speed" + oSuffix);
        }
        // The configuration is a single shared instance, so the mode and language of a row would
        // otherwise stay in force for whatever runs after it.
        NConfig::CSystemConfiguration::instance()->setNightMode(false);
        NConfig::CSystemConfiguration::instance()->setLanguageCode(44);
    }

private:
    // Every sample of every curve lies on the value axis as drawn.
    static bool holdsEverySample(NChart::CLineChart* a_poChart)
    {
        // An axis that scales itself takes its bounds from the curves during a replot, so without
        // this call the old scale would be checked.
        a_poChart->replot();
        const QwtScaleDiv& roDiv = a_poChart->axisScaleDiv(QwtPlot::yLeft);
        // The firing angle axis can run from 20 down to 0 or below, so the lower bound may be the
        // larger number. Sorting the two makes the test work for both directions; a value exactly
        // on a bound counts as inside.
        const double f64Low = std::min(roDiv.lowerBound(), roDiv.upperBound());
        const double f64High = std::max(roDiv.lowerBound(), roDiv.upperBound());
        for (const QwtPlotCurve* poCurve : a_poChart->curves())
            for (size_t i = 0; i < poCurve->dataSize(); ++i) {
                const double f64Value = poCurve->sample(int(i)).y();
                if (f64Value < f64Low || f64Value > f64High) {
                    // Names the curve and the value, since the caller's QVERIFY would only report
                    // that the result was false.
                    qWarning("%s: %g outside %g .. %g", qPrintable(poCurve->title().text()), f64Value, f64Low,
                             f64High);
                    return false;
                }
            }
        return true;
    }

    // A recording of a minute: speed, timing, and all outputs but the last in use (the last only without
    // timing lines, when a_bTiming is false).
    QString recordIgnition(ELogDeviceType a_eKind, int a_iOutputs, bool a_bNamed, bool a_bTiming = true)
    {
        // The logger receives a pointer to this configuration, so it is declared first and
        // outlives the logger.
        const TOutputConfiguration oConfig = layout(a_iOutputs, a_bNamed);
        CRyxLogger oLogger(a_eKind, 5, &oConfig);
        for (int iStep = 0; iStep < 60; ++iStep) {
            // The manual clock moves only when told to. One second per step spreads the 60 steps
            // over the minute.
            m_poClock->advanceMs(1000);
            const double dWave = std::sin(iStep / 6.0);
            // True at steps 0, 20 and 40, which gives speeds of 1500, 1600 and 1700.
            if (iStep % 20 == 0)
                oLogger.onSpeed(TUint16(1500 + iStep * 5));
            if (a_bTiming)
                oLogger.onGlobalTiming(TFloat32(-22.0 - 2 * dWave));
            // Outputs that the loop below skips keep 0.0.
            QVector<TFloat32> af32Angles(a_iOutputs, 0.0f), af32Volts(a_iOutputs, 0.0f);
            // The first condition covers all outputs but the last; the second adds the last one
            // when timing is recorded. Three outputs without timing fill 0 and 1, with timing 0, 1
            // and 2.
            for (int i = 0; i + 1 < a_iOutputs || (a_bTiming && i < a_iOutputs); ++i) {
                // Before top dead centre, each output at its own offset from the global timing.
                af32Angles[i] = TFloat32(-22.0 - 2 * dWave - 1.5 + 3.0 * i / std::max(1, a_iOutputs - 1));
                af32Volts[i] = TFloat32(15.0 + 3 * dWave + 1.5 * i);
            }
            oLogger.onFiringAnglesA(af32Angles);
            oLogger.onVoltagesA(af32Volts);
        }
        // Has to come before the timing file is emptied and before any page reads the folder, so
        // that samples still held by the logger are not missed.
        oLogger.forceWriteToBuffer();
        if (!a_bTiming)
            QFile(oLogger.m_oDirectory.filePath(CRyxLogger::m_oGLOBAL_TIMING_FILE_NAME)).resize(0);
        return oLogger.m_oDirectory.absolutePath();
    }

    CBackButton m_oBack;
    std::unique_ptr<CTestRoot> m_poRoot;
    std::unique_ptr<NPlatform::CManualClock> m_poClock;
};

// Supplies main() with the application object the widgets need. The generated moc file is included
// after it because the classes with Q_OBJECT are defined in this source file, and the moc code has
// to see their definitions.
QTEST_MAIN(CTestTracesHandler)
#include "tst_traceshandler.moc"
