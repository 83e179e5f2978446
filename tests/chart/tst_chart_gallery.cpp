// Renders every chart and the gauge with sample data, day and night, on the panel's base page into PNG files below
// the test program's folder ("gallery/"), for a person to look at, each checked by the gallery check.
#include "gallerycheck.h"

#include "3partstackedchart.h"
#include "barchart.h"
#include "barwinlostchart.h"
#include "dynamiclinechart.h"
#include "histogram.h"
#include "linechart.h"
#include "linechart_2.h"
#include "widgetanaloggauge.h"

#include "common/basepage.h"
#include "config/systemconfiguration.h"
#include "testroot.h"

#include "platform/clock.h"

#include <qwt_legend.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>

#include <QHBoxLayout>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace NChart;

namespace {
// A page of the panel as the device pages build theirs: the widget kit's base page with the panel's style sheet
// of the mode in force, the chart (or a box of them) as its content. The charts and gauges take the night mode
// from the settings service, as on the panel.
class CGalleryPage : public NCommon::CBasePage
{
public:
    // The base page gets no parent, so the page is a window of its own, and the charts parented to
    // it go when the test's local page object goes out of scope.
    explicit CGalleryPage(const QString& a_oHeadline) : NCommon::CBasePage(nullptr, false, 1)
    {
        setHeadline(a_oHeadline);
    }
};

// A content box for pages that hold several widgets.
QWidget* contentBox(NCommon::CBasePage& a_roPage)
{
    QWidget* poBox = new QWidget(&a_roPage);
    a_roPage.addPageWidget(poBox);
    return poBox;
}

// Each value is its index times the step, so no rounding error piles up over a long recording: a
// count of 4 and a step of 0.5 give 0, 0.5, 1 and 1.5. A count of 0 gives an empty vector.
QVector<double> ramp(int a_iCount, double a_f64Step)
{
    QVector<double> oValues;
    for (int i = 0; i < a_iCount; ++i)
        oValues.append(i * a_f64Step);
    return oValues;
}

// A scroll bar a finger can use: a filled handle that stands out from its groove, and arrows of a size one can see
// (their marks at least 16 px across), as the panel's sheet draws every scroll bar. Empty when so.
QString scrollBarFault(QScrollBar* a_poBar)
{
    // QScrollBar keeps its own initStyleOption() protected, so the option is filled by hand from
    // the bar's public getters.
    QStyleOptionSlider oOption;
    oOption.initFrom(a_poBar);
    oOption.subControls = QStyle::SC_All;
    oOption.orientation = a_poBar->orientation();
    if (a_poBar->orientation() == Qt::Horizontal)
        oOption.state |= QStyle::State_Horizontal;
    // The style works out the handle's length and place from range, page step and position; with
    // these left at their defaults the rectangles below would not match the grabbed picture.
    oOption.minimum = a_poBar->minimum();
    oOption.maximum = a_poBar->maximum();
    oOption.sliderPosition = a_poBar->sliderPosition();
    oOption.sliderValue = a_poBar->value();
    oOption.singleStep = a_poBar->singleStep();
    oOption.pageStep = a_poBar->pageStep();
    QStyle* poStyle = a_poBar->style();
    // Widget coordinates are used directly as pixel coordinates, which holds at a device pixel
    // ratio of 1. save() compares the page picture's size in pixels before it gets here, so a
    // scaled screen fails there first.
    const QImage oImage = a_poBar->grab().toImage();
    const QRect oHandle = poStyle->subControlRect(QStyle::CC_ScrollBar, &oOption, QStyle::SC_ScrollBarSlider, a_poBar);
    const QRect oGroove = poStyle->subControlRect(QStyle::CC_ScrollBar, &oOption, QStyle::SC_ScrollBarGroove, a_poBar);
    const int iHandle = oImage.pixelColor(oHandle.center()).lightness();
    // The groove beside the handle: below it, or above it when it sits at the end.
    const QPoint oBeside = oHandle.bottom() + 8 < oGroove.bottom() ? QPoint(oHandle.center().x(), oHandle.bottom() + 8)
                                                                   : QPoint(oHandle.center().x(), oHandle.top() - 8);
    const int iGroove = oImage.pixelColor(oBeside).lightness();
    // Lightness runs from 0 to 255. A handle of 150 on a groove of 120 differs by 30 and is
    // reported as hollow; one of 160 differs by 40 and passes.
    if (qAbs(iHandle - iGroove) < 40)
        return QStringLiteral("hollow handle (lightness %1 on a groove of %2)").arg(iHandle).arg(iGroove);
    for (const QStyle::SubControl eArrow : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
        // The 4 px inset on each side keeps a button's frame out of the measurement, so that the
        // top left pixel can stand for the plain ground of the arrow.
        const QRect oArrow = poStyle->subControlRect(QStyle::CC_ScrollBar, &oOption, eArrow, a_poBar).adjusted(4, 4, -4, -4);
        const int iGround = oImage.pixelColor(oArrow.topLeft()).lightness();
        // United with a null rectangle, a pixel's rectangle comes back unchanged, so the mark
        // starts at the first pixel that stands out and grows from there. Pixels at (10, 12) and
        // (25, 19) give 16 x 8, which just passes; with no such pixel the mark stays 0 x 0 and
        // fails.
        QRect oMark;
        for (int iY = oArrow.top(); iY <= oArrow.bottom(); ++iY)
            for (int iX = oArrow.left(); iX <= oArrow.right(); ++iX)
                if (qAbs(oImage.pixelColor(iX, iY).lightness() - iGround) > 60)
                    oMark = oMark.united(QRect(iX, iY, 1, 1));
        if (oMark.width() < 16 || oMark.height() < 8)
            return QStringLiteral("arrow mark %1 x %2 px").arg(oMark.width()).arg(oMark.height());
    }
    return QString();
}

// Every shown scroll bar of the charts' legends on the page.
void checkLegendScrollBars(QWidget* a_poPage)
{
    // Hidden bars are passed over: a legend that fits its space shows none, and that is no fault.
    for (QwtLegend* poLegend : a_poPage->findChildren<QwtLegend*>())
        for (QScrollBar* poBar : {poLegend->verticalScrollBar(), poLegend->horizontalScrollBar()})
            if (poBar->isVisible()) {
                // QVERIFY2 returns from this helper alone, so the first faulty bar ends the search
                // and marks the test as failed, while the calling test runs on.
                const QString oFault = scrollBarFault(poBar);
                QVERIFY2(oFault.isEmpty(), qPrintable(oFault));
            }
}

// The mean lightness (0..255) of the middle of a gauge's face, above its hub.
int faceLightness(QWidget* a_poGauge)
{
    // Grabbing the widget draws it afresh, so the result includes the needles and the read-out as
    // well as the background. gauges() takes a mean below 128 as a dark face.
    const QImage oImage = a_poGauge->grab().toImage();
    // For a gauge of 248 x 248 px this is the area from (86, 86), 74 px wide and 24 px high. A
    // widget less than 10 px high would leave it empty and make the divisor below zero.
    const QRect oFace(oImage.width() * 35 / 100, oImage.height() * 35 / 100, oImage.width() * 30 / 100,
                      oImage.height() / 10);
    qint64 iSum = 0;
    for (int iY = oFace.top(); iY <= oFace.bottom(); ++iY)
        for (int iX = oFace.left(); iX <= oFace.right(); ++iX)
            iSum += oImage.pixelColor(iX, iY).lightness();
    // QRect's right() and bottom() are the last pixels inside it, so the loops above visit exactly
    // width times height pixels.
    return int(iSum / (qint64(oFace.width()) * oFace.height()));
}
} // namespace

