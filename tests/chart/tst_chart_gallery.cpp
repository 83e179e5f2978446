// Renders every chart and the gauge with sample data, day and night, on an 800 x 480 panel frame into PNG files
// below the test program's folder ("gallery/"), for a person to look at. Checks only that each picture is drawn.
#include "gallerycheck.h"

#include "3partstackedchart.h"
#include "barchart.h"
#include "barwinlostchart.h"
#include "dynamiclinechart.h"
#include "histogram.h"
#include "linechart.h"
#include "nightmode.h"
#include "plotcurvenan.h"
#include "widgetanaloggauge.h"

#include "platform/clock.h"

#include <qwt_legend.h>
#include <qwt_plot_grid.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace NChart;

namespace {
// The panel: a 120 px side panel, a page header, and the page content area of 675 x 399.
class CPanelFrame : public QWidget
{
public:
    CPanelFrame(const QString& a_oHeadline, bool a_bNight)
    {
        setFixedSize(800, 480);
        setAutoFillBackground(true);
        QPalette oPalette = palette();
        oPalette.setColor(QPalette::Window, a_bNight ? QColor(48, 48, 48) : QColor(235, 235, 235));
        oPalette.setColor(QPalette::WindowText, a_bNight ? Qt::white : Qt::black);
        setPalette(oPalette);

        QWidget* poSide = new QWidget(this);
        poSide->setGeometry(0, 0, 120, 480);
        poSide->setStyleSheet(a_bNight ? "background: #202020" : "background: #50607a");
        QLabel* poHeader = new QLabel(a_oHeadline, this);
        poHeader->setGeometry(125, 0, 675, 76);
        poHeader->setAlignment(Qt::AlignCenter);
        QFont oFont = poHeader->font();
        oFont.setPointSize(16);
        oFont.setBold(true);
        poHeader->setFont(oFont);
        m_poContent = new QWidget(this);
        m_poContent->setGeometry(123, 79, 675, 399);
    }
    QWidget* content() const { return m_poContent; }

private:
    QWidget* m_poContent;
};

QVector<double> ramp(int a_iCount, double a_f64Step)
{
    QVector<double> oValues;
    for (int i = 0; i < a_iCount; ++i)
        oValues.append(i * a_f64Step);
    return oValues;
}

void fill(QWidget* a_poContent, QWidget* a_poChild)
{
    QVBoxLayout* poLayout = new QVBoxLayout(a_poContent);
    poLayout->setContentsMargins(0, 0, 0, 0);
    poLayout->addWidget(a_poChild);
}
} // namespace

class TestChartGallery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lineChart();
    void dynamicChart_data();
    void dynamicChart();
    void barCharts();
    void winLostChart();
    void stackedChart();
    void nanCurve();
    void gauges_data();
    void gauges();

private:
    void save(QWidget& a_oWidget, const QString& a_oName);
    QDir m_oDir;
};

void TestChartGallery::initTestCase()
{
    m_oDir = QDir(QCoreApplication::applicationDirPath());
    QVERIFY(m_oDir.mkpath(QStringLiteral("gallery")));
    QVERIFY(m_oDir.cd(QStringLiteral("gallery")));
}

void TestChartGallery::save(QWidget& a_oWidget, const QString& a_oName)
{
    a_oWidget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&a_oWidget));
    QCoreApplication::processEvents();
    const QPixmap oPixmap = a_oWidget.grab();
    QCOMPARE(oPixmap.size(), QSize(800, 480));
    QVERIFY(oPixmap.save(m_oDir.filePath(a_oName + QStringLiteral(".png"))));
    QUILLORIN_CHECK_GALLERY(&a_oWidget, a_oName);
}

