/*
 * Checks the NOx history page by writing day files of made-up records, building a CNOxHistory on
 * them and reading back its curves, headlines and message boxes. Each test function or data row
 * gets a fresh CTestRoot and a clock set back to one fixed moment, so a day file has to be written
 * inside the test and before the page reads that day. CUser plays the operator: it hooks dialogs
 * and boxes, answers them while the click that opened them is still running, and records what they
 * said. The gallery test also saves a picture of the page for the four groups.
 */
#include "gallerycheck.h"
#include "noxdayfixture.h"

#include "access/level/accesslevel.h"
#include "chart/chartstyle.h"
#include "common/keypad/dialoghook.h"
#include "common/keypad/icons.h"
#include "common/messagebox.h"
#include "common/selectdialog.h"
#include "common/toolbutton.h"
#include "config/systemconfiguration.h"
#include "nox/noxtask.h"
#include "nox/pages/noxexportpage.h"
#include "nox/pages/noxhistory.h"
#include "nox/pages/noxmainhandler.h"
#include "nox/pages/noxmainmenu.h"
#include "platform/clock.h"
#include "testroot.h"

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>

#include <QFile>
#include <QListWidget>
#include <QTranslator>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using NCommon::CDialogHook;
using NNOX::CNoxDateTime;
using NNOX::CNOxHistory;
using NNOX::TNoxEngineData;
using namespace NNoxDayFixture;

// Declared outside the anonymous namespace so that it links to the definition elsewhere; german()
// calls it before loading its catalogue from the resource path.
void quillorinInitTranslations();

namespace {

// The panel's clock: 21:00 at UTC+1 on 10 May 2026.
const QDateTime g_oNOW(QDate(2026, 5, 10), QTime(20, 0), Qt::UTC);

// Days are counted from the date of g_oNOW, so 0 is the page's today and -3 gives 7 May 2026.
CNoxDateTime dayStart(int a_iOffset)
{
    CNoxDateTime oDay;
    oDay.set(2026, 5, 10);
    oDay.addDays(a_iOffset);
    return oDay;
}

// The value carries the record's index, so the y of a curve point tells which record it came from:
// 206 is index 6, the record 60 s after the first.
TNoxEngineData plain(const CNoxDateTime& a_oTime, int a_iIndex)
{
    return record(a_oTime, 200 + a_iIndex);
}

// "x" for a point, "xN" for a gap point.
QString pointsOf(const QwtPlotCurve* a_poCurve)
{
    QStringList oPoints;
    for (size_t i = 0; i < a_poCurve->dataSize(); ++i) {
        const QPointF oPoint = a_poCurve->sample(int(i));
        // A gap point is one whose y is NaN. QString::number() keeps six significant digits,
        // enough to write seconds up to 86400 exactly.
        oPoints << QString::number(oPoint.x()) + (std::isnan(oPoint.y()) ? QStringLiteral("N") : QString());
    }
    return oPoints.join(QLatin1Char(','));
}

// Callers rely on the order of the result: the first button goes back a day, the second goes
// forward.
QList<NCommon::CToolButton*> headerButtons(CNOxHistory& a_roPage)
{
    return a_roPage.findChildren<NCommon::CToolButton*>();
}

// The legend finds its widgets by the QVariant that itemToInfo() makes from the curve, not by the
// curve pointer. The chart must already have a QwtLegend that holds an entry for the item.
QwtLegendLabel* legendLabel(CNOxHistory& a_roPage, QwtPlotItem* a_poItem)
{
    QwtLegend* poLegend = qobject_cast<QwtLegend*>(a_roPage.chart()->legend());
    return qobject_cast<QwtLegendLabel*>(poLegend->legendWidget(a_roPage.chart()->itemToInfo(a_poItem)));
}

// Answers the message boxes and the group choice; remembers what the boxes said.
class CUser
{
public:
    // Both hooks capture this, so the object must stay in place until its destructor has run. A
    // test creates it before the page, because building the page can already raise a box.
    CUser()
    {
        CMessageBox::setHook([this](QMessageBox& a_roBox) {
            m_oBoxes.append(a_roBox.text());
            return true;
        });
        CDialogHook::setHook([this](QDialog& a_roDialog) {
            if (NCommon::CSelectDialog* poSelect = qobject_cast<NCommon::CSelectDialog*>(&a_roDialog)) {
                // The title is noted before the button is looked up, so a dialog without the
                // wanted choice still shows up in m_oTitles.
                m_oTitles << poSelect->windowTitle();
                // Choices count from 0 and group() from 1: m_iChoice 1 presses btnChoice1 and
                // leads to group 2.
                QPushButton* poChoice = poSelect->findChild<QPushButton*>(QStringLiteral("btnChoice%1").arg(m_iChoice));
                if (!poChoice)
                    return false;
                poChoice->click();
                return true;
            }
            return false;
        });
    }
    ~CUser()
    {
        // Left in place, the hooks would call lambdas that point to a destroyed CUser.
        CMessageBox::setHook(nullptr);
        CDialogHook::setHook(nullptr);
    }