// Qt Test fills the rows from a test's _data slot, then runs init(), the test and cleanup() for
// each row. Every table therefore needs a bool column "night", which init() fetches. A test builds
// a page, puts its chart on it and hands the page to save(), which writes the picture and runs the
// checks.
class TestChartGallery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void lineChart_data();
    void lineChart();
    void dynamicChart_data();
    void dynamicChart();
    void barCharts_data();
    void barCharts();
    void winLostChart_data();
    void winLostChart();
    void stackedChart_data();
    void stackedChart();
    void nanCurve_data();
    void nanCurve();
    void gauges_data();
    void gauges();

private:
    // Needs the folder that initTestCase() sets. A failed check inside returns to the calling
    // test, which goes on with its remaining steps.
    void save(QWidget& a_oWidget, const QString& a_oName);
    QString name(const QString& a_oStem) const;
    CTestRoot m_oRoot;
    QDir m_oDir;
};

// mkpath() also succeeds when the folder is already there, so a repeated run writes over the
// earlier pictures. A failure here makes Qt Test skip all the tests, as save() would have no
// folder to write to.
void TestChartGallery::initTestCase()
{
    m_oDir = QDir(QCoreApplication::applicationDirPath());
    QVERIFY(m_oDir.mkpath(QStringLiteral("gallery")));
    QVERIFY(m_oDir.cd(QStringLiteral("gallery")));
}