void TestChartGallery::lineChart()
{
    // A two-hour recording of three channels, 1 Hz, one channel with a dip.
    for (int iZoom = 0; iZoom < 3; ++iZoom) {
        CPanelFrame oFrame(QStringLiteral("Recorded trace"), false);
        CLineChart* poChart = new CLineChart(oFrame.content(), true, 0, 100);
        const int iCount = 7200;
        const QStringList oNames{QStringLiteral("Cyl 1"), QStringLiteral("Cyl 2"), QStringLiteral("Cyl 3")};
        for (int c = 0; c < 3; ++c) {
            QVector<double> oY;
            for (int i = 0; i < iCount; ++i)
                oY.append(40 + 15 * c + 8 * std::sin(i / (300.0 + 70 * c)) + 2 * std::sin(i * 0.7 + c)
                          - (c == 1 && i > 4000 && i < 4300 ? 25 : 0));
            poChart->addCurve(QDateTime(QDate(2026, 5, 4), QTime(8, 30)).toMSecsSinceEpoch(), ramp(iCount, 1000.0), oY,
                              oNames.at(c), CLineChart::getPen(quint8(c), false));
        }
        fill(oFrame.content(), poChart);
        for (int i = 0; i < iZoom * 3; ++i)
            poChart->zoomIn();
        save(oFrame, QStringLiteral("linechart_zoom%1").arg(iZoom));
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
    NPlatform::CManualClock oClock(QDateTime(QDate(2026, 5, 4), QTime(14, 0, 0)));
    NPlatform::setCurrentClock(&oClock);
    setNightModeSource([night]() { return night; });

    CPanelFrame oFrame(QStringLiteral("Live trend"), night);
    CLineChartParameter oParameter;
    oParameter.m_u8CurveCount = quint8(curves);
    oParameter.m_bLegend = true;
    oParameter.m_bShowAll = true;
    oParameter.m_oDefaultName = QStringLiteral("Cyl");
    oParameter.m_f64YMin = 0;
    oParameter.m_f64YMax = 50;
    CDynamicLineChart* poChart = new CDynamicLineChart(oFrame.content(), oParameter, true);
    fill(oFrame.content(), poChart);
    for (int s = 0; s < 150; ++s) {
        QVector<double> af64Values(curves);
        for (int c = 0; c < curves; ++c)
            af64Values[c] = 20 + 24.0 / curves * c + 5 * std::sin((s + 13 * c) / 15.0);
        if (s > 90 && s < 100)
            af64Values[2] = std::numeric_limits<double>::quiet_NaN();
        poChart->addValues(af64Values.constData(), QTime(14, 0, 0).addSecs(s), quint8(curves));
    }
    oClock.setDateTime(QDateTime(QDate(2026, 5, 4), QTime(14, 2, 30)));
    poChart->onTimeout();
    save(oFrame, QStringLiteral("dynamicchart_%1%2").arg(curves == 6 ? QString() : QStringLiteral("%1_").arg(curves),
                                                          night ? "night" : "day"));
    NPlatform::setCurrentClock(nullptr);
    setNightModeSource(nullptr);
}

void TestChartGallery::barCharts()
{
    CPanelFrame oFrame(QStringLiteral("Ignition overview"), false);
    QVBoxLayout* poLayout = new QVBoxLayout(oFrame.content());
    poLayout->setContentsMargins(0, 0, 0, 0);
    poLayout->setSpacing(2);
    QVector<QString> oNames;
    for (int i = 1; i <= 12; ++i)
        oNames.append(QStringLiteral("%1").arg(i));
    const QStringList oTitles{QStringLiteral("kV"), QStringLiteral("mJ"), QStringLiteral("µs")};
    const QList<QColor> oColours{QColor("#4682b4"), QColor("#3cb371"), QColor("#cd5c5c")};
    for (int r = 0; r < 3; ++r) {
        CBarChart* poChart = new CBarChart(oFrame.content(), 12, r == 2 ? oNames : QVector<QString>(),
                                           oTitles.at(r), oColours.at(r));
        QVector<double> oValues;
        for (int i = 0; i < 12; ++i)
            oValues.append((r + 1) * 10 + 3 * std::sin(i * 1.3 + r));
        poChart->setValues(12, oValues.constData());
        poLayout->addWidget(poChart);
    }
    save(oFrame, QStringLiteral("barcharts"));
}

void TestChartGallery::winLostChart()
{
    CPanelFrame oFrame(QStringLiteral("Firing angle"), false);
    CBarWinLostChart* poChart = new CBarWinLostChart(oFrame.content(), 12, QStringLiteral("Deviation"));
    auto* poLabels = new QMap<double, QString>();
    for (int i = 0; i < 12; ++i)
        poLabels->insert(i + 0.5, QStringLiteral("A%1").arg(i + 1));
    poChart->setAxisScaleDraw(QwtPlot::xBottom, new CHistogram::CCategoryScaleDraw(poLabels));
    poChart->setBaseline(10);
    QVector<double> oValues;
    for (int i = 0; i < 12; ++i)
        oValues.append(10 + 4 * std::sin(i * 0.9));
    poChart->setValues(12, oValues.constData());
    fill(oFrame.content(), poChart);
    save(oFrame, QStringLiteral("winlostchart"));
}

void TestChartGallery::stackedChart()
{
    CPanelFrame oFrame(QStringLiteral("Detonation"), false);
    C3PartStackedChart* poChart = new C3PartStackedChart(oFrame.content(), 16);
    poChart->setLimits(40, 75);
    QVector<double> oValues;
    for (int i = 0; i < 16; ++i)
        oValues.append(15 + 45 * (1 + std::sin(i * 0.8)) + (i == 5 ? 40 : 0));
    poChart->setValues(16, oValues.constData());
    fill(oFrame.content(), poChart);
    save(oFrame, QStringLiteral("stackedchart"));
}

void TestChartGallery::nanCurve()
{
    CPanelFrame oFrame(QStringLiteral("NOx history"), false);
    QwtPlot* poPlot = new QwtPlot(oFrame.content());
    poPlot->setCanvasBackground(Qt::white);
    QwtPlotGrid* poGrid = new QwtPlotGrid();
    poGrid->setMajorPen(Qt::gray, 0, Qt::DotLine);
    poGrid->attach(poPlot);
    CPlotCurveNaN* poCurve = new CPlotCurveNaN(QStringLiteral("NOx"));
    poCurve->setPen(QPen(QColor("#1e90ff"), 2));
    poCurve->setBrush(QColor(30, 144, 255, 60));
    poCurve->setBaseline(0);
    QVector<double> oX, oY;
    for (int i = 0; i < 96; ++i) {
        oX.append(i * 0.25);
        oY.append((i > 30 && i < 40) || i == 60 ? std::numeric_limits<double>::quiet_NaN()
                                                : 250 + 80 * std::sin(i / 9.0));
    }
    poCurve->setSamples(oX, oY);
    poCurve->attach(poPlot);
    poPlot->setAxisTitle(QwtPlot::xBottom, QStringLiteral("h"));
    poPlot->setAxisTitle(QwtPlot::yLeft, QStringLiteral("mg/m³"));
    fill(oFrame.content(), poPlot);
    save(oFrame, QStringLiteral("nancurve"));
}

void TestChartGallery::gauges_data()
{
    QTest::addColumn<bool>("night");
    QTest::newRow("day") << false;
    QTest::newRow("night") << true;
}

void TestChartGallery::gauges()
{
    QFETCH(bool, night);
    {
        CPanelFrame oFrame(QStringLiteral("Overview"), night);
        QHBoxLayout* poLayout = new QHBoxLayout(oFrame.content());
        auto* poSpeed = new NMWidgets::CWidgetAnalogGauge(oFrame.content(), 1200, 1000, 0, 1500, QStringLiteral("RPM"));
        poSpeed->updateValue_1(1052);
        auto* poNox = new NMWidgets::CWidgetAnalogGauge(oFrame.content(), 500, 400, 0, 600, QStringLiteral("mg/m³"));
        poNox->showValue_2();
        poNox->updateValue_2(310);
        poNox->updateValue_1(512);
        poLayout->addWidget(poSpeed);
        poLayout->addWidget(poNox);
        save(oFrame, QStringLiteral("gauges_%1").arg(night ? "night" : "day"));
    }
    {
        // Knocking in percent: no amber zone (default 100); below and above the threshold.
        CPanelFrame oFrame(QStringLiteral("Knock overview"), night);
        QHBoxLayout* poLayout = new QHBoxLayout(oFrame.content());
        auto* poLow = new NMWidgets::CWidgetAnalogGauge(oFrame.content(), 80, 100, 0, 100, QStringLiteral("%"));
        poLow->updateValue_1(35);
        auto* poHigh = new NMWidgets::CWidgetAnalogGauge(oFrame.content(), 80, 100, 0, 100, QStringLiteral("%"));
        poHigh->updateValue_1(std::numeric_limits<float>::quiet_NaN());
        poHigh->updateValue_1(112);
        poLayout->addWidget(poLow);
        poLayout->addWidget(poHigh);
        save(oFrame, QStringLiteral("gauges_knock_%1").arg(night ? "night" : "day"));
    }
}

QTEST_MAIN(TestChartGallery)
#include "tst_chart_gallery.moc"