    QStringList m_oBoxes;
    QStringList m_oTitles;
    int m_iChoice = 0;
};

// The page must be shown first, because the position comes from the real canvas size: a canvas of
// 600 by 300 is clicked at (200, 150).
void clickCanvas(CNOxHistory& a_roPage)
{
    QWidget* poCanvas = a_roPage.chart()->canvas();
    QTest::mouseClick(poCanvas, Qt::LeftButton, Qt::NoModifier, QPoint(poCanvas->width() / 3, poCanvas->height() / 2));
}

} // namespace

// QTest runs init() and cleanup() around each test function and each data row, and initTestCase()
// and cleanupTestCase() once around the whole run. The configuration singleton outlives single
// tests, so a test that changes it has to set it back.
class TestNoxHistory : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CTestRoot> m_poRoot;
    // A member because setCurrentClock() is given its address: it must exist until
    // cleanupTestCase() has withdrawn the pointer.
    NPlatform::CManualClock m_oClock{g_oNOW};

private slots:
    void initTestCase()
    {
        NConfig::CSystemConfiguration::instance()->installTranslator();
        NConfig::CSystemConfiguration::instance()->loadLanguages();
        NCommon::initIconResources();
        NPlatform::setCurrentClock(&m_oClock);
        NConfig::CSystemConfiguration::instance()->setPopUps(true);
    }
    void init()
    {
        m_poRoot = std::make_unique<CTestRoot>();
        // Follows the new root, so that the reload happens with this test's root in place and not
        // the previous one's.
        NNOX::CNoxSecrets::reload();
        m_oClock.setDateTime(g_oNOW);
    }
    // Ends the old root before init() makes the next one; assigning over it there would have both
    // alive for a moment.
    void cleanup() { m_poRoot.reset(); }
    void cleanupTestCase() { NPlatform::setCurrentClock(nullptr); }

    void builtAsGiven()
    {
        CUser oUser;
        writeDay(0, dayStart(0), every10s(0, 600), plain);
        CNOxHistory oPage(0, nullptr);
        QCOMPARE(oPage.headline(), QStringLiteral("NOₓ History"));
        QCOMPARE(oPage.subHeadline(),
                 NNOX::CNOxTask::getInstance()->getEngineConfig(0).m_oName + QStringLiteral(" 2026-05-10"));
        QCOMPARE(oPage.group(), 1);
        QCOMPARE(oPage.dayOffset(), 0);
        QCOMPARE(headerButtons(oPage).size(), 2);
        const QList<QwtPlotCurve*> oCurves = oPage.chart()->getCurves();
        QCOMPARE(oCurves.size(), 3);
        QCOMPARE(oCurves.at(1)->title().text(), QStringLiteral("NOx [mg/Nm³]"));
        QCOMPARE(oCurves.at(1)->pen().widthF(), 3.0);
        // 60 records, one point a minute.
        QCOMPARE(pointsOf(oCurves.at(1)), QStringLiteral("0,60,120,180,240,300,360,420,480,540"));
        // Point 1 is record 6, the first one a minute after midnight, hence 200 + 6.
        QCOMPARE(oCurves.at(1)->sample(1).y(), 206.0);
        QCOMPARE(oCurves.at(2)->sample(1).y(), 206.0);
        // 206 / 2.05 is about 100.49. The cast repeats the rounding to float, since QCOMPARE on
        // doubles is strict enough to notice the difference.
        QCOMPARE(oCurves.at(0)->sample(1).y(), double(float(206 / 2.05)));
        const QwtScaleDiv oScale = oPage.chart()->axisScaleDiv(QwtPlot::xBottom);
        QCOMPARE(oScale.lowerBound(), 0.0);
        QCOMPARE(oScale.upperBound(), 86400.0);
        // Seven ticks over 86400 s are four hours apart, with both midnights counted.
        QCOMPARE(oScale.ticks(QwtScaleDiv::MajorTick).size(), 7);
        NNOX::CTimeScaleDraw oDraw;
        // The labels drop fractions of a second and wrap at the day's end: 49500 s is 13 * 3600 +
        // 45 * 60, so 13:45, and 86400 s reads 0:00 again.
        QCOMPARE(oDraw.label(0).text(), QStringLiteral("0:00"));
        QCOMPARE(oDraw.label(14400.7).text(), QStringLiteral("4:00"));
        QCOMPARE(oDraw.label(49500).text(), QStringLiteral("13:45"));
        QCOMPARE(oDraw.label(86400).text(), QStringLiteral("0:00"));
        QVERIFY(oUser.m_oBoxes.isEmpty());
    }

    // The rows pin down when a line is broken: 110 s between two points still joins them, 120 s
    // does not. The gap point stands 60 s after the last good point, not in the middle of the
    // hole.
    void gaps_data()
    {
        QTest::addColumn<QVector<int>>("seconds");
        QTest::addColumn<QString>("points");
        // every10s() leaves out its end, so records run to 3710 and start again at 3890. The
        // points 3660 and 3890 are 230 s apart, and the gap point falls on 3660 + 60 = 3720.
        QTest::newRow("three-minute hole") << every10s(3600, 3720) + every10s(3890, 4010)
                                           << QStringLiteral("3600,3660,3720N,3890,3950");
        QTest::newRow("110 s between points, from midnight")
            << every10s(0, 60) + every10s(110, 230) << QStringLiteral("0,110,170");
        QTest::newRow("120 s between points") << every10s(0, 60) + every10s(120, 240)
                                              << QStringLiteral("0,60N,120,180");
    }
    void gaps()
    {
        QFETCH(QVector<int>, seconds);
        QFETCH(QString, points);
        writeDay(0, dayStart(0), seconds, plain);
        CNOxHistory oPage(0, nullptr);
        // The curves of the group share their x values and gaps, so one expected string serves
        // them all.
        for (const QwtPlotCurve* poCurve : oPage.chart()->getCurves())
            QCOMPARE(pointsOf(poCurve), points);
    }

    void damagedBlockIsSkipped()
    {
        // Blocks of six records; the second block's check fails, the records around it stay.
        writeDay(0, dayStart(0), every10s(0, 180), plain);
        {
            // The inner scope closes the file, and so writes the changed byte out, before the page
            // opens it.
            QFile oFile(NNOX::CDayWrite::getFilePath(NNOX::CYearWrite::baseDir(), dayStart(0), 0));
            QVERIFY(oFile.open(QIODevice::ReadWrite));
            char c = 0;
            // 128 + 537 skips what lies before the second block, and 20 more lands inside it.
            oFile.seek(128 + 537 + 20);
            oFile.getChar(&c);
            // getChar() has moved on by one byte, so the position is set again to overwrite the
            // byte just read.
            oFile.seek(128 + 537 + 20);
            // XOR with a value other than zero changes the byte whatever it held.
            oFile.putChar(char(c ^ 0x55));
        }
        CNOxHistory oPage(0, nullptr);
        // With step 1 each readable record gives a point. Records 60 to 110 are lost with their
        // block, and the 70 s from 50 to 120 are too short for a gap point.
        oPage.ReadAndSetData(NNOX::CDayWrite::getFilePath(NNOX::CYearWrite::baseDir(), dayStart(0), 0), 1);
        QCOMPARE(pointsOf(oPage.chart()->getCurves().at(1)),
                 QStringLiteral("0,10,20,30,40,50,120,130,140,150,160,170"));
        // Every read attempt counts for the step, the skipped ones too.
        oPage.ReadAndSetData(NNOX::CDayWrite::getFilePath(NNOX::CYearWrite::baseDir(), dayStart(0), 0), 6);
        QCOMPARE(pointsOf(oPage.chart()->getCurves().at(1)), QStringLiteral("0,60N,120"));
    }

    void missingDay()
    {
        CUser oUser;
        // Engine 0 has a file for the day and engine 1 has none, so a page that read the wrong
        // engine would show points here.
        writeDay(0, dayStart(0), every10s(0, 600), plain);
        CNOxHistory oPage(1, nullptr);
        for (const QwtPlotCurve* poCurve : oPage.chart()->getCurves())
            QCOMPARE(poCurve->dataSize(), size_t(0));
        QCOMPARE(oUser.m_oBoxes.size(), 1);
        const QString oPath = NNOX::CDayWrite::getFilePath(NNOX::CYearWrite::baseDir(), dayStart(0), 1);
        QVERIFY(oPath.contains(QStringLiteral("/nox11_")));
        // The error word may vary, but the path must match literally to the end of the text, hence
        // the escaping and the anchors.
        QVERIFY2(QRegularExpression(QStringLiteral("^Error [A-Z_]+ at file :\n") + QRegularExpression::escape(oPath)
                                    + QLatin1Char('$'))
                     .match(oUser.m_oBoxes.at(0))
                     .hasMatch(),
                 qPrintable(oUser.m_oBoxes.at(0)));
    }

    // The offset stays between -7 and 0, and clicks beyond either end change nothing. The three
    // files differ in length or start, so the points show which day was loaded.
    void dayNavigation()
    {
        CUser oUser;
        writeDay(0, dayStart(0), every10s(0, 120), plain);
        writeDay(0, dayStart(-3), every10s(0, 360), plain);
        writeDay(0, dayStart(-7), every10s(3600, 3660), plain);
        CNOxHistory oPage(0, nullptr);
        NCommon::CToolButton* poPrevious = headerButtons(oPage).at(0);
        NCommon::CToolButton* poNext = headerButtons(oPage).at(1);
        // Kept through the whole test: a change of day refills the existing curves and does not
        // replace them.
        QwtPlotCurve* poMg = oPage.chart()->getCurves().at(1);
        QCOMPARE(poMg->dataSize(), size_t(2));

        poNext->click();
        QCOMPARE(oPage.dayOffset(), 0);
        // The third click reaches 7 May, whose 36 records give 6 points at one in six.
        for (int i = 1; i <= 3; ++i)
            poPrevious->click();
        QCOMPARE(oPage.dayOffset(), -3);
        QCOMPARE(poMg->dataSize(), size_t(6));
        QVERIFY(oPage.subHeadline().endsWith(QStringLiteral(" 2026-05-07")));
        // Five more clicks ask for -8; the last one has to stop at -7.
        for (int i = 4; i <= 8; ++i)
            poPrevious->click();
        QCOMPARE(oPage.dayOffset(), -7);
        QCOMPARE(pointsOf(poMg), QStringLiteral("3600"));
        poNext->click();
        QCOMPARE(oPage.dayOffset(), -6);
        QCOMPARE(poMg->dataSize(), size_t(0));
        // Days without a file: -1, -2, -4, -5, -6 on the way back, -6 again; at -7 the eighth click read nothing.
        QCOMPARE(oUser.m_oBoxes.size(), 6);
    }

    void groups_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QVector<double>>("values");
        QTest::newRow("Temperature") << 1 << QStringList{"T1 [°C]", "T2 [°C]"} << QVector<double>{420, 395};
        QTest::newRow("Current") << 2 << QStringList{"In3 [mA]", "In4 [mA]"} << QVector<double>{12, 9};
        // Each signal has its own level from 4 down to 0, and 0.7 is added while it is on. Temp.
        // and Dew Point, switched on in groups(), read 2.7 and 0.7; Load and NOx av, which are
        // off, read 3 and 1.
        QTest::newRow("Signals") << 3 << QStringList{"Normal", "Load", "Temp.", "NOx av", "Dew Point"}
                                 << QVector<double>{4.7, 3, 2.7, 1, 0.7};
    }
    void groups()
    {
        QFETCH(int, choice);
        QFETCH(QStringList, titles);
        QFETCH(QVector<double>, values);
        CUser oUser;
        // Six records give a single point, taken from index 0.
        writeDay(0, dayStart(0), every10s(0, 60), [](const CNoxDateTime& a_oTime, int a_iIndex) {
            TNoxEngineData d = plain(a_oTime, a_iIndex);
            d.m_bWorkTempUsed = true;
            d.m_oDewPoint.m_bState = true;
            return d;
        });
        CNOxHistory oPage(0, nullptr);
        oPage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oPage));
        // Set before the click, because the dialog is answered before clickCanvas() returns.
        oUser.m_iChoice = choice;
        clickCanvas(oPage);
        QCOMPARE(oUser.m_oTitles, QStringList{"Select Group"});
        QCOMPARE(oPage.group(), choice + 1);
        const QList<QwtPlotCurve*> oCurves = oPage.chart()->getCurves();
        QCOMPARE(oCurves.size(), titles.size());
        for (int i = 0; i < oCurves.size(); ++i) {
            QCOMPARE(oCurves.at(i)->title().text(), titles.at(i));
            QVERIFY(oCurves.at(i)->isVisible());
            QCOMPARE(oCurves.at(i)->dataSize(), size_t(1));
            QCOMPARE(oCurves.at(i)->sample(0).y(), values.at(i));
        }

        // The same group again keeps its curves and reads the day again.
        writeDay(0, dayStart(0), every10s(60, 120), plain);
        clickCanvas(oPage);
        // Compares pointers, so curves rebuilt with the same titles would fail here.
        QCOMPARE(oPage.chart()->getCurves(), oCurves);
        QCOMPARE(oCurves.at(0)->dataSize(), size_t(2));
        // Back to NOx.
        oUser.m_iChoice = 0;
        clickCanvas(oPage);
        QCOMPARE(oPage.group(), 1);
        QCOMPARE(oPage.chart()->getCurves().size(), 3);
        // "Cancel" and unknown numbers change nothing.
        oUser.m_iChoice = 9;
        // onGroup() takes indexes 0 to 3, so these two lie just outside on either side.
        oPage.onGroup(4);
        oPage.onGroup(-1);
        QCOMPARE(oPage.group(), 1);
    }

    void hiddenCurveShownByLegend()
    {
        writeDay(0, dayStart(0), every10s(0, 120), plain);
        CNOxHistory oPage(0, nullptr);
        oPage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oPage));
        QwtPlotCurve* poPpm = oPage.chart()->getCurves().at(0);
        QCOMPARE(poPpm->title().text(), QStringLiteral("NOx [ppm]"));
        QVERIFY(!poPpm->isVisible());
        QwtLegendLabel* poLabel = legendLabel(oPage, poPpm);
        QVERIFY(poLabel && !poLabel->isChecked());
        // Clicks near the label's left edge at half its height; the click toggles the check mark,
        // and the curve's visibility follows it.
        QTest::mouseClick(poLabel, Qt::LeftButton, Qt::NoModifier, QPoint(10, poLabel->height() / 2));
        QVERIFY(poLabel->isChecked());
        QVERIFY(poPpm->isVisible());
        QTest::mouseClick(poLabel, Qt::LeftButton, Qt::NoModifier, QPoint(10, poLabel->height() / 2));
        QVERIFY(!poPpm->isVisible());
        QVERIFY(legendLabel(oPage, oPage.chart()->getCurves().at(1))->isChecked());
    }

    void openedFromMenu()
    {
        // History and Export of the NOx menu open their pages of the engine; Back returns to the menu.
        CUser oUser;
        writeDay(1, dayStart(0), every10s(0, 120), plain);
        QWidget oParent;
        // Declared before the handler, so it is destroyed after it.
        oParent.resize(680, 480);
        NNOX::CNOxMainHandler oHandler(1, &oParent);
        QWidget* poMenu = oHandler.currentPage();
        QVERIFY(qobject_cast<NNOX::CNoxMainMenu*>(poMenu));
        // Asks for the current page at each call, so it can be used again after Back. It returns
        // null when no button has the text, which is why each click follows a QVERIFY.
        const auto button = [&oHandler](const QString& a_oText) -> NCommon::CToolButton* {
            for (NCommon::CToolButton* poButton : oHandler.currentPage()->findChildren<NCommon::CToolButton*>())
                if (poButton->text() == a_oText)
                    return poButton;
            return nullptr;
        };
        QVERIFY(button(QStringLiteral("History")));
        button(QStringLiteral("History"))->click();
        // The new page may appear only after the event loop has run, so the check is repeated
        // until it holds or times out.
        QTRY_VERIFY(qobject_cast<CNOxHistory*>(oHandler.currentPage()));
        CNOxHistory* poHistory = qobject_cast<CNOxHistory*>(oHandler.currentPage());
        QCOMPARE(poHistory->chart()->getCurves().at(1)->dataSize(), size_t(2));
        QVERIFY(oUser.m_oBoxes.isEmpty());
        oHandler.onBackButton();
        QVERIFY(qobject_cast<NNOX::CNoxMainMenu*>(oHandler.currentPage()));

        QVERIFY(button(QStringLiteral("Export")));
        button(QStringLiteral("Export"))->click();
        QTRY_VERIFY(qobject_cast<NNOX::CNoxExportPage*>(oHandler.currentPage()));
        // The export list shows one entry, for the one day file written for engine 1.
        QCOMPARE(qobject_cast<NNOX::CNoxExportPage*>(oHandler.currentPage())->list()->count(), 1);
        oHandler.onBackButton();
        QVERIFY(qobject_cast<NNOX::CNoxMainMenu*>(oHandler.currentPage()));
    }

    void german()
    {
        CUser oUser;
        quillorinInitTranslations();
        QTranslator oGerman;
        QVERIFY(oGerman.load(QStringLiteral(":/lang/translation_de")));
        QCoreApplication::installTranslator(&oGerman);
        // No day file exists here, so building the page raises the error box whose German text is
        // checked below.
        CNOxHistory oPage(0, nullptr);
        oPage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oPage));
        oUser.m_iChoice = 1;
        clickCanvas(oPage);
        // Removed before the comparisons; they read texts the page and dialogs had already
        // produced while German was installed.
        QCoreApplication::removeTranslator(&oGerman);
        QCOMPARE(oPage.headline(), QStringLiteral("NOₓ-Verlauf"));
        QCOMPARE(oPage.chart()->axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Zeit [h:m]"));
        QCOMPARE(oUser.m_oTitles, QStringList{"Gruppe auswählen"});
        QVERIFY(oUser.m_oBoxes.value(0).startsWith(QStringLiteral("Fehler ")));
        QCOMPARE(oPage.group(), 2);
    }

    void gallery_data() { NGallery::addLanguageRows(); }
    void gallery()
    {
        QFETCH(bool, night);
        QFETCH(int, language);
        // Set before the page is built, so that its texts are made in the row's language.
        QVERIFY(NConfig::CSystemConfiguration::instance()->setLanguageCode(TUint16(language)));
        CUser oUser;
        NConfig::CSystemConfiguration::instance()->setNightMode(night);
        const QString oMode = QStringLiteral("_") + QString::fromLatin1(QTest::currentDataTag());
        // Today up to 21:00 with the engine stopped from 5:10 to 6:40 and the card out from 13:00 to 13:20.
        const QVector<int> oSeconds = every10s(0, 5 * 3600 + 600) + every10s(6 * 3600 + 2400, 13 * 3600)
                                    + every10s(13 * 3600 + 1200, 21 * 3600);
        writeDay(0, dayStart(0), oSeconds, [](const CNoxDateTime& a_oTime, int a_iIndex) {
            const double dHour = a_oTime.getSecondsOfDay() / 3600.0;
            // The two sines keep the value between 183 and 297, one slow wave with a faster ripple
            // on it.
            TNoxEngineData d = record(a_oTime, 240 + 45 * std::sin(dHour * 1.3) + 12 * std::sin(dHour * 7.1));
            // The sum is the wanted average times the count, so dividing the two gives 270 at
            // midnight, falling towards 250. The count starts at 1.
            d.m_oDayAverage.m_dSum = (250 + 20 * std::exp(-dHour / 3)) * (a_iIndex + 1);
            d.m_oDayAverage.m_u32Count = uint32_t(a_iIndex + 1);
            d.m_dT1 = 430 + 25 * std::sin(dHour * 0.9);
            d.m_dT2 = 410 + 20 * std::sin(dHour * 0.9 + 0.4);
            d.m_dCurrent1 = 12 + 3 * std::sin(dHour * 2.0);
            d.m_dCurrent2 = 8 + 2 * std::cos(dHour * 1.5);
            // The five switches turn on at different times, from 12 minutes (0.2 h) to 36 minutes
            // (0.6 h), so each signal's step can be told apart in the picture.
            d.m_bStandardOperation = dHour > 0.5;
            d.m_bModeCondition = dHour > 0.3;
            d.m_bWorkTempUsed = dHour > 0.4;
            d.m_bAverageCalculation = dHour > 0.6;
            d.m_oDewPoint.m_bState = dHour > 0.2;
            return d;
        });
        // The folder has to exist before the first picture is saved.
        QDir().mkpath(QStringLiteral(QUILLORIN_GALLERY_DIR));
        const QStringList oGroups{"nox", "temperature", "current", "signals"};
        CNOxHistory oPage(0, nullptr);
        oPage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oPage));
        QVERIFY(oUser.m_oBoxes.isEmpty());
        // The day in the panel's one form, whatever the language.
        QVERIFY2(oPage.subHeadline().endsWith(QStringLiteral(" 2026-05-10")), qPrintable(oPage.subHeadline()));
        // The grid must show on the canvas of the mode, as the curves do.
        for (QwtPlotItem* poItem : oPage.chart()->itemList(QwtPlotItem::Rtti_PlotGrid)) {
            const QColor oGrid = static_cast<QwtPlotGrid*>(poItem)->majorPen().color();
            const QColor oCanvas = night ? NChart::canvasColour(true) : QColor(Qt::white);
            QVERIFY2(NGallery::contrastRatio(oGrid, oCanvas) >= 3.0, qPrintable(oGrid.name()));
        }
        for (int i = 0; i < oGroups.size(); ++i) {
            // Picks the group by its index directly, without the dialog; the index also selects
            // the name used in the file.
            oPage.onGroup(i);
            // Lets pending layout and paint events run, so the picture shows the new group and not
            // the previous one.
            QCoreApplication::processEvents();
            QUILLORIN_SAVE_GALLERY(&oPage, QUILLORIN_GALLERY_DIR, QStringLiteral("noxhistory_") + oGroups.at(i) + oMode);
        }
        // The configuration is shared by the whole run, so night mode and the row's language must
        // not carry over.
        NConfig::CSystemConfiguration::instance()->setNightMode(false);
        NConfig::CSystemConfiguration::instance()->setLanguageCode(44);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestNoxHistory)
#include "tst_noxhistory.moc"