// Every row renders in the mode of its "night" column, which the settings service holds while the row runs.
void TestChartGallery::init()
{
    // The mode is set before the test body runs, hence before a page or chart is built. A table
    // without this column stops the program, as QFETCH treats a missing column as fatal.
    QFETCH(bool, night);
    NConfig::CSystemConfiguration::instance()->setNightMode(night);
}

// Runs after a failed row too, so a night row does not leave its mode behind for the next test.
void TestChartGallery::cleanup()
{
    NConfig::CSystemConfiguration::instance()->setNightMode(false);
}

// Joins the stem and the tag of the running row: "barcharts" in the row "day" becomes
// "barcharts_day". The tag goes into a file name, so it must hold only characters allowed there.
QString TestChartGallery::name(const QString& a_oStem) const
{
    return a_oStem + QLatin1Char('_') + QString::fromLatin1(QTest::currentDataTag());
}

void TestChartGallery::save(QWidget& a_oWidget, const QString& a_oName)
{
    // The page has to be on the screen and its pending layout events handled before the grab;
    // otherwise the picture could show the charts at sizes they had before the layout.
    a_oWidget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&a_oWidget));
    QCoreApplication::processEvents();
    const QPixmap oPixmap = a_oWidget.grab();
    QCOMPARE(oPixmap.size(), QSize(NCommon::CBasePage::m_iPAGE_WIDTH, NCommon::CBasePage::m_iPAGE_HEIGHT));
    // The picture is written before the checks below, so a page that fails them can still be
    // looked at.
    QVERIFY(oPixmap.save(m_oDir.filePath(a_oName + QStringLiteral(".png"))));
    QUILLORIN_CHECK_GALLERY(&a_oWidget, a_oName);
    checkLegendScrollBars(&a_oWidget);
}

void TestChartGallery::lineChart_data()
{
    NGallery::addDayAndNightRows();
}

void TestChartGallery::lineChart()
{
    QFETCH(bool, night);
    // A two-hour recording of three channels, 1 Hz, one channel with a dip.
    for (int iZoom = 0; iZoom < 3; ++iZoom) {
        // Each zoom step gets a new page and chart, so the zoom counts from the unzoomed view: 0,
        // 3 and 6 calls of zoomIn().
        CGalleryPage oPage(QStringLiteral("Recorded trace"));
        CLineChart* poChart = new CLineChart(&oPage, true, 0, 100);
        // 7200 samples, 1000 ms apart, make two hours.
        const int iCount = 7200;
        const QStringList oNames{QStringLiteral("Cyl 1"), QStringLiteral("Cyl 2"), QStringLiteral("Cyl 3")};
        for (int c = 0; c < 3; ++c) {
            QVector<double> oY;
            // The channels swing by at most 10 around 40, 55 and 70. The second drops by 25 for
            // samples 4001 to 4299, to 20 at the lowest, so all stay within the 0 to 100 given to
            // the chart.
            for (int i = 0; i < iCount; ++i)
                oY.append(40 + 15 * c + 8 * std::sin(i / (300.0 + 70 * c)) + 2 * std::sin(i * 0.7 + c)
                          - (c == 1 && i > 4000 && i < 4300 ? 25 : 0));
            poChart->addCurve(QDateTime(QDate(2026, 5, 4), QTime(8, 30)).toMSecsSinceEpoch(), ramp(iCount, 1000.0), oY,
                              oNames.at(c), CLineChart::getPen(quint8(c), night));
        }
        oPage.addPageWidget(poChart);
        for (int i = 0; i < iZoom * 3; ++i)
            poChart->zoomIn();
        // Gives names such as "linechart_zoom0_day", one picture per zoom step and mode.
        save(oPage, name(QStringLiteral("linechart_zoom%1").arg(iZoom)));
    }
}

void TestChartGallery::dynamicChart_data()
{
    QTest::addColumn<bool>("night");
    QTest::addColumn<int>("curves");
    QTest::newRow("day") << false << 6;
    QTest::newRow("night") << true << 6;
    // The live trends of the largest ignition controller: 24 outputs.
    QTest::newRow("24 day") << false << 24;
    QTest::newRow("24 night") << true << 24;
}

void TestChartGallery::dynamicChart()
{
    QFETCH(bool, night);
    QFETCH(int, curves);
    // A clock that stands still until it is set makes the picture independent of the time of the
    // run. It is a local object, so the pointer must be taken back at the end of the test. The
    // checks in save() return only from save(), so that line is reached after a failure too.
    NPlatform::CManualClock oClock(QDateTime(QDate(2026, 5, 4), QTime(14, 0, 0)));
    NPlatform::setCurrentClock(&oClock);

    CGalleryPage oPage(QStringLiteral("Live trend"));
    CLineChartParameter oParameter;
    oParameter.m_u8CurveCount = quint8(curves);
    oParameter.m_bLegend = true;
    oParameter.m_bShowAll = true;
    oParameter.m_oDefaultName = QStringLiteral("Cyl");
    oParameter.m_f64YMin = 0;
    oParameter.m_f64YMax = 50;
    CDynamicLineChart* poChart = new CDynamicLineChart(&oPage, oParameter, true);
    oPage.addPageWidget(poChart);
    for (int s = 0; s < 150; ++s) {
        QVector<double> af64Values(curves);
        // The centres are spread from 20 upwards by 24 / curves: 4 apart up to 40 for 6 curves, 1
        // apart up to 43 for 24. With a swing of 5 the values lie between 15 and 48, inside the
        // axis of 0 to 50.
        for (int c = 0; c < curves; ++c)
            af64Values[c] = 20 + 24.0 / curves * c + 5 * std::sin((s + 13 * c) / 15.0);
        // The third curve misses nine samples, 91 to 99, while the others go on.
        if (s > 90 && s < 100)
            af64Values[2] = std::numeric_limits<double>::quiet_NaN();
        poChart->addValues(af64Values.constData(), QTime(14, 0, 0).addSecs(s), quint8(curves));
    }
    // The last sample carries 14:02:29. The clock is set one second past it and the timer's slot
    // called directly, so the test need not wait for a real timer.
    oClock.setDateTime(QDateTime(QDate(2026, 5, 4), QTime(14, 2, 30)));
    poChart->onTimeout();
    // Six curves give "dynamicchart_day", 24 give "dynamicchart_24_day". The name is not built by
    // name(), as the tags of the larger rows contain a space.
    save(oPage, QStringLiteral("dynamicchart_%1%2").arg(curves == 6 ? QString() : QStringLiteral("%1_").arg(curves),
                                                         night ? "night" : "day"));
    NPlatform::setCurrentClock(nullptr);
}

void TestChartGallery::barCharts_data()
{
    NGallery::addDayAndNightRows();
}

void TestChartGallery::barCharts()
{
    CGalleryPage oPage(QStringLiteral("Ignition overview"));
    QWidget* poBox = contentBox(oPage);
    QVBoxLayout* poLayout = new QVBoxLayout(poBox);
    poLayout->setContentsMargins(0, 0, 0, 0);
    poLayout->setSpacing(2);
    QVector<QString> oNames;
    for (int i = 1; i <= 12; ++i)
        oNames.append(QStringLiteral("%1").arg(i));
    const QStringList oTitles{QStringLiteral("kV"), QStringLiteral("mJ"), QStringLiteral("µs")};
    const QList<QColor> oColours{QColor("#4682b4"), QColor("#3cb371"), QColor("#cd5c5c")};
    for (int r = 0; r < 3; ++r) {
        // Only the lowest chart gets the category names 1 to 12; the two above it get an empty
        // list.
        CBarChart* poChart = new CBarChart(poBox, 12, r == 2 ? oNames : QVector<QString>(), oTitles.at(r),
                                           oColours.at(r));
        QVector<double> oValues;
        // The rows swing by 3 around 10, 20 and 30.
        for (int i = 0; i < 12; ++i)
            oValues.append((r + 1) * 10 + 3 * std::sin(i * 1.3 + r));
        poChart->setValues(12, oValues.constData());
        poLayout->addWidget(poChart);
    }
    save(oPage, name(QStringLiteral("barcharts")));
}

void TestChartGallery::winLostChart_data()
{
    NGallery::addDayAndNightRows();
}

void TestChartGallery::winLostChart()
{
    CGalleryPage oPage(QStringLiteral("Firing angle"));
    CBarWinLostChart* poChart = new CBarWinLostChart(&oPage, 12, QStringLiteral("Deviation"));
    auto* poLabels = new QMap<double, QString>();
    // The labels A1 to A12 sit at 0.5, 1.5 and so on up to 11.5, the middles of intervals one unit
    // wide.
    for (int i = 0; i < 12; ++i)
        poLabels->insert(i + 0.5, QStringLiteral("A%1").arg(i + 1));
    // The plot takes ownership of the scale draw and deletes it, so it has to be made with new.
    poChart->setAxisScaleDraw(QwtPlot::xBottom, new CHistogram::CCategoryScaleDraw(poLabels));
    poChart->setBaseline(10);
    QVector<double> oValues;
    // The values cover both sides of the baseline: the first equals 10, the next three lie above
    // it and the three after them below.
    for (int i = 0; i < 12; ++i)
        oValues.append(10 + 4 * std::sin(i * 0.9));
    poChart->setValues(12, oValues.constData());
    oPage.addPageWidget(poChart);
    save(oPage, name(QStringLiteral("winlostchart")));
}

void TestChartGallery::stackedChart_data()
{
    NGallery::addDayAndNightRows();
}

void TestChartGallery::stackedChart()
{
    CGalleryPage oPage(QStringLiteral("Detonation"));
    C3PartStackedChart* poChart = new C3PartStackedChart(&oPage, 16);
    poChart->setLimits(40, 75);
    QVector<double> oValues;
    // The wave runs between 15 and 105, so it passes below, between and above the limits 40 and
    // 75. The sixth value is raised by 40, from about 26 to about 66, which moves it from below
    // the lower limit to between the two.
    for (int i = 0; i < 16; ++i)
        oValues.append(15 + 45 * (1 + std::sin(i * 0.8)) + (i == 5 ? 40 : 0));
    poChart->setValues(16, oValues.constData());
    oPage.addPageWidget(poChart);
    save(oPage, name(QStringLiteral("stackedchart")));
}

void TestChartGallery::nanCurve_data()
{
    NGallery::addDayAndNightRows();
}

void TestChartGallery::nanCurve()
{
    // The chart of the NOx history: a filled curve with gaps where values are missing.
    CGalleryPage oPage(QStringLiteral("NOx history"));
    CLineChart_2* poChart = new CLineChart_2(&oPage);
    QwtPlotGrid* poGrid = new QwtPlotGrid();
    // An attached item belongs to the plot, which deletes it along with itself.
    poGrid->attach(poChart);
    CCurveInfo oInfo;
    oInfo.m_oTitle = QStringLiteral("NOx");
    oInfo.m_oColor = QColor("#1e90ff");
    oInfo.m_i32PenWidth = 2;
    // The curve has to be set up here before getCurves().first() below can give one to fill.
    poChart->setCurves({oInfo});
    QVector<QPointF> oPoints;
    // 96 points, 0.25 apart, reach from 0 to 23.75. One gap is long, points 31 to 39 (7.75 to
    // 9.75); the other is the single point 60 at 15, with valid neighbours on both sides.
    for (int i = 0; i < 96; ++i)
        oPoints.append(QPointF(i * 0.25, (i > 30 && i < 40) || i == 60 ? std::numeric_limits<double>::quiet_NaN()
                                                                      : 250 + 80 * std::sin(i / 9.0)));
    poChart->getCurves().first()->setSamples(oPoints);
    poChart->setAxisTitle(QwtPlot::xBottom, QStringLiteral("h"));
    poChart->setAxisTitle(QwtPlot::yLeft, QStringLiteral("mg/m³"));
    oPage.addPageWidget(poChart);
    save(oPage, name(QStringLiteral("nancurve")));
}

void TestChartGallery::gauges_data()
{
    NGallery::addDayAndNightRows();
}

void TestChartGallery::gauges()
{
    QFETCH(bool, night);
    {
        CGalleryPage oPage(QStringLiteral("Overview"));
        QWidget* poBox = contentBox(oPage);
        QHBoxLayout* poLayout = new QHBoxLayout(poBox);
        // The numbers are threshold, default value, minimum and maximum. 1052 lies between the
        // default of 1000 and the threshold of 1200, in the amber zone; the 512 of the other gauge
        // is past its threshold of 500.
        auto* poSpeed = new NMWidgets::CWidgetAnalogGauge(poBox, 1200, 1000, 0, 1500, QStringLiteral("RPM"));
        poSpeed->updateValue_1(1052);
        auto* poNox = new NMWidgets::CWidgetAnalogGauge(poBox, 500, 400, 0, 600, QStringLiteral("mg/m³"));
        // The second needle must be shown first, as a gauge ignores updateValue_2() while that
        // needle is hidden.
        poNox->showValue_2();
        poNox->updateValue_2(310);
        poNox->updateValue_1(512);
        poLayout->addWidget(poSpeed);
        poLayout->addWidget(poNox);
        save(oPage, QStringLiteral("gauges_%1").arg(night ? "night" : "day"));
        // The panel's gauges have a dark face at night, a light one by day.
        for (QWidget* poGauge : {static_cast<QWidget*>(poSpeed), static_cast<QWidget*>(poNox)})
            QVERIFY2(night == (faceLightness(poGauge) < 128), qPrintable(QString::number(faceLightness(poGauge))));
    }
    {
        // Knocking in percent: no amber zone (default 100); below and above the threshold.
        CGalleryPage oPage(QStringLiteral("Knock overview"));
        QWidget* poBox = contentBox(oPage);
        QHBoxLayout* poLayout = new QHBoxLayout(poBox);
        auto* poLow = new NMWidgets::CWidgetAnalogGauge(poBox, 80, 100, 0, 100, QStringLiteral("%"));
        poLow->updateValue_1(35);
        auto* poHigh = new NMWidgets::CWidgetAnalogGauge(poBox, 80, 100, 0, 100, QStringLiteral("%"));
        // The missing value comes first, so the picture also shows that a gauge recovers from it.
        // 112 lies beyond the scale's end at 100: the needle stops there while the read-out gives
        // the full number.
        poHigh->updateValue_1(std::numeric_limits<float>::quiet_NaN());
        poHigh->updateValue_1(112);
        poLayout->addWidget(poLow);
        poLayout->addWidget(poHigh);
        save(oPage, QStringLiteral("gauges_knock_%1").arg(night ? "night" : "day"));
        // The comparison works both ways: a dark face by day fails just as a light one at night
        // does.
        for (QWidget* poGauge : {static_cast<QWidget*>(poLow), static_cast<QWidget*>(poHigh)})
            QVERIFY2(night == (faceLightness(poGauge) < 128), qPrintable(QString::number(faceLightness(poGauge))));
    }
}

QTEST_MAIN(TestChartGallery)
#include "tst_chart_gallery.moc"
